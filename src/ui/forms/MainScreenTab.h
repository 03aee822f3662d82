#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace mv {

class PictureBox;

// The "&Main Screen" tab: the scan and removal buttons, the stop button, the
// results grid's frame with its scroll bars, and the two summary boxes. The
// grid's content is built inside Picture1 by the results view.
class MainScreenTab : public QWidget {
    Q_OBJECT
  public:
    explicit MainScreenTab(QWidget* parent = nullptr);

    QPushButton* scanButtons[2];  // "&Complete Scan", "E&xpress Scan"
    QPushButton* selectAllButton;
    QPushButton* trashButton;
    QPushButton* deleteButton;
    // The stop button shown during a scan: normal image, pressed image, and the
    // plain button drawn behind them as their frame.
    PictureBox* stopPictures[2];
    QPushButton* stopFrame;
    QFrame* gridFrame;  // the grid frame
    QScrollBar* verticalScrollBar;
    QScrollBar* horizontalScrollBar;
    QLabel* scrollCorner;     // the corner box where both scroll bars meet
    QLabel* noFilesMessage;    // "no files were found" message in place of the grid
    QFrame* scanSummaryBox;  // scan summary box
    QLabel* scanSummary;
    QFrame* selectionSummaryBox;  // selection summary box
    QLabel* selectionSummary;
};

}  // namespace mv
