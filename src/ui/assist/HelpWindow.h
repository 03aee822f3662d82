// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/platform/HelpService.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QWidget;

namespace mv {

// One page of the help: its file name in the help folder, title, keywords
// (the "keywords" meta entry) and the anchors it holds ("context-4").
struct HelpTopic {
    QString file;
    QString title;
    QStringList keywords;
    QStringList anchors;
};

// Reads the topics of the HTML pages in a help folder, in file-name order.
QList<HelpTopic> readHelpTopics(const QString& folder);

// The program's help: a window with an index (a filter box over the topics'
// titles and keywords, and the matching entries) beside a browser of the HTML
// pages shipped with the program. Each help context is the anchor
// "context-N" of one page; the contents are the anchor "contents" of the first
// page. A missing help folder is reported inside the window.
class HelpWindow : public HelpService {
  public:
    // owner: the window the help window belongs to (closed with it);
    // pagePath: the contents page, in the folder that holds every page.
    HelpWindow(QWidget* owner, QString pagePath);
    ~HelpWindow() override;

    void showContext(int context) override;
    void showContents() override;
    // Shows the index with an empty filter box, ready for typing.
    void showIndex() override;

    // The window's parts once it was opened.
    QWidget* window() const { return window_; }
    QTextBrowser* browser() const { return browser_; }
    QLineEdit* indexFilter() const { return filter_; }
    QListWidget* indexList() const { return list_; }

    // The contents page shipped with the program: beside the executable, or in
    // the install's share directory.
    static QString shippedPage();

  private:
    void open();
    void showPage(const QString& file, const QString& anchor);
    void fillIndex();
    void filterIndex(const QString& text);

    QPointer<QWidget> owner_;
    QString pagePath_;
    QList<HelpTopic> topics_;
    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace mv
