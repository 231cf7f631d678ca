// The text of the frame-server script video.avs and of the overlay size files,
// built from plain values so that the stage only gathers them and writes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zv {

// Floats and doubles as the script reads them: at most six significant
// digits, no trailing zeros (640, 29.97, 1280).
std::string formatScriptNumber(double value);

// The range of the offsets of a run: max at least 0, min at most 0.
struct OffsetRange {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
};
OffsetRange offsetRange(const std::vector<int>& offsetsX, const std::vector<int>& offsetsY);

struct StabilizationScriptOptions {
  std::string videoPath;
  int frameCount = 0;
  float frameWidth = 0.0f;
  float frameHeight = 0.0f;
  double frameRate = 0.0;
  int mpeg2InputOn = 0;
  int enlargedCanvasOn = 0;
  int scriptBackground = 0;  // 0 black, 1 white, 2 the video, 3 mirrored tiles
  std::string backgroundClipName = "blankclip";
  OffsetRange range;
};

// The script that shifts every frame so that the object stays on its target.
std::string stabilizationScript(const StabilizationScriptOptions& options);

struct OverlayScriptOptions {
  std::string videoPath;
  std::string overlayImagePath;
  int mpeg2InputOn = 0;
  bool overlayFollowsSize = false;  // the overlay is resized per frame to rex x rey
  int keyRed = 0, keyGreen = 0, keyBlue = 0;
  int keyTolerance = 0;
  int overlayOpacity = 0;  // percent
};

// The script that lays the colour-keyed overlay image over the object.
std::string overlayScript(const OverlayScriptOptions& options);

// A size file (rex.txt, rey.txt) of frames 0 .. lastFrameIndex, the last
// record repeating entry lastFrameIndex - 1. Frames past the end of the track
// take its last entry, the last one a run could write; a missing entry is 0.
std::string sizeFileText(const int* track, std::size_t count, int lastFrameIndex);
inline std::string sizeFileText(const std::vector<int>& track, int lastFrameIndex) {
  return sizeFileText(track.data(), track.size(), lastFrameIndex);
}

}  // namespace zv
