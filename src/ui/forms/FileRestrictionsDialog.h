// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mv {

// The File Restrictions dialog: a fixed-size window without minimise and
// maximise buttons holding the frame "File Extension Restrictions" with the
// editor of the restricted extensions. Handlers are attached from
// editors/FileRestrictionsEditor.
class FileRestrictionsDialog : public QDialog {
    Q_OBJECT
  public:
    // The size of the window inside its frame, in twips.
    static constexpr int kWidthTwips = 5175;
    static constexpr int kHeightTwips = 2535;

    explicit FileRestrictionsDialog(QWidget* parent = nullptr);

    // Places the dialog in the middle of the screen it is on.
    void centreOnScreen();

    // Asked whenever the dialog is about to close, however the user closes it
    // (close box, Esc); false keeps it open.
    std::function<bool()> queryUnload;

    void reject() override;

    QGroupBox* editorFrame;              // Frame2: "File Extension Restrictions"
    QPushButton* restoreDefaultsButton;  // Command3: "Restore Default Extensions"
    QLabel* entryCaption;                // Label6: "Enter Restricted File Extension"
    QLineEdit* entryBox;                 // Text2: the extension being entered
    QPushButton* addButton;              // AddNewPattern: "&Add"
    QPushButton* removeButton;           // DeletePattern: "&Remove"
    QLabel* listCaption;                 // Label4: "Extensions"
    QListWidget* itemList;               // List2: the extensions, sorted ignoring case
    QLabel* tipBox;  // ToolBoxTips: the button-tip box: white, invisible at start
};

}  // namespace mv
