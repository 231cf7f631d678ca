/*
 * Runs the "frames" panel. A pointer event goes through startPanelPointer with FramesMap.
 * applyRowPointer then drives the frame slider and the slot selector through FramesRowActions,
 * which edits CurrentFrame and FrameFilter. Events it does not take fall to pressButton, which
 * sets range ends or writes the range into a PerFrameFlags list. Drawing reads list 0 and both
 * values back to paint the mark lines, readouts and knobs. The column helpers map frames onto a
 * 512-pixel groove starting at 48 and slots 0..39 onto columns from 200.
 */
#include "panels/frames_window.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "panels/drag_machine.h"
#include "panels/panel_drawing.h"
#include "panels/panel_window.h"

namespace zv {

namespace {

const cv::Scalar kMarkColor(130, 130, 242);
constexpr RowGeometry kSelectorRow{200, 99, 136, 156, 136, 156, 163};

// Row 1 is the frame slider, row 2 the filter slot selector; their drag
// states are 1 to 3 and 4 to 6.
class FramesRowActions : public SliderRowActions {
 public:
  explicit FramesRowActions(PanelRecords records) : app_(records) {}
  int rowCount() const override { return 2; }
  // Row 1 uses kShiftedRow; any other row uses the selector geometry.
  const RowGeometry& geometry(int row) const override {
    return row == 1 ? kShiftedRow : kSelectorRow;
  }
  // The column is converted without clamping here.
  void setFromX(int row, int x) override {
    if (row == 1)
      app_.tracking.CurrentFrame = frameFromColumn(x, app_.input.LastFrameIndex);
    else
      app_.tracking.FrameFilter = filterFromColumn(x);
  }
  // Both values stop at 0.
  bool stepDown(int row) override {
    int& value = row == 1 ? app_.tracking.CurrentFrame : app_.tracking.FrameFilter;
    if (value < 1) return false;
    --value;
    return true;
  }
  bool stepUp(int row) override {
    int& value = row == 1 ? app_.tracking.CurrentFrame : app_.tracking.FrameFilter;
    // The frame stops at LastFrameIndex and the slot at 39, the zero-based last of 40 slots.
    if (value >= (row == 1 ? app_.input.LastFrameIndex : 39)) return false;
    ++value;
    return true;
  }

