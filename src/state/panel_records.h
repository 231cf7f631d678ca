// The groups of the interactive program's record that the panels and the
// pointer input of "video" read and edit, without the record itself: the
// settings the rows commit into, the template tracker's settings and the
// frame slider, the panels' own rows and hit maps, the options that decide
// which rows are up (the workshop's relief selector is switched from its
// panel), the input that bounds them, and the stores the frames window and
// the strokes mark. The stage that opens a panel hands it these groups.
#pragma once

#include "state/input_state.h"
#include "state/panel_interaction.h"
#include "state/panel_settings.h"
#include "state/run_storage.h"
#include "state/start_options.h"
#include "state/tracking_state.h"

namespace zv {

struct PanelRecords {
  PanelSettings& panels;
  TrackingState& tracking;
  PanelInteraction& interaction;
  StartOptions& options;
  const InputState& input;
  RunStorage& storage;
};

// The records a slider row commits into: the panel settings and the
// tracking group, which holds the template tracker's settings and the frame
// slider. The table of panels/setting_fields.h binds each row to one member.
struct SettingTargets {
  PanelSettings& panels;
  TrackingState& tracking;
};

inline SettingTargets settingTargets(const PanelRecords& records) {
  return {records.panels, records.tracking};
}

}  // namespace zv
