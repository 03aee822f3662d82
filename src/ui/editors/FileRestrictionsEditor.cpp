// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/editors/FileRestrictionsEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/editors/ExtensionRules.h"
#include "core/editors/PatternRules.h"
#include "core/editors/UserExtensionsFile.h"
#include "core/platform/MessageService.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/ExtensionString.h"
#include "core/shell/Guard.h"
#include "core/shell/SettingsModel.h"
#include "ui/forms/FileRestrictionsDialog.h"
#include "ui/forms/MainWindow.h"

namespace mv {

namespace {

// Edits the list of restricted extensions in a dialog. LoadUserRestrictions fills the list box
// from the settings; adding, removing and restoring then change the list box and raise the shared
// edited flag. On closing, confirmClose asks and, on Yes, SaveRestrictions writes the list to the
// file and to the settings. The list box is the working copy, so every step reads it afresh
// through entries().
void refuse(const char* text) {
    messageBox(QString::fromLatin1(text), Buttons::Ok, Icon::Critical);
}

// The entries must be the current content of the same list, because the position found in them is
// used as a row number.
void insertSorted(QListWidget& list, const QString& entry, const QStringList& entries) {
    list.insertItem(int(sortedPosition(entries, entry)), entry);
}

}  // namespace

// The edited flag is a reference into the settings, which must therefore outlive the dialog. As a
// child of the dialog, the editor is destroyed along with it.
FileRestrictionsEditor::FileRestrictionsEditor(FileRestrictionsDialog& form,
                                               SettingsModel& settings)
    : QObject(&form),
      form_(form),
      settings_(settings),
      edited_(settings.flags().RestrictionsEdited),
      entry_(form.entryBox),
      list_(form.itemList) {
    connect(form_.addButton, &QPushButton::clicked, this, [this] { addExtension(); });
    connect(form_.removeButton, &QPushButton::clicked, this, [this] { deleteExtension(); });
    connect(form_.restoreDefaultsButton, &QPushButton::clicked, this,
            [this] { restoreDefaults(); });
    form_.entryBox->installEventFilter(this);
    form_.itemList->installEventFilter(this);
    form_.queryUnload = [this] { return confirmClose(); };
}

QStringList FileRestrictionsEditor::entries() const {
    QStringList list;
    for (int i = 0; i < form_.itemList->count(); ++i)
        list << form_.itemList->item(i)->text();
    return list;
}

void FileRestrictionsEditor::LoadUserRestrictions() {
    Guard guard(QStringLiteral("LoadUserRestrictions"));
    form_.itemList->clear();
    QString userExtensions = settings_.values().UserExtensions;
    if (userExtensions.isEmpty())
        return;
    // The end marker is added before splitting, and the completed string goes back into the
    // settings, so loading alone can already change the stored string.
    ensureEndMarker(userExtensions);
    settings_.setUserExtensions(userExtensions);
    // The entries are read again for each insertion, because the position depends on what has been
    // inserted so far.
    for (const QString& entry : splitExtensions(userExtensions))
        insertSorted(*form_.itemList, entry, entries());
}

// An empty entry is sorted out first to get its own message; "*.*" and anything that cannot be
// stored or has a wrong form share the second one.
bool FileRestrictionsEditor::Validate(const QString& extension) {
    Guard guard(QStringLiteral("Validate"));
    if (extension.isEmpty()) {
        refuse("You must first enter a valid pattern before using this function.");
        return false;
    }
    if (extension != QLatin1String("*.*") && extensionStorable(extension) &&
        extensionFormValid(extension)) {
        // Case is ignored, so "*.tmp" counts as listed when "*.TMP" is there.
        const qsizetype i = indexIgnoringCase(entries(), extension);
        if (i < 0)
            return true;
        form_.itemList->setCurrentRow(int(i));
        form_.itemList->scrollToItem(form_.itemList->item(int(i)),
                                     QAbstractItemView::PositionAtTop);
        return false;
    }
    refuse("You have entered an invalid extension.");
    return false;
}

void FileRestrictionsEditor::addExtension() {
    Guard guard(QStringLiteral("AddNewPattern_Click"));
    // Trimming comes before the check, so an entry of blanks is refused as empty.
    const QString extension = form_.entryBox->text().trimmed();
    if (!Validate(extension))
        return;
    insertSorted(*form_.itemList, extension, entries());
    form_.entryBox->setFocus();
    edited_ = true;
}

void FileRestrictionsEditor::deleteExtension() {
    Guard guard(QStringLiteral("DeleteFileExtention"));
    const QList<QListWidgetItem*> selected = form_.itemList->selectedItems();
    if (selected.isEmpty()) {
        refuse("You must first make a selection before using this function.");
        return;
    }
    // The text must be copied before the item is deleted on the next line. takeItem hands over
    // ownership of the item, hence the delete.
    form_.entryBox->setText(selected.first()->text());
    delete form_.itemList->takeItem(form_.itemList->row(selected.first()));
    // Qt may make a neighbour current after a removal. Clearing it means a second Delete is
    // refused instead of removing another entry.
    form_.itemList->setCurrentRow(-1);
    form_.itemList->clearSelection();
    form_.entryBox->setFocus();
    form_.entryBox->selectAll();
    edited_ = true;
}

void FileRestrictionsEditor::restoreDefaults() {
    Guard guard(QStringLiteral("Command3_Click-FileRestrictions"));
    QString defaultExtensions = settings_.values().DefaultExtensions;
    ensureEndMarker(defaultExtensions);
    settings_.setDefaultExtensions(defaultExtensions);
    // Only a hand-edited file leaves the default string empty; the button then
    // restores the built-in defaults.
    const QString defaults =
        defaultExtensions.isEmpty() ? defaultExtensionString() : defaultExtensions;
    // The restored list is built from the current entries, so this must happen before the list box
    // is cleared.
    const QStringList restored = withDefaultExtensionsRestored(entries(), defaults);
    form_.itemList->clear();
    form_.itemList->addItems(restored);
    edited_ = true;
}

bool FileRestrictionsEditor::confirmClose() {
    Guard guard(QStringLiteral("Form_QueryUnload-EditFileRestrictions"));
    if (!edited_)
        return true;
    const int answer = messageBox(QStringLiteral("Do you want to Save changes?"),
                                  Buttons::YesNoCancel, Icon::Exclamation);
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Yes)
        SaveRestrictions();
    // Yes and No both let the dialog close; after No the edits vanish with the list box. No answer
    // resets the flag.
    return true;
}

