// Commit-on-redraw: a panel writes its slider values into the settings every
// time it is redrawn, so a setting follows its slider while the user drags.
#pragma once

#include "panels/panel_layout.h"
#include "state/panel_records.h"

namespace zv {

// Writes each active row's value into the setting its layout row names (a
// float setting receives the value converted). Rows without a target, and
// rows beyond the layout, are skipped.
void commitGroup(const SettingTargets& targets, const SliderGroup& group,
                 const PanelLayout& layout);

// The other direction, for panels that show settings written elsewhere: the
// first `count` rows take their settings' values; the knobs stay where they
// are until the code that changed a setting moves them.
void copySettingsToRows(const SettingTargets& targets, SliderGroup& group,
                        const PanelLayout& layout, int count);

}  // namespace zv
