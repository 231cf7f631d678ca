/*
 * Fills an InputPlan for a test clip; lastFrameIndex is frames - 1, so zero frames gives -1, and
 * the frame size is stored as float.
 */
#include "support/clip_input.h"

namespace zv::test {

InputPlan clipInput(const std::string& clip, const std::string& workDir, int frames, cv::Size frame,
                    double fps) {
  InputPlan in;
  in.videoPath = clip;
  in.workDir = workDir;
  in.frameRate = fps;
  in.frameCount = frames;
  in.lastFrameIndex = frames - 1;
  in.frameWidth = static_cast<float>(frame.width);
  in.frameHeight = static_cast<float>(frame.height);
  return in;
}

}  // namespace zv::test
