// The workshop's filter pipeline: up to 40 filter slots run on the frame in
// the order the user chose, each on its own rectangle and each skippable per
// frame; the result is brought to the fixed output size 640 x 512, then the
// cryptography step, the statistics side panel and the relief view make the
// picture of the pass.
//
// A function of the frame, a record of the settings and the stores that some
// second-page slots keep from pass to pass; the workshop loop builds the
// settings from the run's state and keeps the stores for the whole stage.
#pragma once

#include <array>
#include <functional>
#include <opencv2/core.hpp>
#include <vector>

#include "state/filter_slots.h"
#include "workshop/cryptography.h"
#include "workshop/filter_slots.h"
#include "workshop/filter_slots_page_two.h"
#include "workshop/relief_view.h"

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

  // The second page.
  MemoryRuleSettings memoryRule;  // slot 22
  MemoryRuleSettings trailRule;   // slot 23
  bool trailFade = true;
  // Slot 23: trailFrames[k] is the frame CurrentFrame - k, as many as exist
  // up to its level; frames of another size than the frame are not used.
  std::vector<cv::Mat> trailFrames;
  int edgeColorMode = 0;     // slot 31
  bool gainShadow = false;   // slot 27
  int thresholdChannel = 0;  // slot 35
  GraphSwitches graphCurves{};
  // Slot 39; focus and radius are the levels of slots 39 and 40.
  bool lensKeepPicture = false;
  bool lensBilinear = false;

  // After the loop: the cryptography step (its mode is slot 24's level),
  // the statistics side panel with its bitmap, and the relief view.
  CryptSettings crypt;
  bool statsPanelOn = false;
  cv::Mat statsPanelBitmap;
  ReliefSettings relief;
};

// What slots 22 and 35 keep from one pass to the next: the memory image and
// the threshold collection. The workshop keeps one for the whole stage.
struct PipelineStores {
  MemoryState memory;
  CollectState collect;
};

struct PipelineResult {
  // The picture of the pass: the relief view when it is on, else the 640 x
  // 512 output (920 x 512 with the statistics side panel); without either it
  // shares its pixels with `output`.
  cv::Mat picture;
  cv::Mat output;  // 640 x 512 after the cryptography step
  // The size readouts of the second page (levels of slots 32 and 33).
  int readoutA = 0;
  int readoutB = 0;
};

// Whether slot n runs on this pass with its level and skip flag (not yet
// whether the second picture it needs is there).
bool slotDue(const PipelineSettings& settings, int slot);

// The slot numbers in run order: for k = 1 to 40, the slots whose order is k.
std::vector<int> slotRunOrder(const FilterSlotTable& table);

// The slot's rectangle cut to the picture; empty when it processes nothing.
cv::Rect slotRegion(const FilterSlot& slot, cv::Size picture);

// Runs the due slots on `workshopImage` in place, resizes it bilinearly to
// 640 x 512, and hands that to the steps after the loop.
PipelineResult applyFilterPipeline(cv::Mat& workshopImage, const PipelineSettings& settings,
                                   PipelineStores& stores);
// The same with stores that live for this pass only.
PipelineResult applyFilterPipeline(cv::Mat& workshopImage, const PipelineSettings& settings);

}  // namespace zv
