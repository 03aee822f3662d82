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

    QTabWidget* tabs;
    MainScreenTab* mainScreen;
    PatternsTab* patterns;
    SetupTab* setup;
    LogTab* log;

    QFrame* statusStrip;     // the status strip
    QLabel* statusLine;       // the status line
    QLabel* programIcon;       // the program icon
    QLabel* tipBox;  // the button-tip box: white, invisible at start

    QMenu* fileMenu;
    QAction* saveAction;
    QAction* exportLogAction;
    QAction* clearLogAction;
    QAction* exitAction;

    QMenu* editMenu;
    QAction* deselectAllAction;
    QAction* selectAllAction;
    QAction* invertSelectionAction;
    QAction* trashAction;
    QAction* deleteAction;
    QAction* viewFileAction;

    QMenu* optionsMenu;
    QAction* buttonTipsAction;
    QAction* trashWarningAction;
    QAction* fileRestrictionsAction;
    QAction* displayStatusAction;            // "&Display Status"
    QAction* optimizeAction;  // "Optimize"
    QAction* advancedAction;

    QMenu* runMenu;
    QAction* completeScanAction;
    QAction* expressScanAction;

    QMenu* helpMenu;
    QAction* helpContentsAction;
    QAction* kwikStartAction;
    QAction* dataRecoveryAction;
    QAction* helpSearchAction;
    QAction* techSupportAction;
    QAction* disclaimerAction;
    QAction* welcomeScreenAction;
    QAction* aboutAction;

    // F1 anywhere in the window (not a menu item).
    QAction* helpKey;

  private:
    void createMenus();
};

}  // namespace mv
