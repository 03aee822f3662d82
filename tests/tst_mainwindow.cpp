// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "core/shell/AppSettings.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "ui/scan/DriveSelection.h"
#include "ui/shell/RunOnStartupBox.h"

using namespace mv;

namespace {

// The entries of a menu: item captions, "-" for a separator.
QStringList entries(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { twips::overridePerPixel(15); }

    void menuBarMenusAndOrder() {
        MainWindow form;
        QStringList titles;
        for (const QAction* a : form.menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Options", "&Run", "&Help"}));
        QCOMPARE(entries(form.fileMenu),
                 (QStringList{"&Save", "Export Log for &Printing", "&Clear Log", "E&xit "}));
        QCOMPARE(entries(form.editMenu),
                 (QStringList{"Deselect &All", "&Select All", "&Invert Selection", "-",
                              "Send Selection to &Recycle Bin", "&Delete Selection", "-",
                              "&View File"}));
        QCOMPARE(entries(form.optionsMenu),
                 (QStringList{"&Button Tips", "&Recycle Bin warning", "&File Restrictions", "-",
                              "&Display Status", "Optimize", "-", "&Advanced"}));
        QCOMPARE(entries(form.runMenu),
                 (QStringList{"Run &Complete Disk Scan", "Run E&xpress Scan"}));
        QCOMPARE(entries(form.helpMenu),
                 (QStringList{"&Contents", "&Kwik Start", "&Data Recovery",
                              "&Search for Help On....", "Obtaining &Technical Support",
                              "&Disclaimer", "&Welcome Screen", "-", "&About Morvantis"}));
    }

    void menuItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        auto row = [](const char* name, const char* caption, const char* shortcut = "",
                      bool checkable = false, bool checked = false, bool enabled = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption)
                                << QString::fromLatin1(shortcut) << checkable << checked << enabled;
        };
        row("mnuFileSave", "&Save", "Ctrl+S");
        row("mnuPrintLog", "Export Log for &Printing", "Ctrl+P");
        row("mnuFileClearLog", "&Clear Log");
        row("mnuExit", "E&xit ");
        row("mnuEditDeselectAll", "Deselect &All");
        row("mnuEditSelectAll", "&Select All");
        row("mnuEditInvertSelection", "&Invert Selection");
        row("mnuEditRecycle", "Send Selection to &Recycle Bin", "Del");
        row("mnuEditDelete", "&Delete Selection", "Shift+Del");
        row("mnuEditViewFile", "&View File", "", false, false, false);
        row("mnuOptionsButtonTips", "&Button Tips", "", true, true);
        row("mnuOptionsRecycleBinWarning", "&Recycle Bin warning", "", true, false);
        row("mnuOptionsFileRestrictions", "&File Restrictions", "", true, true);
        row("mnuRunTurbo", "&Display Status", "", true, true);
        row("mnuOptionsMaxNumFiles", "Optimize", "", true, true);
        row("mnuOptionsAdvanced", "&Advanced");
        row("mnuRunCompleteScan", "Run &Complete Disk Scan");
        row("mnuRunExpressScan", "Run E&xpress Scan");
        row("mnuHelpContents", "&Contents");
        row("mnuHelpAbout", "&About Morvantis");
    }
    void menuItems() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        MainWindow form;
        auto* item = form.findChild<QAction*>(name);
        QVERIFY(item);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut().toString(), shortcut);
        QCOMPARE(item->isCheckable(), checkable);
        QCOMPARE(item->isChecked(), checked);
        QCOMPARE(item->isEnabled(), enabled);
    }

    void tabsAndTheirFrames() {
        MainWindow form;
        QCOMPARE(form.tabs->objectName(), QStringLiteral("SSTab1"));
        QStringList captions;
        for (int i = 0; i < form.tabs->count(); ++i)
            captions << form.tabs->tabText(i);
        QCOMPARE(captions, (QStringList{"&Main Screen", "File &Patterns", "&Setup", "Lo&g"}));
        QCOMPARE(form.tabs->widget(MainWindow::FilePatterns)->findChild<QWidget*>("Frame1"),
                 form.patterns->tabFrame);
        QCOMPARE(form.tabs->widget(MainWindow::Setup)->findChild<QWidget*>("Frame3"),
                 form.setup->tabFrame);
        QVERIFY(form.tabs->widget(MainWindow::Log)->findChild<QWidget*>("List1"));
        QVERIFY(form.findChild<QLabel*>("Label7"));
        QCOMPARE(form.findChild<QLabel*>("Label7")->parentWidget()->objectName(),
                 QStringLiteral("Picture5"));
    }

    void controlsByFormName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        for (auto [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"ScanButton(0)", "&Complete Scan"},
                 {"ScanButton(1)", "E&xpress Scan"},
                 {"SelectAll", "Select &All"},
                 {"RecycleBin", "Recycle &Bin"},
                 {"Delete", "&Delete"},
                 {"Command3", "Restore Defaults"},
                 {"AddNewPattern", "&Add"},
                 {"DeletePattern", "Remo&ve"},
                 {"Label6(0)", "Enter File Patterns"},
                 {"Label4", "Patterns"},
                 {"Label8", "to receive a Complete Scan"},
                 {"Frame2", "Scan Options"},
                 {"Frame6", "Select Drive(s)"},
                 {"Check2", "R&un on Startup"},
                 {"Option8(0)", "&Complete Scan"},
                 {"Option8(1)", "E&xpress Scan"},
                 {"Label1", "Scans all directories of selected drive(s) "},
                 {"Frame4", "Date/Time Checking "},
                 {"Option1", "Enabled"},
                 {"Option2", "Disabled"}})
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption);
    }
    void controlsByFormName() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        MainWindow form;
        QWidget* w = form.findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        QCOMPARE(text, caption);
    }

    void otherControlsExist() {
        MainWindow form;
        for (const char* name :
             {"Picture1", "Picture6", "Summary",   "Picture7",     "SelectionBox", "Label2",
              "HScroll1", "VScroll1", "Text5",     "Picture13(0)", "Picture13(1)", "Command4",
              "Text2",    "List2",    "Picture11", "Picture12",    "VScroll5",     "SelectUnit",
              "Text6",    "VScroll3", "Measure",   "Label3",       "Label5",       "Image1"})
            QVERIFY2(form.findChild<QWidget*>(name), name);
    }

    void fixedPlacesInTwips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        QTest::newRow("Complete Scan") << "ScanButton(0)" << QRect(120, 480, 1335, 375);
        QTest::newRow("Express Scan") << "ScanButton(1)" << QRect(1560, 480, 1335, 375);
        QTest::newRow("Select All") << "SelectAll" << QRect(3000, 480, 1455, 375);
        QTest::newRow("Recycle Bin") << "RecycleBin" << QRect(4560, 480, 1455, 375);
        QTest::newRow("Delete") << "Delete" << QRect(6120, 480, 1455, 375);
    }
    void fixedPlacesInTwips() {
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        MainWindow form;
        auto* w = form.findChild<QWidget*>(name);
        QCOMPARE(twips::geometry(w), twipsRect);
        // Tab pages count from below the 360-twip tab strip; 15 twips a pixel.
        QCOMPARE(w->geometry(), QRect(twipsRect.x() / 15, (twipsRect.y() - 360) / 15,
                                      twipsRect.width() / 15, twipsRect.height() / 15));
    }

    void gridFrameAndSummaryBoxes() {
        MainWindow form;
        QCOMPARE(twips::left(form.findChild<QWidget*>("Picture1")), 120);
        QCOMPARE(twips::top(form.findChild<QWidget*>("Picture1")), 960);
        const QRect scanBox = twips::geometry(form.findChild<QWidget*>("Picture6"));
        const QRect selectionBox = twips::geometry(form.findChild<QWidget*>("Picture7"));
        QCOMPARE(scanBox.left(), 120);
        QCOMPARE(selectionBox.left(), 2880);
        QCOMPARE(scanBox.size(), QSize(2655, 495));
        QCOMPARE(selectionBox.size(), QSize(2655, 495));
    }

    void twipsThatAreNoWholePixelsReadBackExactly() {
        QWidget parent;
        QWidget child(&parent);
        twips::place(&child, 7, 0, 1255, 1255);
        QCOMPARE(twips::geometry(&child), QRect(7, 0, 1255, 1255));
        // Edges are rounded, not sizes: 7 → 0 px and 1262 → 84 px.
        QCOMPARE(child.geometry(), QRect(0, 0, 84, 84));
        twips::move(&child, 30, 45);
        QCOMPARE(twips::geometry(&child), QRect(30, 45, 1255, 1255));
        QCOMPARE(child.pos(), QPoint(2, 3));
    }

    void twipsPerPixelFollowsTheScreen() {
        twips::overridePerPixel(0);
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        QCOMPARE(twips::perPixel(), 1440.0 / dpi);
        twips::overridePerPixel(7.5);  // 192 DPI
        QCOMPARE(twips::toPixels(1335), 178);
        QCOMPARE(twips::fromPixels(178), 1335);
    }

    void runOnStartupBoxEnablesTheScanKinds() {
        test::FakePlatform p;
        MainWindow form;
        SettingsModel settings;
        attachRunOnStartupBox(*form.setup, settings);
        SettingsFlags& flags = settings.flags();
        SetupTab& tab = *form.setup;
        const QList<QWidget*> kinds{tab.startupScanKind[0], tab.startupScanKind[1],
                                    tab.completeScanNote, tab.expressScanNote};
        auto allEnabled = [&](bool on) {
            return std::all_of(kinds.begin(), kinds.end(),
                               [on](QWidget* w) { return w->isEnabled() == on; });
        };
        QVERIFY(allEnabled(false));
        form.show();
        QTest::mouseClick(tab.runOnStartupBox, Qt::LeftButton);
        QVERIFY(tab.runOnStartupBox->isChecked());
        QVERIFY(allEnabled(true));
        QVERIFY(flags.SettingsChanged);

        // A right click leaves the box as it is but still counts as a change.
        flags.SettingsChanged = false;
        QTest::mouseClick(tab.runOnStartupBox, Qt::RightButton);
        QVERIFY(tab.runOnStartupBox->isChecked());
        QVERIFY(allEnabled(true));
        QVERIFY(flags.SettingsChanged);

        flags.SettingsChanged = false;
        QTest::mouseClick(tab.startupScanKind[1], Qt::LeftButton);
        QVERIFY(tab.startupScanKind[1]->isChecked());
        QVERIFY(flags.SettingsChanged);

        tab.runOnStartupBox->setFocus();
        QTest::keyClick(tab.runOnStartupBox, Qt::Key_Space);
        QVERIFY(!tab.runOnStartupBox->isChecked());
        QVERIFY(allEnabled(false));

        // The grey state, which only the settings give, changes nothing.
        tab.runOnStartupBox->setCheckState(Qt::PartiallyChecked);
        runOnStartupChanged(tab, flags);
        QVERIFY(allEnabled(false));
    }

    void offeredDrives() {
        test::FakePlatform p;
        p.volumes->list = {{"/", DriveType::Fixed},
                           {"/boot", DriveType::Fixed},
                           {"/media/cartridge", DriveType::Removable},
                           {"/media/floppy", DriveType::Removable},
                           {"/media/empty", DriveType::Removable},
                           {"/mnt/cd", DriveType::CdRom},
                           {"/net/share", DriveType::Remote},
                           {"/run", DriveType::RamDisk},
                           {"/proc", DriveType::Unknown}};
        // Only the device list is asked: a 1 GB cartridge, a floppy, an empty drive.
        p.volumes->media = {{"/media/cartridge", qint64(1) << 30}, {"/media/floppy", 1474560}};
        MainWindow form;
        SettingsFlags flags;
        SetUpTab1(form, flags);
        QStringList captions;
        for (const QCheckBox* box : form.patterns->driveBoxes)
            captions << PatternsTab::driveCaption(box);
        QCOMPARE(captions, (QStringList{"/", "/boot", "/media/cartridge"}));
        QCOMPARE(form.patterns->driveBoxes[2]->objectName(), QStringLiteral("Check1(3)"));
        QCOMPARE(twips::top(form.patterns->driveBoxes[2]), 600);
        QVERIFY(p.messages->shown.isEmpty());
        QCOMPARE(form.setup->unitBox->count(), 5);
        QCOMPARE(form.setup->unitBox->itemText(4), QStringLiteral("Month(s)"));
    }

    void driveCaptionsKeepAmpersands() {
        test::FakePlatform p;
        p.volumes->list = {{"/media/R&D", DriveType::Fixed}};
        MainWindow form;
        SettingsFlags flags;
        SetUpTab1(form, flags);
        QCOMPARE(PatternsTab::driveCaption(form.patterns->driveBoxes[0]),
                 QStringLiteral("/media/R&D"));
        QCOMPARE(form.patterns->driveBoxes[0]->text(), QStringLiteral("/media/R&&D"));
    }

    void drivePanelScrollRange_data() {
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("four drives fit") << 4 << 1200 - 1215 + 50 << false;
        QTest::newRow("five drives scroll") << 5 << 335 << true;
        QTest::newRow("ten drives") << 10 << 3000 - 1215 + 50 << true;
    }
    void drivePanelScrollRange() {
        QFETCH(int, boxes);
        QFETCH(int, maximum);
        QFETCH(bool, enabled);
        const DriveScroll scroll = driveScrollFor(boxes, 1215);
        QCOMPARE(scroll.panelHeight, boxes * 300);
        QCOMPARE(scroll.maximum, maximum);
        QCOMPARE(scroll.enabled, enabled);
    }

    void drivePanelScrolls() {
        test::FakePlatform p;
        p.volumes->list.clear();
        for (const char* root : {"/", "/a", "/b", "/c", "/d"})
            p.volumes->list << Volume{root, DriveType::Fixed};
        MainWindow form;
        SettingsFlags flags;
        SetUpTab1(form, flags);
        PatternsTab& tab = *form.patterns;
        QCOMPARE(tab.driveScrollBar->maximum(), 335);
        QVERIFY(tab.driveScrollBar->isEnabled());
        QCOMPARE(twips::height(tab.driveScrollBar), 1215 - 65);
        QCOMPARE(twips::height(tab.drivePanel), 1500);
        tab.driveScrollBar->setValue(300);
        QCOMPARE(twips::top(tab.drivePanel), -300);
    }

    void clearingTheLastTickedDriveWarns() {
        test::FakePlatform p;
        MainWindow form;
        SettingsFlags flags;
        SetUpTab1(form, flags);
        form.patterns->itemList->addItem("*.tmp");
        form.tabs->setCurrentIndex(MainWindow::FilePatterns);
        form.show();
        QCheckBox* root = form.patterns->driveBoxes[0];
        const QPoint indicator(8, root->height() / 2);
        QTest::mouseClick(root, Qt::LeftButton, {}, indicator);
        QVERIFY(root->isChecked());
        QVERIFY(p.messages->shown.isEmpty());
        QTest::mouseClick(root, Qt::LeftButton, {}, indicator);
        QCOMPARE(p.messages->texts(),
                 QStringList{"There are no drives selected in the File Patterns screen."});
        QCOMPARE(p.messages->shown[0].icon, Icon::Critical);
        QVERIFY(flags.SettingsChanged);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
