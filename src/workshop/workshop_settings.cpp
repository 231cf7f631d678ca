/*
 * Builds a PipelineSettings value from AppState plus the caller's second picture and video frame,
 * and answers two frame-index questions from the current frame, the frame offset and the second
 * frame count.
 */
#include "workshop/workshop_settings.h"

#include <algorithm>

namespace zv {

PipelineSettings pipelineSettingsFrom(const AppState& app, const cv::Mat& secondPicture,
                                      const cv::Mat& secondVideoFrame) {
  PipelineSettings s;
  s.slotTable = app.FilterSlots;
  for (int slot = 1; slot <= kFilterSlotCount; ++slot) {
    const std::vector<int>& flags = app.PerFrameFlags[slot];
    const int f = app.CurrentFrame;
    // A slot is skipped only when the current frame lies inside that slot's flag list and its flag
    // is non-zero; a negative or out-of-range frame is never skipped.
    s.skipped[slot] = f >= 0 && f < static_cast<int>(flags.size()) && flags[f] != 0;
  }
  s.currentFrame = app.CurrentFrame;
  s.frameOffset = app.FrameOffset;
  s.posterizePlain = app.WorkshopOptionA != 0;
  s.transferTowardSecond = app.WorkshopOptionB != 0;
  s.lensOn = app.LensOn != 0;
  s.secondPicture = secondPicture;
  s.secondVideoFrame = secondVideoFrame;
  s.placement.shifted = app.SecondVideoOn && app.WorkshopOverlayPanelOn;
  return s;
}

bool secondVideoFrameUsable(const AppState& app) {
  return app.SecondVideoOn && app.CurrentFrame < app.SecondFrameCount - 1;
}

int secondPictureIndex(const AppState& app) {
  // Current frame minus offset, clamped at 0: frame 3 with offset 5 gives 0, frame 10 with offset
  // 4 gives 6.
  return std::max(0, app.CurrentFrame - app.FrameOffset);
}

}  // namespace zv
