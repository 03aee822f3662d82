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

SetupTab::SetupTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SetupTab"));
    twips::setOrigin(this, {0, forms::kTabStripTwips});

    Frame3 = control<QFrame>(this, QStringLiteral("Frame3"), 835, 700, 8160, 4200);

    Frame5 = control<QGroupBox>(Frame3, QStringLiteral("Frame5"), 0, 0, 8160, 1560, QString());
    Check2 = control<QCheckBox>(Frame5, QStringLiteral("Check2"), 240, 240, 2415, 300,
                                QStringLiteral("R&un on Startup"));
    Option8[0] = control<QRadioButton>(Frame5, indexed(QStringLiteral("Option8"), 0), 600, 600,
                                       1935, 300, QStringLiteral("&Complete Scan"));
    Label1 = control<QLabel>(Frame5, QStringLiteral("Label1"), 2640, 630, 5280, 255,
                             QStringLiteral("Scans all directories of selected drive(s) "));
    Option8[1] = control<QRadioButton>(Frame5, indexed(QStringLiteral("Option8"), 1), 600, 1020,
                                       1935, 300, QStringLiteral("E&xpress Scan"));
    Label5 = control<QLabel>(Frame5, QStringLiteral("Label5"), 2640, 1050, 5280, 255);
    Option8[0]->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(Option8[0]), static_cast<QWidget*>(Option8[1]),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label5)})
        w->setEnabled(false);

    Frame4 = control<QGroupBox>(Frame3, QStringLiteral("Frame4"), 0, 1800, 8160, 2400,
                                QStringLiteral("Date/Time Checking "));
    Option1 = control<QRadioButton>(Frame4, QStringLiteral("Option1"), 240, 360, 1335, 300,
                                    QStringLiteral("Enabled"));
    Option2 = control<QRadioButton>(Frame4, QStringLiteral("Option2"), 240, 720, 1335, 300,
                                    QStringLiteral("Disabled"));
    // Neither option is selected until the settings are loaded.
    SelectUnit = control<QComboBox>(Frame4, QStringLiteral("SelectUnit"), 1800, 360, 2055, 315);
    SelectUnit->setEditable(true);
    Text6 = control<QLineEdit>(Frame4, QStringLiteral("Text6"), 1815, 375, 1740, 285);
    Text6->setFrame(false);
    Text6->raise();
    Measure = control<QLineEdit>(Frame4, QStringLiteral("Measure"), 4080, 360, 615, 315,
                                 QStringLiteral("1"));
    Measure->setReadOnly(true);
    Measure->setCursor(Qt::ArrowCursor);
    VScroll3 =
        control<QScrollBar>(Frame4, QStringLiteral("VScroll3"), 4695, 330, 255, 375, Qt::Vertical);
    VScroll3->setRange(1, 1);
    VScroll3->setValue(1);
    Label3 = control<QLabel>(Frame4, QStringLiteral("Label3"), 1800, 900, 6120, 1215);
    // Named for screen readers after what the label below them says.
    SelectUnit->setAccessibleName(QStringLiteral("List all files older than"));
    Text6->setAccessibleName(SelectUnit->accessibleName());
    Measure->setAccessibleName(QStringLiteral("Number of units"));
    VScroll3->setAccessibleName(Measure->accessibleName());
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace mv
