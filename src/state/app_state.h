// The one record of a run. main owns the only instance and passes it by
// reference; pointer callbacks reach it through their userdata pointer.
// The record is made of sub-records, one per domain, each with a header of
// its own; a function that needs only one domain takes that sub-record and
// includes only its header. Fields carry the names the rest of the program
// uses for them.
#pragma once

#include <string>

#include "state/input_state.h"
#include "state/panel_interaction.h"
#include "state/panel_records.h"
#include "state/panel_settings.h"
#include "state/run_storage.h"
#include "state/start_options.h"
#include "state/start_screen_state.h"
#include "state/tracking_state.h"

namespace zv {

// The record holds one value of each group, named for it, so that a use of a
// field says its group (app.panels.RedMin) and a function that needs one group
// can be handed that group alone.
struct AppState {
  StartOptions options;
  StartScreenState startScreen;
  InputState input;
  TrackingState tracking;
  PanelSettings panels;
  PanelInteraction interaction;
  RunStorage storage;

  AppState() = default;
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;
};

// The groups the panels read and edit, which a stage hands to a panel
// function or context.
inline PanelRecords panelRecords(AppState& app) {
  return {app.panels, app.tracking, app.interaction, app.options, app.input, app.storage};
}

}  // namespace zv