 private:
  PanelRecords app_;
};

// Sets the entries of the range MarkStart ..tracking.MarkEnd (either order) of a list.
void setOnRange(PanelRecords records, int list, int value) {
  // List 0 holds whole-frame marks; list FrameFilter + 1 belongs to one slot.
  std::vector<int>& flags = records.storage.PerFrameFlags[list];
  // The ends are ordered and clipped to the list. For example, MarkStart 50 and MarkEnd 10 write
  // frames 10..50. An empty list gives last = -1, so nothing is written.
  const int first = std::max(0, std::min(records.tracking.MarkStart, records.tracking.MarkEnd));
  const int last = std::min(std::max(records.tracking.MarkStart, records.tracking.MarkEnd),
                            static_cast<int>(flags.size()) - 1);
  for (int f = first; f <= last; ++f) flags[f] = value;
}

bool anyMarked(const std::vector<int>& marks) {
  return std::find(marks.begin(), marks.end(), 1) != marks.end();
}

// The range ends, and marking and switching the range; they act on a press only.
void pressButton(PanelRecords records, Platform* platform, int id) {
  // Ids other than 3..8 leave sound null, so nothing plays.
  const char* sound = nullptr;
  if (id == 3 || id == 4) {
    (id == 3 ? records.tracking.MarkStart : records.tracking.MarkEnd) =
        records.tracking.CurrentFrame;
    sound = "SystemAsterisk";
  } else if (id == 5 || id == 6) {
    setOnRange(records, 0, id == 5 ? 1 : 0);
    // FramesMarked is recomputed from the whole list, so it drops to 0 once the last mark is
    // cleared.
    records.tracking.FramesMarked = anyMarked(records.storage.PerFrameFlags[0]) ? 1 : 0;
    sound = "SystemDefault";
  } else if (id == 7 || id == 8) {
    setOnRange(records, records.tracking.FrameFilter + 1, id == 7 ? 1 : 0);
    sound = "SystemHand";
  }
  if (sound && platform) platform->playSound(sound);
}

}  // namespace

// For example, lastFrameIndex 1000 and frame 500 give 500*512/1000 + 48 = 304. With no frames
// beyond 0, the knob stays at 48.
int frameKnobColumn(int frame, int lastFrameIndex) {
  return lastFrameIndex > 0 ? frame * 512 / lastFrameIndex + 48 : 48;
}

// For example, x = 304 and lastFrameIndex 1000 give 256*1000/512 = 500. Columns left of 48 give
// negative frames, which are not clamped here.
int frameFromColumn(int x, int lastFrameIndex) {
  return (x - 48) * lastFrameIndex / 512;
}

// The knob divides by 40 where the click divides by 39, so the two do not
// quite invert each other.
int filterKnobColumn(int frameFilter) {
  return frameFilter * 99 / 40 + 200;
}

// Slot 39 draws its knob at 39*99/40 + 200 = 296, but a click at 296 gives 96*39/99 = 37.
int filterFromColumn(int x) {
  return (x - 200) * 39 / 99;
}

void onFramesMouse(int event, int x, int y, int flags, void* userdata) {
  PanelContext* context =
      startPanelPointer(userdata, nullptr, &PanelInteraction::FramesMap, event, x, y);
  if (context == nullptr) return;
  PanelRecords records = context->records;
  FramesRowActions rows(records);
  // When applyRowPointer handles the event, the buttons are not tried.
  if (applyRowPointer(records.interaction.DragState, event, x, flags, records.interaction.HitId,
                      rows))
    return;
  // Buttons act on the press only; moves and releases on them do nothing.
  if (event == kLeftDown) pressButton(records, context->platform, records.interaction.HitId);
}

void drawMarkedRanges(cv::Mat& image, const std::vector<int>& marks, int lastFrameIndex) {
  const int n = static_cast<int>(marks.size());
  // Each run of consecutive 1s becomes one line at y = 9. A single marked frame gives a line of
  // zero length.
  for (int f = 0; f < n; ++f) {
    if (marks[f] != 1) continue;
    const int start = f;
    while (f + 1 < n && marks[f + 1] == 1) ++f;
    cv::line(image, {frameKnobColumn(start, lastFrameIndex), 9},
             {frameKnobColumn(f, lastFrameIndex), 9}, kMarkColor, 1, cv::LINE_8);
  }
}

void drawFramesPanel(PanelRecords records, cv::Mat& image) {
  drawMarkedRanges(image, records.storage.PerFrameFlags[0], records.input.LastFrameIndex);
  drawPanelText(image, formatValue(records.tracking.CurrentFrame), {616, 13});
  drawSliderKnob(image,
                 frameKnobColumn(records.tracking.CurrentFrame, records.input.LastFrameIndex), 4);
  // The slot is shown one-based.
  drawPanelText(image, formatValue(records.tracking.FrameFilter + 1), {163, 43});
  const int k = filterKnobColumn(records.tracking.FrameFilter);
  // The selector knob is drawn by hand as a black box with a red line, not with drawSliderKnob.
  cv::rectangle(image, {k - 2, 33}, {k + 2, 43}, kPanelBlack, 1, cv::LINE_8);
  cv::line(image, {k, 32}, {k, 44}, kKnobRed, 1, cv::LINE_8);
}

bool showFramesWindow(PanelContext& context, Windows& windows) {
  const PanelWindow frames{
      "frames", kPanelFrame,
      [](PanelRecords records, cv::Mat& image) { drawFramesPanel(records, image); }, onFramesMouse};
  return showPanelWindow(frames, context, windows);
}

}  // namespace zv
