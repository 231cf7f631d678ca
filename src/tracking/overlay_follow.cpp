/*
 * Scales the overlay's offset and size by the step's template against the first template, and
 * stores per-frame sizes in fixed-length tracks.
 */
#include "tracking/overlay_follow.h"

namespace zv {

cv::Size atLeastFiveByFive(cv::Size size) {
  if (size.width <= 5 || size.height <= 5) return {5, 5};
  return size;
}

OverlayPlacement overlayForTemplate(cv::Size templ, cv::Size first, cv::Point offsetBase,
                                    float imageWidth, float imageHeight) {
  OverlayPlacement p;
  // Integer division after the product: template width 60, first 40 and offset 20 give 60 * 20 /
  // 40 = 30.
  p.offset = {templ.width * offsetBase.x / first.width, templ.height * offsetBase.y / first.height};
  p.size = atLeastFiveByFive({static_cast<int>(templ.width * imageWidth / first.width),
                              static_cast<int>(templ.height * imageHeight / first.height)});
  return p;
}

void storeOverlaySize(ZeroedInts& widths, ZeroedInts& heights, int frameIndex, cv::Size size) {
  // A frame outside either track is dropped without notice.
  if (frameIndex < 0 || frameIndex >= static_cast<int>(widths.size()) ||
      frameIndex >= static_cast<int>(heights.size()))
    return;
  widths[frameIndex] = size.width;
  heights[frameIndex] = size.height;
}

}  // namespace zv
