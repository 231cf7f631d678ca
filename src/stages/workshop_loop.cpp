#include "stages/workshop_loop.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "media/deinterlace.h"
#include "media/frame_grabber.h"
#include "panels/filter_panels.h"
#include "panels/frames_window.h"
#include "panels/panel_context.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "panels/panel_window.h"
#include "panels/video_pointer.h"
#include "stages/crypt_window.h"
#include "stages/run_frames.h"
#include "stages/workshop_overlay.h"
#include "stages/workshop_settings.h"
#include "state/run_file_names.h"
#include "workshop/filter_pipeline.h"
#include "workshop/filter_slots_page_two.h"

namespace zv {

namespace {

// The frames slot 23 merges, as grabber instance 3 last wrote them.
struct FrameSeries {
  int frame = -1;  // CurrentFrame of the series on disk
  int count = 0;   // the level it was extracted for
  std::vector<cv::Mat> frames;
};

struct WorkshopStage {
  WorkshopStage(AppState& a, Windows& w, Platform& p)
      : app(a),
        windows(w),
        platform(p),
        context{panelRecords(a), &p},
        crypt{panelRecords(a), &p},
        placement{panelRecords(a), &p},
        video{panelRecords(a), &p} {}
  AppState& app;
  Windows& windows;
  Platform& platform;
  PanelContext context;
  CryptPanelContext crypt;
  bool cryptShown = false;
  PlacementPanelContext placement;
  VideoPointerContext video;
  FrameGrabber frameGrabber{kGrabberFrame};
  FrameGrabber secondGrabber{kGrabberSecond};
  FrameGrabber seriesGrabber{kGrabberSeries};
  cv::Mat frame;   // as loaded, before the field rule
  cv::Mat second;  // the second picture, i2.bmp as loaded
  FrameSeries series;
  PipelineStores stores;  // slot 22's memory and slot 35's collection
};

// Before the first pass: the start registers of the pages (the rectangles were
// set when the video was opened), the collection, the overlay tools.
void setStartValues(WorkshopStage& s) {
  setFilterPageStartValues(panelRecords(s.app));
  refreshSettingsMaxima(panelRecords(s.app));
  s.stores.collect.image =
      cv::Mat::zeros(s.app.input.FrameHeightInt, s.app.input.FrameWidthInt, CV_8UC3);
  startOverlayTools(s.placement);
}

// Instance 2's counterpart of loadSetUpFrame.
cv::Mat loadSecondPicture(AppState& app, FrameGrabber& grabber, int index) {
  GrabberRecord& record = grabberRecord(app.input.GrabberRecords, kGrabberSecond);
  grabFrame(grabber, record, app.input.WorkDir, index);
  record.CachedFrameIndex = index;
  return cv::imread(grabberOutputPath(app.input.WorkDir, kGrabberSecond), cv::IMREAD_COLOR);
}

// The frame at CurrentFrame and the second picture; both stay
// when a grab gives nothing.
void fetchFrames(WorkshopStage& s) {
  AppState& app = s.app;
  if (app.options.StillImageInput) {
    if (s.frame.empty()) s.frame = cv::imread(app.input.VideoPath, cv::IMREAD_COLOR);
    s.second = s.frame;
    return;
  }
  cv::Mat frame = loadSetUpFrame(app.input, s.frameGrabber, app.tracking.CurrentFrame);
  if (!frame.empty()) s.frame = frame;
  cv::Mat second = loadSecondPicture(app, s.secondGrabber,
                                     secondPictureIndex(app.panels, app.tracking.CurrentFrame));
  if (!second.empty()) s.second = second;
}

cv::Mat fieldRule(const AppState& app, const cv::Mat& picture) {
  return app.options.Deinterlace && !picture.empty()
             ? deinterlaceFrame(picture, app.options.FieldOrder)
             : picture.clone();
}

// One frame of slot 23's series: extracted to it<k>.bmp, deinterlaced and
// saved again when the field rule is on, and loaded.
cv::Mat grabSeriesPicture(WorkshopStage& s, int k) {
  AppState& app = s.app;
  const std::string path = grabberOutputPath(app.input.WorkDir, kGrabberSeries, k);
  if (!s.seriesGrabber.writeFrame(app.tracking.CurrentFrame - k, path)) return {};
  grabberRecord(app.input.GrabberRecords, kGrabberSeries).HasGrabbed = 1;
  cv::Mat picture = cv::imread(path, cv::IMREAD_COLOR);
  if (app.options.Deinterlace && !picture.empty()) {
    picture = deinterlaceFrame(picture, app.options.FieldOrder);
    cv::imwrite(path, picture);
  }
  return picture;
}

// The frames CurrentFrame - k for k below slot 23's level, as
// far back as the video goes; extracted again only when the frame or the
// level has changed. A still image is its own only frame.
void fetchSeries(WorkshopStage& s) {
  AppState& app = s.app;
  const int wanted = app.panels.FilterSlots[kSlotFrameTrail - 1].level;
  FrameSeries& series = s.series;
  if (app.options.StillImageInput) {
    series.frames.assign(1, fieldRule(app, s.frame));
    return;
  }
  // Instance 1 has already delivered this pass's frame, so the series keeps
  // its own record of the frame it was extracted for.
  if (seriesGrabSkipped(series.frame, {app.tracking.CurrentFrame, wanted, series.count})) return;
  series.frames.clear();
  for (int k = 0; k < wanted && k <= app.tracking.CurrentFrame; ++k) {
    cv::Mat picture = grabSeriesPicture(s, k);
    if (picture.empty()) break;
    series.frames.push_back(picture);
  }
  series.frame = app.tracking.CurrentFrame;
  series.count = wanted;
}

cv::Mat statsPanelBitmap(const AppState& app) {
  if (!app.panels.StatsPanelOn) return {};
  return cv::imread(app.input.PanelImagePaths[kPanelAna], cv::IMREAD_COLOR);
}

// The picture of a pass: the series of earlier frames, the field rule on the
// frame and the second video, then the filter pipeline.
cv::Mat filteredPicture(WorkshopStage& s) {
  AppState& app = s.app;
  fetchSeries(s);
  cv::Mat workshopImage = fieldRule(app, s.frame);
  const cv::Mat secondVideo =
      secondVideoFrameUsable(app.options, app.input, app.tracking.CurrentFrame)
          ? fieldRule(app, s.second)
          : cv::Mat();
  PipelineSettings settings = pipelineSettingsFrom(
      app.options, app.panels, app.storage, app.tracking.CurrentFrame, s.second, secondVideo);
  if (app.panels.FilterSlots[kSlotFrameTrail - 1].level > 0) settings.trailFrames = s.series.frames;
  settings.statsPanelBitmap = statsPanelBitmap(app);
  return applyFilterPipeline(workshopImage, settings, s.stores).picture;
}

PanelWindow filterPage(const AppState& app) {
  if (app.interaction.FilterPage == 2)
    return {"settings", kPanelThreshold2, drawFilterPage2, onFilterPage2Mouse};
  return {"settings", kPanelThreshold, drawFilterPage1, onFilterPage1Mouse};
}

PanelWindow regionPanel(const AppState& app) {
  return {"settings 2", app.interaction.FilterPage == 2 ? kPanelThresholdB2 : kPanelThresholdB,
          drawRegionPanel, onRegionPanelMouse};
}

bool colorRangeShown(const AppState& app) {
  auto usesRange = [](int rule) {
    return rule == kTakeInColorRange || rule == kTakeNearRangeMinimum;
  };
  return usesRange(app.panels.MemoryRule) || usesRange(app.panels.TrailRule);
}

// "settings 3", the colour range, while a memory or trail rule uses it; a
// point picked in the picture sets the range from its colour.
void colorRangeWindow(WorkshopStage& s, const cv::Mat& picture) {
  AppState& app = s.app;
  if (!colorRangeShown(app)) {
    s.windows.destroy("settings 3");
    return;
  }
  if (app.interaction.PickedPointSet) {
    app.interaction.PickedPointSet = 0;
    const cv::Point p = app.interaction.PickedPoint;
    if (cv::Rect({}, picture.size()).contains(p))
      setColorRangeFromPixel(panelRecords(app), picture.at<cv::Vec3b>(p));
  }
  showPanelWindow({"settings 3", kPanelRgb1, drawColorRangePanel, onSettingsPanelMouse}, s.context,
                  s.windows);
}

// "cryptography" while encrypting or decrypting; its rows take
// the shift values each time it opens.
void cryptWindow(WorkshopStage& s) {
  const int mode = s.app.panels.FilterSlots[kSlotCryptography - 1].level;
  if (mode < 3) {
    s.windows.destroy(kCryptWindowTitle);
    s.cryptShown = false;
    return;
  }
  if (!s.cryptShown) syncCryptRows(s.crypt);
  s.cryptShown = true;
  s.crypt.cryptMode = mode;
  showCryptWindow(s.crypt, s.windows);
}

// Every workshop window but "overlay settings" and "video".
void showPanels(WorkshopStage& s, const cv::Mat& picture) {
  AppState& app = s.app;
  if (!app.interaction.LeftDragging) {
    showPanelWindow(filterPage(app), s.context, s.windows);
    showPanelWindow(regionPanel(app), s.context, s.windows);
  }
  showFramesWindow(s.context, s.windows);
  colorRangeWindow(s, picture);
  cryptWindow(s);
}

// The overlay tools and the frame mark go onto a copy
// of the picture, so that result.bmp holds the picture of the pass alone.
void showVideo(WorkshopStage& s, const cv::Mat& picture) {
  AppState& app = s.app;
  cv::Mat display = picture.clone();
  if (app.options.WorkshopColorPanelOn)
    applyColorProbe(panelRecords(app), s.video.shownPointer, picture, display);
  if (app.options.WorkshopOverlayPanelOn) applyMaskTools(panelRecords(app));
  const std::vector<int>& marks = app.storage.PerFrameFlags[0];
  const int f = app.tracking.CurrentFrame;
  if (f >= 0 && f < static_cast<int>(marks.size()) && marks[f] == 1) {
    const SideBox& b = app.input.CentreBox;
    const cv::Scalar red(0, 0, 255);
    cv::line(display, {b.left, b.top}, {b.right, b.bottom}, red, 2);
    cv::line(display, {b.right, b.top}, {b.left, b.bottom}, red, 2);
  }
  s.windows.show("video", display);
  if (overlayToolOn(app.options))
    s.windows.setMouseCallback("video", onWorkshopVideoPointer, &s.video);
  else
    s.windows.setMouseCallback("video", onVideoClick, &s.context);
}

// One pass; returns the picture of the pass.
cv::Mat runPass(WorkshopStage& s) {
  showOverlayWindow(s.placement, s.context, s.windows);
  fetchFrames(s);
  if (s.frame.empty()) return cv::Mat::zeros(kOutputHeight, kOutputWidth, CV_8UC3);
  cv::Mat picture = filteredPicture(s);
  showPanels(s, picture);
  showVideo(s, picture);
  return picture;
}

void saveResult(const AppState& app, const cv::Mat& picture) {
  const std::string path = app.input.WorkDir + "/" + kStillResultFile;
  if (!cv::imwrite(path, picture)) std::cout << "cannot write " << path << std::endl;
}

void openGrabbers(WorkshopStage& s) {
  if (s.app.options.StillImageInput) return;
  openRunGrabber(s.app.options, s.app.input, s.frameGrabber);
  openRunGrabber(s.app.options, s.app.input, s.secondGrabber);
  openRunGrabber(s.app.options, s.app.input, s.seriesGrabber);
}

void closeGrabbers(WorkshopStage& s) {
  closeGrabber(s.frameGrabber);
  closeGrabber(s.secondGrabber);
  closeGrabber(s.seriesGrabber);
}

}  // namespace

void runWorkshop(AppState& app, Windows& windows, Platform& platform) {
  WorkshopStage s(app, windows, platform);
  setStartValues(s);
  openGrabbers(s);
  try {
    for (;;) {
      const cv::Mat picture = runPass(s);
      if (windows.closeRequested()) break;  // abandoned: nothing is saved
      if (windows.waitKey(1) != -1) {
        saveResult(app, picture);
        break;
      }
    }
  } catch (const cv::Exception& e) {
    std::cerr << "workshop: " << e.what() << std::endl;
  }
  closeGrabbers(s);
}

}  // namespace zv
