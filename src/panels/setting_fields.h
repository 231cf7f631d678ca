// Where each setting key of the layout tables lives: the one place where a
// panel's row meets the member it edits.
#pragma once

#include "panels/setting_key.h"
#include "state/panel_records.h"

namespace zv {

// The field of a key: one of the two pointers is set, except for kNone.
// A float setting receives an integer value converted.
struct SettingField {
  int* asInt = nullptr;
  float* asFloat = nullptr;
};

SettingField settingField(const SettingTargets& targets, SettingKey key);

// The current value of a key's setting (0 for kNone), and writing one.
int settingValue(const SettingTargets& targets, SettingKey key);
void setSetting(const SettingTargets& targets, SettingKey key, int value);

}  // namespace zv
