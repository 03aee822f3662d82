// SPDX-License-Identifier: GPL-3.0-or-later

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
// Comes to 1980 twips: 2535 - 240 - 255 - 60. The panel therefore ends at 2220, 30 twips short of
// the scroll bar, which starts at 2535 - 255 - 30 = 2250.
constexpr int kPanelWidth = kWindowWidth - kPanelLeft - kScrollWidth - 60;
constexpr int kDriveBoxHeight = 300;
}  // namespace

PatternsTab::PatternsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PatternsTab"));
    // Positions on this tab count from above the tab strip. twips::place subtracts a parent's
    // origin at the moment a child is placed, so the origin is set before Frame1 is created.
    twips::setOrigin(this, {0, forms::kTabStripTwips});

    tabFrame = control<QFrame>(this, QStringLiteral("Frame1"), 835, 880, 8160, 3840);

    editorFrame = control<QGroupBox>(tabFrame, QStringLiteral("Frame2"), 0, 0, 4920, 3840,
                                     QStringLiteral("Scan Options"));
    restoreDefaultsButton = control<QPushButton>(editorFrame, QStringLiteral("Command3"), 240, 360,
                                                 1815, 375, QStringLiteral("Restore Defaults"));
    entryCaption = control<QLabel>(editorFrame, forms::indexed(QStringLiteral("Label6"), 0), 240,
                                   960, 1815, 255, QStringLiteral("Enter File Patterns"));
    entryBox = control<QLineEdit>(editorFrame, QStringLiteral("Text2"), 240, 1230, 1815, 315);
    addButton = control<QPushButton>(editorFrame, QStringLiteral("AddNewPattern"), 240, 1680, 855,
                                     375, QStringLiteral("&Add"));
    removeButton = control<QPushButton>(editorFrame, QStringLiteral("DeletePattern"), 1200, 1680,
                                        855, 375, QStringLiteral("Remo&ve"));
    listCaption = control<QLabel>(editorFrame, QStringLiteral("Label4"), 2280, 360, 1200, 255,
                                  QStringLiteral("Patterns"));
    itemList = control<QListWidget>(editorFrame, QStringLiteral("List2"), 2280, 630, 2400, 3000);
    itemList->setSelectionMode(QAbstractItemView::SingleSelection);
    listCaption->setBuddy(itemList);
    // A list takes no name from its label: screen readers get it here.
    itemList->setAccessibleName(listCaption->text());
    entryCaption->setBuddy(entryBox);

    driveFrame = control<QGroupBox>(tabFrame, QStringLiteral("Frame6"), 5040, 0, 3120, 3840,
                                    QStringLiteral("Select Drive(s)"));
    driveWindow =
        control<QFrame>(driveFrame, QStringLiteral("Picture11"), 240, 360, kWindowWidth, 1215);
    driveWindow->setFrameShape(QFrame::Box);
    // Starts with no height, and addDriveBox does not change that. Qt clips children to their
    // parent, so the boxes become visible only once the panel has been made tall enough.
    drivePanel =
        control<QWidget>(driveWindow, QStringLiteral("Picture12"), kPanelLeft, 0, kPanelWidth, 0);
    driveScrollBar = control<QScrollBar>(driveWindow, QStringLiteral("VScroll5"),
                                         kWindowWidth - kScrollWidth - 30, 0, kScrollWidth,
                                         1215 - 65, Qt::Vertical);
    // The page step equals kDriveBoxHeight and the single step is a third of it. The empty range
    // below leaves nothing to scroll until it is widened.
    driveScrollBar->setSingleStep(100);
    driveScrollBar->setPageStep(300);
    driveScrollBar->setRange(0, 0);
    driveNote = control<QLabel>(driveFrame, QStringLiteral("Label8"), 240, 1680, kWindowWidth, 255,
                                QStringLiteral("to receive a Complete Scan"));
}

// Box numbers start at 1 while rows start at 0: the third box gets index 3 and top 2 * 300 = 600
// twips. The index comes from the length of driveBoxes, so numbers and rows stay distinct only
// while that list just grows.
QCheckBox* PatternsTab::addDriveBox(const QString& caption) {
    const int index = driveBoxes.size() + 1;
    // Qt reads a single "&" in a button's text as a shortcut mark, so it is doubled: "R&D" is
    // passed as "R&&D" and displayed as "R&D".
    auto* box =
        control<QCheckBox>(drivePanel, forms::indexed(QStringLiteral("Check1"), index), 0,
                           (index - 1) * kDriveBoxHeight, kPanelWidth, kDriveBoxHeight,
                           QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Keeps the unescaped caption for driveCaption, which SettingsBinding uses for storing and
    // comparing drives. Reading text() instead would bring the doubled "&" into the settings.
    box->setProperty("driveCaption", caption);
    box->setToolTip(caption);
    // A child created after its parent is already on screen stays hidden until it is shown
    // explicitly.
    box->show();
    driveBoxes << box;
    return box;
}

// Works for boxes made by addDriveBox; a box without the property gives an empty string.
QString PatternsTab::driveCaption(const QCheckBox* box) {
    return box->property("driveCaption").toString();
}

}  // namespace mv
