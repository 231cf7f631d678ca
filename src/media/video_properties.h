// The properties of an input as a capture reports them when it is opened.
#pragma once

#include <string>

namespace zv {

struct VideoProperties {
  bool opened = false;
  double frameRate = 0.0;
  int frameCount = 0;  // truncated toward zero
  float width = 0.0f;
  float height = 0.0f;
  // Usable means there is a picture of some size to work on.
  bool usable() const { return opened && width > 0.0f && height > 0.0f; }
};

// Opens a capture on the video only to read its properties.
VideoProperties readVideoProperties(const std::string& path);

// A still image: one frame at one frame per second, of the image's size.
VideoProperties readStillImageProperties(const std::string& path);

}  // namespace zv
