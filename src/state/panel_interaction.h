// One group of the interactive program's record (state/app_state.h).
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "state/click_rectangle.h"
#include "state/filter_slots.h"
#include "state/panel_images.h"
#include "state/panel_state.h"

namespace zv {

// The live panels and the pointer input of the window "video".
struct PanelInteraction {
  // Slider rows. SettingsGroup serves "settings" (threshold, edge, block
  // matcher, multi-point and stabilization panels, and "settings 3");
  // TemplateGroup the template panel; ColorGroup and its three mini sliders
  // the effect and color panels.
  SliderGroup SettingsGroup = makeSliderGroup(12, false);
  SliderGroup TemplateGroup = makeSliderGroup(9, true);
  SliderGroup ColorGroup = makeSliderGroup(6, false);
  std::array<SliderRow, 3> ColorMiniSliders{{{0, 0, 490}, {0, 0, 162}, {0, 0, 705}}};

  // Hit maps, built once when the start screen has closed.
  HitMap SettingsMap;
  HitMap TemplateMap;
  HitMap ColorPanelMap;
  HitMap OverlayMap;
  HitMap FramesMap;
  HitMap CryptMap;
  HitMap FilterMap;
  // The workshop's "settings" pages (FilterPage 1 or 2) and the registers of
  // "settings 2": left, top, right and bottom of every slot, slot n at n - 1.
  int FilterPage = 1;
  SliderGroup FilterPage1Group = makeSliderGroup(25, false);
  SliderGroup FilterPage2Group = makeSliderGroup(20, false);
  std::array<std::array<SliderRow, 4>, kFilterSlotCount> RegionSliders{};
  int DragState = 0;  // 0 idle; which slider or button the held left button drags
  int HitId = 0;      // id under the pointer at the latest panel event
  cv::Point ColorPanelPointer{0, 0};
  // Panel backgrounds already reported as missing, so the console says it once.
  std::array<int, kPanelImageCount> PanelBackgroundMissing{};

  // Pointer input of the window "video".
  cv::Point PickedPoint{0, 0};  // left click while the workshop picks a color
  int PickedPointSet = 0;
  cv::Point PointerPos{0, 0};
  ClickRectangle ClickRect;
  int ClickRectState = 0;  // 0 none, 1 first corner set, 2 complete
  int MagnifierPreviewOn = 0;
  int EffectAreaFixed = 0;  // the effects work on ClickRect instead of the object
  cv::Point MoveClickPoint{0, 0};
  int MoveClickSet = 0;
  int ColorizeTool = 0;
  int CtrlRightHeld = 0;
  int AltRightHeld = 0;
  int ClearLatch = 0;
  int LeftDragging = 0;
  int LeftReleased = 0;
  cv::Point StrokeStart{0, 0};
  std::vector<int> StrokePoints;  // (row, column) of every cell a stroke marked in GridA
};

}  // namespace zv
