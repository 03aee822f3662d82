/*
 * Fills the drive list of the patterns tab and checks that a scan has something to work on.
 * SetUpTab1 connects the scroll bar, then ListDrives adds a check box for each volume DriveOK
 * accepts, and SetUpDriveListBox fits the panel and the scroll range to the result. The
 * missing-criteria check runs on each click of a drive box and can also be called by itself.
 */
#include "scan/DriveSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "forms/Form1.h"
#include "forms/PatternsTab.h"
#include "forms/SetupTab.h"
#include "forms/Twips.h"
#include "platform/Platform.h"
#include "scan/AgeFilter.h"
#include "shell/AppSettings.h"
#include "shell/Guard.h"

namespace mv {

namespace {

constexpr int kDriveBoxHeight = 300;
constexpr qint64 kLargeClusters = 2048;

// The panel slides up as the bar goes down: value 250 puts its top at -250.
void scrollPanel(PatternsTab& tab, int value) {
    twips::move(tab.Picture12, twips::left(tab.Picture12), -value);
}

}  // namespace

bool DriveOK(const QString& root) {
    Guard guard(QStringLiteral("DriveOK"));
    VolumeService& volumes = platform().volumes();
    switch (volumes.driveType(root)) {
        case DriveType::Fixed:
            return true;
        case DriveType::Removable: {
            // No disk in the drive counts as small clusters, without a message.
            const Result<qint64> unit = volumes.allocationUnit(root);
            // A removable volume with 4096-byte units is listed, one with 512-byte units is not.
            return unit.ok() && *unit >= kLargeClusters;
        }
        default:
            return false;
    }
}

// Four boxes in a window of 1000 give a panel of 1200, a maximum of 250 and an enabled bar; two
// boxes give 600, -350 and a disabled one. The caller has to clamp a negative maximum.
DriveScroll driveScrollFor(int boxCount, int windowHeight) {
    DriveScroll scroll;
    scroll.panelHeight = boxCount * kDriveBoxHeight;
    scroll.maximum = scroll.panelHeight - windowHeight + 50;
    scroll.enabled = windowHeight <= scroll.panelHeight;
    return scroll;
}

void SetUpTab1(Form1& form) {
    Guard guard(QStringLiteral("SetUpTab1"));
    guard.step([&] {
        form.setup->SelectUnit->clear();
        form.setup->SelectUnit->addItems(AgeFilter::units());
    });
    guard.step([&] { form.patterns->Text2->clear(); });
    PatternsTab& tab = *form.patterns;
    QObject::connect(tab.VScroll5, &QScrollBar::valueChanged, tab.VScroll5,
                     [&tab](int value) { scrollPanel(tab, value); });
    guard.step([&] { ListDrives(tab); });
}

void ListDrives(PatternsTab& tab) {
    Guard guard(QStringLiteral("ListDrives"));
    const QList<Volume> volumes = platform().volumes().volumes();
    for (const Volume& volume : volumes) {
        guard.step([&] {
            if (!DriveOK(volume.root))
                return;
            QCheckBox* box = tab.addDriveBox(volume.root);
            // Qt emits clicked for a click but not for setChecked, so ticking boxes from code
            // leaves SettingsChanged alone. The check is called for its message: unticking the
            // last drive warns at once.
            QObject::connect(box, &QCheckBox::clicked, box, [&tab] {
                settingsFlags().SettingsChanged = true;
                ScanCriteriaMissing(tab);
            });
        });
    }
    // Comes after the loop because the panel height is worked out from the number of boxes in
    // Check1.
    guard.step([&] { SetUpDriveListBox(tab); });
}

void SetUpDriveListBox(PatternsTab& tab) {
    Guard guard(QStringLiteral("SetUpDriveListBox"));
    const int windowHeight = twips::height(tab.Picture11);
    const DriveScroll scroll = driveScrollFor(tab.Check1.size(), windowHeight);
    guard.step([&] {
        twips::resize(tab.Picture12, twips::width(tab.Picture12), scroll.panelHeight);
        twips::resize(tab.VScroll5, twips::width(tab.VScroll5), windowHeight - 65);
        // If the old value lies outside the new range, QScrollBar corrects it and emits
        // valueChanged, so the connected panel moves with it.
        tab.VScroll5->setRange(0, std::max(0, scroll.maximum));
        tab.VScroll5->setEnabled(scroll.enabled);
    });
}

bool scanCriteriaMissing(int patternCount, bool anyDriveTicked) {
    const char* message = nullptr;
    // Missing patterns are reported first, so with neither patterns nor drives there is one
    // message, not two.
    if (patternCount == 0)
        message = "There are no search patterns in the File Patterns screen.";
    else if (!anyDriveTicked)
        message = "There are no drives selected in the File Patterns screen.";
    if (!message)
        return false;
    messageBox(QString::fromLatin1(message), Buttons::Ok, Icon::Critical);
    return true;
}

bool ScanCriteriaMissing(const PatternsTab& tab) {
    const bool anyTicked = std::any_of(tab.Check1.begin(), tab.Check1.end(),
                                       [](const QCheckBox* box) { return box->isChecked(); });
    return scanCriteriaMissing(tab.List2->count(), anyTicked);
}

}  // namespace mv
