// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/scan/DriveSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "core/platform/Platform.h"
#include "core/shell/AppSettings.h"
#include "core/shell/Guard.h"
#include "core/shell/SettingsModel.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"

namespace mv {

namespace {

// Fills the drive list with one check box per accepted volume and lets a scroll bar slide the
// panel that holds them. SetUpTab1 connects the bar and calls ListDrives, which adds the boxes and
// then has SetUpDriveListBox size the panel and the bar from their number. It is meant to run
// once, since a second call would connect the bar again.
constexpr int kDriveBoxHeight = 300;

void scrollPanel(PatternsTab& tab, int value) {
    twips::move(tab.drivePanel, twips::left(tab.drivePanel), -value);
}

}  // namespace

DriveScroll driveScrollFor(int boxCount, int windowHeight) {
    // Ten boxes in a window 2000 high give a panel of 3000 and a maximum of 1050, which leaves 50
    // twips free below the last box. Three boxes give 900 and -1050 with the bar disabled, so
    // callers must allow for a negative maximum.
    DriveScroll scroll;
    scroll.panelHeight = boxCount * kDriveBoxHeight;
    scroll.maximum = scroll.panelHeight - windowHeight + 50;
    scroll.enabled = windowHeight <= scroll.panelHeight;
    return scroll;
}

void SetUpTab1(MainWindow& form, SettingsFlags& flags) {
    Guard guard(QStringLiteral("SetUpTab1"));
    guard.step([&] {
        form.setup->unitBox->clear();
        form.setup->unitBox->addItems(SettingsModel::ageUnits());
    });
    guard.step([&] { form.patterns->entryBox->clear(); });
    PatternsTab& tab = *form.patterns;
    QObject::connect(tab.driveScrollBar, &QScrollBar::valueChanged, tab.driveScrollBar,
                     [&tab](int value) { scrollPanel(tab, value); });
    guard.step([&] { ListDrives(tab, flags); });
}

void ListDrives(PatternsTab& tab, SettingsFlags& flags) {
    Guard guard(QStringLiteral("ListDrives"));
    const QList<Volume> volumes = platform().volumes().volumes();
    for (const Volume& volume : volumes) {
        guard.step([&] {
            // Leaves the step for this volume alone; the loop goes on with the next.
            if (!DriveOK(volume.root))
                return;
            QCheckBox* box = tab.addDriveBox(volume.root);
            // The handler keeps references to the tab and the flags, so both must outlive the box.
            QObject::connect(box, &QCheckBox::clicked, box, [&tab, &flags] {
                flags.SettingsChanged = true;
                ScanCriteriaMissing(tab);
            });
        });
    }
    // Comes after the loop because the panel's height is worked out from the number of boxes
    // added.
    guard.step([&] { SetUpDriveListBox(tab); });
}

void SetUpDriveListBox(PatternsTab& tab) {
    Guard guard(QStringLiteral("SetUpDriveListBox"));
    const int windowHeight = twips::height(tab.driveWindow);
    const DriveScroll scroll = driveScrollFor(tab.driveBoxes.size(), windowHeight);
    guard.step([&] {
        twips::resize(tab.drivePanel, twips::width(tab.drivePanel), scroll.panelHeight);
        twips::resize(tab.driveScrollBar, twips::width(tab.driveScrollBar), windowHeight - 65);
        // A panel shorter than the window gives a negative maximum, which is raised to 0 so that
        // the panel stays at the top.
        tab.driveScrollBar->setRange(0, std::max(0, scroll.maximum));
        tab.driveScrollBar->setEnabled(scroll.enabled);
    });
}

bool ScanCriteriaMissing(const PatternsTab& tab) {
    // With no drive boxes at all this is false, the same as when none is ticked.
    const bool anyTicked = std::any_of(tab.driveBoxes.begin(), tab.driveBoxes.end(),
                                       [](const QCheckBox* box) { return box->isChecked(); });
    return scanCriteriaMissing(tab.itemList->count(), anyTicked);
}

}  // namespace mv
