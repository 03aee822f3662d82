// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/scan/AgeFilterBinding.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "core/scan/AgeFilter.h"
#include "core/shell/Guard.h"
#include "core/shell/SettingsModel.h"
#include "ui/forms/SetupTab.h"

namespace mv {

// Passes the user's input on the age controls to the filter and then writes the filter's state
// back through mirror(). The handlers for the option buttons and the combo react to clicks and
// choices by the user, not to values set from code. The spinner signals both kinds of change, so
// mirroring_ keeps mirror()'s own writes from returning to the filter. Changes to the age settings
// in the model lead to mirror() as well.
AgeFilterBinding::AgeFilterBinding(AgeFilter& filter, SetupTab& tab, SettingsModel& settings,
                                   std::function<bool()> fileRestrictionsOn, QObject* parent)
    : QObject(parent),
      filter_(filter),
      tab_(tab),
      fileRestrictionsOn_(std::move(fileRestrictionsOn)) {
    // The count is a spinner: the up arrow raises it.
    tab_.countSpinner->setInvertedAppearance(true);
    tab_.countSpinner->setInvertedControls(false);

    connect(tab_.dateCheckingEnabled, &QRadioButton::clicked, this, [this] {
        filter_.enableDateChecking();
        mirror();
    });
    connect(tab_.dateCheckingDisabled, &QRadioButton::clicked, this, [this] {
        filter_.disableDateChecking(fileRestrictionsOn_());
        mirror();
    });
    connect(tab_.unitBox, &QComboBox::activated, this, [this] {
        filter_.chooseUnit(tab_.unitBox->currentText());
        mirror();
    });
    connect(tab_.countSpinner, &QScrollBar::valueChanged, this, [this](int value) {
        if (mirroring_)
            return;
        guarded(QStringLiteral("VScroll3_Change"), [&] { return filter_.setCount(value); });
        mirror();
    });

    connect(&settings, &SettingsModel::changed, this, [this](Setting setting) {
        // The filter takes in the new unit first, as the mirroring below shows what it then holds.
        if (setting == Setting::AgeUnit)
            filter_.unitApplied();
        if (setting == Setting::AgeUnit || setting == Setting::AgeCount ||
            setting == Setting::DateChecking)
            mirror();
    });
    mirror();
}

void AgeFilterBinding::mirror() {
    mirroring_ = true;
    QScrollBar* bar = tab_.countSpinner;
    // The range goes first, because setValue() is clamped to it. Narrowing it can itself move the
    // bar: at 20 with a new limit of 12, it signals 12, which mirroring_ keeps from being stored
    // as the count.
    bar->setRange(1, filter_.countLimit());
    bar->setValue(filter_.count());
    bar->setEnabled(filter_.scrollEnabled());
    tab_.countBox->setText(filter_.measureText());
    tab_.countBox->setEnabled(filter_.measureEnabled());
    tab_.unitText->setText(filter_.unitText());
    tab_.unitText->setEnabled(filter_.unitTextEnabled());
    tab_.unitBox->setEnabled(filter_.comboEnabled());
    tab_.ageNote->setText(filter_.ageNoteCaption().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    mirroring_ = false;
}

void AgeFilterBinding::applyLoadedSettings() {
    // Mirrors in either case, but runs the reaction to "Enabled" just when that option is the one
    // selected.
    if (filter_.option() == AgeOption::Enabled)
        filter_.enableDateChecking();
    mirror();
}

}  // namespace mv
