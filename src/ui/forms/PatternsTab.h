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

    QFrame* Frame1;
    QGroupBox* Frame2;
    QPushButton* Command3;  // "Restore Defaults"
    QLabel* Label6;         // "Enter File Patterns"
    QLineEdit* Text2;
    QPushButton* AddNewPattern;
    QPushButton* DeletePattern;
    QLabel* Label4;      // "Patterns"
    QListWidget* List2;  // the pattern list

    QGroupBox* Frame6;
    QFrame* Picture11;   // the visible window onto the drive boxes
    QWidget* Picture12;  // the panel that holds them, moved to scroll
    QScrollBar* VScroll5;
    QLabel* Label8;            // "to receive a Complete Scan"
    QList<QCheckBox*> Check1;  // Check1(1) ... Check1(n), in box order
};

}  // namespace mv
