#include "stages/workshop_settings.h"

#include <algorithm>

#include "stages/overlay_settings.h"

namespace zv {
namespace {

ColorRange colorRangeOf(const AppState& app) {
  ColorRange r;
  r.redMin = app.RedMin;
  r.redMax = app.RedMax;
  r.greenMin = app.GreenMin;
  r.greenMax = app.GreenMax;
  r.blueMin = app.BlueMin;
  r.blueMax = app.BlueMax;
  return r;
}

void setPageTwoSettings(PipelineSettings& s, const AppState& app) {
  s.memoryRule = {app.MemoryRule, app.MemoryTolerance, colorRangeOf(app)};
  s.trailRule = {app.TrailRule, app.MemoryTolerance, colorRangeOf(app)};
  s.trailFade = app.TrailFadeOn != 0;
  s.edgeColorMode = app.EdgeColorMode;
  s.gainShadow = app.GainShadowMode != 0;
  s.thresholdChannel = app.ThresholdChannel;
  for (int i = 0; i < kGraphSwitchCount; ++i) s.graphCurves[i] = app.GraphCurveOn[i] != 0;
  s.lensKeepPicture = app.LensKeepPicture != 0;
  s.lensBilinear = app.LensBilinear != 0;
}

void setAfterLoopSettings(PipelineSettings& s, const AppState& app) {
  for (int i = 0; i < kCryptShiftCount; ++i) s.crypt.shift[i] = app.CryptShift[i];
  s.crypt.keyImageOn = app.KeyImageInPresetOn != 0;
  s.crypt.snakeOn = app.CryptDifferenceOn != 0;
  s.crypt.key = app.GridB.data();
  s.statsPanelOn = app.StatsPanelOn != 0;
  s.relief.mode = app.ReliefMode;
  s.relief.height = app.ReliefHeight;
  s.relief.angle = app.ReliefAngle;
  s.relief.tilt = app.ReliefTilt;
  s.relief.source = app.ReliefSource;
  s.relief.invert = app.ReliefInvert != 0;
}

}  // namespace

PipelineSettings pipelineSettingsFrom(const AppState& app, const cv::Mat& secondPicture,
                                      const cv::Mat& secondVideoFrame) {
  PipelineSettings s;
  s.slotTable = app.FilterSlots;
  for (int slot = 1; slot <= kFilterSlotCount; ++slot) {
    const std::vector<int>& flags = app.PerFrameFlags[slot];
    const int f = app.CurrentFrame;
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
  s.placement.shiftX = app.OverlayShiftX;
  s.placement.shiftY = app.OverlayShiftY;
  s.placement.scalePercent = app.OverlayScalePercent;
  if (app.WorkshopOverlayPanelOn) s.blendClosed = app.OverlayMask;
  if (app.WorkshopColorPanelOn)
    s.keyExcludes = [key = overlayKeyOf(app)](const uchar* pixel) {
      return overlayKeyTest(key, pixel);
    };
  setPageTwoSettings(s, app);
  setAfterLoopSettings(s, app);
  return s;
}

bool secondVideoFrameUsable(const AppState& app) {
  return app.SecondVideoOn && app.CurrentFrame < app.SecondFrameCount - 1;
}

int secondPictureIndex(const AppState& app) {
  return std::max(0, app.CurrentFrame - app.FrameOffset);
}

}  // namespace zv
