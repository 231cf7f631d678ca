#include "panels/slider_commit.h"

#include <algorithm>

namespace zv {
namespace {

int rowsToTouch(const SliderGroup& group, const PanelLayout& layout, int count) {
  return std::min(
      {count, static_cast<int>(group.rows.size()), static_cast<int>(layout.rows.size())});
}

}  // namespace

void commitGroup(AppState& app, const SliderGroup& group, const PanelLayout& layout) {
  const int n = rowsToTouch(group, layout, group.activeRows);
  for (int i = 0; i < n; ++i) {
    const CommitTarget& target = layout.rows[i].target;
    if (target.asInt) app.*target.asInt = group.rows[i].value;
    if (target.asFloat) app.*target.asFloat = static_cast<float>(group.rows[i].value);
  }
}

int settingValue(const AppState& app, const CommitTarget& target) {
  if (target.asInt) return app.*target.asInt;
  if (target.asFloat) return static_cast<int>(app.*target.asFloat);
  return 0;
}

void copySettingsToRows(const AppState& app, SliderGroup& group, const PanelLayout& layout,
                        int count) {
  const int n = rowsToTouch(group, layout, count);
  for (int i = 0; i < n; ++i) group.rows[i].value = settingValue(app, layout.rows[i].target);
}

}  // namespace zv
