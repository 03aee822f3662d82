#include "ui/forms/PatternsTab.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "ui/forms/FormKit.h"

namespace mv {

using forms::control;

namespace {
// The drive panel is as wide as the window onto it leaves beside its scroll
// bar; mount points are longer captions than drive letters.
constexpr int kPanelLeft = 240;
constexpr int kWindowWidth = 2535;
constexpr int kScrollWidth = 255;
constexpr int kPanelWidth = kWindowWidth - kPanelLeft - kScrollWidth - 60;
constexpr int kDriveBoxHeight = 300;
}  // namespace

PatternsTab::PatternsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PatternsTab"));
    twips::setOrigin(this, {0, forms::kTabStripTwips});

    Frame1 = control<QFrame>(this, QStringLiteral("Frame1"), 835, 880, 8160, 3840);

    Frame2 = control<QGroupBox>(Frame1, QStringLiteral("Frame2"), 0, 0, 4920, 3840,
                                QStringLiteral("Scan Options"));
    Command3 = control<QPushButton>(Frame2, QStringLiteral("Command3"), 240, 360, 1815, 375,
                                    QStringLiteral("Restore Defaults"));
    Label6 = control<QLabel>(Frame2, forms::indexed(QStringLiteral("Label6"), 0), 240, 960, 1815,
                             255, QStringLiteral("Enter File Patterns"));
    Text2 = control<QLineEdit>(Frame2, QStringLiteral("Text2"), 240, 1230, 1815, 315);
    AddNewPattern = control<QPushButton>(Frame2, QStringLiteral("AddNewPattern"), 240, 1680, 855,
                                         375, QStringLiteral("&Add"));
    DeletePattern = control<QPushButton>(Frame2, QStringLiteral("DeletePattern"), 1200, 1680, 855,
                                         375, QStringLiteral("Remo&ve"));
    Label4 = control<QLabel>(Frame2, QStringLiteral("Label4"), 2280, 360, 1200, 255,
                             QStringLiteral("Patterns"));
    List2 = control<QListWidget>(Frame2, QStringLiteral("List2"), 2280, 630, 2400, 3000);
    List2->setSelectionMode(QAbstractItemView::SingleSelection);
    Label4->setBuddy(List2);
    // A list takes no name from its label: screen readers get it here.
    List2->setAccessibleName(Label4->text());
    Label6->setBuddy(Text2);

    Frame6 = control<QGroupBox>(Frame1, QStringLiteral("Frame6"), 5040, 0, 3120, 3840,
                                QStringLiteral("Select Drive(s)"));
    Picture11 = control<QFrame>(Frame6, QStringLiteral("Picture11"), 240, 360, kWindowWidth, 1215);
    Picture11->setFrameShape(QFrame::Box);
    Picture12 =
        control<QWidget>(Picture11, QStringLiteral("Picture12"), kPanelLeft, 0, kPanelWidth, 0);
    VScroll5 =
        control<QScrollBar>(Picture11, QStringLiteral("VScroll5"), kWindowWidth - kScrollWidth - 30,
                            0, kScrollWidth, 1215 - 65, Qt::Vertical);
    VScroll5->setSingleStep(100);
    VScroll5->setPageStep(300);
    VScroll5->setRange(0, 0);
    Label8 = control<QLabel>(Frame6, QStringLiteral("Label8"), 240, 1680, kWindowWidth, 255,
                             QStringLiteral("to receive a Complete Scan"));
}

QCheckBox* PatternsTab::addDriveBox(const QString& caption) {
    const int index = Check1.size() + 1;
    auto* box =
        control<QCheckBox>(Picture12, forms::indexed(QStringLiteral("Check1"), index), 0,
                           (index - 1) * kDriveBoxHeight, kPanelWidth, kDriveBoxHeight,
                           QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    box->setProperty("driveCaption", caption);
    box->setToolTip(caption);
    box->show();
    Check1 << box;
    return box;
}

QString PatternsTab::driveCaption(const QCheckBox* box) {
    return box->property("driveCaption").toString();
}

}  // namespace mv
