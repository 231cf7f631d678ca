/*
 * Runs the workshop loop: runWorkshop builds one WorkshopStage holding the shared state, the
 * windows, the platform, two frame grabbers and the last pictures loaded, then repeats passes
 * until a key is pressed and saves the last picture as result.bmp. Each pass fetches the frame and
 * the second picture, applies the field rule and the filter pipeline, shows the panel windows and
 * finally the "video" window. Features not in this build are reported through the stage's `said`
 * set, so each notice appears once per run. A cv::Exception ends the loop, and the grabbers are
 * closed afterwards either way.
 */
#include "workshop/workshop_loop.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <set>

#include "media/deinterlace.h"
#include "media/frame_grabber.h"
#include "media/run_frames.h"
#include "panels/filter_panels.h"
#include "panels/frames_window.h"
#include "panels/panel_context.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "panels/panel_window.h"
#include "panels/video_pointer.h"
#include "platform/not_built.h"
#include "workshop/filter_pipeline.h"
#include "workshop/workshop_settings.h"

namespace zv {

namespace {

// One shared name, so the slot check in filteredPicture and the window check in showPanels reach
// the same `said` entry and report once between them.
const char* const kCryptography = "cryptography of the workshop";

// frame and second keep the last good pictures, so a pass whose grab fails reuses the previous
// ones.
struct WorkshopStage {
  WorkshopStage(AppState& a, Windows& w, Platform& p)
      : app(a), windows(w), platform(p), context{&a, &p} {}
  AppState& app;
  Windows& windows;
  Platform& platform;
  PanelContext context;
  FrameGrabber frameGrabber{kGrabberFrame};
  FrameGrabber secondGrabber{kGrabberSecond};
  cv::Mat frame;               // as loaded, before the field rule
  cv::Mat second;              // the second picture, i2.bmp as loaded
  std::set<std::string> said;  // what was reported as not built
};

// Says once per stage that a part of the workshop is not in this build.
void sayNotBuilt(WorkshopStage& s, const std::string& what) {
  // insert's second member is true only the first time a name is added, which is what limits each
  // notice to once.
  if (s.said.insert(what).second) showNotBuiltYet(s.platform, s.app.Language, what);
}

// Set-up step 1: the start registers of the pages (the rectangles were set
// when the video was opened).
void setStartValues(WorkshopStage& s) {
  setFilterPageStartValues(s.app);
  refreshSettingsMaxima(s.app);
  if (s.app.WorkshopOverlayPanelOn || s.app.WorkshopColorPanelOn)
    sayNotBuilt(s, "overlay settings of the workshop");
}

// Instance 2's counterpart of loadSetUpFrame.
cv::Mat loadSecondPicture(AppState& app, FrameGrabber& grabber, int index) {
  // The index is recorded as cached after the grab, and the picture is read back from the
  // grabber's output file; imread gives an empty Mat if that file is missing or unreadable.
  GrabberRecord& record = grabberRecord(app.GrabberRecords, kGrabberSecond);
  grabFrame(grabber, record, app.WorkDir, index);
  record.CachedFrameIndex = index;
  return cv::imread(grabberOutputPath(app.WorkDir, kGrabberSecond), cv::IMREAD_COLOR);
}

// Pass step 2: the frame at CurrentFrame and the second picture; both stay
// when a grab gives nothing.
void fetchFrames(WorkshopStage& s) {
  AppState& app = s.app;
  // A still image is read only once and then reused on every pass; the second picture is the same
  // Mat, so it shares the frame's buffer.
  if (app.StillImageInput) {
    if (s.frame.empty()) s.frame = cv::imread(app.VideoPath, cv::IMREAD_COLOR);
    s.second = s.frame;
    return;
  }
  cv::Mat frame = loadSetUpFrame(app, s.frameGrabber, app.CurrentFrame);
  // An empty grab leaves the previous frame in place, so only a failure on the first pass leaves
  // s.frame empty.
  if (!frame.empty()) s.frame = frame;
  cv::Mat second = loadSecondPicture(app, s.secondGrabber, secondPictureIndex(app));
  if (!second.empty()) s.second = second;
}

// Without deinterlacing the picture is cloned, so the later steps of the pass work on their own
// buffer and not on s.frame.
cv::Mat fieldRule(const AppState& app, const cv::Mat& picture) {
  return app.Deinterlace && !picture.empty() ? deinterlaceFrame(picture, app.FieldOrder)
                                             : picture.clone();
}

// Pass steps 3 to 6.
cv::Mat filteredPicture(WorkshopStage& s) {
  AppState& app = s.app;
  // Slot numbers count from 1, hence the index minus one.
  if (app.FilterSlots[kSlotCryptography - 1].level > 0) sayNotBuilt(s, kCryptography);
  if (app.ReliefMode != 0) sayNotBuilt(s, "relief view of the workshop");
  if (app.StatsPanelOn) sayNotBuilt(s, "statistics panel of the workshop");
  cv::Mat workshopImage = fieldRule(app, s.frame);
  // The pipeline gets both the raw second picture and, only when a second video frame is usable,
  // its field-ruled version; otherwise an empty Mat.
  const cv::Mat secondVideo = secondVideoFrameUsable(app) ? fieldRule(app, s.second) : cv::Mat();
  const PipelineResult result =
      applyFilterPipeline(workshopImage, pipelineSettingsFrom(app, s.second, secondVideo));
  // Slot numbers come from the pipeline; each is named in its own notice and said once.
  for (int slot : result.slotsNotBuilt)
    sayNotBuilt(s, "filter slot " + std::to_string(slot) + " of the second page");
  return result.picture;
}

PanelWindow filterPage(const AppState& app) {
  // Page 2 gets its own panel and handlers; any other page value shows page 1.
  if (app.FilterPage == 2)
    return {"settings", kPanelThreshold2, drawFilterPage2, onFilterPage2Mouse};
  return {"settings", kPanelThreshold, drawFilterPage1, onFilterPage1Mouse};
}

PanelWindow regionPanel(const AppState& app) {
  return {"settings 2", app.FilterPage == 2 ? kPanelThresholdB2 : kPanelThresholdB, drawRegionPanel,
          onRegionPanelMouse};
}

bool colorRangeShown(const AppState& app) {
  // Memory and trail rules 2 and 5 are the ones that use the colour range.
  auto usesRange = [](int rule) { return rule == 2 || rule == 5; };
  return usesRange(app.MemoryRule) || usesRange(app.TrailRule);
}

// Pass step 9.
void colorRangeWindow(WorkshopStage& s, const cv::Mat& picture) {
  AppState& app = s.app;
  // The window is closed whenever neither rule needs it, so it disappears as soon as the rules
  // change.
  if (!colorRangeShown(app)) {
    s.windows.destroy("settings 3");
    return;
  }
  // The pick is a one-shot flag, cleared before use; a point outside the picture is dropped, so
  // at() never reads outside it.
  if (app.PickedPointSet) {
    app.PickedPointSet = 0;
    const cv::Point p = app.PickedPoint;
    if (cv::Rect({}, picture.size()).contains(p))
      setColorRangeFromPixel(app, picture.at<cv::Vec3b>(p));
  }
  showPanelWindow({"settings 3", kPanelRgb1, drawColorRangePanel, onSettingsPanelMouse}, s.context,
                  s.windows);
}

// Pass steps 7 to 10: every workshop window but "video".
void showPanels(WorkshopStage& s, const cv::Mat& picture) {
  AppState& app = s.app;
  // While the left button is dragging, the two settings panels are not redrawn.
  if (!app.LeftDragging) {
    showPanelWindow(filterPage(app), s.context, s.windows);
    showPanelWindow(regionPanel(app), s.context, s.windows);
  }
  showFramesWindow(s.context, s.windows);
  colorRangeWindow(s, picture);
  // Levels 3 and above would need the cryptography window; below that any open one is closed.
  if (app.FilterSlots[kSlotCryptography - 1].level < 3)
    s.windows.destroy("cryptography");
  else
    sayNotBuilt(s, kCryptography);
}

// Pass steps 11 and 12.
void showVideo(WorkshopStage& s, cv::Mat& picture) {
  AppState& app = s.app;
  const bool overlayPanel = app.WorkshopOverlayPanelOn || app.WorkshopColorPanelOn;
  const std::vector<int>& marks = app.PerFrameFlags[0];
  const int f = app.CurrentFrame;
  // The frame index is bounds-checked against the per-frame flags; a flag of 1 draws a red cross
  // (blue-green-red order) over the centre box.
  if (f >= 0 && f < static_cast<int>(marks.size()) && marks[f] == 1) {
    const SideBox& b = app.CentreBox;
    const cv::Scalar red(0, 0, 255);
    cv::line(picture, {b.left, b.top}, {b.right, b.bottom}, red, 2);
    cv::line(picture, {b.right, b.top}, {b.left, b.bottom}, red, 2);
  }
  s.windows.show("video", picture);
  // The callback receives a pointer to the stage's context, which stays valid for the whole of
  // runWorkshop.
  s.windows.setMouseCallback("video", overlayPanel ? onVideoPointer : onVideoClick, &s.context);
}

// One pass; returns the picture of the pass.
cv::Mat runPass(WorkshopStage& s) {
  fetchFrames(s);
  // With no frame at all, the pass returns a black picture of the output size and shows nothing.
  if (s.frame.empty()) return cv::Mat::zeros(kOutputHeight, kOutputWidth, CV_8UC3);
  cv::Mat picture = filteredPicture(s);
  showPanels(s, picture);
  showVideo(s, picture);
  return picture;
}

void saveResult(const AppState& app, const cv::Mat& picture) {
  const std::string path = app.WorkDir + "/result.bmp";
  // A failed write is only reported on the console; the loop has already ended.
  if (!cv::imwrite(path, picture)) std::cout << "cannot write " << path << std::endl;
}

}  // namespace

void runWorkshop(AppState& app, Windows& windows, Platform& platform) {
  WorkshopStage s(app, windows, platform);
  setStartValues(s);
  // Still images are read directly, so no grabber is opened for them.
  if (!app.StillImageInput) {
    openRunGrabber(app, s.frameGrabber);
    openRunGrabber(app, s.secondGrabber);
  }
  try {
    for (;;) {
      const cv::Mat picture = runPass(s);
      // Any key saves the picture of the pass just shown and ends the loop.
      if (windows.waitKey(1) != -1) {
        saveResult(app, picture);
        break;
      }
    }
  } catch (const cv::Exception& e) {
    std::cerr << "workshop: " << e.what() << std::endl;
  }
  if (!app.StillImageInput) closeGrabber(s.frameGrabber);
  closeGrabber(s.secondGrabber);
}

}  // namespace zv
