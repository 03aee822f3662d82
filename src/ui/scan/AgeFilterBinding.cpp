#include "ui/scan/AgeFilterBinding.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "ui/forms/FormSettings.h"
#include "ui/forms/SetupTab.h"
#include "core/scan/AgeFilter.h"
#include "core/shell/Guard.h"

namespace mv {

AgeFilterBinding::AgeFilterBinding(AgeFilter& filter, SetupTab& tab, FormSettings& settings,
                                   std::function<bool()> fileRestrictionsOn, QObject* parent)
    : QObject(parent),
      filter_(filter),
      tab_(tab),
      fileRestrictionsOn_(std::move(fileRestrictionsOn)) {
    // The count is a spinner: the up arrow raises it.
    tab_.VScroll3->setInvertedAppearance(true);
    tab_.VScroll3->setInvertedControls(false);

    auto followOption = [this] {
        filter_.setOption(tab_.Option1->isChecked()   ? AgeOption::Enabled
                          : tab_.Option2->isChecked() ? AgeOption::Disabled
                                                      : AgeOption::None);
    };
    connect(tab_.Option1, &QRadioButton::toggled, this, followOption);
    connect(tab_.Option2, &QRadioButton::toggled, this, followOption);
    connect(tab_.Option1, &QRadioButton::clicked, this, [this] {
        filter_.Option1_Click();
        mirror();
    });
    connect(tab_.Option2, &QRadioButton::clicked, this, [this] {
        filter_.Option2_Click(fileRestrictionsOn_());
        mirror();
    });
    connect(tab_.SelectUnit, &QComboBox::activated, this, [this] {
        filter_.SelectUnit_Click(tab_.SelectUnit->currentText());
        mirror();
    });
    connect(tab_.VScroll3, &QScrollBar::valueChanged, this, [this](int value) {
        if (mirroring_)
            return;
        guarded(QStringLiteral("VScroll3_Change"), [&] { return filter_.setCount(value); });
        mirror();
    });

    settings.unitReaction = [this] {
        filter_.SelectUnit_Click(tab_.SelectUnit->currentText());
        mirror();
    };
    settings.countReaction = [this] {
        // The loader has moved the bar; a value the filter already holds still
        // runs the change, as the loader's assignment does.
        if (filter_.count() == tab_.VScroll3->value())
            filter_.VScroll3_Change();
        else
            guarded(QStringLiteral("VScroll3_Change"),
                    [&] { return filter_.setCount(tab_.VScroll3->value()); });
        mirror();
    };
    mirror();
}

void AgeFilterBinding::mirror() {
    mirroring_ = true;
    QScrollBar* bar = tab_.VScroll3;
    bar->setRange(1, filter_.countLimit());
    bar->setValue(filter_.count());
    bar->setEnabled(filter_.scrollEnabled());
    tab_.Measure->setText(filter_.measureText());
    tab_.Measure->setEnabled(filter_.measureEnabled());
    tab_.Text6->setText(filter_.text6Text());
    tab_.Text6->setEnabled(filter_.text6Enabled());
    tab_.SelectUnit->setEnabled(filter_.comboEnabled());
    tab_.Label3->setText(
        QString(filter_.label3Caption()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    mirroring_ = false;
}

void AgeFilterBinding::applyLoadedSettings() {
    if (filter_.option() == AgeOption::Enabled)
        filter_.Option1_Click();
    filter_.VScroll3_Change();
    mirror();
}

}  // namespace mv
