// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/editors/PatternsEditor.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/editors/PatternRules.h"
#include "core/platform/MessageService.h"
#include "core/scan/RestrictionTest.h"
#include "core/shell/AppSettings.h"
#include "core/shell/Guard.h"
#include "core/shell/SettingsModel.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/scan/DriveSelection.h"

namespace mv {

namespace {

// Runs the editing of the scan patterns, with the list box itself as the data. Buttons and
// filtered key events lead to the same handlers: a new pattern passes a chain of checks before it
// is added, a removed one returns to the entry box, and restoring merges the defaults into the
// list. Each change raises the settings-changed flag.
void refuse(const char* text) {
    messageBox(QString::fromLatin1(text), Buttons::Ok, Icon::Critical);
}

// Returns a copy, which stays valid when the list box is cleared afterwards.
QStringList entriesOf(const QListWidget& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.item(i)->text();
    return entries;
}

}  // namespace

// The pattern list is the parent, so the editor is destroyed with it. The flags are held by
// reference and must outlive the editor.
PatternsEditor::PatternsEditor(MainWindow& form, SettingsModel& settings)
    : QObject(form.patterns->itemList),
      form_(form),
      tab_(*form.patterns),
      settings_(settings),
      flags_(settings.flags()),
      entry_(tab_.entryBox),
      list_(tab_.itemList) {
    connect(tab_.addButton, &QPushButton::clicked, this, [this] { addPattern(); });
    connect(tab_.removeButton, &QPushButton::clicked, this, [this] { DeletePattern(); });
    connect(tab_.restoreDefaultsButton, &QPushButton::clicked, this, [this] { restoreDefaults(); });
    tab_.entryBox->installEventFilter(this);
    tab_.itemList->installEventFilter(this);
}

void PatternsEditor::addPattern() {
    Guard guard(QStringLiteral("AddNewPattern_Click"));
    const QString p = tab_.entryBox->text().trimmed();
    if (p.isEmpty()) {
        refuse("You must first enter a valid pattern before using this function.");
        tab_.entryBox->setFocus();
        return;
    }
    // Pasted text passes the typing rule by; what no file name holds, what the
    // settings file could not keep, and a pattern of nearly every file are
    // refused as "*.*" is.
    if (patternMatchesNearlyEverything(p) || !patternKeepable(p)) {
        refuse("You have entered an invalid extension.");
        return;
    }
    bool stop = false;
    // A duplicate ends the adding without a message; the existing entry is selected instead.
    guard.step([&] { stop = FindPattern(p); });
    if (stop)
        return;
    guard.step([&] {
        // The test gets a local copy of the string, so the settings' own string stays as it is. It
        // is built anew for each pattern and so follows changes made in the restrictions dialog.
        QString extensions = settings_.values().UserExtensions;
        RestrictionTest test(extensions, flags_);
        test.setFileRestrictions(settings_.values().FileRestrictions);
        stop = test.IsRestricted(p, WhosAsking::PatternsEditor);
    });
    if (stop)
        return;
    guard.step([&] { stop = ValidatePattern(p); });
    if (stop)
        return;
    // Reached only after each check has let the pattern through, so a refused pattern leaves the
    // flag alone.
    flags_.SettingsChanged = true;
    tab_.itemList->addItem(p);
    focusEntrySelected();
}

void PatternsEditor::DeletePattern() {
    Guard guard(QStringLiteral("DeletePattern"));
    const QList<QListWidgetItem*> selected = tab_.itemList->selectedItems();
    if (selected.isEmpty()) {
        refuse("You must first make a selection before using this function.");
        return;
    }
    tab_.entryBox->setText(selected.first()->text());
    delete tab_.itemList->takeItem(tab_.itemList->row(selected.first()));
    tab_.itemList->setCurrentRow(-1);
    tab_.itemList->clearSelection();
    focusEntrySelected();
    // Runs after the item has left the list, so the check sees the patterns that remain.
    guard.step([&] { ScanCriteriaMissing(tab_); });
    flags_.SettingsChanged = true;
}

void PatternsEditor::restoreDefaults() {
    Guard guard(QStringLiteral("Command3_Click"));
    // Must be computed before the list is cleared, as the user's own patterns are taken from it.
    const QStringList restored = withDefaultPatternsRestored(entriesOf(*tab_.itemList));
    tab_.itemList->clear();
    tab_.itemList->addItems(restored);
    flags_.SettingsChanged = true;
}

bool PatternsEditor::FindPattern(const QString& pattern) {
    const qsizetype i = indexIgnoringCase(entriesOf(*tab_.itemList), pattern);
    if (i < 0)
        return false;
    tab_.itemList->setCurrentRow(int(i));
    tab_.itemList->scrollToItem(tab_.itemList->item(int(i)), QAbstractItemView::PositionAtTop);
    return true;
}

// The result is the reverse of FileRestrictionsEditor::Validate: true here means refused, and
// addPattern stops on it.
bool PatternsEditor::ValidatePattern(const QString& pattern) {
    if (!patternFormInvalid(pattern))
        return false;
    refuse("This Search Pattern is invalid.");
    return true;
}

// For the entry box the result decides whether the key is swallowed; the list still receives its
// own events after they are handled here.
bool PatternsEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == entry_)
        return entryKeyPress(event);
    if (event->type() == QEvent::KeyRelease && watched == list_)
        listKeyUp(event);
    return false;
}

bool PatternsEditor::entryKeyPress(QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Called for an empty box too, so Enter there brings up the refusal message, unlike in the
        // restrictions dialog.
        addPattern();
        return true;
    }
    // Only characters that go into the box; editing keys keep their usual
    // meaning.
    const QString typed = key->text();
    // Arrow keys have no text and Backspace yields a control character, so both pass through to
    // the box untouched.
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    // Typing over a selection empties the whole box, not just the selected part: with ".tmp"
    // selected in "*.tmp", an accepted x leaves "x".
    if (tab_.entryBox->hasSelectedText())
        tab_.entryBox->clear();
    // Returning true swallows the key, so a character that is not accepted never reaches the box.
    return !patternCharacterAccepted(typed[0]);
}

void PatternsEditor::listKeyUp(QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat())
        return;
    // Escape drops the selection, after which Delete is refused until an entry is selected again.
    if (key->key() == Qt::Key_Delete)
        DeletePattern();
    else if (key->key() == Qt::Key_Escape)
        tab_.itemList->clearSelection();
}

void PatternsEditor::focusEntrySelected() {
    tab_.entryBox->setFocus();
    // With all text selected, the next typed character replaces the returned pattern, while a
    // cursor key keeps it for correction.
    tab_.entryBox->selectAll();
}

}  // namespace mv
