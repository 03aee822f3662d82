#include "ui/editors/PatternsEditor.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/editors/PatternRules.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "core/platform/MessageService.h"
#include "ui/scan/DriveSelection.h"
#include "core/scan/RestrictionTest.h"
#include "core/shell/AppSettings.h"
#include "core/shell/Guard.h"
#include "core/shell/ProcessSettings.h"

namespace mv {

namespace {

void refuse(const char* text) {
    messageBox(QString::fromLatin1(text), Buttons::Ok, Icon::Critical);
}

QStringList entriesOf(const QListWidget& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.item(i)->text();
    return entries;
}

}  // namespace

PatternsEditor::PatternsEditor(Form1& form, ProcessSettings& process, SettingsFlags& flags)
    : QObject(form.patterns->List2),
      form_(form),
      tab_(*form.patterns),
      process_(process),
      flags_(flags),
      entry_(tab_.Text2),
      list_(tab_.List2) {
    connect(tab_.AddNewPattern, &QPushButton::clicked, this, [this] { AddNewPattern_Click(); });
    connect(tab_.DeletePattern, &QPushButton::clicked, this, [this] { DeletePattern(); });
    connect(tab_.Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    tab_.Text2->installEventFilter(this);
    tab_.List2->installEventFilter(this);
}

void PatternsEditor::AddNewPattern_Click() {
    Guard guard(QStringLiteral("AddNewPattern_Click"));
    QString p = tab_.Text2->text().trimmed();
    if (p.isEmpty()) {
        refuse("You must first enter a valid pattern before using this function.");
        tab_.Text2->setFocus();
        return;
    }
    // Pasted text passes the typing rule by; what the settings file could not
    // keep is refused like "*.*".
    if (p == QLatin1String("*.*") || !patternStorable(p)) {
        refuse("You have entered an invalid extension.");
        return;
    }
    p = normalisedPattern(p);
    bool stop = false;
    guard.step([&] { stop = FindPattern(p); });
    if (stop)
        return;
    guard.step([&] {
        RestrictionTest test(process_.UserExtentions, flags_);
        test.setFileRestrictions(form_.mnuOptionsFileRestrictions->isChecked());
        stop = test.IsRestricted(p, WhosAsking::PatternsEditor);
    });
    if (stop)
        return;
    guard.step([&] { stop = ValidatePattern(p); });
    if (stop)
        return;
    flags_.SettingsChanged = true;
    tab_.List2->addItem(p);
    focusEntrySelected();
}

void PatternsEditor::DeletePattern() {
    Guard guard(QStringLiteral("DeletePattern"));
    const QList<QListWidgetItem*> selected = tab_.List2->selectedItems();
    if (selected.isEmpty()) {
        refuse("You must first make a selection before using this function.");
        return;
    }
    tab_.Text2->setText(selected.first()->text());
    delete tab_.List2->takeItem(tab_.List2->row(selected.first()));
    tab_.List2->setCurrentRow(-1);
    tab_.List2->clearSelection();
    focusEntrySelected();
    guard.step([&] { ScanCriteriaMissing(tab_); });
    flags_.SettingsChanged = true;
}

void PatternsEditor::Command3_Click() {
    Guard guard(QStringLiteral("Command3_Click"));
    const QStringList restored = withDefaultPatternsRestored(entriesOf(*tab_.List2));
    tab_.List2->clear();
    tab_.List2->addItems(restored);
    flags_.SettingsChanged = true;
}

bool PatternsEditor::FindPattern(const QString& pattern) {
    const qsizetype i = indexIgnoringCase(entriesOf(*tab_.List2), pattern);
    if (i < 0)
        return false;
    tab_.List2->setCurrentRow(int(i));
    tab_.List2->scrollToItem(tab_.List2->item(int(i)), QAbstractItemView::PositionAtTop);
    return true;
}

bool PatternsEditor::ValidatePattern(const QString& pattern) {
    if (!patternFormInvalid(pattern))
        return false;
    refuse("This Search Pattern is invalid.");
    return true;
}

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
        AddNewPattern_Click();
        return true;
    }
    // Only characters that go into the box; editing keys keep their usual
    // meaning.
    const QString typed = key->text();
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    if (tab_.Text2->hasSelectedText())
        tab_.Text2->clear();
    return !patternCharacterAccepted(tab_.Text2->text(), typed[0]);
}

void PatternsEditor::listKeyUp(QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat())
        return;
    if (key->key() == Qt::Key_Delete)
        DeletePattern();
    else if (key->key() == Qt::Key_Escape)
        tab_.List2->clearSelection();
}

void PatternsEditor::focusEntrySelected() {
    tab_.Text2->setFocus();
    tab_.Text2->selectAll();
}

}  // namespace mv
