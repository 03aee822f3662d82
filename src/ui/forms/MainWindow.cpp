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
constexpr int kDesignHeight = 7000;

QAction* item(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QAction* mark(QMenu* menu, const QString& name, const QString& caption, bool checked) {
    QAction* action = item(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

QMenu* menu(QMenuBar* bar, const QString& name, const QString& title) {
    QMenu* m = bar->addMenu(title);
    m->setObjectName(name);
    return m;
}

}  // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(QIcon(programIconPicture(32)));
    // The fixed control sizes were made for captions in an 8-point font.
    setFont(fonts::captions());
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    SSTab1 = control<QTabWidget>(client, QStringLiteral("SSTab1"), 60, 60, kDesignWidth - 170,
                                 kDesignHeight - 1400);
    mainScreen = new MainScreenTab;
    patterns = new PatternsTab;
    setup = new SetupTab;
    log = new LogTab;
    SSTab1->addTab(mainScreen, QStringLiteral("&Main Screen"));
    SSTab1->addTab(patterns, QStringLiteral("File &Patterns"));
    SSTab1->addTab(setup, QStringLiteral("&Setup"));
    SSTab1->addTab(log, QStringLiteral("Lo&g"));

    // The scan shows the status strip when it starts.
    Picture5 = control<QFrame>(client, QStringLiteral("Picture5"), 60, kDesignHeight - 1060,
                               kDesignWidth - 470, 330);
    Picture5->setFrameShape(QFrame::Panel);
    Picture5->setFrameShadow(QFrame::Sunken);
    Label7 = control<QLabel>(Picture5, QStringLiteral("Label7"), 60, 30, kDesignWidth - 590, 270);
    Picture5->hide();

    Image1 = control<QLabel>(client, QStringLiteral("Image1"), kDesignWidth - 370,
                             kDesignHeight - 1240, 240, 240);
    Image1->setPixmap(programIconPicture(twips::toPixels(240)));

    ToolBoxTips = control<QLabel>(client, QStringLiteral("ToolBoxTips"), 0, 0, 1800, 550);
    ToolBoxTips->setWordWrap(true);
    ToolBoxTips->setFont(fonts::sans(9));
    ToolBoxTips->setAutoFillBackground(true);
    QPalette tipColours = ToolBoxTips->palette();
    tipColours.setColor(QPalette::Window, Qt::white);
    tipColours.setColor(QPalette::WindowText, Qt::black);
    ToolBoxTips->setPalette(tipColours);
    ToolBoxTips->hide();

    createMenus();
    twips::place(this, 0, 0, kDesignWidth, kDesignHeight);
}

void Form1::createMenus() {
    QMenuBar* bar = menuBar();

    mnuFile = menu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuFileSave = item(mnuFile, QStringLiteral("mnuFileSave"), QStringLiteral("&Save"));
    mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuPrintLog =
        item(mnuFile, QStringLiteral("mnuPrintLog"), QStringLiteral("Export Log for &Printing"));
    mnuPrintLog->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFileClearLog =
        item(mnuFile, QStringLiteral("mnuFileClearLog"), QStringLiteral("&Clear Log"));
    mnuExit = item(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit "));

    mnuEdit = menu(bar, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    mnuEditDeselectAll =
        item(mnuEdit, QStringLiteral("mnuEditDeselectAll"), QStringLiteral("Deselect &All"));
    mnuEditSelectAll =
        item(mnuEdit, QStringLiteral("mnuEditSelectAll"), QStringLiteral("&Select All"));
    mnuEditInvertSelection = item(mnuEdit, QStringLiteral("mnuEditInvertSelection"),
                                  QStringLiteral("&Invert Selection"));
    mnuEdit->addSeparator();
    mnuEditRecycle = item(mnuEdit, QStringLiteral("mnuEditRecycle"),
                          QStringLiteral("Send Selection to &Recycle Bin"));
    mnuEditDelete =
        item(mnuEdit, QStringLiteral("mnuEditDelete"), QStringLiteral("&Delete Selection"));
    mnuEdit->addSeparator();
    mnuEditViewFile =
        item(mnuEdit, QStringLiteral("mnuEditViewFile"), QStringLiteral("&View File"));
    mnuEditViewFile->setEnabled(false);

    mnuOptions = menu(bar, QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    mnuOptionsButtonTips = mark(mnuOptions, QStringLiteral("mnuOptionsButtonTips"),
                                QStringLiteral("&Button Tips"), true);
    mnuOptionsRecycleBinWarning = mark(mnuOptions, QStringLiteral("mnuOptionsRecycleBinWarning"),
                                       QStringLiteral("&Recycle Bin warning"), false);
    mnuOptionsFileRestrictions = mark(mnuOptions, QStringLiteral("mnuOptionsFileRestrictions"),
                                      QStringLiteral("&File Restrictions"), true);
    mnuOptions->addSeparator();
    mnuRunTurbo =
        mark(mnuOptions, QStringLiteral("mnuRunTurbo"), QStringLiteral("&Display Status"), true);
    mnuOptionsMaxNumFiles =
        mark(mnuOptions, QStringLiteral("mnuOptionsMaxNumFiles"), QStringLiteral("Optimize"), true);
    mnuOptions->addSeparator();
    mnuOptionsAdvanced =
        item(mnuOptions, QStringLiteral("mnuOptionsAdvanced"), QStringLiteral("&Advanced"));

    mnuRun = menu(bar, QStringLiteral("mnuRun"), QStringLiteral("&Run"));
    mnuRunCompleteScan = item(mnuRun, QStringLiteral("mnuRunCompleteScan"),
                              QStringLiteral("Run &Complete Disk Scan"));
    mnuRunExpressScan =
        item(mnuRun, QStringLiteral("mnuRunExpressScan"), QStringLiteral("Run E&xpress Scan"));

    mnuHelp = menu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuHelpContents = item(mnuHelp, QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents"));
    mnuHelpKwikStart =
        item(mnuHelp, QStringLiteral("mnuHelpKwikStart"), QStringLiteral("&Kwik Start"));
    mnuHelpDataRecovery =
        item(mnuHelp, QStringLiteral("mnuHelpDataRecovery"), QStringLiteral("&Data Recovery"));
    mnuHelpSearch =
        item(mnuHelp, QStringLiteral("mnuHelpSearch"), QStringLiteral("&Search for Help On...."));
    mnuHelpTechSupport = item(mnuHelp, QStringLiteral("mnuHelpTechSupport"),
                              QStringLiteral("Obtaining &Technical Support"));
    mnuHelpDisclaimer =
        item(mnuHelp, QStringLiteral("mnuHelpDisclaimer"), QStringLiteral("&Disclaimer"));
    mnuHelpWelcome =
        item(mnuHelp, QStringLiteral("mnuHelpWelcome"), QStringLiteral("&Welcome Screen"));
    mnuHelp->addSeparator();
    mnuHelpAbout =
        item(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Morvantis"));

    helpKey = new QAction(this);
    helpKey->setObjectName(QStringLiteral("helpKey"));
    helpKey->setShortcut(QKeySequence(Qt::Key_F1));
    helpKey->setShortcutContext(Qt::WindowShortcut);
    addAction(helpKey);
}

}  // namespace mv
