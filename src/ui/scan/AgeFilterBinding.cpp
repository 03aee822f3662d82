// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/scan/AgeFilterBinding.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "core/scan/AgeFilter.h"
#include "core/shell/Guard.h"
#include "ui/forms/FormSettings.h"
#include "ui/forms/SetupTab.h"

namespace mv {

AgeFilterBinding::AgeFilterBinding(AgeFilter& filter, SetupTab& tab, FormSettings& settings,
                                   std::function<bool()> fileRestrictionsOn, QObject* parent)
    : QObject(parent),
      filter_(filter),
      tab_(tab),
      fileRestrictionsOn_(std::move(fileRestrictionsOn)) {
    // The count is a spinner: the up arrow raises it.
    tab_.countSpinner->setInvertedAppearance(true);
    tab_.countSpinner->setInvertedControls(false);

    auto followOption = [this] {
        filter_.setOption(tab_.dateCheckingEnabled->isChecked()    ? AgeOption::Enabled
                          : tab_.dateCheckingDisabled->isChecked() ? AgeOption::Disabled
                                                                   : AgeOption::None);
    };
    connect(tab_.dateCheckingEnabled, &QRadioButton::toggled, this, followOption);
    connect(tab_.dateCheckingDisabled, &QRadioButton::toggled, this, followOption);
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

    settings.unitReaction = [this] {
        filter_.chooseUnit(tab_.unitBox->currentText());
        mirror();
    };
    settings.countReaction = [this] {
        // The loader has moved the bar; a value the filter already holds still
        // runs the change, as the loader's assignment does.
        if (filter_.count() == tab_.countSpinner->value())
            filter_.countChanged();
        else
            guarded(QStringLiteral("VScroll3_Change"),
                    [&] { return filter_.setCount(tab_.countSpinner->value()); });
        mirror();
    };
    mirror();
}

void AgeFilterBinding::mirror() {
    mirroring_ = true;
    QScrollBar* bar = tab_.countSpinner;
    bar->setRange(1, filter_.countLimit());
    bar->setValue(filter_.count());
    bar->setEnabled(filter_.scrollEnabled());
    tab_.countBox->setText(filter_.measureText());
    tab_.countBox->setEnabled(filter_.measureEnabled());
    tab_.unitText->setText(filter_.unitText());
    tab_.unitText->setEnabled(filter_.unitTextEnabled());
    tab_.unitBox->setEnabled(filter_.comboEnabled());
    tab_.ageNote->setText(
        QString(filter_.ageNoteCaption()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    mirroring_ = false;
}

void AgeFilterBinding::applyLoadedSettings() {
    if (filter_.option() == AgeOption::Enabled)
        filter_.enableDateChecking();
    filter_.countChanged();
    mirror();
}

}  // namespace mv
