/*
 * Computes the order a swapping selection sort would leave, in about n log n steps instead of n
 * squared, and turns texts into integer ranks that can serve as its keys. selectionSortOrder takes
 * the next winner from the tree, swaps it into place in a working copy, then updates the touched
 * places. The tree reads that same copy by reference, so a changed key needs a replay or a retire
 * before the next winner is read.
 */
#include "results/SelectionSortOrder.h"

#include <QCollator>
#include <QHash>
#include <algorithm>
#include <numeric>

namespace mv {

namespace {

// A tournament tree over the places of the unsorted part. Every node holds the
// place of the winning key below it: the extreme key, the leftmost among equals
// (the left subtree always holds the lower places). Places already sorted are
// retired and never win.
class Tournament {
  public:
    Tournament(const std::vector<qint64>& keys, bool descending)
        : keys_(keys), descending_(descending) {
        // The leaf count is a power of two, so node k has its children at 2k and 2k + 1: 5 keys
        // give 8 leaves, with place i at nodes_[8 + i] and the root at nodes_[1]. Spare leaves
        // stay kNone and lose to any key.
        while (leaves_ < keys.size())
            leaves_ *= 2;
        nodes_.assign(2 * leaves_, kNone);
        for (size_t i = 0; i < keys.size(); ++i)
            nodes_[leaves_ + i] = static_cast<int>(i);
        // Counts down so that both children are settled before their parent is played.
        for (size_t node = leaves_ - 1; node >= 1; --node)
            nodes_[node] = play(node);
    }

    int winner() const { return nodes_[1]; }
    void retire(int place) {
        nodes_[leaves_ + place] = kNone;
        replay(place);
    }
    // The key at place changed.
    void replay(int place) {
        for (size_t node = (leaves_ + place) / 2; node >= 1; node /= 2)
            nodes_[node] = play(node);
    }

  private:
    static constexpr int kNone = -1;

    int play(size_t node) const {
        const int left = nodes_[2 * node];
        const int right = nodes_[2 * node + 1];
        if (left == kNone)
            return right;
        if (right == kNone)
            return left;
        const bool rightWins =
            descending_ ? keys_[right] > keys_[left] : keys_[right] < keys_[left];
        return rightWins ? right : left;
    }

    const std::vector<qint64>& keys_;
    bool descending_;
    size_t leaves_ = 1;
    std::vector<int> nodes_;
};

}  // namespace

// The swaps make the result differ from a stable sort: keys 2, 2, 1 ascending first swap places 0
// and 2, and the order comes out as 2, 1, 0 with the equal keys reversed.
std::vector<int> selectionSortOrder(const std::vector<qint64>& keys, bool descending) {
    const int n = static_cast<int>(keys.size());
    std::vector<qint64> working = keys;
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    Tournament tournament(working, descending);
    for (int i = 0; i < n; ++i) {
        const int m = tournament.winner();
        if (m != i) {
            std::swap(working[i], working[m]);
            std::swap(order[i], order[m]);
            // Place m now holds the key that was at i. Place i needs no replay of its own, as
            // retire(i) recomputes its path up to the root.
            tournament.replay(m);
        }
        tournament.retire(i);
    }
    return order;
}

std::vector<qint64> collationRanks(const std::vector<QString>& texts) {
    // Equal texts (a folder shared by many files) are collated once.
    QHash<QString, int> distinctIndex;
    std::vector<QString> distinct;
    std::vector<int> textToDistinct(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        auto it = distinctIndex.constFind(texts[i]);
        if (it == distinctIndex.constEnd()) {
            it = distinctIndex.insert(texts[i], static_cast<int>(distinct.size()));
            distinct.push_back(texts[i]);
        }
        textToDistinct[i] = it.value();
    }

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> byCollation(distinct.size());
    std::iota(byCollation.begin(), byCollation.end(), 0);
    std::sort(byCollation.begin(), byCollation.end(),
              [&](int a, int b) { return collator.compare(distinct[a], distinct[b]) < 0; });

    std::vector<qint64> distinctRank(distinct.size());
    qint64 rank = 0;
    // Neighbours the collator finds equal share a rank, so "b", "A", "a", "b" gives 1, 0, 0, 1,
    // and the order std::sort leaves among such equals does not matter.
    for (size_t k = 0; k < byCollation.size(); ++k) {
        if (k > 0 && collator.compare(distinct[byCollation[k - 1]], distinct[byCollation[k]]) != 0)
            ++rank;
        distinctRank[byCollation[k]] = rank;
    }

    std::vector<qint64> ranks(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        ranks[i] = distinctRank[textToDistinct[i]];
    return ranks;
}

}  // namespace mv
