// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/assist/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mv {

namespace {

// Data kept on each index entry: the page to open, the anchor in it, and the text the filter
// searches.
constexpr int kFileRole = Qt::UserRole;
constexpr int kAnchorRole = Qt::UserRole + 1;
constexpr int kSearchRole = Qt::UserRole + 2;

// The pattern must have a capture group, as only group 1 is returned. No match and an empty
// capture both come back as an empty string.
QString firstMatch(const QString& html, const QRegularExpression& pattern) {
    const QRegularExpressionMatch match = pattern.match(html);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

}  // namespace

// A page that cannot be opened is skipped, and a missing folder gives an empty list. The patterns
// match plain text, not parsed HTML: the keywords entry is found only with name before content,
// both in double quotes, and an anchor only when name is the first attribute of its tag.
QList<HelpTopic> readHelpTopics(const QString& folder) {
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keywords(
        QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anchor(QStringLiteral("<a\\s+name=\"([^\"]+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<HelpTopic> topics;
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QFile page(dir.filePath(file));
        if (!page.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(page.readAll());
        HelpTopic topic{file, firstMatch(html, title), {}, {}};
        for (const QString& word :
             firstMatch(html, keywords).split(QLatin1Char(','), Qt::SkipEmptyParts))
            topic.keywords << word.trimmed();
        for (auto it = anchor.globalMatch(html); it.hasNext();)
            topic.anchors << it.next().captured(1);
        topics << topic;
    }
    return topics;
}

HelpWindow::HelpWindow(QWidget* owner, QString pagePath)
    : owner_(owner), pagePath_(std::move(pagePath)) {}

// A window with a parent is left to that parent to delete. The QPointer turns null once the window
// is gone, so it is not deleted twice.
HelpWindow::~HelpWindow() {
    // Without an application its widgets are gone already.
    if (QCoreApplication::instance() && window_ && !window_->parent())
        delete window_;
}

// An executable in /usr/bin falls back to /usr/share/morvantis/help. When neither page exists, the
// path beside the executable is returned all the same, and open() names it in its message.
QString HelpWindow::shippedPage() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString beside = exeDir + QStringLiteral("/help/index.html");
    if (QFileInfo::exists(beside))
        return beside;
    const QString shared = QDir(exeDir + QStringLiteral("/../share/morvantis/help"))
                               .absoluteFilePath(QStringLiteral("index.html"));
    return QFileInfo::exists(shared) ? shared : beside;
}

// Builds the widgets and reads the topics on the first call only; later calls just bring the
// window to the front. The other methods call this first because browser_, filter_, list_ and
// topics_ are unset before it. Pages added to the folder afterwards do not reach the index.
void HelpWindow::open() {
    if (!window_) {
        window_ = new QWidget(owner_, Qt::Window);
        window_->setObjectName(QStringLiteral("HelpWindow"));
        window_->setWindowTitle(QStringLiteral("Morvantis Help"));
        window_->resize(820, 560);

        auto* index = new QWidget;
        auto* indexLayout = new QVBoxLayout(index);
        indexLayout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(QStringLiteral("&Index: type a word to look for"));
        filter_ = new QLineEdit;
        filter_->setObjectName(QStringLiteral("indexFilter"));
        filter_->setClearButtonEnabled(true);
        label->setBuddy(filter_);
        list_ = new QListWidget;
        list_->setObjectName(QStringLiteral("indexList"));
        indexLayout->addWidget(label);
        indexLayout->addWidget(filter_);
        indexLayout->addWidget(list_);

        browser_ = new QTextBrowser;
        browser_->setObjectName(QStringLiteral("browser"));
        browser_->setOpenExternalLinks(true);

        auto* splitter = new QSplitter;
        splitter->addWidget(index);
        splitter->addWidget(browser_);
        // Only the browser takes up extra width when the window grows. The starting sizes, 230 and
        // 590, add up to the window's 820.
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({230, 590});
        auto* layout = new QHBoxLayout(window_);
        layout->addWidget(splitter);

        // The topics must be read before fillIndex(), which builds the entries from them.
        topics_ = readHelpTopics(QFileInfo(pagePath_).absolutePath());
        fillIndex();
        QObject::connect(filter_, &QLineEdit::textChanged, list_,
                         [this](const QString& text) { filterIndex(text); });
        QObject::connect(list_, &QListWidget::itemActivated, list_, [this](QListWidgetItem* item) {
            showPage(item->data(kFileRole).toString(), item->data(kAnchorRole).toString());
        });
        // Enter in the filter box opens the first entry still shown.
        QObject::connect(filter_, &QLineEdit::returnPressed, list_, [this] {
            for (int row = 0; row < list_->count(); ++row)
                if (!list_->item(row)->isHidden()) {
                    // Emitting the list's own signal sends Enter through the same handler as
                    // activating the entry by hand.
                    emit list_->itemActivated(list_->item(row));
                    return;
                }
        });
        // The message stands in the browser until a page is loaded; showPage() leaves it there
        // when its file is missing.
        if (!QFileInfo::exists(pagePath_))
            browser_->setPlainText(QStringLiteral("The help file %1 was not found.")
                                       .arg(QDir::toNativeSeparators(pagePath_)));
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// One entry per keyword and one per title, each naming its topic, sorted.
void HelpWindow::fillIndex() {
    struct Entry {
        QString text;
        // Points into topics_, which must not change while the entries are being sorted and copied
        // into the list.
        const HelpTopic* topic;
    };
    QList<Entry> entries;
    for (const HelpTopic& topic : topics_) {
        // A page titled "Log" with the keyword "view" gives two entries, "Log" and "view (Log)",
        // both leading to that page.
        entries.append({topic.title, &topic});
        for (const QString& keyword : topic.keywords)
            entries.append(
                {keyword + QStringLiteral(" (") + topic.title + QLatin1Char(')'), &topic});
    }
    // Case is ignored, and the stable sort keeps entries with equal text in the order of their
    // pages.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    for (const Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, list_);
        item->setData(kFileRole, entry.topic->file);
        // A page's first anchor is its target; value(0) gives an empty string for a page without
        // anchors, which then opens at its top.
        item->setData(kAnchorRole, entry.topic->anchors.value(0));
        item->setData(kSearchRole, entry.text + QLatin1Char(' ') + entry.topic->title);
    }
}

// Entries are hidden, not removed, so a shorter filter brings them back. An empty filter is
// contained in every text and shows the whole index.
void HelpWindow::filterIndex(const QString& text) {
    const QString wanted = text.trimmed();
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        item->setHidden(!item->data(kSearchRole).toString().contains(wanted, Qt::CaseInsensitive));
    }
}

// The file name is resolved against the folder of the contents page. When the file does not exist,
// the browser keeps what it shows.
void HelpWindow::showPage(const QString& file, const QString& anchor) {
    open();
    const QString path = QFileInfo(pagePath_).absoluteDir().filePath(file);
    if (!QFileInfo::exists(path))
        return;
    QUrl url = QUrl::fromLocalFile(path);
    // A null fragment leaves the URL without a "#", while an empty one would add it.
    url.setFragment(anchor.isEmpty() ? QString() : anchor);
    browser_->setSource(url);
    if (!anchor.isEmpty())
        browser_->scrollToAnchor(anchor);
}

// Context 9 looks for "context-9". Whole anchors are compared, so context 1 does not match
// "context-11". If several pages hold the anchor, the first in file-name order wins; an unknown
// number falls back to the contents.
void HelpWindow::showContext(int context) {
    const QString anchor = QStringLiteral("context-%1").arg(context);
    open();
    for (const HelpTopic& topic : topics_)
        if (topic.anchors.contains(anchor)) {
            showPage(topic.file, anchor);
            return;
        }
    showContents();
}

void HelpWindow::showContents() {
    showPage(QFileInfo(pagePath_).fileName(), QStringLiteral("contents"));
}

void HelpWindow::showIndex() {
    open();
    // On a first opening no page is loaded yet, so the contents fill the browser; later the page
    // being read stays.
    if (browser_->source().isEmpty())
        showContents();
    // Clearing a filled box emits textChanged, which runs filterIndex() and unhides all entries.
    filter_->clear();
    filter_->setFocus();
}

}  // namespace mv
