/*
 * Turns the start options, panel settings and run storage into the PipelineSettings of one pass,
 * with helpers that choose which second picture and second video frame a pass uses. The public
 * builder fills the slot table, skip flags, inputs and placement. It then hands the second page's
 * rules and the cryptography and relief values to two local helpers.
 */
#include "stages/workshop_settings.h"

#include <algorithm>

#include "stages/overlay_settings.h"

namespace zv {
namespace {

ColorRange colorRangeOf(const PanelSettings& panels) {
  ColorRange r;
  r.redMin = panels.RedMin;
  r.redMax = panels.RedMax;
  r.greenMin = panels.GreenMin;
  r.greenMax = panels.GreenMax;
  r.blueMin = panels.BlueMin;
  r.blueMax = panels.BlueMax;
  return r;
}

void setPageTwoSettings(PipelineSettings& s, const PanelSettings& panels) {
  // Both rules share MemoryTolerance and the same colour box.
  s.memoryRule = {panels.MemoryRule, panels.MemoryTolerance, colorRangeOf(panels)};
  s.trailRule = {panels.TrailRule, panels.MemoryTolerance, colorRangeOf(panels)};
  s.trailFade = panels.TrailFadeOn != 0;
  s.edgeColorMode = panels.EdgeColorMode;
  s.gainShadow = panels.GainShadowMode != 0;
  s.thresholdChannel = panels.ThresholdChannel;
  for (int i = 0; i < kGraphSwitchCount; ++i) s.graphCurves[i] = panels.GraphCurveOn[i] != 0;
  s.lensKeepPicture = panels.LensKeepPicture != 0;
  s.lensBilinear = panels.LensBilinear != 0;
}

void setAfterLoopSettings(PipelineSettings& s, const StartOptions& options,
                          const PanelSettings& panels, const RunStorage& storage) {
  for (int i = 0; i < kCryptShiftCount; ++i) s.crypt.shift[i] = panels.CryptShift[i];
  s.crypt.keyImageOn = panels.KeyImageInPresetOn != 0;
  s.crypt.snakeOn = panels.CryptDifferenceOn != 0;
  // A pointer into GridB's buffer, not a copy, so GridB must stay alive and keep its size while
  // these settings are in use.
  s.crypt.key = storage.GridB.data();
  s.statsPanelOn = panels.StatsPanelOn != 0;
  s.relief.mode = options.ReliefMode;
  s.relief.height = panels.ReliefHeight;
  s.relief.angle = panels.ReliefAngle;
  s.relief.tilt = panels.ReliefTilt;
  s.relief.source = panels.ReliefSource;
  s.relief.invert = panels.ReliefInvert != 0;
}

}  // namespace

PipelineSettings pipelineSettingsFrom(const StartOptions& options, const PanelSettings& panels,
                                      const RunStorage& storage, int currentFrame,
                                      const cv::Mat& secondPicture,
                                      const cv::Mat& secondVideoFrame) {
  PipelineSettings s;
  s.slotTable = panels.FilterSlots;
  // PerFrameFlags and skipped are indexed by slot number 1..40, unlike FilterSlots, which holds
  // slot n at n - 1.
  for (int slot = 1; slot <= kFilterSlotCount; ++slot) {
    const std::vector<int>& flags = storage.PerFrameFlags[slot];
    const int f = currentFrame;
    // A frame outside the flag list counts as not skipped: with three flags, frame 5 or frame -1
    // runs the slot.
    s.skipped[slot] = f >= 0 && f < static_cast<int>(flags.size()) && flags[f] != 0;
  }
  s.currentFrame = currentFrame;
  s.frameOffset = panels.FrameOffset;
  s.posterizePlain = options.WorkshopOptionA != 0;
  s.transferTowardSecond = options.WorkshopOptionB != 0;
  s.lensOn = panels.LensOn != 0;
  s.secondPicture = secondPicture;
  s.secondVideoFrame = secondVideoFrame;
  // The shift applies only when a second video and the placement panel are both on.
  s.placement.shifted = options.SecondVideoOn && options.WorkshopOverlayPanelOn;
  s.placement.shiftX = panels.OverlayShiftX;
  s.placement.shiftY = panels.OverlayShiftY;
  s.placement.scalePercent = panels.OverlayScalePercent;
  if (options.WorkshopOverlayPanelOn) s.blendClosed = storage.OverlayMask;
  if (options.WorkshopColorPanelOn)
    s.keyExcludes = [key = overlayKeyOf(options, panels)](const uchar* pixel) {
      return overlayKeyTest(key, pixel);
    };
  setPageTwoSettings(s, panels);
  setAfterLoopSettings(s, options, panels, storage);
  return s;
}

bool secondVideoFrameUsable(const StartOptions& options, const InputState& input,
                            int currentFrame) {
  // With SecondFrameCount 100, frames 0 to 98 use the second video's frame.
  return options.SecondVideoOn && currentFrame < input.SecondFrameCount - 1;
}

int secondPictureIndex(const PanelSettings& panels, int currentFrame) {
  // With currentFrame 3 and FrameOffset 5, the value -2 is clamped to 0.
  return std::max(0, currentFrame - panels.FrameOffset);
}

}  // namespace zv
