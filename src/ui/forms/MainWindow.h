// SPDX-License-Identifier: GPL-3.0-or-later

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
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    enum Tab { MainScreen = 0, FilePatterns = 1, Setup = 2, Log = 3 };

    explicit MainWindow(QWidget* parent = nullptr);

    QTabWidget* tabs;  // SSTab1
    MainScreenTab* mainScreen;
    PatternsTab* patterns;
    SetupTab* setup;
    LogTab* log;

    QFrame* statusStrip;  // Picture5: the status strip
    QLabel* statusLine;   // Label7: the status line
    QLabel* programIcon;  // Image1: the program icon
    QLabel* tipBox;       // ToolBoxTips: the button-tip box: white, invisible at start

    QMenu* fileMenu;           // mnuFile
    QAction* saveAction;       // mnuFileSave
    QAction* exportLogAction;  // mnuPrintLog
    QAction* clearLogAction;   // mnuFileClearLog
    QAction* exitAction;       // mnuExit

    QMenu* editMenu;                 // mnuEdit
    QAction* deselectAllAction;      // mnuEditDeselectAll
    QAction* selectAllAction;        // mnuEditSelectAll
    QAction* invertSelectionAction;  // mnuEditInvertSelection
    QAction* trashAction;            // mnuEditRecycle
    QAction* deleteAction;           // mnuEditDelete
    QAction* viewFileAction;         // mnuEditViewFile

    QMenu* optionsMenu;               // mnuOptions
    QAction* buttonTipsAction;        // mnuOptionsButtonTips
    QAction* trashWarningAction;      // mnuOptionsRecycleBinWarning
    QAction* fileRestrictionsAction;  // mnuOptionsFileRestrictions
    QAction* displayStatusAction;     // mnuRunTurbo: "&Display Status"
    QAction* optimizeAction;          // mnuOptionsMaxNumFiles: "Optimize"
    QAction* advancedAction;          // mnuOptionsAdvanced

    QMenu* runMenu;               // mnuRun
    QAction* completeScanAction;  // mnuRunCompleteScan
    QAction* expressScanAction;   // mnuRunExpressScan

    QMenu* helpMenu;               // mnuHelp
    QAction* helpContentsAction;   // mnuHelpContents
    QAction* kwikStartAction;      // mnuHelpKwikStart
    QAction* dataRecoveryAction;   // mnuHelpDataRecovery
    QAction* helpSearchAction;     // mnuHelpSearch
    QAction* techSupportAction;    // mnuHelpTechSupport
    QAction* disclaimerAction;     // mnuHelpDisclaimer
    QAction* welcomeScreenAction;  // mnuHelpWelcome
    QAction* aboutAction;          // mnuHelpAbout

    // F1 anywhere in the window (not a menu item).
    QAction* helpKey;

  private:
    void createMenus();
};

}  // namespace mv
