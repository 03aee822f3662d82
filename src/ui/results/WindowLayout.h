// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

namespace mv {

class MainWindow;
class ResultTable;
class ResultsGrid;

// The main window's layout in twips: the tab control, the status strip and the
// icon follow the window's size; each tab lays out its own content; the grid is
// hidden until the first scan; and only the controls and the Edit menu of the
// tab in front are enabled, 250 ms after a tab change.
class WindowLayout : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMinimumHeight = 4200;
    static constexpr int kEnablingDelayMs = 250;

    WindowLayout(MainWindow& form, ResultsGrid& grid, const ResultTable& table,
                 QObject* parent = nullptr);

    // Set when a scan first starts; stays set for the program run.
    bool resultsShown() const { return resultsShown_; }
    // A scan starts: the first one sets resultsShown and lays the window out
    // again, which shows the grid.
    void showResults();
    // Cleared by every tab change; set once EnableForTab has run for it.
    bool tabEnablingDone() const { return tabEnablingDone_; }
    const QTimer& enablingTimer() const { return enablingTimer_; }

    // The window resize handler: the whole layout.
    void arrange();
    void LayoutTab(int index);
    void PlaceSummaryBoxes();
    void EnableForTab();
    void HideResults();
    // The start of a tab change: enabling waits for the timer, the new tab is
    // laid out.
    void tabChanged(int newTab);

    bool editMenuEnabled() const;
    void setEditMenuEnabled(bool enabled);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    MainWindow& form_;
    ResultsGrid& grid_;
    const ResultTable& table_;
    QTimer enablingTimer_;
    bool resultsShown_ = false;
    bool tabEnablingDone_ = false;
};

}  // namespace mv
