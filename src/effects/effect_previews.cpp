/*
 * Draws the mosaic and magnifier previews into the displayed frame during set-up.
 * drawEffectPreviews checks which previews apply, then calls the mosaic routine or one of two
 * magnifier helpers. Each magnifier cuts a window from the display, scales it by the factor in
 * tenths, and pastes it back centred on that window.
 */
#include "effects/effect_previews.h"

#include "effects/magnify.h"
#include "effects/mosaic.h"

namespace zv {

namespace {

void previewRectMagnifier(cv::Mat& display, const EffectPreviewInput& in) {
  const cv::Size window(in.second.x - in.first.x, in.second.y - in.first.y);
  // The factor is in tenths: 15 makes a 100x60 window 150x90.
  const cv::Size size(window.width * in.magnifyFactor / 10, window.height * in.magnifyFactor / 10);
  const cv::Mat magnified = scaledWindow(display, cv::Rect(in.first, window), size);
  if (magnified.empty()) return;
  pasteRect(display, magnified, in.first + cv::Point(window.width / 2, window.height / 2));
}

// The window is 2:1 from the first corner, as wide as the rectangle drawn.
void previewBinocular(cv::Mat& display, const EffectPreviewInput& in) {
  const int w = in.second.x - in.first.x;
  const cv::Rect window(in.first, cv::Size(w, static_cast<int>(w * 0.5)));
  // The height w * factor * 0.05 is half the scaled width. For example, w 200 and factor 20 give
  // 400x200.
  const cv::Size size(in.magnifyFactor * w / 10, static_cast<int>(in.magnifyFactor * w * 0.05));
  const cv::Mat magnified = scaledWindow(display, window, size);
  if (magnified.empty()) return;
  pasteRimmed(display, magnified, in.first + cv::Point(w / 2, w / 4));
}

}  // namespace

void drawEffectPreviews(cv::Mat& display, const EffectPreviewInput& in) {
  // The mosaic is drawn first, so a magnifier over the same rectangle scales the pixelated
  // display.
  if (in.mosaicOn && in.complete && in.mosaicGrain >= 2)
    pixelateRect(display, cv::Rect(in.first, cv::Size(in.second - in.first)), in.mosaicGrain);
  if (in.magnifyMode == kMagnifyRect && in.complete && in.magnifyFactor >= 1)
    previewRectMagnifier(display, in);
  if (in.magnifyMode == kMagnifyBinocular && in.magnifyFactor >= 1 && in.binocularPreviewOn)
    previewBinocular(display, in);
}

}  // namespace zv
