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

    QGroupBox* editorFrame;           // "File Extension Restrictions"
    QPushButton* restoreDefaultsButton;       // "Restore Default Extensions"
    QLabel* entryCaption;              // "Enter Restricted File Extension"
    QLineEdit* entryBox;            // the extension being entered
    QPushButton* addButton;  // "&Add"
    QPushButton* removeButton;  // "&Remove"
    QLabel* listCaption;              // "Extensions"
    QListWidget* itemList;          // the extensions, sorted ignoring case
    QLabel* tipBox;         // the button-tip box: white, invisible at start
};

}  // namespace mv
