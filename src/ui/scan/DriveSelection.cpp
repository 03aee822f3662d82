#include "ui/scan/DriveSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "core/platform/Platform.h"
#include "core/scan/AgeFilter.h"
#include "core/shell/AppSettings.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

constexpr int kDriveBoxHeight = 300;

void scrollPanel(PatternsTab& tab, int value) {
    twips::move(tab.Picture12, twips::left(tab.Picture12), -value);
}

}  // namespace

DriveScroll driveScrollFor(int boxCount, int windowHeight) {
    DriveScroll scroll;
    scroll.panelHeight = boxCount * kDriveBoxHeight;
    scroll.maximum = scroll.panelHeight - windowHeight + 50;
    scroll.enabled = windowHeight <= scroll.panelHeight;
    return scroll;
}

void SetUpTab1(Form1& form, SettingsFlags& flags) {
    Guard guard(QStringLiteral("SetUpTab1"));
    guard.step([&] {
        form.setup->SelectUnit->clear();
        form.setup->SelectUnit->addItems(AgeFilter::units());
    });
    guard.step([&] { form.patterns->Text2->clear(); });
    PatternsTab& tab = *form.patterns;
    QObject::connect(tab.VScroll5, &QScrollBar::valueChanged, tab.VScroll5,
                     [&tab](int value) { scrollPanel(tab, value); });
    guard.step([&] { ListDrives(tab, flags); });
}

void ListDrives(PatternsTab& tab, SettingsFlags& flags) {
    Guard guard(QStringLiteral("ListDrives"));
    const QList<Volume> volumes = platform().volumes().volumes();
    for (const Volume& volume : volumes) {
        guard.step([&] {
            if (!DriveOK(volume.root))
                return;
            QCheckBox* box = tab.addDriveBox(volume.root);
            QObject::connect(box, &QCheckBox::clicked, box, [&tab, &flags] {
                flags.SettingsChanged = true;
                ScanCriteriaMissing(tab);
            });
        });
    }
    guard.step([&] { SetUpDriveListBox(tab); });
}

void SetUpDriveListBox(PatternsTab& tab) {
    Guard guard(QStringLiteral("SetUpDriveListBox"));
    const int windowHeight = twips::height(tab.Picture11);
    const DriveScroll scroll = driveScrollFor(tab.Check1.size(), windowHeight);
    guard.step([&] {
        twips::resize(tab.Picture12, twips::width(tab.Picture12), scroll.panelHeight);
        twips::resize(tab.VScroll5, twips::width(tab.VScroll5), windowHeight - 65);
        tab.VScroll5->setRange(0, std::max(0, scroll.maximum));
        tab.VScroll5->setEnabled(scroll.enabled);
    });
}

bool ScanCriteriaMissing(const PatternsTab& tab) {
    const bool anyTicked = std::any_of(tab.Check1.begin(), tab.Check1.end(),
                                       [](const QCheckBox* box) { return box->isChecked(); });
    return scanCriteriaMissing(tab.List2->count(), anyTicked);
}

}  // namespace mv
