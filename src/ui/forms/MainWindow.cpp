// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/MainWindow.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include "ui/forms/Fonts.h"
#include "ui/forms/FormKit.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/Pictures.h"
#include "ui/forms/SetupTab.h"

namespace mv {

using forms::control;

namespace {

// The window as designed; start-up sizes it to the screen.
constexpr int kDesignWidth = 10000;
// The tabs, the status strip and the program icon are placed by subtracting from these two
// numbers, so a change here moves or resizes them together.
constexpr int kDesignHeight = 7000;

// The menu owns the action it creates, so the pointer is valid as long as the menu is. The object
// name is what the action can be looked up by.
QAction* item(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// Makes a menu entry with a tick. The tick is set before anyone can have connected to the action,
// so no reaction runs for the starting value; FormSettings changes it later when the stored
// settings are loaded.
QAction* mark(QMenu* menu, const QString& name, const QString& caption, bool checked) {
    QAction* action = item(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// The menu bar owns the menu; menus appear in the order of these calls.
QMenu* menu(QMenuBar* bar, const QString& name, const QString& title) {
    QMenu* m = bar->addMenu(title);
    m->setObjectName(name);
    return m;
}

}  // namespace

// Builds every control once, after which the member pointers stay valid for the life of the
// window, because each object has a Qt parent that deletes it. FormSettings uses the pages and
// actions without testing for null, so all of them must exist when this returns.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    // This size is in pixels; the icon label further down converts its size from twips.
    setWindowIcon(QIcon(programIconPicture(32)));
    // The fixed control sizes were made for captions in an 8-point font.
    setFont(fonts::captions());
    // The controls are placed in this widget and not in the window itself, so that their positions
    // count from below the menu bar.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    // With the design size this is 9830 by 5600 twips, reaching to 9890 across and 5660 down.
    tabs = control<QTabWidget>(client, QStringLiteral("SSTab1"), 60, 60, kDesignWidth - 170,
                               kDesignHeight - 1400);
    // The pages are made without a parent; addTab() gives them to the tab widget, which then owns
    // them. The order of those calls fixes the page indexes, 0 for the main screen to 3 for the
    // log.
    mainScreen = new MainScreenTab;
    patterns = new PatternsTab;
    setup = new SetupTab;
    log = new LogTab;
    tabs->addTab(mainScreen, QStringLiteral("&Main Screen"));
    tabs->addTab(patterns, QStringLiteral("File &Patterns"));
    tabs->addTab(setup, QStringLiteral("&Setup"));
    tabs->addTab(log, QStringLiteral("Lo&g"));

    // The scan shows the status strip when it starts.
    statusStrip = control<QFrame>(client, QStringLiteral("Picture5"), 60, kDesignHeight - 1060,
                                  kDesignWidth - 470, 330);
    statusStrip->setFrameShape(QFrame::Panel);
    statusStrip->setFrameShadow(QFrame::Sunken);
    statusLine =
        control<QLabel>(statusStrip, QStringLiteral("Label7"), 60, 30, kDesignWidth - 590, 270);
    statusStrip->hide();

    // Stands to the right of the status strip: the strip ends at 60 + 9530 = 9590 and the icon
    // begins at 9630.
    programIcon = control<QLabel>(client, QStringLiteral("Image1"), kDesignWidth - 370,
                                  kDesignHeight - 1240, 240, 240);
    programIcon->setPixmap(programIconPicture(twips::toPixels(240)));

    // Made last among the client's children, so the tip is drawn over the tabs and the strip
    // wherever it is moved. It must stay a child of client for that.
    tipBox = control<QLabel>(client, QStringLiteral("ToolBoxTips"), 0, 0, 1800, 550);
    tipBox->setWordWrap(true);
    tipBox->setFont(fonts::sans(9));
    // Without this the white background set in the palette would not be painted and the controls
    // beneath would show through.
    tipBox->setAutoFillBackground(true);
    QPalette tipColours = tipBox->palette();
    tipColours.setColor(QPalette::Window, Qt::white);
    tipColours.setColor(QPalette::WindowText, Qt::black);
    tipBox->setPalette(tipColours);
    tipBox->hide();

    createMenus();
    twips::place(this, 0, 0, kDesignWidth, kDesignHeight);
}

// Builds the menus and their keys but connects no handler. It is meant to run once, from the
// constructor: a second call would add every menu again and point the members at the new ones.
void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();

    fileMenu = menu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    saveAction = item(fileMenu, QStringLiteral("mnuFileSave"), QStringLiteral("&Save"));
    // With the default shortcut context, this key and Ctrl+P work wherever the focus is in the
    // window.
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    exportLogAction =
        item(fileMenu, QStringLiteral("mnuPrintLog"), QStringLiteral("Export Log for &Printing"));
    exportLogAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    clearLogAction =
        item(fileMenu, QStringLiteral("mnuFileClearLog"), QStringLiteral("&Clear Log"));
    exitAction = item(fileMenu, QStringLiteral("mnuExit"), QStringLiteral("E&xit "));

    editMenu = menu(bar, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    deselectAllAction =
        item(editMenu, QStringLiteral("mnuEditDeselectAll"), QStringLiteral("Deselect &All"));
    selectAllAction =
        item(editMenu, QStringLiteral("mnuEditSelectAll"), QStringLiteral("&Select All"));
    invertSelectionAction = item(editMenu, QStringLiteral("mnuEditInvertSelection"),
                                 QStringLiteral("&Invert Selection"));
    editMenu->addSeparator();
    trashAction = item(editMenu, QStringLiteral("mnuEditRecycle"),
                       QStringLiteral("Send Selection to &Recycle Bin"));
    deleteAction =
        item(editMenu, QStringLiteral("mnuEditDelete"), QStringLiteral("&Delete Selection"));
    // The grid's own keys: shown in the menu, taken by the grid, so that Delete
    // in a text box or a list elsewhere removes no file.
    trashAction->setShortcut(QKeySequence(Qt::Key_Delete));
    deleteAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    // WidgetShortcut limits a key to the time when a widget holding the action has the focus.
    // Under the default context, Delete would act from anywhere in the window.
    for (QAction* removal : {trashAction, deleteAction})
        removal->setShortcutContext(Qt::WidgetShortcut);
    editMenu->addSeparator();
    viewFileAction =
        item(editMenu, QStringLiteral("mnuEditViewFile"), QStringLiteral("&View File"));
    // Greyed at the start; nothing in this class enables it, so the code that handles it has to.
    viewFileAction->setEnabled(false);

    optionsMenu = menu(bar, QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    // The starting ticks in this menu are what currentSettings() reports until stored settings are
    // loaded.
    buttonTipsAction = mark(optionsMenu, QStringLiteral("mnuOptionsButtonTips"),
                            QStringLiteral("&Button Tips"), true);
    // Starts without a tick, which matters because FormSettings::loadRBMessage() can set this mark
    // but does not remove it.
    trashWarningAction = mark(optionsMenu, QStringLiteral("mnuOptionsRecycleBinWarning"),
                              QStringLiteral("&Recycle Bin warning"), false);
    fileRestrictionsAction = mark(optionsMenu, QStringLiteral("mnuOptionsFileRestrictions"),
                                  QStringLiteral("&File Restrictions"), true);
    optionsMenu->addSeparator();
    // Stored as Turbo. FormSettings::loadTurbo() triggers this action, so its handler must be
    // connected before the settings are loaded, or only the tick will change.
    displayStatusAction =
        mark(optionsMenu, QStringLiteral("mnuRunTurbo"), QStringLiteral("&Display Status"), true);
    // Stored as NumFiles; caption, object name and setting all differ, so search for each of them.
    optimizeAction = mark(optionsMenu, QStringLiteral("mnuOptionsMaxNumFiles"),
                          QStringLiteral("Optimize"), true);
    optionsMenu->addSeparator();
    advancedAction =
        item(optionsMenu, QStringLiteral("mnuOptionsAdvanced"), QStringLiteral("&Advanced"));

    runMenu = menu(bar, QStringLiteral("mnuRun"), QStringLiteral("&Run"));
    completeScanAction = item(runMenu, QStringLiteral("mnuRunCompleteScan"),
                              QStringLiteral("Run &Complete Disk Scan"));
    expressScanAction =
        item(runMenu, QStringLiteral("mnuRunExpressScan"), QStringLiteral("Run E&xpress Scan"));

    helpMenu = menu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    helpContentsAction =
        item(helpMenu, QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents"));
    kwikStartAction =
        item(helpMenu, QStringLiteral("mnuHelpKwikStart"), QStringLiteral("&Kwik Start"));
    dataRecoveryAction =
        item(helpMenu, QStringLiteral("mnuHelpDataRecovery"), QStringLiteral("&Data Recovery"));
    helpSearchAction =
        item(helpMenu, QStringLiteral("mnuHelpSearch"), QStringLiteral("&Search for Help On...."));
    techSupportAction = item(helpMenu, QStringLiteral("mnuHelpTechSupport"),
                             QStringLiteral("Obtaining &Technical Support"));
    disclaimerAction =
        item(helpMenu, QStringLiteral("mnuHelpDisclaimer"), QStringLiteral("&Disclaimer"));
    welcomeScreenAction =
        item(helpMenu, QStringLiteral("mnuHelpWelcome"), QStringLiteral("&Welcome Screen"));
    helpMenu->addSeparator();
    aboutAction =
        item(helpMenu, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Morvantis"));

    // This action is in no menu. A shortcut works only once its action belongs to a widget, hence
    // the addAction() on the window at the end; F1 then works whichever control in the window has
    // the focus.
    helpKey = new QAction(this);
    helpKey->setObjectName(QStringLiteral("helpKey"));
    helpKey->setShortcut(QKeySequence(Qt::Key_F1));
    helpKey->setShortcutContext(Qt::WindowShortcut);
    addAction(helpKey);
}

}  // namespace mv
