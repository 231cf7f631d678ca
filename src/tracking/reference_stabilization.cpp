#include "tracking/reference_stabilization.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "media/deinterlace.h"
#include "tracking/position_files.h"
#include "tracking/reference_area.h"
#include "tracking/reference_stabilizer.h"
#include "tracking/run_marks.h"
#include "tracking/stabilization_marks.h"

namespace zv {

namespace {

ReferenceStabilizerOptions stabilizerOptions(const AppState& app) {
  ReferenceStabilizerOptions o;
  // With overhangs the candidates reach beyond the frame edges by the margins.
  const int sign = app.StabInvertOn ? -1 : 1;
  o.search.marginX = sign * app.StabParam1;
  o.search.marginY = sign * app.StabParam2;
  o.search.searchStep = app.SearchStep;
  o.search.frameWidth = app.FrameWidth;
  o.search.frameHeight = app.FrameHeight;
  o.sampleStep = app.SampleStep;
  o.driftLimit = app.StabParam8;
  o.targetPoint = app.TargetPoint;
  o.frameCount = app.FrameCount;
  return o;
}

// A reference area too large for its sample spacing is sampled more sparsely.
void reportSampleSpacing(const AppState& app, cv::Size reference) {
  const int step = sampleStepWithinCapacity(reference, app.SampleStep);
  if (step == app.SampleStep) return;
  std::cout << "The reference area of " << reference.width << " x " << reference.height
            << " pixels would hold more than " << kSampleCapacity
            << " sample points at a spacing of " << app.SampleStep
            << "; the stabilization samples every " << step << " pixels." << std::endl;
}

struct Loop {
  AppState& app;
  Windows& windows;
  cv::VideoCapture& capture;
  cv::Mat templ;  // the reference area of the previous frame
  cv::Rect cut;   // where the next template is cut from
};

// Steps 12 and 13: the next template from the clean frame, then the marks.
void keepTemplateAndShow(Loop& l, cv::Mat& frame, const ReferenceStepResult& r) {
  if ((l.cut & cv::Rect(0, 0, frame.cols, frame.rows)) == l.cut) l.templ = frame(l.cut).clone();
  drawReferenceMarks(frame, l.app.TrackedPoint, l.templ.size());
  drawFrameCounter(frame, r.loopFrame + 1, l.app.FrameCount);
  l.windows.show("video", frame);
}

void runPasses(Loop& l) {
  AppState& app = l.app;
  PositionWriter positions(app);
  const ReferenceStabilizerOptions options = stabilizerOptions(app);
  ReferenceStabilizerState state;
  state.trackedPoint = app.TrackedPoint;
  cv::Mat frame;
  bool got = l.capture.read(frame);
  int key = l.windows.waitKey(1);
  while (got && key == -1 && !l.windows.closeRequested()) {
    if (app.Deinterlace) frame = deinterlaceFrame(frame, app.FieldOrder);                  // 1
    const ReferenceStepResult r = stabilizeReferenceStep(frame, l.templ, options, state);  // 2-11
    app.TrackedPoint = state.trackedPoint;
    keepTemplateAndShow(l, frame, r);          // 12, 13
    for (const cv::Point& shake : r.closed) {  // 14
      positions.writeOffset(app, shake);
      ++app.FrameIndex;
    }
    got = l.capture.read(frame);  // 15
    key = l.windows.waitKey(1);
  }
}

}  // namespace

int runReferenceStabilization(AppState& app, Windows& windows, Platform& platform) {
  cv::Mat first = loadFirstTemplate(app);
  const cv::Rect cut = referenceCut(app, first.size());
  if (cut.empty()) {
    referenceAreaReady(app, platform);  // says why nothing is measured
    return 0;
  }
  cv::VideoCapture capture(app.VideoPath);
  if (!capture.isOpened()) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return -1;
  }
  reportSampleSpacing(app, first.size());
  Loop loop{app, windows, capture, first, cut};
  // A failure inside the image library ends the loop like a key: the records
  // of the closed segments stay, and the final records and the script follow.
  try {
    runPasses(loop);
  } catch (const cv::Exception& e) {
    std::cerr << "stabilization ended at frame " << app.FrameIndex << ": " << e.what() << std::endl;
  }
  cv::imwrite(app.WorkDir + "/image1.bmp", loop.templ);
  app.ReportedPoint = app.TargetPoint;
  windows.destroyAll();
  return 0;
}

}  // namespace zv
