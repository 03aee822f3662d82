#include "ui/forms/FormSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "core/platform/Failure.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/ProcessSettings.h"

namespace mv {

namespace {

// The check box's states as the settings number them: 0 clear, 1 ticked, 2 grey.
Qt::CheckState checkStateOf(int state) {
    switch (state) {
        case 1:
            return Qt::Checked;
        case 2:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
    }
}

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

FormSettings::FormSettings(Form1& form) : form_(form) {}

AppSettings FormSettings::currentSettings() const {
    AppSettings s;
    s.Tips = form_.mnuOptionsButtonTips->isChecked();
    s.FileRestrictions = form_.mnuOptionsFileRestrictions->isChecked();
    s.Turbo = form_.mnuRunTurbo->isChecked();
    s.NumFiles = form_.mnuOptionsMaxNumFiles->isChecked();
    s.RecycleBinWarning = form_.mnuOptionsRecycleBinWarning->isChecked();
    s.WelcomeScreen = process_.WelcomeScreen;
    s.gRBMessage = process_.gRBMessage;
    s.DefaultExtentions = process_.DefaultExtentions;
    s.UserExtentions = process_.UserExtentions;

    const SetupTab& setup = *form_.setup;
    if (setup.Option1->isChecked())
        s.OlderThanTwo = true;
    else if (setup.Option2->isChecked())
        s.OlderThanTwo = false;
    s.MultiplyTwo = setup.SelectUnit->currentText();
    s.MeasureTwo = settingNumber(setup.Measure->text()).valueOr(1);
    s.ScheduleEnable = stateNumber(setup.Check2->checkState());
    s.Complete = setup.Option8[0]->isChecked();

    const PatternsTab& patterns = *form_.patterns;
    for (int i = 0; i < patterns.List2->count(); ++i)
        s.PatternList << patterns.List2->item(i)->text();
    for (const QCheckBox* box : patterns.Check1)
        if (box->isChecked())
            s.DriveList << PatternsTab::driveCaption(box);
    return s;
}

void FormSettings::clearLists() {
    form_.patterns->List2->clear();
    for (QCheckBox* box : form_.patterns->Check1)
        box->setChecked(false);
    process_.DefaultExtentions.clear();
    process_.UserExtentions.clear();
}

void FormSettings::loadTips(bool on) {
    form_.mnuOptionsButtonTips->setChecked(on);
}

void FormSettings::loadFileRestrictions(bool on) {
    form_.mnuOptionsFileRestrictions->setChecked(on);
}

void FormSettings::loadTurbo(bool on) {
    // The menu command flips the mark back and sets the scan's display mode.
    form_.mnuRunTurbo->setChecked(!on);
    form_.mnuRunTurbo->trigger();
}

void FormSettings::loadNumFiles(bool on) {
    form_.mnuOptionsMaxNumFiles->setChecked(on);
}

void FormSettings::loadWelcomeScreen(bool on) {
    process_.WelcomeScreen = on;
}

void FormSettings::loadRBMessage(qint16 value) {
    process_.gRBMessage = value;
    if (value == 0)
        form_.mnuOptionsRecycleBinWarning->setChecked(true);
}

void FormSettings::loadOlderThanTwo(bool enabled) {
    (enabled ? form_.setup->Option1 : form_.setup->Option2)->setChecked(true);
}

void FormSettings::loadUnit(const QString& unit) {
    // The list shows the matching unit; the text stays as loaded.
    QComboBox* combo = form_.setup->SelectUnit;
    const int index = combo->findText(unit, Qt::MatchFixedString);
    if (index >= 0)
        combo->setCurrentIndex(index);
    combo->setEditText(unit);
    if (unitReaction)
        unitReaction();
}

void FormSettings::loadMeasure(qint16 count) {
    QScrollBar* bar = form_.setup->VScroll3;
    if (count < bar->minimum() || count > bar->maximum())
        throw Failure::of(Err::InvalidPropertyValue);
    bar->setValue(count);
    form_.setup->Measure->setText(QString::number(count));
    if (countReaction)
        countReaction();
}

void FormSettings::loadScheduleEnable(int state) {
    if (state < 0 || state > 2)
        throw Failure::of(Err::InvalidPropertyValue);
    form_.setup->Check2->setCheckState(checkStateOf(state));
    if (scheduleReaction)
        scheduleReaction();
}

void FormSettings::markDriveListNew() {
    flags_.DriveListIsNew = true;
}

void FormSettings::loadComplete(bool complete) {
    form_.setup->Option8[complete ? 0 : 1]->setChecked(true);
}

void FormSettings::appendPattern(const QString& pattern) {
    form_.patterns->List2->addItem(pattern);
}

void FormSettings::tickDrive(const QString& line) {
    for (QCheckBox* box : form_.patterns->Check1)
        if (PatternsTab::driveCaption(box).compare(line, Qt::CaseInsensitive) == 0)
            box->setChecked(true);
}

void FormSettings::appendUserExtension(const QString& entry) {
    process_.UserExtentions += entry;
}

void FormSettings::appendDefaultExtension(const QString& entry) {
    process_.DefaultExtentions += entry;
}

}  // namespace mv
