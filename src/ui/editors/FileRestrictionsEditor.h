// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>

namespace mv {

class FileRestrictionsDialog;
class MainWindow;
class SettingsModel;

// The handlers of the File Restrictions dialog, the editor of the restricted
// extensions. The dialog edits a copy of the settings' restricted-extension
// string and writes it back (and into the settings file) only
// when the user agrees on closing it. Every add, remove and restore sets
// the settings' flags().RestrictionsEdited, which outlives the dialog: once the list was
// edited, every later closing of the dialog in the program run asks whether
// to save.
class FileRestrictionsEditor : public QObject {
    Q_OBJECT
  public:
    FileRestrictionsEditor(FileRestrictionsDialog& form, SettingsModel& settings);

    // Dialog load: fills the list from the extension string and empties the
    // entry box.
    void LoadUserRestrictions();
    // Whether the trimmed entry can be added; shows why not, except for an
    // entry already listed, which is selected and scrolled to the top.
    bool Validate(const QString& extension);
    // "&Add", and Enter in a non-empty entry box.
    void addExtension();
    // "&Remove", and Delete in the list: the selected entry goes back into the
    // entry box.
    void deleteExtension();
    // "Restore Default Extensions".
    void restoreDefaults();
    // Before the dialog closes: asks "Do you want to Save changes?" once the
    // list was edited in this run; false when the user cancels the closing.
    bool confirmClose();
    // Rewrites the settings file's section, then the extension string.
    void SaveRestrictions();
    void storeExtensions();

    // The list's entries, in list order.
    QStringList entries() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FileRestrictionsDialog& form_;
    SettingsModel& settings_;
    bool& edited_;
    // The watched controls, kept here for the event filter: it also sees the
    // events of their destruction, when the dialog that holds them has ended.
    const QObject* const entry_;
    const QObject* const list_;
};

// Options > "&Advanced": opens the dialog on the settings' extension strings,
// centred on the screen and modal over the whole program; it deletes itself
// when closed.
FileRestrictionsDialog* openFileRestrictions(MainWindow& form, SettingsModel& settings);

}  // namespace mv
