// The workshop's placement panel, shown in "overlay settings" when the second
// picture is laid over the frame with a mask: five slider rows (horizontal and
// vertical shift, scale in percent, the half size of the mask brush, the key
// tolerance) and the box that switches what the mask tools write. The mask
// itself is painted in "video" (see overlay_settings.h).
#pragma once

#include <opencv2/core.hpp>

#include "panels/panel_context.h"
#include "ui/windows.h"

namespace zv {

inline constexpr const char* kOverlayWindowTitle = "overlay settings";
inline constexpr int kPlacementRows = 5;
inline constexpr int kMaskValueBox = 6;

// The callback's userdata: the panel context and the panel's rows, owned by
// the workshop for the whole stage.
struct PlacementPanelContext : PanelContext {
  using PanelContext::PanelContext;
  SliderGroup rows = makeSliderGroup(kPlacementRows, false);
};

// The start registers: no shift, scale 100, brush half size 12, the key
// tolerance as it is; the mask tools open.
void setPlacementStartValues(PlacementPanelContext& context);

// Raises a scale below 5 to 5, draws the rows and the indicators of the mask
// value and the brush size, and commits the rows: shift = register - frame
// side, scale, brush half size, key tolerance.
void drawPlacementPanel(PlacementPanelContext& context, cv::Mat& image);

// Pointer callback of the panel (OverlayMap); userdata is a PlacementPanelContext.
void onOverlayPanelMouse(int event, int x, int y, int flags, void* userdata);

// Loads the panel's background fresh, draws it, shows it and installs the
// callback; false when the background cannot be loaded.
bool showPlacementPanel(PlacementPanelContext& context, Windows& windows);

}  // namespace zv
