// "settings 2": four sliders per slot of the current page (left, top, right,
// bottom of the slot's rectangle), one row per slot.
#include <array>

#include "panels/filter_panels.h"
#include "panels/panel_context.h"
#include "panels/panel_drawing.h"
#include "panels/slider_geometry.h"
#include "ui/windows.h"

namespace zv {
namespace {

// Rows shown per page; the rows of page 2 stand for slots 21 to 40.
constexpr int kRegionRows = 20;

// Left, top, right, bottom in the panel's column order.
constexpr std::array<RowGeometry, 4> kRegionSliders{{{68, 132, 208, 228, 230, 250, 256},
                                                     {298, 103, 409, 429, 431, 451, 457},
                                                     {575, 132, 715, 735, 737, 757, 763},
                                                     {805, 103, 916, 936, 938, 958, 964}}};

// The numbers 1 to 3 go into the drag state arithmetic below. kNone (0) marks a pointer that is on
// no part.
enum class Part { kNone = 0, kTrack = 1, kMinus = 2, kPlus = 3 };

// A default RegionHit is a miss. A real hit has row 1..20 on the page and slider 0..3, which
// indexes kRegionSliders.
struct RegionHit {
  int row = 0;  // 1..20
  int slider = 0;
  Part part = Part::kNone;
};

// Only the column is tested here; hitAt has already settled the row from y.
bool partHas(const RowGeometry& g, Part part, int x) {
  switch (part) {
    case Part::kTrack:
      return g.onTrack(x);
    case Part::kMinus:
      return g.onMinus(x);
    case Part::kPlus:
      return g.onPlus(x);
    case Part::kNone:
      break;
  }
  return false;
}

// Rows start at y = 4 and repeat every kRowPitch. A y in the gap after a row's kRowHeight pixels
// misses. Sliders are tried left to right, and for each one track, then minus, then plus; the
// first match wins.
RegionHit hitAt(int x, int y) {
  if (y < 4 || (y - 4) % kRowPitch >= kRowHeight) return {};
  const int row = (y - 4) / kRowPitch + 1;
  if (row > kRegionRows) return {};
  for (int k = 0; k < 4; ++k)
    for (Part p : {Part::kTrack, Part::kMinus, Part::kPlus})
      if (partHas(kRegionSliders[k], p, x)) return {row, k, p};
  return {};
}

// FilterPage 2 shows slots 21..40; any other page value shows slots 1..20.
int firstSlotOfPage(PanelRecords records) {
  return records.interaction.FilterPage == 2 ? 21 : 1;
}

// The page's first slot plus the row gives the zero-based slot index. For example, page 2, row 3
// gives 21 - 1 + 3 - 1 = 22, which is slot 23.
SliderRow& sliderOf(PanelRecords records, const RegionHit& hit) {
  return records.interaction.RegionSliders[firstSlotOfPage(records) - 1 + hit.row - 1][hit.slider];
}

// A track hit places the value by column, scaled to the slider's max, and always reports a change.
// Minus and plus report whether the step moved the value.
bool act(PanelRecords records, const RegionHit& hit, int x) {
  SliderRow& r = sliderOf(records, hit);
  const RowGeometry& g = kRegionSliders[hit.slider];
  switch (hit.part) {
    case Part::kTrack:
      setRowValue(r, sliderValueFromX(g, x, r.max), g);
      return true;
    case Part::kMinus:
      return stepRowDown(r, g);
    case Part::kPlus:
      return stepRowUp(r, g);
    case Part::kNone:
      break;
  }
  return false;
}

constexpr int kFirstRegionDragState = 300;

// Each row takes 12 states and each slider 3. For example, row 2, top slider (1), plus (3): 300 +
// 12 + 3 + 3 = 318.
int dragStateOf(const RegionHit& hit) {
  return kFirstRegionDragState + 12 * (hit.row - 1) + 3 * hit.slider + static_cast<int>(hit.part);
}

// This inverts dragStateOf. For 318: i = 17, row 17/12 + 1 = 2, slider (17%12)/3 = 1, part 17%3 +
// 1 = 3 (plus). States outside 301..540 yield a miss.
RegionHit hitOfDragState(int state) {
  const int i = state - kFirstRegionDragState - 1;
  if (i < 0 || i >= 12 * kRegionRows) return {};
  return {i / 12 + 1, (i % 12) / 3, static_cast<Part>(i % 3 + 1)};
}

}  // namespace

// A press acts once and starts no drag. The first move with the button held that changes a value
// latches its part as DragState. Later moves act only while x stays within that part's columns,
// and y is ignored. A release clears the latch.
void onRegionPanelMouse(int event, int x, int y, int flags, void* userdata) {
  auto* context = static_cast<PanelContext*>(userdata);
  if (!context) return;
  PanelRecords records = context->records;
  // Maxima are refreshed first, so a track click scales to the current frame size.
  refreshFilterMaxima(records);
  if (event == kLeftUp) {
    records.interaction.DragState = 0;
    return;
  }
  const RegionHit hit = hitAt(x, y);
  if (event == kLeftDown) {
    if (hit.part != Part::kNone) act(records, hit, x);
    return;
  }
  if (event != kMouseMove || !(flags & kFlagLeftButton)) return;
  if (records.interaction.DragState == 0) {
    if (hit.part != Part::kNone && act(records, hit, x))
      records.interaction.DragState = dragStateOf(hit);
    return;
  }
  const RegionHit held = hitOfDragState(records.interaction.DragState);
  if (held.part != Part::kNone && partHas(kRegionSliders[held.slider], held.part, x))
    act(records, held, x);
}

// Only the current page's 20 slots are committed. Each slot's rectangle takes its four slider
// values before the value text and knob are drawn.
void drawRegionPanel(PanelRecords records, cv::Mat& image) {
  const int first = firstSlotOfPage(records);
  for (int i = 0; i < kRegionRows; ++i) {
    const auto& sliders = records.interaction.RegionSliders[first - 1 + i];
    FilterSlot& slot = records.panels.FilterSlots[first - 1 + i];
    slot.regionLeft = sliders[0].value;
    slot.regionTop = sliders[1].value;
    slot.regionRight = sliders[2].value;
    slot.regionBottom = sliders[3].value;
    const int top = rowTop(i);
    for (int k = 0; k < 4; ++k) {
      drawPanelText(image, formatValue(sliders[k].value),
                    {kRegionSliders[k].textX, top + kValueBaselineOffset});
      drawSliderKnob(image, sliders[k].knobX, top);
    }
  }
}

// The maxima are refreshed before the values are set, so w and h fit the right and bottom sliders.
// All kFilterSlotCount slots are reset, not just one page, and setRowValue moves each knob with
// its value.
void setFilterRegionStartValues(PanelRecords records) {
  refreshFilterMaxima(records);
  const int w = static_cast<int>(records.input.FrameWidth),
            h = static_cast<int>(records.input.FrameHeight);
  for (int s = 0; s < kFilterSlotCount; ++s) {
    FilterSlot& slot = records.panels.FilterSlots[s];
    slot.regionLeft = 0;
    slot.regionTop = 0;
    slot.regionRight = w;
    slot.regionBottom = h;
    auto& sliders = records.interaction.RegionSliders[s];
    setRowValue(sliders[0], 0, kRegionSliders[0]);
    setRowValue(sliders[1], 0, kRegionSliders[1]);
    setRowValue(sliders[2], w, kRegionSliders[2]);
    setRowValue(sliders[3], h, kRegionSliders[3]);
  }
}

}  // namespace zv
