// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace mv {

// Where and what a tip box shows, in twips of the window that owns the box.
struct TipPlacement {
    int width = 0;
    int height = 0;
    int top = 0;
    int left = 0;
    QString text;
};

// The button tips of one window: its tip box, the show delay (500 ms)
// and the display time (5000 ms), the requested and the shown tip
// number. A pointer moving over a tip control requests its tip and arms
// the show delay; moving over any other watched control hides the tip at once. The display time
// hides the box but keeps the shown number, so a tip shows once each time the
// pointer enters its control.
class ButtonTips : public QObject {
    Q_OBJECT
  public:
    static constexpr int kShowDelayMs = 500;
    static constexpr int kDisplayMs = 5000;
    static constexpr int kNone = -1;

    // placement: the box for a tip number and the stored vertical pointer
    // position, or nothing for a number the window has no tip for.
    // tipsOn: Options > "&Button Tips", read whenever the show delay elapses.
    using Placement = std::function<std::optional<TipPlacement>(int number, int y)>;
    ButtonTips(QLabel* tipLabel_, Placement placement, std::function<bool()> tipsOn,
               QObject* parent);

    // A mouse-move over widget requests the tip that number gives (nothing:
    // the requested number stays as it was).
    void addTipControl(QWidget* widget, std::function<std::optional<int>()> number);
    void addTipControl(QWidget* widget, int number);
    // A mouse-move over widget hides the tip.
    void addHideControl(QWidget* widget);

    // The mouse-move of a tip control: stores the number and the pointer
    // position (twips inside the control) and starts the show delay.
    void requestTip(std::optional<int> number, QPoint pointTwips);
    void HideTip();
    void ShowTip();

    QLabel* tipBox() const { return tipLabel_; }
    int requestedTip() const { return requested_; }
    int shownTip() const { return shown_; }

    QTimer showDelay;
    QTimer displayTime;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showDelayElapsed();
    void displayTimeElapsed();
    void watch(QWidget* widget);

    QLabel* tipLabel_;
    Placement placement_;
    std::function<bool()> tipsOn_;
    QHash<QObject*, std::function<std::optional<int>()>> tipControls_;
    int requested_ = kNone;
    int shown_ = kNone;
    int y_ = 0;
};

}  // namespace mv
