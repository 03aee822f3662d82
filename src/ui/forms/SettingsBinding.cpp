// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/SettingsBinding.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <utility>

#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"

namespace mv {

namespace {

// The check box's states as the settings number them: 0 clear, 1 ticked, 2 grey.
Qt::CheckState checkStateOf(int state) {
    // Numbers other than 1 and 2 count as clear, so an unexpected stored value such as 7 shows an
    // empty box.
    switch (state) {
        case 1:
            return Qt::Checked;
        case 2:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
    }
}

// The inverse of checkStateOf for 0, 1 and 2.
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

// Selects one of two option buttons, or neither.
void selectOption(QRadioButton* first, QRadioButton* second, std::optional<bool> firstSelected) {
    // Checking one button is enough: auto-exclusive buttons with the same parent clear each other.
    if (firstSelected) {
        (*firstSelected ? first : second)->setChecked(true);
        return;
    }
    // Qt will not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted around the change and put back for later clicks.
    for (QRadioButton* button : {first, second}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

}  // namespace

// Works in one order throughout: store a control's present state, then connect its signal. The
// model's changed signal is connected last, so these first stores are not echoed back into the
// controls. The form and the settings are held by reference and must outlive this object.
SettingsBinding::SettingsBinding(MainWindow& form, SettingsModel& settings, QObject* parent)
    : QObject(parent), form_(form), settings_(settings) {
    const std::pair<QAction*, void (SettingsModel::*)(bool)> marks[] = {
        {form_.buttonTipsAction, &SettingsModel::setTips},
        {form_.fileRestrictionsAction, &SettingsModel::setFileRestrictions},
        {form_.displayStatusAction, &SettingsModel::setDisplayStatus},
        {form_.optimizeAction, &SettingsModel::setOptimize},
        {form_.trashWarningAction, &SettingsModel::setTrashWarning}};
    for (const auto& [action, store] : marks) {
        (settings_.*store)(action->isChecked());
        // toggled also fires when code changes the mark, so showing_ has to tell the model's own
        // updates from real changes. The capture "store = store" is needed because C++17 lambdas
        // cannot capture a structured binding by name.
        connect(action, &QAction::toggled, this, [this, store = store](bool on) {
            if (!showing_)
                (settings_.*store)(on);
        });
    }

    SetupTab& setup = *form_.setup;
    // Only the option turned on tells: the other one's toggle is part of the same change.
    auto option = [this](QRadioButton* button, auto store) {
        connect(button, &QRadioButton::toggled, this, [this, store](bool on) {
            if (on && !showing_)
                store();
        });
    };
    option(setup.dateCheckingEnabled, [this] { settings_.setDateChecking(true); });
    option(setup.dateCheckingDisabled, [this] { settings_.setDateChecking(false); });
    option(setup.startupScanKind[0], [this] { settings_.setStartupScanComplete(true); });
    option(setup.startupScanKind[1], [this] { settings_.setStartupScanComplete(false); });
    // SetupTab starts with neither option selected. In that state nothing is stored, since storing
    // false would turn "not chosen" into "Disabled".
    if (setup.dateCheckingEnabled->isChecked() || setup.dateCheckingDisabled->isChecked())
        settings_.setDateChecking(setup.dateCheckingEnabled->isChecked());
    // Needs no such test, because SetupTab checks the first scan kind when it is built.
    settings_.setStartupScanComplete(setup.startupScanKind[0]->isChecked());

    (void)settings_.setRunOnStartup(stateNumber(setup.runOnStartupBox->checkState()));
    // The signal's integer uses Qt's numbering, where grey is 1 and ticked is 2. The box is read
    // again and converted, so the model gets 2 for grey and 1 for ticked.
    connect(setup.runOnStartupBox, &QCheckBox::stateChanged, this, [this](int) {
        if (!showing_)
            (void)settings_.setRunOnStartup(
                stateNumber(form_.setup->runOnStartupBox->checkState()));
    });

    QAbstractItemModel* patterns = form_.patterns->itemList->model();
    storePatterns();
    // The list widget's own model reports each kind of change separately: clearing it, for
    // example, is a reset and not a removal of rows. Each one leads to a complete new copy of the
    // list.
    connect(patterns, &QAbstractItemModel::rowsInserted, this, &SettingsBinding::storePatterns);
    connect(patterns, &QAbstractItemModel::rowsRemoved, this, &SettingsBinding::storePatterns);
    connect(patterns, &QAbstractItemModel::rowsMoved, this, &SettingsBinding::storePatterns);
    connect(patterns, &QAbstractItemModel::dataChanged, this, &SettingsBinding::storePatterns);
    connect(patterns, &QAbstractItemModel::modelReset, this, &SettingsBinding::storePatterns);
    connect(patterns, &QAbstractItemModel::layoutChanged, this, &SettingsBinding::storePatterns);

    connect(&settings_, &SettingsModel::changed, this, &SettingsBinding::show);
}

// To be called once, after the boxes have been added: a second call would connect each box again.
void SettingsBinding::bindDriveBoxes() {
    QStringList captions;
    for (QCheckBox* box : form_.patterns->driveBoxes) {
        captions << PatternsTab::driveCaption(box);
        connect(box, &QCheckBox::toggled, this, &SettingsBinding::storeDrives);
    }
    // The function returns a copy of the captions taken now, so a box added later is not among the
    // offered drives.
    settings_.setOfferedDrives([captions] { return captions; });
    storeDrives();
}

// Replaces the model's whole list with the rows shown, keeping their order and any duplicates. The
// showing_ test matters most when show() clears the list before refilling it: without it, the
// empty list would be stored in between.
void SettingsBinding::storePatterns() {
    if (showing_)
        return;
    const QListWidget* list = form_.patterns->itemList;
    QStringList patterns;
    patterns.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        patterns << list->item(i)->text();
    settings_.setPatterns(patterns);
}

void SettingsBinding::storeDrives() {
    if (showing_)
        return;
    // Rebuilt from the boxes each time, so a stored drive that has no box is dropped as soon as a
    // tick changes.
    QStringList ticked;
    for (const QCheckBox* box : form_.patterns->driveBoxes)
        if (box->isChecked())
            ticked << PatternsTab::driveCaption(box);
    settings_.setDrives(ticked);
}

void SettingsBinding::show(Setting setting) {
    const AppSettings& s = settings_.values();
    SetupTab& setup = *form_.setup;
    // The controls emit their signals during the calls below, and the store handlers do nothing
    // while this is set. The cases leave by break and not by return, since an early return would
    // keep the flag set and stop later user changes from being stored.
    showing_ = true;
    switch (setting) {
        case Setting::Tips:
            form_.buttonTipsAction->setChecked(s.Tips);
            break;
        case Setting::FileRestrictions:
            form_.fileRestrictionsAction->setChecked(s.FileRestrictions);
            break;
        case Setting::DisplayStatus:
            // Turbo is the field shown by the Display Status mark, and NumFiles below is the one
            // shown by Optimize.
            form_.displayStatusAction->setChecked(s.Turbo);
            break;
        case Setting::Optimize:
            form_.optimizeAction->setChecked(s.NumFiles);
            break;
        case Setting::TrashWarning:
            form_.trashWarningAction->setChecked(s.RecycleBinWarning);
            break;
        case Setting::DateChecking:
            selectOption(setup.dateCheckingEnabled, setup.dateCheckingDisabled, s.OlderThanTwo);
            break;
        case Setting::AgeUnit: {
            // The list shows the matching unit; the text stays as stored.
            QComboBox* combo = setup.unitBox;
            // The search ignores case, so a stored "weeks" finds an entry "Weeks". Selecting an
            // entry rewrites the edit text, which is why setEditText comes afterwards. With no
            // match the index is -1 and only the text changes.
            const int index = combo->findText(s.MultiplyTwo, Qt::MatchFixedString);
            if (index >= 0)
                combo->setCurrentIndex(index);
            combo->setEditText(s.MultiplyTwo);
            break;
        }
        case Setting::RunOnStartup:
            setup.runOnStartupBox->setCheckState(checkStateOf(s.ScheduleEnable));
            break;
        case Setting::StartupScan:
            selectOption(setup.startupScanKind[0], setup.startupScanKind[1], s.Complete);
            break;
        case Setting::Patterns: {
            QListWidget* list = form_.patterns->itemList;
            // With rows a, b and a stored list a, b, c, the last row equals entry 1, so only c is
            // added. An empty list counts as appended, and the test for 0 comes first so that row
            // -1 is not read.
            const int shown = list->count();
            // The loader appends one pattern at a time: only the new ones are added.
            const bool appended =
                shown <= s.PatternList.size() &&
                (shown == 0 || list->item(shown - 1)->text() == s.PatternList.at(shown - 1));
            // A stored list that is shorter, or differs at the last shown row, is shown afresh
            // from its first entry.
            if (!appended)
                list->clear();
            list->addItems(s.PatternList.mid(appended ? shown : 0));
            break;
        }
        case Setting::Drives:
            // Each box is set either way, so drives missing from the stored list lose their tick.
            for (QCheckBox* box : form_.patterns->driveBoxes)
                box->setChecked(
                    s.DriveList.contains(PatternsTab::driveCaption(box), Qt::CaseInsensitive));
            break;
        // Other settings have no control handled here.
        default:
            break;
    }
    showing_ = false;
}

}  // namespace mv
