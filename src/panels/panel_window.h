// A settings window: a background bitmap with the live state of its controls
// drawn on it. The catalogue gives each panel its window title, background,
// redraw routine and pointer callback; a set-up loop shows every open panel
// once per pass:
//
//   PanelContext context{panelRecords(app), &platform};  // lives as long as the stage
//   const PanelWindow panel = catalogPanel(PanelKey::kTemplate, app.options);
//   syncRowsFromSettings(context.records, PanelKey::kTemplate);  // once, after start values
//   while (windows.waitKey(10) == -1) {
//     ...
//     showPanelWindow(panel, context, windows);      // load, draw, show, install callback
//   }
#pragma once

#include <functional>
#include <opencv2/core.hpp>
#include <string>

#include "panels/panel_context.h"
#include "state/panel_records.h"
#include "ui/windows.h"

namespace zv {

enum class PanelKey {
  kColorBox,          // "settings", threshold tracking
  kEdges,             // "settings", edge tracking
  kTemplate,          // "settings", template tracking
  kBlockMatcher,      // "settings", template tracking with the block matcher
  kMultiPoint,        // "settings", multi-point tracking
  kStabilization,     // "stabilization settings"
  kGrainSize,         // "grain size", mosaic
  kMagnifyObject,     // "magnify object", magnifier
  kColorSettings,     // "color settings", emphasis
  kColorizeSettings,  // "colorize settings"
  kOverlaySettings,   // "overlay settings", overlay key of the tracking modes
  kWorkshopColorKey,  // "overlay settings", the workshop's colour key
};

using PanelDrawRoutine = void (*)(PanelRecords records, cv::Mat& image);

struct PanelWindow {
  std::string title;
  PanelImage background;  // entry of PanelImagePaths
  PanelDrawRoutine draw;
  MouseCallback callback;  // takes a PanelContext as userdata
};

// The panel of a key for the current options (some backgrounds depend on them).
PanelWindow catalogPanel(PanelKey key, const StartOptions& options);

// Loads the background fresh, draws the panel's live state on it, shows it
// and installs the panel's callback with the context as userdata. A
// background that cannot be loaded is reported on the console once and the
// panel is neither drawn nor shown; returns false then. `annotate`, when
// given, writes a stage's own note onto the drawn panel before it is shown.
bool showPanelWindow(const PanelWindow& panel, PanelContext& context, Windows& windows,
                     const std::function<void(cv::Mat&)>& annotate = {});

// For code that sets a panel's settings directly (start values, clamps):
// refreshes the panel's maxima, copies the settings into its rows and moves
// the knobs to their values, so that the next redraw keeps the settings.
void syncRowsFromSettings(PanelRecords records, PanelKey key);

}  // namespace zv
