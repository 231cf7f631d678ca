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

// The two groups the marks are painted from.
struct StartView {
  // Both members are references, so a StartView must not outlive the options and state it was
  // built from; paintStartScreenMarks keeps it local.
  const StartOptions& options;
  const StartScreenState& startScreen;
};

// OpenCV's Scalar for a colour image is in blue, green, red order, which is the order StartBgr's
// fields are passed in.
cv::Scalar toScalar(StartBgr c) { return cv::Scalar(c.b, c.g, c.r); }

void drawRect(cv::Mat& image, const StartRect& r, StartBgr colour, int thickness) {
  // Both corners are drawn as given, with 8-connected lines. A positive thickness draws an
  // outline, so the dot at thickness 5 is a thick outline of its small box.
  cv::rectangle(image, {r.x1, r.y1}, {r.x2, r.y2}, toScalar(colour), thickness, cv::LINE_8);
}

// A group's frame needs the menu group on screen and the run mode to both name the group. With
// MenuGroup 2 but RunMode 0, the kGroup2 frame stays hidden.
bool groupChosen(const StartView& a, int group) { return a.startScreen.MenuGroup == group && a.options.RunMode == group; }

bool frameShown(const StartView& a, StartFrameWhen when) {
  using F = StartFrameWhen;
  switch (when) {
    case F::kGroup0: return groupChosen(a, 0);
    case F::kGroup1: return groupChosen(a, 1);
    case F::kGroup2: return groupChosen(a, 2);
    case F::kBlockMatcher: return groupChosen(a, 2) && a.options.BlockMatcherOn;
    case F::kFrameMark: return a.options.FrameMarkOn;
    // Group 3 and its two variant frames test only the menu group, not the run mode.
    case F::kGroup3: return a.startScreen.MenuGroup == 3;
    case F::kVariant0: return a.startScreen.MenuGroup == 3 && a.options.MultiPointVariant == 0;
    case F::kVariant1: return a.startScreen.MenuGroup == 3 && a.options.MultiPointVariant == 1;
    case F::kGroup4: return groupChosen(a, 4);
    case F::kGroup5: return groupChosen(a, 5);
    // kGroup5Zoom shares kGroup5's condition, so both frames appear together.
    case F::kGroup5Zoom: return groupChosen(a, 5);
    case F::kOverlay0: return a.options.OverlayOn && a.startScreen.MenuGroup == 0;
    case F::kOverlay1: return a.options.OverlayOn && a.startScreen.MenuGroup == 1;
    case F::kOverlay2: return a.options.OverlayOn && a.startScreen.MenuGroup == 2;
    case F::kOverlay3: return a.options.OverlayOn && a.startScreen.MenuGroup == 3;
    case F::kBackground0: return a.options.ScriptBackground == kBackgroundBlack;
    case F::kBackground1: return a.options.ScriptBackground == kBackgroundWhite;
    case F::kBackground2: return a.options.ScriptBackground == kBackgroundFrame;
    case F::kBackground3: return a.options.ScriptBackground == kBackgroundMirrored;
    case F::kLineSearch: return a.options.LineSearchOn;
  }
  // Reached only by a value outside the listed enumerators, which draws nothing.
  return false;
}

