/*
 * Shows a help page in a text browser window and moves it to an anchor. The public show methods
 * build an anchor name and hand it to showAnchor, which creates the window on first use and reuses
 * it afterwards. Owner and window are held through QPointer, so either can be destroyed elsewhere
 * without leaving a dangling pointer here.
 */
#include "assist/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace mv {

HelpWindow::HelpWindow(QWidget* owner, QString pagePath)
    : owner_(owner), pagePath_(std::move(pagePath)) {}

// A browser with a parent is left for that parent to delete; one without a parent is deleted here.
HelpWindow::~HelpWindow() {
    // Without an application its widgets are gone already.
    if (QCoreApplication::instance() && browser_ && !browser_->parent())
        delete browser_;
}

QString HelpWindow::shippedPage() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString beside = exeDir + QStringLiteral("/help/index.html");
    if (QFileInfo::exists(beside))
        return beside;
    const QString shared = QDir(exeDir + QStringLiteral("/../share/morvantis/help"))
                               .absoluteFilePath(QStringLiteral("index.html"));
    // When neither page exists, the path beside the executable is returned, so the window's
    // message has a file to name.
    return QFileInfo::exists(shared) ? shared : beside;
}

void HelpWindow::showContext(int context) {
    showAnchor(QStringLiteral("context-%1").arg(context));
}

void HelpWindow::showContents() {
    showAnchor(QStringLiteral("contents"));
}

void HelpWindow::showIndex() {
    showAnchor(QStringLiteral("index"));
}

void HelpWindow::showAnchor(const QString& anchor) {
    if (!browser_) {
        browser_ = new QTextBrowser(owner_);
        // Without this flag a browser with a parent would be laid inside the owner instead of
        // being a window of its own.
        browser_->setWindowFlag(Qt::Window);
        browser_->setObjectName(QStringLiteral("HelpWindow"));
        browser_->setWindowTitle(QStringLiteral("Morvantis Help"));
        browser_->setOpenExternalLinks(true);
        browser_->resize(640, 480);
        if (QFileInfo::exists(pagePath_))
            browser_->setSource(QUrl::fromLocalFile(pagePath_));
        else
            browser_->setPlainText(QStringLiteral("The help file %1 was not found.")
                                       .arg(QDir::toNativeSeparators(pagePath_)));
    }
    // Tested again on each call, so a page that appears after the window was created is loaded
    // then.
    if (QFileInfo::exists(pagePath_)) {
        QUrl url = QUrl::fromLocalFile(pagePath_);
        url.setFragment(anchor);
        browser_->setSource(url);
        browser_->scrollToAnchor(anchor);
    }
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
}

}  // namespace mv
