// The two pages of the workshop's "settings": their rows with the run-order
// buttons, and the page's own buttons.
#include <algorithm>
#include <array>
#include <opencv2/imgproc.hpp>

#include "panels/filter_panels.h"
#include "panels/mark_cross.h"
#include "panels/panel_context.h"
#include "panels/panel_drawing.h"
#include "panels/panel_layout.h"
#include "panels/slider_geometry.h"
#include "ui/windows.h"

namespace zv {
namespace {

// Per-row maxima of page 1, written into the group by refreshFilterMaxima on every pointer event
// of page 1.
constexpr std::array<int, kFilterPage1Rows> kPage1Maxima{
    255, 7, 511, 1000, 2000, 5,   511,  511, 511, 1,  1,   255, 256,
    1,   1, 255, 3000, 3000, 512, 2000, 100, 510, 90, 100, 9};
constexpr std::array<int, kFilterPage2Rows> kPage2Maxima{
    7, 1, 100, 4, 2, 4, 10000, 10000, 10000, 10000, 255, 3000, 3000, 4, 255, 2, 1, 8, 4000, 4000};

// Both pages give their first 20 rows a slot, with a level plus earlier/later order buttons; later
// rows are plain sliders.
constexpr int kSlotRows = 20;  // rows with a slot's level and order buttons
constexpr int kOrderDownLeft = 677, kOrderDownRight = 697;
constexpr int kOrderUpLeft = 699, kOrderUpRight = 719;
constexpr int kOrderTextX = 725;

// Describes one page: the member pointer selects its SliderGroup within PanelInteraction, and
// firstSlot is the 1-based slot of its first row.
struct Page {
  SliderGroup PanelInteraction::*group;
  int rows;
  int firstSlot;
  int orderLimit;  // a slot moves later while its order is below this
};
// Page 1 covers slots 1 to 20, page 2 slots 21 to 40.
constexpr Page kPage1{&PanelInteraction::FilterPage1Group, kFilterPage1Rows, 1, 39};
constexpr Page kPage2{&PanelInteraction::FilterPage2Group, kFilterPage2Rows, 21, 40};

enum class Part { kNone, kTrack, kMinus, kPlus, kEarlier, kLater };

struct RowHit {
  int row = 0;  // 1-based; 0 for none
  Part part = Part::kNone;
};

// A row covers top .. top + 10.
int rowAt(int y, int rows) {
  // Rows start at y 4, one every kRowPitch. A y in the gap between rows, or below the last row,
  // gives 0. For example, y = 4 + kRowPitch is row 2.
  if (y < 4 || (y - 4) % kRowPitch >= kRowHeight) return 0;
  const int row = (y - 4) / kRowPitch + 1;
  return row <= rows ? row : 0;
}

bool partHas(Part part, int row, int x) {
  const RowGeometry& g = kStandardRow;
  switch (part) {
    case Part::kTrack:
      // The track includes both ends, trackLeft and trackRight().
      return x >= g.trackLeft && x < g.trackRight() + 1;
    case Part::kMinus:
      return g.onMinus(x);
    case Part::kPlus:
      return g.onPlus(x);
    case Part::kEarlier:
      // Order buttons exist only on slot rows.
      return row <= kSlotRows && x >= kOrderDownLeft && x <= kOrderDownRight;
    case Part::kLater:
      return row <= kSlotRows && x >= kOrderUpLeft && x <= kOrderUpRight;
    case Part::kNone:
      break;
  }
  return false;
}

RowHit hitRow(int x, int y, int rows) {
  const int row = rowAt(y, rows);
  if (row == 0) return {};
  // Parts are tested in this order, and the first one containing x wins.
  for (Part p : {Part::kTrack, Part::kMinus, Part::kPlus, Part::kEarlier, Part::kLater})
    if (partHas(p, row, x)) return {row, p};
  return {};
}

// Gives track 0, minus 1, plus 2, earlier 3 and later 4.
int partIndex(Part part) {
  return static_cast<int>(part) - static_cast<int>(Part::kTrack);
}

int dragStateOf(const RowHit& hit) {
  // Slot rows have five states each: row r runs from 5r - 4 (track) to 5r (later). Row 2 uses 6 to
  // 10, and rows 1 to 20 fill 1 to 100.
  if (hit.row <= kSlotRows) return 5 * hit.row - 4 + partIndex(hit.part);
  // Rows from 21 on have three states each, starting at 101. Row 21 has 101 to 103 and row 22
  // starts at 104. Page 1's row 25 reaches 115.
  return 100 + 3 * (hit.row - 21) + 1 + partIndex(hit.part);
}

RowHit rowOfDragState(int state, int rows) {
  if (state >= 1 && state <= 5 * kSlotRows)
    return {(state + 4) / 5, static_cast<Part>(static_cast<int>(Part::kTrack) + (state - 1) % 5)};
  const int row = 21 + (state - 101) / 3;
  // A state whose row exceeds the page, such as the tolerance scale's 200 to 202 (row 54), decodes
  // to none.
  if (state >= 101 && row <= rows)
    return {row, static_cast<Part>(static_cast<int>(Part::kTrack) + (state - 101) % 3)};
  return {};
}

// Acts on a row's control; true when a value or the order changed (a track
// always counts).
bool actOnRow(PanelRecords records, const Page& page, const RowHit& hit, int x) {
  SliderRow& r = (records.interaction.*page.group).rows[hit.row - 1];
  // Slot numbers are 1-based across both pages; page 2's first row is slot 21.
  const int slot = page.firstSlot + hit.row - 1;
  switch (hit.part) {
    case Part::kTrack:
      // Setting from the track always counts as a change, so a track drag always starts.
      setRowValue(r, sliderValueFromX(kStandardRow, x, r.max), kStandardRow);
      return true;
    case Part::kMinus:
      return stepRowDown(r, kStandardRow);
    case Part::kPlus:
      return stepRowUp(r, kStandardRow);
    case Part::kEarlier:
      return moveSlotEarlier(records.panels.FilterSlots, slot);
    case Part::kLater:
      return moveSlotLater(records.panels.FilterSlots, slot, page.orderLimit);
    case Part::kNone:
      break;
  }
  return false;
}

// The drag machine of the rows: a press acts once, a held move starts or
// continues a drag. False when the event does not concern the rows.
bool applyPageRows(PanelRecords records, const Page& page, int event, int x, int y, int flags) {
  const RowHit hit = hitRow(x, y, page.rows);
  if (event == kLeftDown) {
    if (hit.part == Part::kNone) return false;
    actOnRow(records, page, hit, x);
    return true;
  }
  if (event != kMouseMove || !(flags & kFlagLeftButton)) return false;
  if (records.interaction.DragState == 0) {
    if (hit.part == Part::kNone) return false;
    // A drag state is stored only when the first action changed something.
    if (actOnRow(records, page, hit, x)) records.interaction.DragState = dragStateOf(hit);
    return true;
  }
  // During a drag only the stored state decides the row and part; the pointer's row is ignored.
  const RowHit held = rowOfDragState(records.interaction.DragState, page.rows);
  if (held.part == Part::kNone) return false;
  // Only x is checked against the held part; order buttons additionally require a slot row.
  if (partHas(held.part, held.row, x)) actOnRow(records, page, {held.row, held.part}, x);
  return true;
}

PanelContext* contextOf(void* userdata) {
  auto* context = static_cast<PanelContext*>(userdata);
  return context;
}

void playSound(PanelContext& context, const char* name) {
  if (context.platform) context.platform->playSound(name);
}

bool inBox(int x, int y, int x0, int x1, int y0, int y1) {
  // Left and top edges are inside the box; right and bottom edges are outside it.
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

void pressPage1Button(PanelContext& context, int x, int y) {
  PanelRecords records = context.records;
  if (inBox(x, y, 678, 710, 328, 339)) {
    // Cycles 0 to 4, so 4 wraps to 0.
    records.options.ReliefMode = (records.options.ReliefMode + 1) % 5;
    playSound(context, "am5.wav");
  } else if (inBox(x, y, 712, 744, 328, 339)) {
    records.panels.ReliefInvert = records.panels.ReliefInvert ? 0 : 1;
    playSound(context, "am2.wav");
  } else if (inBox(x, y, 768, 787, 57, 76)) {
    // This switches to page 2 without a sound.
    records.interaction.FilterPage = 2;
  }
}

void commitPage(PanelRecords records, const Page& page) {
  const SliderGroup& group = records.interaction.*page.group;
  // Only the 20 slot rows feed levels. Page 1's row i goes to FilterSlots[i], and page 2's to
  // FilterSlots[20 + i].
  for (int i = 0; i < kSlotRows; ++i)
    records.panels.FilterSlots[page.firstSlot - 1 + i].level = group.rows[i].value;
}

// Each slot row also gets its current run order printed in the order column.
void drawRowsAndOrders(PanelRecords records, const Page& page, cv::Mat& image) {
  SliderGroup& group = records.interaction.*page.group;
  group.activeRows = page.rows;
  drawSliderGroup(image, group);
  for (int i = 0; i < kSlotRows; ++i)
    drawPanelText(image, formatValue(records.panels.FilterSlots[page.firstSlot - 1 + i].order),
                  {kOrderTextX, rowTop(i) + kValueBaselineOffset});
}

void setStart(SliderRow& row, int value) {
  setRowValue(row, value, kStandardRow);
}

}  // namespace

// Swaps order with the slot holding order - 1; slot orders 5 and 4 become 4 and 5. When no slot
// holds order - 1, only this slot's order changes. Orders below 2 do not move.
bool moveSlotEarlier(FilterSlotTable& slots, int slot) {
  FilterSlot& s = slots[slot - 1];
  if (s.order < 2) return false;
  for (FilterSlot& other : slots)
    if (other.order == s.order - 1) {
      ++other.order;
      break;
    }
  --s.order;
  return true;
}

// Mirror of moveSlotEarlier, stopping once the order reaches the page's limit.
bool moveSlotLater(FilterSlotTable& slots, int slot, int limit) {
  FilterSlot& s = slots[slot - 1];
  if (s.order >= limit) return false;
  for (FilterSlot& other : slots)
    if (other.order == s.order + 1) {
      --other.order;
      break;
    }
  ++s.order;
  return true;
}

void refreshFilterMaxima(PanelRecords records) {
  // Constant maxima are rewritten on each call, so any change to them elsewhere lasts only until
  // the next pointer event.
  for (int i = 0; i < kFilterPage1Rows; ++i)
    records.interaction.FilterPage1Group.rows[i].max = kPage1Maxima[i];
  for (int i = 0; i < kFilterPage2Rows; ++i)
    records.interaction.FilterPage2Group.rows[i].max = kPage2Maxima[i];
  const int w = static_cast<int>(records.input.FrameWidth),
            h = static_cast<int>(records.input.FrameHeight);
  // Frame width and height are truncated to int. Each region's left/right sliders get the width,
  // and top/bottom get the height.
  for (auto& sliders : records.interaction.RegionSliders) {
    sliders[0].max = sliders[2].max = w;  // left, right
    sliders[1].max = sliders[3].max = h;  // top, bottom
  }
}

void onFilterPage1Mouse(int event, int x, int y, int flags, void* userdata) {
  PanelContext* context = contextOf(userdata);
  if (!context) return;
  PanelRecords records = context->records;
  refreshFilterMaxima(records);
  // The release ends any drag on this page and does nothing else.
  if (event == kLeftUp) {
    records.interaction.DragState = 0;
    return;
  }
  if (applyPageRows(records, kPage1, event, x, y, flags)) return;
  if (event == kLeftDown) pressPage1Button(*context, x, y);
}

void drawFilterPage1(PanelRecords records, cv::Mat& image) {
  commitPage(records, kPage1);
  const auto& rows = records.interaction.FilterPage1Group.rows;
  // Rows 21 to 25 (indices 20 to 24) have no slot and are copied straight into their panel fields
  // on every draw.
  records.panels.FrameOffset = rows[20].value;
  records.panels.ReliefHeight = rows[21].value;
  records.panels.ReliefAngle = rows[22].value;
  records.panels.ReliefTilt = rows[23].value;
  records.panels.ReliefSource = rows[24].value;
  drawRowsAndOrders(records, kPage1, image);
  static const int markerX[5] = {678, 686, 693, 700, 708};
  // The marker index is folded into 0 to 4 even for a negative mode; -1 gives ((-1 % 5) + 5) % 5 =
  // 4. The five marker columns fall inside the mode button at x 678 to 710.
  const int x = markerX[((records.options.ReliefMode % 5) + 5) % 5];
  cv::line(image, {x, 325}, {x, 327}, kPanelBlack, 1, cv::LINE_8);
}

// ---- Page 2 ----

namespace {

struct Radio {
  int firstId;
  int values;   // ids firstId .. firstId + values - 1 choose 0 .. values - 1
  int extraId;  // chooses the value `values`; 0 for none
  int PanelSettings::*field;
};
// MemoryRule ids 18 to 23 choose 0 to 5 and id 30 chooses 6. The last two radios have no extra id.
constexpr Radio kRadios[] = {{18, 6, 30, &PanelSettings::MemoryRule},
                             {24, 6, 31, &PanelSettings::TrailRule},
                             {33, 4, 0, &PanelSettings::EdgeColorMode},
                             {43, 4, 0, &PanelSettings::ThresholdChannel}};

struct Toggle {
  int id;
  int PanelSettings::*field;
};
constexpr Toggle kToggles[] = {
    {17, &PanelSettings::StatsPanelOn},    {32, &PanelSettings::TrailFadeOn},
    {42, &PanelSettings::GainShadowMode},  {47, &PanelSettings::LensOn},
    {48, &PanelSettings::LensKeepPicture}, {49, &PanelSettings::CryptDifferenceOn},
    {50, &PanelSettings::LensBilinear}};

// Curve switches 1 to 15 have ids 2 to 16, switches 16 to 20 ids 37 to 41.
int curveOfId(int id) {
  // Id 5 is curve index 3 (switch 4), and id 39 is index 17 (switch 18).
  if (id >= 2 && id <= 16) return id - 2;
  if (id >= 37 && id <= 41) return 15 + id - 37;
  return -1;
}

int* switchOf(PanelRecords records, int id) {
  const int curve = curveOfId(id);
  if (curve >= 0) return &records.panels.GraphCurveOn[curve];
  for (const Toggle& t : kToggles)
    if (t.id == id) return &(records.panels.*t.field);
  return nullptr;
}

void pressBox(PanelRecords records, int id) {
  // Id 1 switches back to page 1.
  if (id == 1) records.interaction.FilterPage = 1;
  // Any nonzero switch value becomes 0, and 0 becomes 1.
  if (int* s = switchOf(records, id)) *s = *s ? 0 : 1;
  for (const Radio& r : kRadios) {
    // Each radio checks the id independently; an id outside every range leaves the radios as they
    // are.
    if (id >= r.firstId && id < r.firstId + r.values) records.panels.*r.field = id - r.firstId;
    if (r.extraId != 0 && id == r.extraId) records.panels.*r.field = r.values;
  }
}

// Reads the same tables as pressBox. A radio value outside 0 to values, or equal to values without
// an extra id, marks no box.
bool boxMarked(PanelRecords records, int id) {
  const int curve = curveOfId(id);
  if (curve >= 0) return records.panels.GraphCurveOn[curve] != 0;
  for (const Toggle& t : kToggles)
    if (t.id == id) return records.panels.*t.field != 0;
  for (const Radio& r : kRadios) {
    const int chosen = records.panels.*r.field;
    if (chosen < r.values && id == r.firstId + chosen) return true;
    if (chosen == r.values && r.extraId != 0 && id == r.extraId) return true;
  }
  return false;
}

// The tolerance scale and its two buttons.
enum class Scale { kNone, kKnob, kMinus, kPlus };

Scale scaleAt(int x, int y) {
  // The knob column spans y 191 to 269; the minus and plus buttons sit left of it, one above the
  // other.
  if (x >= 838 && x <= 848 && y >= 191 && y <= 269) return Scale::kKnob;
  if (x >= 810 && x <= 830 && y >= 217 && y <= 227) return Scale::kMinus;
  if (x >= 810 && x <= 830 && y >= 229 && y <= 239) return Scale::kPlus;
  return Scale::kNone;
}

// True when the value was set or stepped.
bool actOnScale(PanelRecords records, Scale part, int y) {
  // The tolerance is stored directly in the panel fields, not in a slider row, and is limited here
  // to 0 to 255.
  int& v = records.panels.MemoryTolerance;
  switch (part) {
    case Scale::kKnob:
      // y 230 gives (39 × 255) / 78 = 127.
      v = memoryToleranceFromRow(y);
      return true;
    case Scale::kMinus:
      if (v < 1) return false;
      --v;
      return true;
    case Scale::kPlus:
      if (v >= 255) return false;
      ++v;
      return true;
    case Scale::kNone:
      break;
  }
  return false;
}

bool applyScale(PanelRecords records, int event, int x, int y, int flags) {
  const Scale part = scaleAt(x, y);
  if (event == kLeftDown) {
    if (part == Scale::kNone) return false;
    actOnScale(records, part, y);
    return true;
  }
  if (event != kMouseMove || !(flags & kFlagLeftButton)) return false;
  if (records.interaction.DragState == 0) {
    if (part == Scale::kNone) return false;
    if (actOnScale(records, part, y))
      records.interaction.DragState = 200 + static_cast<int>(part) - 1;
    return true;
  }
  if (records.interaction.DragState < 200 || records.interaction.DragState > 202) return false;
  const Scale held = static_cast<Scale>(records.interaction.DragState - 200 + 1);
  // A knob drag continues while y stays within the scale's height, whatever x is. A held button
  // acts only while the pointer is over that same button.
  if (held == Scale::kKnob ? (y >= 191 && y <= 269) : part == held) actOnScale(records, held, y);
  return true;
}

}  // namespace

int memoryToleranceFromRow(int y) {
  // Maps y 191 to 269 onto 0 to 255 with integer division.
  return (y - 191) * 255 / 78;
}

int memoryToleranceKnobRow(int value) {
  // Inverse with truncation, so it need not round-trip. Value 127 gives row 229, and row 229 reads
  // back as 124.
  return value * 78 / 255 + 191;
}

void onFilterPage2Mouse(int event, int x, int y, int flags, void* userdata) {
  PanelContext* context =
      startPanelPointer(userdata, refreshFilterMaxima, &PanelInteraction::FilterMap, event, x, y);
  if (!context) return;
  PanelRecords records = context->records;
  // Rows come first, then the tolerance scale, and only an unclaimed left press reaches the boxes,
  // identified by HitId.
  if (applyPageRows(records, kPage2, event, x, y, flags)) return;
  if (applyScale(records, event, x, y, flags)) return;
  if (event == kLeftDown) pressBox(records, records.interaction.HitId);
}

void drawFilterPage2(PanelRecords records, cv::Mat& image) {
  commitPage(records, kPage2);
  drawRowsAndOrders(records, kPage2, image);
  const float w = records.input.FrameWidth, h = records.input.FrameHeight;
  // The size readouts are drawn only once a frame size is known. The second readout passes height
  // and width in swapped order.
  if (w > 0 && h > 0) {
    drawPanelText(image, formatValue(sizeReadout(records.panels.FilterSlots[31].level, w, h)),
                  {763, 152});
    drawPanelText(image, formatValue(sizeReadout(records.panels.FilterSlots[32].level, h, w)),
                  {763, 165});
  }
  drawVerticalMiniSlider(image, memoryToleranceKnobRow(records.panels.MemoryTolerance),
                         records.panels.MemoryTolerance);
  // Crosses a 6 × 6 square at the top-left of every check box in the layout that boxMarked reports
  // as set.
  for (const PanelControl& c : panelLayout(kPanelThreshold2).controls)
    if (c.kind == ControlKind::kCheckBox && boxMarked(records, c.id))
      markCross(image, c.area.x0, c.area.y0, c.area.x0 + 6, c.area.y0 + 6);
}

void setFilterPageStartValues(PanelRecords records) {
  // Maxima are set first, so the rows carry their current limits, including the frame-size ones,
  // when start values are placed.
  refreshFilterMaxima(records);
  auto& page1 = records.interaction.FilterPage1Group.rows;
  auto& page2 = records.interaction.FilterPage2Group.rows;
  setStart(page1[0], 1);
  setStart(page1[22], 10);
  setStart(page1[23], 100);
  // Half the frame minus 10, but never below 0. A 640-wide frame gives 310.
  setStart(page2[11], std::max(0, static_cast<int>(records.input.FrameWidth * 0.5 - 10)));
  setStart(page2[12], std::max(0, static_cast<int>(records.input.FrameHeight * 0.5 - 10)));
  setStart(page2[18], 100);
  setStart(page2[19], static_cast<int>(records.input.FrameHeight * 0.5));
  // Committing now gives the slots their levels before any draw. Angle and tilt are copied from
  // rows 23 and 24, as drawFilterPage1 does.
  commitPage(records, kPage1);
  commitPage(records, kPage2);
  records.panels.ReliefAngle = page1[22].value;
  records.panels.ReliefTilt = page1[23].value;
}

}  // namespace zv
