/*
 * Loads frame 0 through a frame grabber, or reads a still image directly, deinterlaces it when
 * enabled and writes it as the first-frame file in WorkDir. prepareFirstFrame turns a missing
 * frame or a failed write into an outcome, checking for a full folder first.
 */
#include "app/first_frame.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "app/input_opening.h"
#include "app/work_dir_check.h"
#include "media/deinterlace.h"
#include "stages/run_frames.h"
#include "state/run_file_names.h"

namespace zv {

namespace {

// Frame 0 through grabber instance 1, which the set-up stages then find on disk.
cv::Mat grabFirstFrame(const StartOptions& options, InputState& input) {
  FrameGrabber grabber(kGrabberFrame);
  openRunGrabber(options, input, grabber);
  cv::Mat frame = loadSetUpFrame(input, grabber, 0);
  closeGrabber(grabber);
  return frame;
}

cv::Mat loadFirstFrame(const StartOptions& options, InputState& input) {
  try {
    // A still image bypasses the grabber. An image library exception from either path is logged
    // and becomes an empty frame.
    return options.StillImageInput ? cv::imread(input.VideoPath, cv::IMREAD_COLOR)
                                   : grabFirstFrame(options, input);
  } catch (const cv::Exception& e) {
    std::cout << "first frame: " << e.what() << std::endl;
    return cv::Mat();
  }
}

}  // namespace

FirstFrame prepareFirstFrame(const StartOptions& options, InputState& input, Platform& platform) {
  cv::Mat frame = loadFirstFrame(options, input);
  if (frame.empty()) {
    // The grabber reads the frame back from the bitmap it wrote in WorkDir.
    if (showWorkDirFull(options, input, platform)) return FirstFrame::kFolderFull;
    showInputUnreadable(options, input, platform, input.VideoPath);
    return FirstFrame::kInputUnreadable;
  }
  if (options.Deinterlace) frame = deinterlaceFrame(frame, options.FieldOrder);
  const std::string path = input.WorkDir + "/" + kFirstFrameFile;
  if (!cv::imwrite(path, frame)) {
    std::cout << "cannot write " << path << std::endl;
    // A failed write that is not traced to a full folder is only logged, and the result is still
    // kReady.
    if (showWorkDirFull(options, input, platform)) return FirstFrame::kFolderFull;
  }
  return FirstFrame::kReady;
}

}  // namespace zv
