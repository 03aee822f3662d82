// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>

namespace mv {

class AgeFilter;
class SettingsModel;
class SetupTab;

// Binds the age filter to the Setup tab's "Date/Time Checking " frame: the
// option buttons, the unit combo and the count's scroll bar drive the filter,
// and after every change the frame's controls show the filter's state again
// (the count box, the unit text, the age note, the count's range and the enabled states), as
// they do after every change of the age settings in the model (the settings loader's).
class AgeFilterBinding : public QObject {
    Q_OBJECT
  public:
    // fileRestrictionsOn: whether "&File Restrictions" is checked, for the
    // warning of "Disabled".
    AgeFilterBinding(AgeFilter& filter, SetupTab& tab, SettingsModel& settings,
                     std::function<bool()> fileRestrictionsOn, QObject* parent = nullptr);

    // The filter's state shown in the controls.
    void mirror();
    // The "Enabled" reaction when that option is selected: the start-up step
    // that matches the loaded settings.
    void applyLoadedSettings();

  private:
    AgeFilter& filter_;
    SetupTab& tab_;
    std::function<bool()> fileRestrictionsOn_;
    bool mirroring_ = false;
};

}  // namespace mv
