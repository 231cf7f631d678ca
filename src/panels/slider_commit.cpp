/*
 * Moves values between a SliderGroup and the settings one row at a time; row i of the group always
 * pairs with the setting key of layout row i.
 */
#include "panels/slider_commit.h"

#include <algorithm>

#include "panels/setting_fields.h"

namespace zv {
namespace {

// Example: count 12, a group of 9 rows and a layout of 12 rows touch 9 rows; a count of 0 or less
// touches none.
int rowsToTouch(const SliderGroup& group, const PanelLayout& layout, int count) {
  return std::min(
      {count, static_cast<int>(group.rows.size()), static_cast<int>(layout.rows.size())});
}

}  // namespace

void commitGroup(const SettingTargets& targets, const SliderGroup& group,
                 const PanelLayout& layout) {
  const int n = rowsToTouch(group, layout, group.activeRows);
  for (int i = 0; i < n; ++i) setSetting(targets, layout.rows[i].setting, group.rows[i].value);
}

void copySettingsToRows(const SettingTargets& targets, SliderGroup& group,
                        const PanelLayout& layout, int count) {
  const int n = rowsToTouch(group, layout, count);
  for (int i = 0; i < n; ++i) group.rows[i].value = settingValue(targets, layout.rows[i].setting);
}

}  // namespace zv
