// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "ui/forms/WelcomeWindow.h"

namespace mv {

class SettingsModel;

// The welcome window's "Did you know..." tips, numbered 0 to 17.
inline constexpr int kWelcomeTips = 18;
QString welcomeTip(int number);

// The tip a newly loaded welcome window starts with for a seed of the random
// generator: 0 to 16, never the last tip.
int firstWelcomeTip(quint32 seed);

// The welcome window's life: loading (centred, a random first tip, above the
// main window, focus on "&Close"), "Next &Tip", "&Close" (which unloads it),
// the hide check box bound to the WelcomeScreen setting (a change marks the
// settings changed), and keeping the focus while it is open.
class WelcomeScreen : public QObject {
    Q_OBJECT
  public:
    WelcomeScreen(QWidget* owner, SettingsModel& settings, QObject* parent = nullptr);
    ~WelcomeScreen() override;

    // Shows the window, loading it first when it is not loaded.
    void show();
    // Unloads the window.
    void unload();
    // The window while it is loaded.
    WelcomeWindow* window() const { return window_; }
    int tipIndex() const { return tipIndex_; }

    // Sets the hide check box as a click would.
    void setHideBox(bool checked);

    void nextTip();  // "Next &Tip"

    // Help > "&Welcome Screen": shows the window with its check box from the
    // hide flag, without marking the settings changed when they were not.
    void showFromMenu();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void load();

    QPointer<QWidget> owner_;
    SettingsModel& settings_;
    QPointer<WelcomeWindow> window_;
    int tipIndex_ = 0;
};

}  // namespace mv
