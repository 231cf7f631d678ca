// The magnifier: a window of the frame, scaled up, pasted back into the
// frame centred on a point, as a plain rectangle or in a binocular shape (two
// round lenses joined by a band that narrows towards the middle).
#pragma once

#include <opencv2/core.hpp>

#include "state/magnify_shape.h"

namespace zv {

enum MagnifyLook : int { kLookBlackRim = 0, kLookBlackOutside = 1, kLookSoftEdge = 2 };

struct MagnifyOptions {
  MagnifyShape mode = kMagnifyOff;  // MagnifyMode
  int variant = kLookBlackOutside;  // MagnifyVariant, the look of the binocular shape
  float factor = 0.0f;              // magnification; 0 or a size of 0 skips the magnifier
};

// The factor a run uses: the panel's slider in tenths.
inline float magnifyFactor(int sliderValue) {
  return sliderValue * 0.1f;
}

// The part of `window` inside the frame, scaled bilinearly to `size`; empty
// when nothing of the window lies in the frame or the size has no area.
cv::Mat scaledWindow(const cv::Mat& frame, cv::Rect window, cv::Size size);

// Pastes the magnified image into the frame centred on `centre`; pixels that
// would land outside the frame are skipped.
void pasteRect(cv::Mat& frame, const cv::Mat& magnified, cv::Point centre);
// The binocular shape with a black rim of 5 pixels along its outline.
void pasteRimmed(cv::Mat& frame, const cv::Mat& magnified, cv::Point centre);
// The binocular shape with an anti-aliased edge; kLookBlackOutside first
// turns the whole frame black, kLookSoftEdge blends the edge with the frame.
void pasteShaped(cv::Mat& frame, const cv::Mat& magnified, cv::Point centre, int look);

// The whole magnifier of a run: `window` scaled by the factor and pasted in
// the shape and look of the options. Returns false when it was skipped.
bool magnify(cv::Mat& frame, cv::Rect window, cv::Point centre, const MagnifyOptions& options);

// Where a pixel of a magnified image of magW × magH lies in the binocular
// shape. `edge` is the anti-aliasing weight a of the outline (0 well inside);
// `rimWeight` is the weight the rimmed look gives the pixel and `rimOf` says
// of what: the magnified colour, the frame behind it, or black.
enum class RimPart { kMagnified, kBackground, kBlack };
struct BinocularPixel {
  bool inside = false;
  bool onEdge = false;  // within one pixel of the outline
  double edge = 0.0;
  bool onRim = false;  // within the 5-pixel rim
  RimPart rimOf = RimPart::kMagnified;
  double rimWeight = 1.0;
};
BinocularPixel binocularPixel(int c, int r, int magW, int magH);

}  // namespace zv
