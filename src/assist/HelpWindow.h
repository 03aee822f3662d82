#pragma once

#include <QPointer>
#include <QString>
#include <QTextBrowser>

#include "platform/HelpService.h"

class QWidget;

namespace mv {

// The program's help: an HTML page shown in a text browser window, each help
// context an anchor of the page ("context-4"), the contents and the search
// index anchors "contents" and "index". A missing page is reported inside the
// window.
class HelpWindow : public HelpService {
  public:
    // owner: the window the help window belongs to (closed with it).
    HelpWindow(QWidget* owner, QString pagePath);
    ~HelpWindow() override;

    void showContext(int context) override;
    void showContents() override;
    void showIndex() override;

    // The window once it was opened.
    QTextBrowser* browser() const { return browser_; }

    // The help page shipped with the program: beside the executable, or in the
    // install's share directory.
    static QString shippedPage();

  private:
    void showAnchor(const QString& anchor);

    QPointer<QWidget> owner_;
    QString pagePath_;
    QPointer<QTextBrowser> browser_;
};

}  // namespace mv
