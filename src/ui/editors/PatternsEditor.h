// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

namespace mv {

class MainWindow;
class PatternsTab;
class SettingsModel;
struct SettingsFlags;

// The pattern editor of the File Patterns tab: its handlers, attached to the
// tab's controls ("Restore Defaults", the entry box, "&Add", "Remo&ve"
// and the list). The list box is the pattern list itself;
// every change made here marks the settings changed (flags). A new pattern is
// checked against the restricted extensions of the settings.
class PatternsEditor : public QObject {
    Q_OBJECT
  public:
    PatternsEditor(MainWindow& form, SettingsModel& settings);

    // "&Add", and Enter in the entry box: trims, refuses or adds.
    void addPattern();
    // "Remo&ve", and Delete in the list: the selected entry goes back into the
    // entry box for correction.
    void DeletePattern();
    // "Restore Defaults": the default patterns head the list, the user's own
    // patterns follow.
    void restoreDefaults();

    // Selects the first entry equal to the pattern ignoring case, scrolled to the
    // top of the list; false when there is none.
    bool FindPattern(const QString& pattern);
    // True (and "This Search Pattern is invalid." shown) for a form the list
    // cannot take (patternFormInvalid).
    bool ValidatePattern(const QString& pattern);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool entryKeyPress(QEvent* event);
    void listKeyUp(QEvent* event);
    void focusEntrySelected();

    MainWindow& form_;
    PatternsTab& tab_;
    SettingsModel& settings_;
    SettingsFlags& flags_;
    // The watched controls, kept here for the event filter: it also sees the
    // events of their destruction, when the tab that holds them has ended.
    const QObject* const entry_;
    const QObject* const list_;
};

}  // namespace mv
