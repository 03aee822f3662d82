#pragma once

#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTabWidget;

namespace mv {

class LogTab;
class MainScreenTab;
class PatternsTab;
class SetupTab;

// The main window: the tab control SSTab1 with its four tabs, the status strip,
// the program icon and the menu bar. It defines the controls with their form
// names (object names), captions and twips places; the subsystems attach their
// handlers to them.
class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    enum Tab { MainScreen = 0, FilePatterns = 1, Setup = 2, Log = 3 };

    explicit Form1(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    MainScreenTab* mainScreen;
    PatternsTab* patterns;
    SetupTab* setup;
    LogTab* log;

    QFrame* Picture5;     // the status strip
    QLabel* Label7;       // the status line
    QLabel* Image1;       // the program icon
    QLabel* ToolBoxTips;  // the button-tip box: white, invisible at start

    QMenu* mnuFile;
    QAction* mnuFileSave;
    QAction* mnuPrintLog;
    QAction* mnuFileClearLog;
    QAction* mnuExit;

    QMenu* mnuEdit;
    QAction* mnuEditDeselectAll;
    QAction* mnuEditSelectAll;
    QAction* mnuEditInvertSelection;
    QAction* mnuEditRecycle;
    QAction* mnuEditDelete;
    QAction* mnuEditViewFile;

    QMenu* mnuOptions;
    QAction* mnuOptionsButtonTips;
    QAction* mnuOptionsRecycleBinWarning;
    QAction* mnuOptionsFileRestrictions;
    QAction* mnuRunTurbo;            // "&Display Status"
    QAction* mnuOptionsMaxNumFiles;  // "Optimize"
    QAction* mnuOptionsAdvanced;

    QMenu* mnuRun;
    QAction* mnuRunCompleteScan;
    QAction* mnuRunExpressScan;

    QMenu* mnuHelp;
    QAction* mnuHelpContents;
    QAction* mnuHelpKwikStart;
    QAction* mnuHelpDataRecovery;
    QAction* mnuHelpSearch;
    QAction* mnuHelpTechSupport;
    QAction* mnuHelpDisclaimer;
    QAction* mnuHelpWelcome;
    QAction* mnuHelpAbout;

    // F1 anywhere in the window (not a menu item).
    QAction* helpKey;

  private:
    void createMenus();
};

}  // namespace mv
