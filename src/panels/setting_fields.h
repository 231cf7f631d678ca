// Where each setting key of the layout tables lives in the run record.
#pragma once

#include "panels/setting_key.h"
#include "state/app_state.h"

namespace zv {

// The field of a key: one of the two pointers is set, except for kNone.
// A float setting receives an integer value converted.
struct SettingField {
  int* asInt = nullptr;
  float* asFloat = nullptr;
};

SettingField settingField(AppState& app, SettingKey key);

// The current value of a key's setting (0 for kNone), and writing one.
int settingValue(const AppState& app, SettingKey key);
void setSetting(AppState& app, SettingKey key, int value);

}  // namespace zv
