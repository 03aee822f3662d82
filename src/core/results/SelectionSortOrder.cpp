// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/results/SelectionSortOrder.h"

#include <QCollator>
#include <QHash>
#include <algorithm>
#include <numeric>

namespace mv {

namespace {

// A tournament tree over the places of the unsorted part. Every node holds the
// winning entry below it: the extreme key, the leftmost among equals (the left
// subtree always holds the lower places). Places already sorted are retired and
// never win. Nodes carry their key, so a match reads no other memory.
class Tournament {
  public:
    Tournament(const std::vector<qint64>& keys, bool descending) : descending_(descending) {
        while (leaves_ < keys.size())
            leaves_ *= 2;
        nodes_.assign(2 * leaves_, Entry{});
        for (size_t i = 0; i < keys.size(); ++i)
            nodes_[leaves_ + i] = Entry{keys[i], static_cast<int>(i)};
        for (size_t node = leaves_ - 1; node >= 1; --node)
            play(node);
    }

    int winner() const { return nodes_[1].place; }
    void set(int place, qint64 key) {
        nodes_[leaves_ + place].key = key;
        replay(place);
    }
    void retire(int place) {
        nodes_[leaves_ + place].place = kNone;
        replay(place);
    }

  private:
    static constexpr int kNone = -1;
    struct Entry {
        qint64 key = 0;
        int place = kNone;
    };

    void replay(int place) {
        for (size_t node = (leaves_ + place) / 2; node >= 1; node /= 2)
            play(node);
    }
    void play(size_t node) {
        const Entry& left = nodes_[2 * node];
        const Entry& right = nodes_[2 * node + 1];
        bool rightWins;
        if (left.place == kNone) {
            rightWins = true;
        } else if (right.place == kNone) {
            rightWins = false;
        } else {
            rightWins = descending_ ? right.key > left.key : right.key < left.key;
        }
        nodes_[node] = rightWins ? right : left;
    }

    bool descending_;
    size_t leaves_ = 1;
    std::vector<Entry> nodes_;
};

}  // namespace

std::vector<int> selectionSortOrder(const std::vector<qint64>& keys, bool descending) {
    const int n = static_cast<int>(keys.size());
    std::vector<qint64> working = keys;
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    Tournament tournament(working, descending);
    for (int i = 0; i < n; ++i) {
        const int m = tournament.winner();
        if (m != i) {
            // The row at i moves to m, taking its key along.
            std::swap(working[i], working[m]);
            std::swap(order[i], order[m]);
            tournament.set(m, working[m]);
        }
        tournament.retire(i);
    }
    return order;
}

std::vector<qint64> collationRanks(const std::vector<QString>& texts) {
    // Equal texts (a folder shared by many files) are collated once. The distinct
    // texts are copied into one block first: the comparisons then read memory
    // that lies together instead of texts scattered over the whole table.
    QHash<QStringView, int> distinctIndex;
    distinctIndex.reserve(static_cast<qsizetype>(texts.size()));
    std::vector<std::pair<qsizetype, qsizetype>> spans;  // offset and length in pool
    std::vector<int> textToDistinct(texts.size());
    QString pool;
    for (size_t i = 0; i < texts.size(); ++i) {
        auto it = distinctIndex.constFind(QStringView(texts[i]));
        if (it == distinctIndex.constEnd()) {
            it = distinctIndex.insert(QStringView(texts[i]), static_cast<int>(spans.size()));
            spans.emplace_back(pool.size(), texts[i].size());
            pool += texts[i];
        }
        textToDistinct[i] = it.value();
    }

    struct Entry {
        QStringView text;
        int distinct;
    };
    std::vector<Entry> byCollation;
    byCollation.reserve(spans.size());
    for (const auto& [offset, length] : spans) {
        byCollation.push_back(
            {QStringView(pool).mid(offset, length), static_cast<int>(byCollation.size())});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A merge sort needs fewer of the costly collator comparisons.
    std::stable_sort(byCollation.begin(), byCollation.end(), [&](const Entry& a, const Entry& b) {
        return collator.compare(a.text, b.text) < 0;
    });

    std::vector<qint64> distinctRank(byCollation.size());
    qint64 rank = 0;
    for (size_t k = 0; k < byCollation.size(); ++k) {
        if (k > 0 && collator.compare(byCollation[k - 1].text, byCollation[k].text) != 0)
            ++rank;
        distinctRank[byCollation[k].distinct] = rank;
    }

    std::vector<qint64> ranks(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        ranks[i] = distinctRank[textToDistinct[i]];
    return ranks;
}

}  // namespace mv
