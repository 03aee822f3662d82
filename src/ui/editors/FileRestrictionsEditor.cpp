#include "ui/editors/FileRestrictionsEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/editors/ExtensionRules.h"
#include "core/editors/PatternRules.h"
#include "core/editors/UserExtensionsFile.h"
#include "ui/forms/FileRestrictionsDialog.h"
#include "ui/forms/MainWindow.h"
#include "core/platform/MessageService.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/ExtensionString.h"
#include "core/shell/Guard.h"
#include "core/shell/ProcessSettings.h"

namespace mv {

namespace {

void refuse(const char* text) {
    messageBox(QString::fromLatin1(text), Buttons::Ok, Icon::Critical);
}

void insertSorted(QListWidget& list, const QString& entry, const QStringList& entries) {
    list.insertItem(int(sortedPosition(entries, entry)), entry);
}

}  // namespace

FileRestrictionsEditor::FileRestrictionsEditor(EditFileRestrictions& form, ProcessSettings& process,
                                               SettingsFlags& flags)
    : QObject(&form),
      form_(form),
      userExtentions_(process.UserExtentions),
      defaultExtentions_(process.DefaultExtentions),
      edited_(flags.RestrictionsEdited),
      entry_(form.Text2),
      list_(form.List2) {
    connect(form_.AddNewPattern, &QPushButton::clicked, this, [this] { AddNewPattern_Click(); });
    connect(form_.DeletePattern, &QPushButton::clicked, this, [this] { DeleteFileExtention(); });
    connect(form_.Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    form_.Text2->installEventFilter(this);
    form_.List2->installEventFilter(this);
    form_.queryUnload = [this] { return Form_QueryUnload(); };
}

QStringList FileRestrictionsEditor::entries() const {
    QStringList list;
    for (int i = 0; i < form_.List2->count(); ++i)
        list << form_.List2->item(i)->text();
    return list;
}

void FileRestrictionsEditor::LoadUserRestrictions() {
    Guard guard(QStringLiteral("LoadUserRestrictions"));
    form_.List2->clear();
    if (userExtentions_.isEmpty())
        return;
    ensureEndMarker(userExtentions_);
    for (const QString& entry : splitExtensions(userExtentions_))
        insertSorted(*form_.List2, entry, entries());
}

bool FileRestrictionsEditor::Validate(const QString& extension) {
    Guard guard(QStringLiteral("Validate"));
    if (extension.isEmpty()) {
        refuse("You must first enter a valid pattern before using this function.");
        return false;
    }
    if (extension != QLatin1String("*.*") && extensionStorable(extension) &&
        extensionFormValid(extension)) {
        const qsizetype i = indexIgnoringCase(entries(), extension);
        if (i < 0)
            return true;
        form_.List2->setCurrentRow(int(i));
        form_.List2->scrollToItem(form_.List2->item(int(i)), QAbstractItemView::PositionAtTop);
        return false;
    }
    refuse("You have entered an invalid extension.");
    return false;
}

void FileRestrictionsEditor::AddNewPattern_Click() {
    Guard guard(QStringLiteral("AddNewPattern_Click"));
    const QString extension = form_.Text2->text().trimmed();
    if (!Validate(extension))
        return;
    insertSorted(*form_.List2, extension, entries());
    form_.Text2->setFocus();
    edited_ = true;
}

void FileRestrictionsEditor::DeleteFileExtention() {
    Guard guard(QStringLiteral("DeleteFileExtention"));
    const QList<QListWidgetItem*> selected = form_.List2->selectedItems();
    if (selected.isEmpty()) {
        refuse("You must first make a selection before using this function.");
        return;
    }
    form_.Text2->setText(selected.first()->text());
    delete form_.List2->takeItem(form_.List2->row(selected.first()));
    form_.List2->setCurrentRow(-1);
    form_.List2->clearSelection();
    form_.Text2->setFocus();
    form_.Text2->selectAll();
    edited_ = true;
}

void FileRestrictionsEditor::Command3_Click() {
    Guard guard(QStringLiteral("Command3_Click-FileRestrictions"));
    ensureEndMarker(defaultExtentions_);
    // Only a hand-edited file leaves the default string empty; the button then
    // restores the built-in defaults.
    const QString defaults =
        defaultExtentions_.isEmpty() ? defaultExtensionString() : defaultExtentions_;
    const QStringList restored = withDefaultExtensionsRestored(entries(), defaults);
    form_.List2->clear();
    form_.List2->addItems(restored);
    edited_ = true;
}

bool FileRestrictionsEditor::Form_QueryUnload() {
    Guard guard(QStringLiteral("Form_QueryUnload-EditFileRestrictions"));
    if (!edited_)
        return true;
    const int answer = messageBox(QStringLiteral("Do you want to Save changes?"),
                                  Buttons::YesNoCancel, Icon::Exclamation);
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Yes)
        SaveRestrictions();
    return true;
}

void FileRestrictionsEditor::SaveRestrictions() {
    SaveUserExtentionsToFile(entries());
    PutExtentionsIntoVariable();
}

void FileRestrictionsEditor::PutExtentionsIntoVariable() {
    Guard guard(QStringLiteral("PutExtentionsIntoVariable"));
    userExtentions_ = joinExtensions(entries());
}

bool FileRestrictionsEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == entry_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (!form_.Text2->text().isEmpty())
            AddNewPattern_Click();
        return true;
    }
    if (event->type() == QEvent::KeyRelease && watched == list_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && !key->isAutoRepeat())
            DeleteFileExtention();
    }
    return false;
}

EditFileRestrictions* mnuOptionsAdvanced_Click(Form1& form, ProcessSettings& process,
                                               SettingsFlags& flags) {
    auto* dialog = new EditFileRestrictions(&form);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    auto* editor = new FileRestrictionsEditor(*dialog, process, flags);
    editor->LoadUserRestrictions();
    dialog->Text2->clear();
    dialog->centreOnScreen();
    dialog->show();
    dialog->activateWindow();
    return dialog;
}

}  // namespace mv