void FileRestrictionsEditor::SaveRestrictions() {
    SaveUserExtensionsToFile(entries());
    storeExtensions();
}

void FileRestrictionsEditor::storeExtensions() {
    Guard guard(QStringLiteral("PutExtentionsIntoVariable"));
    // Joins the entries back into the single string that LoadUserRestrictions splits.
    settings_.setUserExtensions(joinExtensions(entries()));
}

bool FileRestrictionsEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == entry_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (!form_.entryBox->text().isEmpty())
            addExtension();
        // Enter is consumed even when the box is empty; otherwise it would travel on to the dialog
        // and could press its default button.
        return true;
    }
    if (event->type() == QEvent::KeyRelease && watched == list_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key also sends auto-repeat releases; skipping them limits one long press to one
        // removal.
        if (key->key() == Qt::Key_Delete && !key->isAutoRepeat())
            deleteExtension();
    }
    return false;
}

FileRestrictionsDialog* openFileRestrictions(MainWindow& form, SettingsModel& settings) {
    auto* dialog = new FileRestrictionsDialog(&form);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Modality takes effect only when set before the window is shown. show() returns at once, so
    // the caller gets a live dialog to attach tips to, valid until it is closed.
    dialog->setWindowModality(Qt::ApplicationModal);
    auto* editor = new FileRestrictionsEditor(*dialog, settings);
    editor->LoadUserRestrictions();
    dialog->entryBox->clear();
    dialog->centreOnScreen();
    dialog->show();
    dialog->activateWindow();
    return dialog;
}

}  // namespace mv
