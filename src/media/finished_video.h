// The pictures of the finished video: what the frame-server script video.avs
// describes, rendered frame by frame. Two kinds exist, as for the script:
//  - stabilization: every frame shifted by its record of x.txt and y.txt (the
//    shift that brings the tracked object onto its target) over a background,
//    optionally on a canvas grown so that no pixel of any frame is cut;
//  - overlay: an image laid over every frame at its record, keyed by a colour,
//    blended with an opacity, optionally resized per frame (rex.txt, rey.txt).
// Pure functions of images and small records; the stage reads the files.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "state/script_background.h"

namespace zv {

// The file the finished video is written to, in the work folder.
inline constexpr char kFinishedVideoName[] = "result_zv.avi";

// Where the frames of a stabilized video are laid.
struct StabilizationCanvas {
  cv::Size size;     // the frame size, or the frame size grown by the shifts' range
  cv::Point origin;  // where an unshifted frame lies: (0, 0), or (maxX, maxY)
};

// The canvas for frames of `frame` size shifted by `shifts` (the x.txt and
// y.txt records). On the enlarged canvas maxX is the largest shift to the left
// (at least 0) and minX the largest to the right (at most 0, negated), so every
// frame at origin + shift lies wholly inside it; likewise for y.
StabilizationCanvas stabilizationCanvas(cv::Size frame, const std::vector<cv::Point>& shifts,
                                        bool enlargedCanvasOn);

struct StabilizationOptions {
  StabilizationCanvas canvas;
  ScriptBackground background = kBackgroundBlack;
};

// The frame laid at canvas.origin + shift over the chosen background. The
// mirrored tiles reach one frame size beyond each side of the shifted frame;
// the canvas past them stays black. `out` is reused from frame to frame.
void renderStabilizedFrame(const cv::Mat& frame, cv::Point shift,
                           const StabilizationOptions& options, cv::Mat& out);

// An overlay image and where its pixels show: alpha 255 where they show, 0
// where they are keyed out (8-bit, one channel; values between after resizing).
struct OverlayPicture {
  cv::Mat image;
  cv::Mat alpha;
};

struct OverlayKey {
  int red = 0, green = 0, blue = 0;
  int tolerance = 0;
};

// Keys out the pixels whose colour is within the tolerance of the key colour,
// measured per channel: a pixel is keyed out when each of its red, green and
// blue values differs from the key's by at most `tolerance` (the largest of
// the three differences is at most the tolerance).
OverlayPicture keyedOverlay(const cv::Mat& image, const OverlayKey& key);

// The picture resized to `size` with bicubic interpolation, image and alpha
// alike; a size with a side of 0 or less keeps the picture as it is.
OverlayPicture resizedOverlay(const OverlayPicture& picture, cv::Size size);

// Blends the picture into frame with its top-left corner at `topLeft`:
// frame + (image - frame) * opacity / 100 * alpha / 255 per channel, rounded;
// the parts outside the frame are cut.
void layOverlay(cv::Mat& frame, const OverlayPicture& picture, cv::Point topLeft,
                int opacityPercent);

}  // namespace zv
