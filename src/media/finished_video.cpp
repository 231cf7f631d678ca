/*
 * Renders the pictures of the finished video. For stabilization, stabilizationCanvas is worked out
 * once from every shift, and renderStabilizedFrame then lays each shifted frame on that canvas
 * over a black, white, still-frame or mirrored background. For the overlay, keyedOverlay builds
 * the alpha mask once, resizedOverlay scales the image and its mask together, and layOverlay
 * blends them into a frame with an opacity. Every paste is clipped to its destination, so a frame
 * or overlay lying partly off the canvas is cut instead of failing.
 */
#include "media/finished_video.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace zv {

namespace {

// Copies the part of src that falls on dst when src's top-left corner lies at `at`.
void pasteClipped(const cv::Mat& src, cv::Point at, cv::Mat& dst) {
  // Example: a 100x50 src at (-30, 10) on a 640x480 dst gives onDst (0, 10, 70, 50), and onDst -
  // at (30, 0, 70, 50) picks the matching part of src.
  const cv::Rect onDst = cv::Rect(at, src.size()) & cv::Rect(0, 0, dst.cols, dst.rows);
  if (onDst.empty()) return;
  src(onDst - at).copyTo(dst(onDst));
}

// The frame at `at` and its eight mirrored copies, as far as the canvas shows
// them: left and right the frame flipped horizontally, above and below
// flipped vertically, the corners flipped both ways. Each visible part is
// flipped straight from the frame into the canvas.
void pasteMirroredTiles(const cv::Mat& frame, cv::Point at, cv::Mat& out) {
  const cv::Rect canvas(0, 0, out.cols, out.rows);
  for (int ty = -1; ty <= 1; ++ty)
    for (int tx = -1; tx <= 1; ++tx) {
      // Tile (tx, ty) lies one frame width or height away from the centre tile in each direction
      // where tx or ty is not 0.
      const cv::Rect tile(at.x + tx * frame.cols, at.y + ty * frame.rows, frame.cols, frame.rows);
      const cv::Rect shown = tile & canvas;
      if (shown.empty()) continue;
      cv::Rect source(shown.tl() - tile.tl(), shown.size());
      // In a horizontally flipped tile, tile column c shows frame column cols-1-c. Example: with a
      // width of 100, tile columns 80..99 show frame columns 19..0, so source.x is 100-80-20 = 0
      // and the flip puts them back in mirrored order.
      if (tx != 0) source.x = frame.cols - source.x - source.width;
      if (ty != 0) source.y = frame.rows - source.y - source.height;
      cv::Mat into = out(shown);
      // In cv::flip, code 1 flips left-right, 0 flips top-bottom and -1 flips both, which matches
      // the side, above/below and corner tiles.
      if (tx == 0 && ty == 0)
        frame(source).copyTo(into);
      else
        cv::flip(frame(source), into, tx == 0 ? 0 : (ty == 0 ? 1 : -1));
    }
}

}  // namespace

StabilizationCanvas stabilizationCanvas(cv::Size frame, const std::vector<cv::Point>& shifts,
                                        bool enlargedCanvasOn) {
  // Without enlargement the canvas is the frame itself, so any shifted frame loses the pixels
  // pushed past its edges.
  if (!enlargedCanvasOn) return {frame, {0, 0}};
  // The script's offsets are the records negated: maxX = max(0, -smallest shift).
  int maxX = 0, minX = 0, maxY = 0, minY = 0;
  for (const cv::Point& s : shifts) {
    maxX = std::max(maxX, -s.x);
    minX = std::min(minX, -s.x);
    maxY = std::max(maxY, -s.y);
    minY = std::min(minY, -s.y);
  }
  // Example: x shifts -5 and 3 give maxX 5 and minX -3, so the width grows by 8 and the origin x
  // is 5. Shift -5 then lands at x 0, and shift 3 ends exactly at the right edge. No shifts leave
  // the frame size with origin (0, 0).
  return {{frame.width + maxX - minX, frame.height + maxY - minY}, {maxX, maxY}};
}

void renderStabilizedFrame(const cv::Mat& frame, cv::Point shift,
                           const StabilizationOptions& options, cv::Mat& out) {
  const StabilizationCanvas& canvas = options.canvas;
  out.create(canvas.size, CV_8UC3);
  // Only the white background starts at 255. The frame and mirrored backgrounds paint over this
  // black start.
  out.setTo(cv::Scalar::all(options.background == kBackgroundWhite ? 255 : 0));
  const cv::Point at = canvas.origin + shift;
  // The frame background first lays the unshifted frame at the origin, then the shifted frame is
  // pasted over it by the else branch below.
  if (options.background == kBackgroundFrame) pasteClipped(frame, canvas.origin, out);
  if (options.background == kBackgroundMirrored)
    pasteMirroredTiles(frame, at, out);
  else
    pasteClipped(frame, at, out);
}

OverlayPicture keyedOverlay(const cv::Mat& image, const OverlayKey& key) {
  const int t = key.tolerance;
  cv::Mat keyed;
  // The scalars are in blue, green, red order to match OpenCV's BGR pixels. inRange marks 255
  // where all three channels lie within the tolerance, and the inversion below makes those keyed
  // pixels alpha 0.
  cv::inRange(image, cv::Scalar(key.blue - t, key.green - t, key.red - t),
              cv::Scalar(key.blue + t, key.green + t, key.red + t), keyed);
  OverlayPicture picture{image, cv::Mat()};
  cv::bitwise_not(keyed, picture.alpha);
  return picture;
}

OverlayPicture resizedOverlay(const OverlayPicture& picture, cv::Size size) {
  // A size that is unusable or unchanged returns the input picture, so callers can ask every frame
  // without resizing each time.
  if (size.width <= 0 || size.height <= 0 || size == picture.image.size()) return picture;
  OverlayPicture resized;
  cv::resize(picture.image, resized.image, size, 0, 0, cv::INTER_CUBIC);
  cv::resize(picture.alpha, resized.alpha, size, 0, 0, cv::INTER_CUBIC);
  return resized;
}

void layOverlay(cv::Mat& frame, const OverlayPicture& picture, cv::Point topLeft,
                int opacityPercent) {
  const cv::Rect onFrame =
      cv::Rect(topLeft, picture.image.size()) & cv::Rect(0, 0, frame.cols, frame.rows);
  if (onFrame.empty()) return;
  // Example: opacity 50 with alpha 255 gives weight 0.5, so an output channel of 100 under an
  // image channel of 200 becomes 150.
  const float weightPerAlpha = opacityPercent / 100.0f / 255.0f;
  const int firstColumn = onFrame.x - topLeft.x;
  for (int y = onFrame.y; y < onFrame.y + onFrame.height; ++y) {
    // Rows and columns of the picture are offset by topLeft, so only the part clipped onto the
    // frame is read. The image is taken as 3 bytes per pixel and the alpha as 1.
    const uchar* image = picture.image.ptr<uchar>(y - topLeft.y) + 3 * firstColumn;
    const uchar* alpha = picture.alpha.ptr<uchar>(y - topLeft.y) + firstColumn;
    uchar* out = frame.ptr<uchar>(y) + 3 * onFrame.x;
    for (int x = 0; x < onFrame.width; ++x) {
      const float weight = alpha[x] * weightPerAlpha;
      for (int c = 0; c < 3; ++c)
        out[3 * x + c] =
            cv::saturate_cast<uchar>(out[3 * x + c] + (image[3 * x + c] - out[3 * x + c]) * weight);
    }
  }
}

}  // namespace zv
