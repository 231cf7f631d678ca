#include "stages/workshop_settings.h"

#include <algorithm>

#include "stages/overlay_settings.h"

namespace zv {
namespace {

ColorRange colorRangeOf(const AppState& app) {
  ColorRange r;
  r.redMin = app.panels.RedMin;
  r.redMax = app.panels.RedMax;
  r.greenMin = app.panels.GreenMin;
  r.greenMax = app.panels.GreenMax;
  r.blueMin = app.panels.BlueMin;
  r.blueMax = app.panels.BlueMax;
  return r;
}

void setPageTwoSettings(PipelineSettings& s, const AppState& app) {
  s.memoryRule = {app.panels.MemoryRule, app.panels.MemoryTolerance, colorRangeOf(app)};
  s.trailRule = {app.panels.TrailRule, app.panels.MemoryTolerance, colorRangeOf(app)};
  s.trailFade = app.panels.TrailFadeOn != 0;
  s.edgeColorMode = app.panels.EdgeColorMode;
  s.gainShadow = app.panels.GainShadowMode != 0;
  s.thresholdChannel = app.panels.ThresholdChannel;
  for (int i = 0; i < kGraphSwitchCount; ++i) s.graphCurves[i] = app.panels.GraphCurveOn[i] != 0;
  s.lensKeepPicture = app.panels.LensKeepPicture != 0;
  s.lensBilinear = app.panels.LensBilinear != 0;
}

void setAfterLoopSettings(PipelineSettings& s, const AppState& app) {
  for (int i = 0; i < kCryptShiftCount; ++i) s.crypt.shift[i] = app.panels.CryptShift[i];
  s.crypt.keyImageOn = app.panels.KeyImageInPresetOn != 0;
  s.crypt.snakeOn = app.panels.CryptDifferenceOn != 0;
  s.crypt.key = app.storage.GridB.data();
  s.statsPanelOn = app.panels.StatsPanelOn != 0;
  s.relief.mode = app.options.ReliefMode;
  s.relief.height = app.panels.ReliefHeight;
  s.relief.angle = app.panels.ReliefAngle;
  s.relief.tilt = app.panels.ReliefTilt;
  s.relief.source = app.panels.ReliefSource;
  s.relief.invert = app.panels.ReliefInvert != 0;
}

}  // namespace

PipelineSettings pipelineSettingsFrom(const AppState& app, const cv::Mat& secondPicture,
                                      const cv::Mat& secondVideoFrame) {
  PipelineSettings s;
  s.slotTable = app.panels.FilterSlots;
  for (int slot = 1; slot <= kFilterSlotCount; ++slot) {
    const std::vector<int>& flags = app.storage.PerFrameFlags[slot];
    const int f = app.tracking.CurrentFrame;
    s.skipped[slot] = f >= 0 && f < static_cast<int>(flags.size()) && flags[f] != 0;
  }
  s.currentFrame = app.tracking.CurrentFrame;
  s.frameOffset = app.panels.FrameOffset;
  s.posterizePlain = app.options.WorkshopOptionA != 0;
  s.transferTowardSecond = app.options.WorkshopOptionB != 0;
  s.lensOn = app.panels.LensOn != 0;
  s.secondPicture = secondPicture;
  s.secondVideoFrame = secondVideoFrame;
  s.placement.shifted = app.options.SecondVideoOn && app.options.WorkshopOverlayPanelOn;
  s.placement.shiftX = app.panels.OverlayShiftX;
  s.placement.shiftY = app.panels.OverlayShiftY;
  s.placement.scalePercent = app.panels.OverlayScalePercent;
  if (app.options.WorkshopOverlayPanelOn) s.blendClosed = app.storage.OverlayMask;
  if (app.options.WorkshopColorPanelOn)
    s.keyExcludes = [key = overlayKeyOf(app)](const uchar* pixel) {
      return overlayKeyTest(key, pixel);
    };
  setPageTwoSettings(s, app);
  setAfterLoopSettings(s, app);
  return s;
}

bool secondVideoFrameUsable(const AppState& app) {
  return app.options.SecondVideoOn && app.tracking.CurrentFrame < app.input.SecondFrameCount - 1;
}

int secondPictureIndex(const AppState& app) {
  return std::max(0, app.tracking.CurrentFrame - app.panels.FrameOffset);
}

}  // namespace zv
