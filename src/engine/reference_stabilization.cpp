/*
 * Runs the reference-area stabilization over the plan's video. The first template and its cut come
 * from the area selection. Each frame read is optionally deinterlaced and searched by
 * stabilizeReferenceStep for the previous frame's template, and the next template is cut from the
 * same place in that frame. Loop carries the plan, track, observer, capture and current template
 * between these steps and counts frames read and records written. Offsets of each segment the
 * stabilizer closes are appended to the position files as they arrive. After a natural end the
 * open segment is closed as well, and the last template is saved over the template file.
 */
#include "engine/reference_stabilization.h"

#include <iostream>
#include <opencv2/imgcodecs.hpp>

#include "engine/position_files.h"
#include "engine/reference_area.h"
#include "media/deinterlace.h"
#include "media/read_ahead_capture.h"
#include "stabilization/reference_stabilizer.h"
#include "stabilization/stabilization_marks.h"
#include "state/run_file_names.h"
#include "state/work_dir.h"
#include "tracking/run_marks.h"

namespace zv {

namespace {

// Copies the plan's search and sampling settings, the frame size and count, and the track's target
// point into the options stabilizeReferenceStep reads on every frame.
ReferenceStabilizerOptions stabilizerOptions(const RunPlan& plan, const RunTrack& track) {
  const ReferenceStabilizationPlan& p = plan.reference;
  ReferenceStabilizerOptions o;
  // With overhangs the candidates reach beyond the frame edges by the margins.
  const int sign = p.overhangs ? -1 : 1;
  o.search.marginX = sign * p.horizontalMargin;
  o.search.marginY = sign * p.verticalMargin;
  o.search.searchStep = p.searchSpacing;
  o.search.frameWidth = plan.input.frameWidth;
  o.search.frameHeight = plan.input.frameHeight;
  o.sampleStep = p.sampleSpacing;
  o.driftLimit = p.driftLimit;
  o.targetPoint = track.targetPoint;
  o.frameCount = plan.input.frameCount;
  return o;
}

// A reference area too large for its sample spacing is sampled more sparsely.
void reportSampleSpacing(const RunPlan& plan, cv::Size reference) {
  // When the step returned for this area equals the planned spacing nothing is printed; only a
  // widened step is reported, once, before the loop.
  const int spacing = plan.reference.sampleSpacing;
  const int step = sampleStepWithinCapacity(reference, spacing);
  if (step == spacing) return;
  std::cout << "The reference area of " << reference.width << " x " << reference.height
            << " pixels would hold more than " << kSampleCapacity
            << " sample points at a spacing of " << spacing << "; the stabilization samples every "
            << step << " pixels." << std::endl;
}

// State shared by the loop's helpers for one run; its references point at objects owned by
// stabilizeByReferenceArea and its caller, which outlive it.
struct Loop {
  const RunPlan& plan;
  RunTrack& track;
  RunObserver& observer;
  ReadAheadCapture& capture;
  cv::Mat templ;  // the reference area of the previous frame
  cv::Rect cut;   // where the next template is cut from
  ReferenceRunResult result;
};

// The next template from the clean frame, then the marks.
void keepTemplateAndShow(Loop& l, cv::Mat& frame, const ReferenceStepResult& r) {
  // The template is replaced only when the cut lies wholly inside this frame, that is when its
  // intersection with the frame equals it; otherwise the previous template is kept. It is cloned
  // before marks are drawn, so it holds clean pixels.
  if ((l.cut & cv::Rect(0, 0, frame.cols, frame.rows)) == l.cut) l.templ = frame(l.cut).clone();
  if (!l.observer.showsPictures()) return;
  drawReferenceMarks(frame, l.track.trackedPoint, l.templ.size());
  drawFrameCounter(frame, r.loopFrame + 1, l.plan.input.frameCount);
  l.observer.picture(RunView::kVideo, frame);
}

// Each shake becomes one record at the track's current frame index, which then advances, so
// records stay in frame order across calls.
void writeOffsets(Loop& l, PositionWriter& records, const std::vector<cv::Point>& shakes) {
  for (const cv::Point& shake : shakes) {
    records.writeOffset(l.track, shake);
    ++l.track.frameIndex;
    ++l.result.recordsWritten;
  }
}

void runPasses(Loop& l) {
  PositionWriter records(l.plan.input.workDir);
  const ReferenceStabilizerOptions options = stabilizerOptions(l.plan, l.track);
  ReferenceStabilizerState state;
  state.trackedPoint = l.track.trackedPoint;
  cv::Mat frame;
  // Reading and the stop poll happen before the first pass and at the end of each, so a stop
  // request is seen before a frame is processed.
  bool got = l.capture.read(frame);
  bool stop = l.observer.stopRequested();
  while (got && !stop) {
    ++l.result.framesRead;
    if (l.plan.input.deinterlace) frame = deinterlaceFrame(frame, l.plan.input.fieldOrder);
    const ReferenceStepResult r = stabilizeReferenceStep(frame, l.templ, options, state);
    // Copied back every frame so the drawn marks, and the track after an exception, hold the
    // latest position.
    l.track.trackedPoint = state.trackedPoint;
    keepTemplateAndShow(l, frame, r);
    l.observer.frameDone(l.result.framesRead, l.plan.input.frameCount);
    writeOffsets(l, records, r.closed);
    got = l.capture.read(frame);
    stop = l.observer.stopRequested();
  }
  l.result.stopped = stop;
  // The still-open segment's offsets from closeAtEndOfVideo are written only here.
  if (!stop) writeOffsets(l, records, closeAtEndOfVideo(state));
}

}  // namespace

ReferenceRunResult stabilizeByReferenceArea(const RunPlan& plan, RunTrack& track,
                                            RunObserver& observer) {
  ReferenceRunResult result;
  // An unreadable first template gives an empty cut and is handled like an unconfirmed rectangle.
  cv::Mat first = loadFirstTemplate(plan.input.workDir);
  const cv::Rect cut = referenceCut(plan, first.size());
  if (cut.empty()) {
    referenceAreaReady(plan, observer);  // says why nothing is measured
    result.noReferenceArea = true;
    return result;
  }
  ReadAheadCapture capture;
  if (!capture.open(plan.input.videoPath)) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    result.videoUnreadable = true;
    return result;
  }
  reportSampleSpacing(plan, first.size());
  Loop loop{plan, track, observer, capture, first, cut, {}};
  // A failure inside the image library ends the loop like a stop request: the
  // records of the closed segments stay, and the final records and the
  // script follow.
  try {
    runPasses(loop);
  } catch (const cv::Exception& e) {
    std::cerr << "stabilization ended at frame " << track.frameIndex << ": " << e.what()
              << std::endl;
  }
  // Written after a stop or a caught exception too; fileWritten is called only when imwrite
  // succeeds.
  const std::string last = workDirFile(plan.input.workDir, kTemplateFile);
  if (cv::imwrite(last, loop.templ)) observer.fileWritten(last);
  // Set to the target point however the loop ended.
  track.reportedPoint = track.targetPoint;
  observer.partEnded(RunPart::kFrames);
  return loop.result;
}

}  // namespace zv
