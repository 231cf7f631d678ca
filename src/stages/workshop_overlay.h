// The overlay tools of the workshop on each pass: the window "overlay
// settings" (the placement panel or the colour panel) and what the pointer
// does in "video" with them: the mask painted with the brush and filled by a
// right-click rectangle, and the colour probe with its Ctrl + right click
// pick of the key colour.
#pragma once

#include <opencv2/core.hpp>

#include "stages/placement_panel.h"
#include "state/panel_records.h"
#include "state/start_options.h"
#include "ui/windows.h"

namespace zv {

// The overlay tool the user chose on the start screen, if any.
bool overlayToolOn(const StartOptions& options);

// Set-up: with the placement panel, its start registers and a mask closed
// everywhere; otherwise a mask open everywhere.
void startOverlayTools(PlacementPanelContext& placement);

// Shows "overlay settings" with the chosen tool, first in every pass.
void showOverlayWindow(PlacementPanelContext& placement, PanelContext& context, Windows& windows);

// "video" shows the 640 x 512 output while the mask lies over the frame: a
// point of the shown picture in frame pixels.
cv::Point framePointOf(const InputState& input, cv::Point shown);

// The pointer callback of "video" with an overlay tool; userdata is a
// VideoPointerContext. The pointer's position on the shown picture is kept
// for the colour probe; the general pointer input of "video" (PointerPos,
// the right-click rectangle, the held left button) gets it in frame pixels,
// where the mask lies.
struct VideoPointerContext : PanelContext {
  using PanelContext::PanelContext;
  cv::Point shownPointer{-1, -1};
};
void onWorkshopVideoPointer(int event, int x, int y, int flags, void* userdata);

// With the placement panel: a complete right-click rectangle and
// the brush while the left button is held write MaskPaintValue into the mask.
void applyMaskTools(PanelRecords records);

// With the colour panel: the colour of `picture` (the picture of
// the pass) under the pointer, written at the pointer on `display`; a Ctrl +
// right click takes it as the key colour.
void applyColorProbe(PanelRecords records, cv::Point pointer, const cv::Mat& picture,
                     cv::Mat& display);

}  // namespace zv
