// The workshop's filter pipeline: up to 40 filter slots run on the frame in
// the order the user chose, each on its own rectangle and each skippable per
// frame; the result is brought to the fixed output size 640 x 512.
//
// A pure function of the frame and a record of the settings; the workshop
// loop builds that record from the run's state. Slots 21 to 40 are not in
// this build: a slot among them that is due is reported in the result and
// leaves the picture as it is.
#pragma once

#include <array>
#include <functional>
#include <opencv2/core.hpp>
#include <vector>

#include "state/filter_slots.h"
#include "workshop/filter_slots.h"

namespace zv {

inline constexpr int kOutputWidth = 640;
inline constexpr int kOutputHeight = 512;

struct PipelineSettings {
  FilterSlotTable slotTable = makeFilterSlots();
  // skipped[n]: slot n is switched off on the current frame (index 0 unused).
  std::array<bool, kFilterSlotCount + 1> skipped{};
  int currentFrame = 0;
  int frameOffset = 0;                // slots 16 to 18 start working at this frame
  bool posterizePlain = false;        // slot 1 without its brightness correction
  bool transferTowardSecond = false;  // slot 17 moves toward the second picture
  bool lensOn = false;                // slot 39 has a switch instead of a level

  // The second picture of slots 16 to 18: the frame CurrentFrame - FrameOffset
  // as the frame grabber wrote it; empty when there is none. Slots 16 to 18
  // do not run without it.
  cv::Mat secondPicture;
  // The second video's frame for slots 19 and 20; empty without a second
  // video or past its end, where they use their single-picture formulas.
  cv::Mat secondVideoFrame;
  SecondPlacement placement;
  // Where the second picture may be blended in: empty, or an 8-bit frame-sized
  // mask, nonzero where it may not.
  cv::Mat blendClosed;
  // The color-key test on a pixel of the second picture (blue, green, red):
  // true when the pixel takes no part. Empty: every pixel takes part.
  std::function<bool(const uchar*)> keyExcludes;
};

struct PipelineResult {
  cv::Mat picture;  // 640 x 512
  // The size readouts of the second page (levels of slots 32 and 33).
  int readoutA = 0;
  int readoutB = 0;
  // Slots that were due on this pass but are not in this build.
  std::vector<int> slotsNotBuilt;
};

// Whether slot n runs on this pass with its level and skip flag (not yet
// whether the second picture it needs is there).
bool slotDue(const PipelineSettings& settings, int slot);

// The slot numbers in run order: for k = 1 to 40, the slots whose order is k.
std::vector<int> slotRunOrder(const FilterSlotTable& table);

// The slot's rectangle cut to the picture; empty when it processes nothing.
cv::Rect slotRegion(const FilterSlot& slot, cv::Size picture);

// Runs the due slots on `workshopImage` in place, then returns its picture
// resized bilinearly to 640 x 512 with the readouts.
PipelineResult applyFilterPipeline(cv::Mat& workshopImage, const PipelineSettings& settings);

}  // namespace zv
