// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/SetupTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "ui/forms/FormKit.h"

namespace mv {

using forms::control;
using forms::indexed;

// Lays out the start-up and age filter groups at fixed twips positions and gives the controls
// their first states, without connecting any signals. The origin is set before the first control
// because twips::place subtracts it when a child is placed. Both groups lie in one frame: the
// upper ends at 1560, and the lower runs from 1800 to the frame's full height of 4200.
// SettingsBinding later reads several of these first states into the model, so changing one here
// also changes the value the model starts with.
SetupTab::SetupTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SetupTab"));
    twips::setOrigin(this, {0, forms::kTabStripTwips});

    tabFrame = control<QFrame>(this, QStringLiteral("Frame3"), 835, 700, 8160, 4200);

    startupFrame =
        control<QGroupBox>(tabFrame, QStringLiteral("Frame5"), 0, 0, 8160, 1560, QString());
    runOnStartupBox = control<QCheckBox>(startupFrame, QStringLiteral("Check2"), 240, 240, 2415,
                                         300, QStringLiteral("R&un on Startup"));
    // Option buttons exclude each other only within one parent. This pair belongs to startupFrame
    // and Enabled/Disabled to ageFrame, so the two choices stay independent.
    startupScanKind[0] =
        control<QRadioButton>(startupFrame, indexed(QStringLiteral("Option8"), 0), 600, 600, 1935,
                              300, QStringLiteral("&Complete Scan"));
    completeScanNote =
        control<QLabel>(startupFrame, QStringLiteral("Label1"), 2640, 630, 5280, 255,
                        QStringLiteral("Scans all directories of selected drive(s) "));
    startupScanKind[1] =
        control<QRadioButton>(startupFrame, indexed(QStringLiteral("Option8"), 1), 600, 1020, 1935,
                              300, QStringLiteral("E&xpress Scan"));
    expressScanNote =
        control<QLabel>(startupFrame, QStringLiteral("Label5"), 2640, 1050, 5280, 255);
    // One kind is selected from the start, as SettingsBinding takes the state of this button as
    // the stored choice.
    startupScanKind[0]->setChecked(true);
    // Disabled controls ignore the user but can still be changed by code, so a loaded scan kind
    // shows correctly while they are greyed.
    for (QWidget* w :
         {static_cast<QWidget*>(startupScanKind[0]), static_cast<QWidget*>(startupScanKind[1]),
          static_cast<QWidget*>(completeScanNote), static_cast<QWidget*>(expressScanNote)})
        w->setEnabled(false);

    ageFrame = control<QGroupBox>(tabFrame, QStringLiteral("Frame4"), 0, 1800, 8160, 2400,
                                  QStringLiteral("Date/Time Checking "));
    dateCheckingEnabled = control<QRadioButton>(ageFrame, QStringLiteral("Option1"), 240, 360, 1335,
                                                300, QStringLiteral("Enabled"));
    dateCheckingDisabled = control<QRadioButton>(ageFrame, QStringLiteral("Option2"), 240, 720,
                                                 1335, 300, QStringLiteral("Disabled"));
    // Neither option is selected until the settings are loaded.
    unitBox = control<QComboBox>(ageFrame, QStringLiteral("SelectUnit"), 1800, 360, 2055, 315);
    // Has to be editable, because SettingsBinding sets the edit text even when the stored unit is
    // not in the list.
    unitBox->setEditable(true);
    // Covers 1815 to 3555 of a combo that ends at 3855, which leaves 300 twips, or 20 pixels at 96
    // dpi, for the arrow. It has no frame, so the combo's border serves for both.
    unitText = control<QLineEdit>(ageFrame, QStringLiteral("Text6"), 1815, 375, 1740, 285);
    unitText->setFrame(false);
    unitText->raise();
    countBox = control<QLineEdit>(ageFrame, QStringLiteral("Measure"), 4080, 360, 615, 315,
                                  QStringLiteral("1"));
    // The count cannot be typed; the arrow cursor replaces the text cursor that would suggest it
    // could.
    countBox->setReadOnly(true);
    countBox->setCursor(Qt::ArrowCursor);
    // Starts at 4695, exactly where the count box ends (4080 + 615), so the two look like one
    // control.
    countSpinner = control<QScrollBar>(ageFrame, QStringLiteral("VScroll3"), 4695, 330, 255, 375,
                                       Qt::Vertical);
    // With both limits at 1 the spinner cannot move until the range is widened; its value agrees
    // with the "1" in the box.
    countSpinner->setRange(1, 1);
    countSpinner->setValue(1);
    ageNote = control<QLabel>(ageFrame, QStringLiteral("Label3"), 1800, 900, 6120, 1215);
    // Named for screen readers after what the label below them says.
    unitBox->setAccessibleName(QStringLiteral("List all files older than"));
    unitText->setAccessibleName(unitBox->accessibleName());
    countBox->setAccessibleName(QStringLiteral("Number of units"));
    countSpinner->setAccessibleName(countBox->accessibleName());
    ageNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace mv
