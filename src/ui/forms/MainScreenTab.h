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

    QPushButton* ScanButton[2];  // "&Complete Scan", "E&xpress Scan"
    QPushButton* SelectAll;
    QPushButton* RecycleBin;
    QPushButton* Delete;
    // The stop button shown during a scan: normal image, pressed image, and the
    // plain button drawn behind them as their frame.
    PictureBox* Picture13[2];
    QPushButton* Command4;
    QFrame* Picture1;  // the grid frame
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;
    QLabel* Text5;     // the corner box where both scroll bars meet
    QLabel* Label2;    // "no files were found" message in place of the grid
    QFrame* Picture6;  // scan summary box
    QLabel* Summary;
    QFrame* Picture7;  // selection summary box
    QLabel* SelectionBox;
};

}  // namespace mv
