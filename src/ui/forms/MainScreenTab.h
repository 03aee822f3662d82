// SPDX-License-Identifier: GPL-3.0-or-later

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

    QPushButton* scanButtons[2];   // ScanButton: "&Complete Scan", "E&xpress Scan"
    QPushButton* selectAllButton;  // SelectAll
    QPushButton* trashButton;      // RecycleBin
    QPushButton* deleteButton;     // Delete
    // The stop button shown during a scan: normal image, pressed image, and the
    // plain button drawn behind them as their frame.
    PictureBox* stopPictures[2];      // Picture13
    QPushButton* stopFrame;           // Command4
    QFrame* gridFrame;                // Picture1: the grid frame
    QScrollBar* verticalScrollBar;    // VScroll1
    QScrollBar* horizontalScrollBar;  // HScroll1
    QLabel* scrollCorner;             // Text5: the corner box where both scroll bars meet
    QLabel* noFilesMessage;           // Label2: "no files were found" message in place of the grid
    QFrame* scanSummaryBox;           // Picture6: scan summary box
    QLabel* scanSummary;              // Summary
    QFrame* selectionSummaryBox;      // Picture7: selection summary box
    QLabel* selectionSummary;         // SelectionBox
};

}  // namespace mv
