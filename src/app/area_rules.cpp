/*
 * Picks the prompt for the area selection stage from the run mode and options, and adjusts the
 * clicked rectangle for reference-area stabilization.
 */
#include "app/area_rules.h"

namespace zv {

namespace {

// Zoom-rotation mode always prompts; reference mode prompts only while ZoomRotationOn is off.
bool stabilizationPrompt(const StartOptions& options) {
  return options.RunMode == kStabilizationZoomRotation ||
         (options.RunMode == kStabilizationReference && !options.ZoomRotationOn);
}

}  // namespace

std::string areaPrompt(const StartOptions& options, const ClickRectangle& clickRect) {
  if (stabilizationPrompt(options)) return "select reference area via 2 left clicks";
  // A right edge of -1 means the rectangle is not complete yet.
  const bool asks = options.SearchLimitOn && clickRect.right == -1;
  if (!asks || options.RunMode == kStabilizationReference) return "";
  if (options.RunMode == kMultiPointTracking && options.SlopeMassExtraOn) return "";
  return "select search limit area via 2 left clicks";
}

ClickRectangle confirmReferenceArea(ClickRectangle r, int runMode, float frameWidth,
                                    float frameHeight) {
  if (runMode == kStabilizationReference) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Centres the clicked size in the frame, e.g. width 640, w 101: left 269, right 370; the odd
    // width then makes right 369.
    r.left = static_cast<int>(frameWidth * 0.5 - w * 0.5);
    r.right = static_cast<int>(w * 0.5 + frameWidth * 0.5);
    r.top = static_cast<int>(frameHeight * 0.5 - h * 0.5);
    r.bottom = static_cast<int>(h * 0.5 + frameHeight * 0.5);
  }
  // Evenness is enforced in every mode by dropping the last column or row.
  if ((r.right - r.left) % 2 != 0) r.right -= 1;
  if ((r.bottom - r.top) % 2 != 0) r.bottom -= 1;
  return r;
}

}  // namespace zv
