#include "ui/shell/RunOnStartupBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include "ui/forms/FormSettings.h"
#include "ui/forms/SetupTab.h"
#include "core/shell/AppSettings.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

void react(SetupTab& tab, SettingsFlags& flags) {
    const Qt::CheckState state = tab.Check2->checkState();
    if (state != Qt::PartiallyChecked) {
        const bool on = state == Qt::Checked;
        tab.Option8[0]->setEnabled(on);
        tab.Option8[1]->setEnabled(on);
        tab.Label1->setEnabled(on);
        tab.Label5->setEnabled(on);
    }
    flags.SettingsChanged = true;
}

// A release of a button other than the left one changes nothing on the box but
// still runs the reaction.
class OtherButtonRelease : public QObject {
  public:
    OtherButtonRelease(SetupTab& tab, SettingsFlags& flags)
        : QObject(tab.Check2), tab_(tab), flags_(flags) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton &&
                tab_.Check2->rect().contains(mouse->position().toPoint()))
                guarded(QStringLiteral("Check2_MouseUp"), [this] { react(tab_, flags_); });
        }
        return false;
    }

  private:
    SetupTab& tab_;
    SettingsFlags& flags_;
};

}  // namespace

void Check2_Reaction(SetupTab& tab, SettingsFlags& flags) {
    guarded(QStringLiteral("Check2_MouseUp"), [&] { react(tab, flags); });
}

void attachRunOnStartupBox(SetupTab& tab, FormSettings& settings) {
    SettingsFlags& flags = settings.flags();
    settings.scheduleReaction = [&tab, &flags] { Check2_Reaction(tab, flags); };
    // A click by mouse or space bar has already changed the box. Once the user
    // changed it, it cycles between clear and ticked only, as a grey state comes
    // from the settings alone.
    QObject::connect(tab.Check2, &QCheckBox::clicked, tab.Check2, [&tab, &flags] {
        if (tab.Check2->checkState() != Qt::PartiallyChecked)
            tab.Check2->setTristate(false);
        Check2_Reaction(tab, flags);
    });
    tab.Check2->installEventFilter(new OtherButtonRelease(tab, flags));
    for (QRadioButton* option : tab.Option8)
        QObject::connect(option, &QRadioButton::clicked, option,
                         [&flags] { flags.SettingsChanged = true; });
}

}  // namespace mv
