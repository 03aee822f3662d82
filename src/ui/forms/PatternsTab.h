// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace mv {

// The "File &Patterns" tab: the frame Frame1 with the pattern editor ("Scan
// Options", Frame2) and the drive check boxes ("Select Drive(s)", Frame6).
class PatternsTab : public QWidget {
    Q_OBJECT
  public:
    explicit PatternsTab(QWidget* parent = nullptr);

    // Adds drive check box Check1(n + 1) with the caption, below the others.
    QCheckBox* addDriveBox(const QString& caption);
    // The caption of a drive box as given (its text escapes "&").
    static QString driveCaption(const QCheckBox* box);

    QFrame* tabFrame;                    // Frame1
    QGroupBox* editorFrame;              // Frame2
    QPushButton* restoreDefaultsButton;  // Command3: "Restore Defaults"
    QLabel* entryCaption;                // Label6: "Enter File Patterns"
    QLineEdit* entryBox;                 // Text2
    QPushButton* addButton;              // AddNewPattern
    QPushButton* removeButton;           // DeletePattern
    QLabel* listCaption;                 // Label4: "Patterns"
    QListWidget* itemList;               // List2: the pattern list

    QGroupBox* driveFrame;         // Frame6
    QFrame* driveWindow;           // Picture11: the visible window onto the drive boxes
    QWidget* drivePanel;           // Picture12: the panel that holds them, moved to scroll
    QScrollBar* driveScrollBar;    // VScroll5
    QLabel* driveNote;             // Label8: "to receive a Complete Scan"
    QList<QCheckBox*> driveBoxes;  // Check1: Check1(1) ... Check1(n), in box order
};

}  // namespace mv
