#include "app/first_frame.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "app/input_opening.h"
#include "app/panel_set_up.h"
#include "app/work_dir_check.h"
#include "media/deinterlace.h"
#include "stages/run_frames.h"
#include "state/run_file_names.h"

namespace zv {

namespace {

// Frame 0 through grabber instance 1, which the set-up stages then find on disk.
cv::Mat grabFirstFrame(AppState& app) {
  FrameGrabber grabber(kGrabberFrame);
  openRunGrabber(app, grabber);
  cv::Mat frame = loadSetUpFrame(app, grabber, 0);
  closeGrabber(grabber);
  return frame;
}

cv::Mat loadFirstFrame(AppState& app) {
  try {
    return app.options.StillImageInput ? cv::imread(app.input.VideoPath, cv::IMREAD_COLOR)
                                       : grabFirstFrame(app);
  } catch (const cv::Exception& e) {
    std::cout << "first frame: " << e.what() << std::endl;
    return cv::Mat();
  }
}

}  // namespace

FirstFrame prepareFirstFrame(AppState& app, Platform& platform) {
  setPanelStartValues(app);
  cv::Mat frame = loadFirstFrame(app);
  if (frame.empty()) {
    // The grabber reads the frame back from the bitmap it wrote in WorkDir.
    if (showWorkDirFull(app, platform)) return FirstFrame::kFolderFull;
    showInputUnreadable(app, platform, app.input.VideoPath);
    return FirstFrame::kInputUnreadable;
  }
  if (app.options.Deinterlace) frame = deinterlaceFrame(frame, app.options.FieldOrder);
  const std::string path = app.input.WorkDir + "/" + kFirstFrameFile;
  if (!cv::imwrite(path, frame)) {
    std::cout << "cannot write " << path << std::endl;
    if (showWorkDirFull(app, platform)) return FirstFrame::kFolderFull;
  }
  return FirstFrame::kReady;
}

}  // namespace zv
