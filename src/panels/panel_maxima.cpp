/*
 * Writes the maximum of each slider row of the settings, template and colour groups from the run
 * mode, the options and the frame size. Each refresh picks a list, and setMaxima writes it into
 * consecutive rows starting at a 1-based row, leaving every other row's maximum as it was. Maxima
 * derived from the frame, such as W - 1, H - 1 and the half sizes, are recomputed on every call,
 * so they follow the current frame.
 */
#include "panels/panel_maxima.h"

#include <algorithm>
#include <initializer_list>

#include "panels/panel_routines.h"

namespace zv {
namespace {

// firstRow is 1-based. The rows from firstRow - 1 through firstRow - 2 + the list's length must
// exist.
void setMaxima(SliderGroup& group, int firstRow, std::initializer_list<int> maxima) {
  int i = firstRow - 1;
  for (int m : maxima) group.rows[i++].max = m;
}

// Half of size - 1, truncated. A width of 640 gives 319.5, which becomes 319; 641 gives exactly
// 320.
int halfBelow(float size) {
  return static_cast<int>((size - 1.0f) * 0.5);
}

// A fifth of the reference area's width, but never less than the 20 of the
// other stabilization, so that the start spacing of 15 has its place on the
// track also when no area (or a narrow one) was drawn.
int sampleSpacingMaximum(PanelRecords records) {
  // For example, a rectangle from 100 to 400 gives 300 / 5 = 60. One 50 wide gives 10, which is
  // raised to 20.
  return std::max(20,
                  (records.interaction.ClickRect.right - records.interaction.ClickRect.left) / 5);
}

void multiPointMaxima(PanelRecords records, int W, int H) {
  SliderGroup& g = records.interaction.SettingsGroup;
  setMaxima(g, 1, {1000});
  // Without slope/mass only row 1 gets a maximum. With it, rows 2 to 4 get 100, 100, 120. The
  // extra option first adds the distance bound and the frame size, so the same three land on rows
  // 5 to 7.
  if (!records.options.SlopeMassOn) return;
  if (records.options.SlopeMassExtraOn)
    setMaxima(g, 2, {records.panels.MultiPointDistanceBound, W, H, 100, 100, 120});
  else
    setMaxima(g, 2, {100, 100, 120});
}

}  // namespace

void refreshSettingsMaxima(PanelRecords records) {
  SliderGroup& g = records.interaction.SettingsGroup;
  const int W = static_cast<int>(records.input.FrameWidth);
  const int H = static_cast<int>(records.input.FrameHeight);
  // Modes not listed here, among them the second colour mode, keep whatever maxima their rows
  // already hold.
  switch (records.options.RunMode) {
    case kThresholdTracking:
      setMaxima(g, 1, {256, 256, 256, 256, 256, 256});
      // The plausibility rows follow the six colour rows, as rows 7 to 9.
      if (records.options.SlopeMassOn) setMaxima(g, 7, {100, 100, 120});
      break;
    case kEdgeTracking:
      setMaxima(g, 1, {2040, 2040});
      break;
    case kTemplateTracking:
      setMaxima(
          g, 1,
          {records.input.LastFrameIndex, W - 1, H - 1, W - 1, H - 1, 1000, 50, 20, 5, W, W, 500});
      break;
    case kMultiPointTracking:
      multiPointMaxima(records, W, H);
      break;
    case kStabilizationReference:
      setMaxima(g, 1,
                {halfBelow(records.input.FrameWidth), halfBelow(records.input.FrameHeight), 20, 20,
                 900, 45, 30, halfBelow(records.input.FrameHeight), 45, 80, 100});
      break;
    case kStabilizationZoomRotation:
      setMaxima(g, 1,
                {halfBelow(records.input.FrameWidth), halfBelow(records.input.FrameHeight),
                 sampleSpacingMaximum(records), 20, 900, 45, 30, 100, 45, 80, 1000});
      break;
    case kWorkshop:  // "settings 3", the colour range
      setMaxima(g, 1, {255, 255, 255, 255, 255, 255});
      break;
    default:
      break;
  }
}

void refreshTemplateMaxima(PanelRecords records) {
  const int W = static_cast<int>(records.input.FrameWidth);
  const int H = static_cast<int>(records.input.FrameHeight);
  setMaxima(records.interaction.TemplateGroup, 1,
            {records.input.LastFrameIndex, W - 1, H - 1, W - 1, H - 1, 1000, W, W, 500});
}

void refreshColorMaxima(PanelRecords records) {
  SliderGroup& g = records.interaction.ColorGroup;
  auto& mini = records.interaction.ColorMiniSliders;
  const ColorPanelsUp up = colorPanelsUp(records.options);
  if (up.colorRows()) {
    setMaxima(g, 1, {255, 255, 255, 255, 255, 255});
    if (records.options.ColorizeOn) mini[0].max = 255;
    // When colorize is also on, this branch overrides the 255 just set on the first mini slider
    // with the rule count minus one.
    if (records.options.RunMode == kSecondColorMode) {
      mini[0].max = records.panels.ColorizeRuleCount - 1;
      mini[1].max = 1024;
      mini[2].max = 30;
    }
  }
  // A later test writes over the rows from 1 onward again, so the panel that comes last in this
  // order sets the maxima, matching the rows the colour routine shows.
  if (up.overlay) setMaxima(g, 1, {255, 255, 255, 100, 255});
  if (up.mosaic || up.magnify) setMaxima(g, 1, {100});
}

}  // namespace zv
