// The marks of the current options on the start bitmap: selection frames,
// the zoom-factor square with its dot, and the check crosses.
#include <opencv2/imgproc.hpp>

#include "app/start_screen.h"
#include "panels/mark_cross.h"
#include "panels/start_layout.h"

namespace zv {
// Hand-aligned tables.
// clang-format off

namespace {

cv::Scalar toScalar(StartBgr c) { return cv::Scalar(c.b, c.g, c.r); }

void drawRect(cv::Mat& image, const StartRect& r, StartBgr colour, int thickness) {
  cv::rectangle(image, {r.x1, r.y1}, {r.x2, r.y2}, toScalar(colour), thickness, cv::LINE_8);
}

bool groupChosen(const AppState& a, int group) { return a.MenuGroup == group && a.RunMode == group; }

bool frameShown(const AppState& a, StartFrameWhen when) {
  using F = StartFrameWhen;
  switch (when) {
    case F::kGroup0: return groupChosen(a, 0);
    case F::kGroup1: return groupChosen(a, 1);
    case F::kGroup2: return groupChosen(a, 2);
    case F::kBlockMatcher: return groupChosen(a, 2) && a.BlockMatcherOn;
    case F::kFrameMark: return a.FrameMarkOn;
    case F::kGroup3: return a.MenuGroup == 3;
    case F::kVariant0: return a.MenuGroup == 3 && a.MultiPointVariant == 0;
    case F::kVariant1: return a.MenuGroup == 3 && a.MultiPointVariant == 1;
    case F::kGroup4: return groupChosen(a, 4);
    case F::kGroup5: return groupChosen(a, 5);
    case F::kGroup5Zoom: return groupChosen(a, 5);
    case F::kOverlay0: return a.OverlayOn && a.MenuGroup == 0;
    case F::kOverlay1: return a.OverlayOn && a.MenuGroup == 1;
    case F::kOverlay2: return a.OverlayOn && a.MenuGroup == 2;
    case F::kOverlay3: return a.OverlayOn && a.MenuGroup == 3;
    case F::kBackground0: return a.ScriptBackground == 0;
    case F::kBackground1: return a.ScriptBackground == 1;
    case F::kBackground2: return a.ScriptBackground == 2;
    case F::kBackground3: return a.ScriptBackground == 3;
    case F::kLineSearch: return a.LineSearchOn;
  }
  return false;
}

bool crossShown(const AppState& a, StartCrossWhen when) {
  using C = StartCrossWhen;
  switch (when) {
    case C::kUseAviFileWriter: return a.UseAviFileWriter;
    case C::kBrightObject: return a.BrightObjectOn;
    case C::kZoomModeTwo: return a.ZoomMode == 2;
    case C::kSlopeMass: return a.SlopeMassOn;
    case C::kZoomSearch: return a.ZoomSearchOn;
    case C::kStabInvert: return a.StabInvertOn;
    case C::kZoomRotation: return a.ZoomRotationOn;
    case C::kStabSwitch3: return a.StabSwitch3;
    case C::kStabSwitch4: return a.StabSwitch4 != 0;
    case C::kStabSwitch5: return a.StabSwitch5;
    case C::kSlopeMassExtra: return a.SlopeMassExtraOn;
    case C::kSearchLimit: return a.SearchLimitOn;
    case C::kEnlargedCanvas: return a.EnlargedCanvasOn && a.RunMode >= kThresholdTracking && a.RunMode <= kMultiPointTracking;
    case C::kOverlayFixedSize: return a.OverlayFixedSize;
    case C::kMosaic: return a.MosaicOn;
    case C::kLostCover: return a.LostCoverOn;
    case C::kResultVideoOn: return a.ResultVideoOn;
    case C::kResultVideoOff: return !a.ResultVideoOn;
    case C::kMpeg2Input: return a.Mpeg2InputOn;
    case C::kOpenScriptAtEnd: return a.OpenScriptAtEnd;
    case C::kAdaptiveStep: return a.AdaptiveStepOn;
    case C::kStepFloor: return a.StepFloorOn;
    case C::kFixedTemplate: return a.FixedTemplateOn;
    case C::kMagnifyOne: return a.MagnifyMode == 1;
    case C::kFrameMarkCross: return a.FrameMarkCross;
    case C::kDeinterlace: return a.Deinterlace;
    case C::kColorize: return a.ColorizeOn || a.RunMode == kSecondColorMode;
    case C::kWorkshop: return a.RunMode == kWorkshop;
    case C::kEmphasize: return a.EmphasizeOn;
    case C::kFixedAreaEffect: return a.FixedAreaEffectOn;
    case C::kFieldOrderTop: return a.FieldOrder == 0;
    case C::kFieldOrderBottom: return a.FieldOrder == 1;
    case C::kSecondColorMode: return a.RunMode == kSecondColorMode;
    case C::kWorkshopOptionA: return a.WorkshopOptionA;
    case C::kSecondVideo: return a.SecondVideoOn;
    case C::kWorkshopColorPanel: return a.WorkshopColorPanelOn;
    case C::kWorkshopOptionB: return a.WorkshopOptionB;
    case C::kWorkshopOverlayPanel: return a.WorkshopOverlayPanelOn;
    case C::kMagnifyTwo: return a.MagnifyMode == 2;
    case C::kMagnifyVariantRim: return a.MagnifyVariant == 0;
    case C::kMagnifyVariantSoft: return a.MagnifyVariant == 2;
    case C::kColorModeOptionB: return a.ColorModeOptionB;
    case C::kStillImage: return a.StillImageInput;
    case C::kColorModeOptionA: return a.ColorModeOptionA;
  }
  return false;
}

void paintZoomSquare(const AppState& a, cv::Mat& image) {
  if (a.ZoomMode != 1 && a.ZoomMode != 2) return;
  for (const StartZoomSquare& s : startZoomSquares()) {
    if (a.ZoomMax < s.from || a.ZoomMax >= s.to) continue;
    drawRect(image, s.square, s.colour, 2);
    drawRect(image, s.dot, s.colour, 5);
  }
}

}  // namespace

void paintStartScreenMarks(const AppState& app, cv::Mat& image) {
  for (const StartFrame& f : startFrames())
    if (frameShown(app, f.when)) drawRect(image, f.rect, f.colour, 2);
  paintZoomSquare(app, image);
  for (const StartCross& c : startCrosses())
    if (crossShown(app, c.when)) markCross(image, c.box.x1, c.box.y1, c.box.x2, c.box.y2);
}

// clang-format on
}  // namespace zv