bool crossShown(const StartView& a, StartCrossWhen when) {
  using C = StartCrossWhen;
  switch (when) {
    case C::kUseAviFileWriter: return a.options.UseAviFileWriter;
    case C::kBrightObject: return a.options.BrightObjectOn;
    // This cross marks the scale-and-rotation kind of zoom search; plain scale search leaves it
    // off.
    case C::kZoomModeTwo: return a.options.ZoomSearchKind == ZoomSearch::kScaleAndRotation;
    case C::kSlopeMass: return a.options.SlopeMassOn;
    case C::kZoomSearch: return a.options.ZoomSearchOn;
    case C::kStabInvert: return a.options.StabInvertOn;
    case C::kZoomRotation: return a.options.ZoomRotationOn;
    case C::kStabSwitch3: return a.options.StabSwitch3;
    // StabSwitch4 is an int, and any nonzero value, such as 3, shows the cross.
    case C::kStabSwitch4: return a.options.StabSwitch4 != 0;
    case C::kStabSwitch5: return a.options.StabSwitch5;
    case C::kSlopeMassExtra: return a.options.SlopeMassExtraOn;
    case C::kSearchLimit: return a.options.SearchLimitOn;
    // Besides the switch, the run mode has to lie between threshold and multi-point tracking.
    case C::kEnlargedCanvas: return a.options.EnlargedCanvasOn && a.options.RunMode >= kThresholdTracking && a.options.RunMode <= kMultiPointTracking;
    case C::kOverlayFixedSize: return a.options.OverlayFixedSize;
    case C::kMosaic: return a.options.MosaicOn;
    case C::kLostCover: return a.options.LostCoverOn;
    case C::kResultVideoOn: return a.options.ResultVideoOn;
    // These two crosses form a pair: exactly one of them is drawn for any value of ResultVideoOn.
    case C::kResultVideoOff: return !a.options.ResultVideoOn;
    case C::kMpeg2Input: return a.options.Mpeg2InputOn;
    case C::kOpenScriptAtEnd: return a.options.OpenScriptAtEnd;
    case C::kAdaptiveStep: return a.options.AdaptiveStepOn;
    case C::kStepFloor: return a.options.StepFloorOn;
    case C::kFixedTemplate: return a.options.FixedTemplateOn;
    case C::kMagnifyOne: return a.options.MagnifyMode == kMagnifyRect;
    case C::kFrameMarkCross: return a.options.FrameMarkCross;
    case C::kDeinterlace: return a.options.Deinterlace;
    // The second colour mode shows the colorize cross even with ColorizeOn off.
    case C::kColorize: return a.options.ColorizeOn || a.options.RunMode == kSecondColorMode;
    case C::kWorkshop: return a.options.RunMode == kWorkshop;
    case C::kEmphasize: return a.options.EmphasizeOn;
    case C::kFixedAreaEffect: return a.options.FixedAreaEffectOn;
    case C::kFieldOrderTop: return a.options.FieldOrder == FieldOrder::kTopFirst;
    case C::kFieldOrderBottom: return a.options.FieldOrder == FieldOrder::kBottomFirst;
    case C::kSecondColorMode: return a.options.RunMode == kSecondColorMode;
    case C::kWorkshopOptionA: return a.options.WorkshopOptionA;
    case C::kSecondVideo: return a.options.SecondVideoOn;
    case C::kWorkshopColorPanel: return a.options.WorkshopColorPanelOn;
    case C::kWorkshopOptionB: return a.options.WorkshopOptionB;
    case C::kWorkshopOverlayPanel: return a.options.WorkshopOverlayPanelOn;
    case C::kMagnifyTwo: return a.options.MagnifyMode == kMagnifyBinocular;
    // MagnifyVariant 0 and 2 each have a cross; variant 1 shows neither.
    case C::kMagnifyVariantRim: return a.options.MagnifyVariant == 0;
    case C::kMagnifyVariantSoft: return a.options.MagnifyVariant == 2;
    case C::kColorModeOptionB: return a.options.ColorModeOptionB;
    case C::kStillImage: return a.options.StillImageInput;
    case C::kColorModeOptionA: return a.options.ColorModeOptionA;
  }
  return false;
}

void paintZoomSquare(const StartView& a, cv::Mat& image) {
  // With zoom search off, no square is drawn, whatever ZoomMax holds.
  if (a.options.ZoomSearchKind == ZoomSearch::kOff) return;
  for (const StartZoomSquare& s : startZoomSquares()) {
    // Each entry covers ZoomMax in the half-open range from..to, so a value equal to an entry's to
    // belongs to the next entry. For example, ZoomMax 1.03 draws an entry whose from is at or
    // below 1.03 and whose to is above it.
    if (a.options.ZoomMax < s.from || a.options.ZoomMax >= s.to) continue;
    drawRect(image, s.square, s.colour, 2);
    // The dot uses the square's colour at thickness 5.
    drawRect(image, s.dot, s.colour, 5);
  }
}

}  // namespace

void paintStartScreenMarks(const StartOptions& options, const StartScreenState& startScreen,
                           cv::Mat& image) {
  const StartView view{options, startScreen};
  // Frames come first, then the zoom square, then the crosses, so where marks overlap the later
  // ones cover the earlier.
  for (const StartFrame& f : startFrames())
    if (frameShown(view, f.when)) drawRect(image, f.rect, f.colour, 2);
  paintZoomSquare(view, image);
  for (const StartCross& c : startCrosses())
    if (crossShown(view, c.when)) markCross(image, c.box.x1, c.box.y1, c.box.x2, c.box.y2);
}

// clang-format on
}  // namespace zv
