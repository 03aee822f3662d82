// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/FormSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include "core/platform/Failure.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/ProcessSettings.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"

namespace mv {

namespace {

// The check box's states as the settings number them: 0 clear, 1 ticked, 2 grey.
Qt::CheckState checkStateOf(int state) {
    // Any number other than 1 and 2 gives a clear box; loadScheduleEnable() refuses such numbers
    // before it asks.
    switch (state) {
        case 1:
            return Qt::Checked;
        case 2:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
    }
}

// The inverse of checkStateOf(): a box loaded from 2 turns grey and is read back as 2.
int stateNumber(Qt::CheckState state) {
    switch (state) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

// The window is kept by reference and must outlive this object.
FormSettings::FormSettings(MainWindow& form) : form_(form) {}

AppSettings FormSettings::currentSettings() const {
    AppSettings s;
    s.Tips = form_.buttonTipsAction->isChecked();
    s.FileRestrictions = form_.fileRestrictionsAction->isChecked();
    s.Turbo = form_.displayStatusAction->isChecked();
    s.NumFiles = form_.optimizeAction->isChecked();
    s.RecycleBinWarning = form_.trashWarningAction->isChecked();
    s.WelcomeScreen = process_.WelcomeScreen;
    s.gRBMessage = process_.gRBMessage;
    s.DefaultExtensions = process_.DefaultExtensions;
    s.UserExtensions = process_.UserExtensions;

    const SetupTab& setup = *form_.setup;
    // With neither button ticked, OlderThanTwo keeps the value a new AppSettings gives it.
    if (setup.dateCheckingEnabled->isChecked())
        s.OlderThanTwo = true;
    else if (setup.dateCheckingDisabled->isChecked())
        s.OlderThanTwo = false;
    s.MultiplyTwo = setup.unitBox->currentText();
    // The count comes from the text box, not from the scroll bar; a text that yields no number is
    // stored as 1.
    s.MeasureTwo = settingNumber(setup.countBox->text()).valueOr(1);
    s.ScheduleEnable = stateNumber(setup.runOnStartupBox->checkState());
    s.Complete = setup.startupScanKind[0]->isChecked();

    const PatternsTab& patterns = *form_.patterns;
    for (int i = 0; i < patterns.itemList->count(); ++i)
        s.PatternList << patterns.itemList->item(i)->text();
    // Drives are stored by caption, the same text tickDrive() compares when they are loaded again.
    for (const QCheckBox* box : patterns.driveBoxes)
        if (box->isChecked())
            s.DriveList << PatternsTab::driveCaption(box);
    return s;
}

void FormSettings::clearLists() {
    form_.patterns->itemList->clear();
    for (QCheckBox* box : form_.patterns->driveBoxes)
        box->setChecked(false);
    // These two strings grow with += while loading, so a second load would double them. The flags
    // are not reset here.
    process_.DefaultExtensions.clear();
    process_.UserExtensions.clear();
}

void FormSettings::loadTips(bool on) {
    form_.buttonTipsAction->setChecked(on);
}

void FormSettings::loadFileRestrictions(bool on) {
    form_.fileRestrictionsAction->setChecked(on);
}

void FormSettings::loadTurbo(bool on) {
    // The menu command flips the mark back and sets the scan's display mode.
    form_.displayStatusAction->setChecked(!on);
    // Example: for on = true the mark is cleared first, then trigger() ticks it and emits
    // triggered(), which setChecked() alone would not emit.
    form_.displayStatusAction->trigger();
}

void FormSettings::loadNumFiles(bool on) {
    form_.optimizeAction->setChecked(on);
}

void FormSettings::loadWelcomeScreen(bool on) {
    process_.WelcomeScreen = on;
}

void FormSettings::loadRBMessage(qint16 value) {
    process_.gRBMessage = value;
    // Only 0 ticks the warning. Other values leave the mark as it stands, and the number is kept
    // either way for currentSettings().
    if (value == 0)
        form_.trashWarningAction->setChecked(true);
}

void FormSettings::loadOlderThanTwo(bool enabled) {
    (enabled ? form_.setup->dateCheckingEnabled : form_.setup->dateCheckingDisabled)
        ->setChecked(true);
}

void FormSettings::loadUnit(const QString& unit) {
    // The list shows the matching unit; the text stays as loaded.
    QComboBox* combo = form_.setup->unitBox;
    // MatchFixedString ignores case, so "days" would find an entry "Days"; the result is -1 when
    // nothing matches.
    const int index = combo->findText(unit, Qt::MatchFixedString);
    if (index >= 0)
        combo->setCurrentIndex(index);
    // This must follow setCurrentIndex(), which puts the entry's own spelling into the edit field.
    combo->setEditText(unit);
    // The reaction sets the range of the count, so the unit has to be loaded before loadMeasure()
    // checks against that range.
    if (unitReaction)
        unitReaction();
}

void FormSettings::loadMeasure(qint16 count) {
    QScrollBar* bar = form_.setup->countSpinner;
    // setValue() would silently pull the count into range: with a maximum of 30, 40 would become
    // 30. The check makes it fail instead, before any control has changed.
    if (count < bar->minimum() || count > bar->maximum())
        throw Failure::of(Err::InvalidPropertyValue);
    bar->setValue(count);
    // The text is written directly, since the bar sends no signal when its value stays the same,
    // and currentSettings() reads this box.
    form_.setup->countBox->setText(QString::number(count));
    if (countReaction)
        countReaction();
}

void FormSettings::loadScheduleEnable(int state) {
    if (state < 0 || state > 2)
        throw Failure::of(Err::InvalidPropertyValue);
    form_.setup->runOnStartupBox->setCheckState(checkStateOf(state));
    // Runs even when the box already had this state, unlike a change signal.
    if (scheduleReaction)
        scheduleReaction();
}

void FormSettings::markDriveListNew() {
    // Nothing in this class clears the flag again; users reach it through flags().
    flags_.DriveListIsNew = true;
}

void FormSettings::loadComplete(bool complete) {
    form_.setup->startupScanKind[complete ? 0 : 1]->setChecked(true);
}

void FormSettings::appendPattern(const QString& pattern) {
    form_.patterns->itemList->addItem(pattern);
}

void FormSettings::tickDrive(const QString& line) {
    // A line that matches no box is passed over without failing, and ticks already set stay.
    for (QCheckBox* box : form_.patterns->driveBoxes)
        if (PatternsTab::driveCaption(box).compare(line, Qt::CaseInsensitive) == 0)
            box->setChecked(true);
}

void FormSettings::appendUserExtension(const QString& entry) {
    // Nothing is put between entries, so each must bring its own separator if it needs one.
    process_.UserExtensions += entry;
}

void FormSettings::appendDefaultExtension(const QString& entry) {
    process_.DefaultExtensions += entry;
}

}  // namespace mv
