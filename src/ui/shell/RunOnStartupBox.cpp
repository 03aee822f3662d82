// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/RunOnStartupBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include "core/shell/AppSettings.h"
#include "core/shell/Guard.h"
#include "core/shell/SettingsModel.h"
#include "ui/forms/SetupTab.h"

namespace mv {

namespace {

void react(SetupTab& tab, SettingsFlags& flags) {
    const Qt::CheckState state = tab.runOnStartupBox->checkState();
    if (state != Qt::PartiallyChecked) {
        const bool on = state == Qt::Checked;
        tab.startupScanKind[0]->setEnabled(on);
        tab.startupScanKind[1]->setEnabled(on);
        tab.completeScanNote->setEnabled(on);
        tab.expressScanNote->setEnabled(on);
    }
    flags.SettingsChanged = true;
}

// A release of a button other than the left one changes nothing on the box but
// still runs the reaction.
class OtherButtonRelease : public QObject {
  public:
    OtherButtonRelease(SetupTab& tab, SettingsFlags& flags)
        : QObject(tab.runOnStartupBox), tab_(tab), flags_(flags) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton &&
                tab_.runOnStartupBox->rect().contains(mouse->position().toPoint()))
                guarded(QStringLiteral("Check2_MouseUp"), [this] { react(tab_, flags_); });
        }
        return false;
    }

  private:
    SetupTab& tab_;
    SettingsFlags& flags_;
};

}  // namespace

void runOnStartupChanged(SetupTab& tab, SettingsFlags& flags) {
    guarded(QStringLiteral("Check2_MouseUp"), [&] { react(tab, flags); });
}

void attachRunOnStartupBox(SetupTab& tab, SettingsModel& settings) {
    SettingsFlags& flags = settings.flags();
    // A state the settings loader stored runs the reaction as a click does.
    QObject::connect(&settings, &SettingsModel::changed, tab.runOnStartupBox,
                     [&tab, &flags](Setting setting) {
                         if (setting == Setting::RunOnStartup)
                             runOnStartupChanged(tab, flags);
                     });
    // A click by mouse or space bar has already changed the box. Once the user
    // changed it, it cycles between clear and ticked only, as a grey state comes
    // from the settings alone.
    QObject::connect(tab.runOnStartupBox, &QCheckBox::clicked, tab.runOnStartupBox, [&tab, &flags] {
        if (tab.runOnStartupBox->checkState() != Qt::PartiallyChecked)
            tab.runOnStartupBox->setTristate(false);
        runOnStartupChanged(tab, flags);
    });
    tab.runOnStartupBox->installEventFilter(new OtherButtonRelease(tab, flags));
    for (QRadioButton* option : tab.startupScanKind)
        QObject::connect(option, &QRadioButton::clicked, option,
                         [&flags] { flags.SettingsChanged = true; });
}

}  // namespace mv
