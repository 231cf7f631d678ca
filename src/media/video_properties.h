// The properties of an input as a capture reports them when it is opened.
#pragma once

#include <string>

namespace zv {

struct VideoProperties {
  bool opened = false;
  double frameRate = 0.0;
  int frameCount = 0;  // the frames that decode (see decodableFrameCount)
  float width = 0.0f;
  float height = 0.0f;
  // Usable means there is a picture of some size to work on.
  bool usable() const { return opened && width > 0.0f && height > 0.0f; }
};

// The container's frame count, checked by reading its last frame: when that
// frame does not decode, the frames are counted by reading them all (only
// such a video pays for that).
// Some containers announce more frames than they hold; every slider and
// counter works with the frames there are.
int decodableFrameCount(const std::string& path, int announced);

// Opens a capture on the video only to read its properties.
VideoProperties readVideoProperties(const std::string& path);

// A still image: one frame at one frame per second, of the image's size.
VideoProperties readStillImageProperties(const std::string& path);

}  // namespace zv
