#include "engine/run_engine.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "engine/cover_detector.h"
#include "engine/effect_pass.h"
#include "engine/finished_video_output.h"
#include "engine/position_files.h"
#include "engine/reference_stabilization.h"
#include "engine/result_video.h"
#include "engine/script_files.h"
#include "engine/template_run_tracker.h"
#include "engine/tracking_run.h"
#include "engine/zoom_rotation_stabilization.h"
#include "media/avi_check.h"
#include "media/video_properties.h"
#include "state/work_dir.h"

namespace zv {

namespace {

struct Hint {
  const char* title;
  const char* text;
};

// The reference-area method is kept for old habits; the user is pointed to
// its successor before its loop opens the video.
constexpr Hint kReferenceDeprecated[2] = {
    {"Hint", "This stabilization method is deprecated. Use 'detect zoom & rotation' instead."},
    {"Hinweis",
     "Diese Stabilisierungsmethode ist veraltet. Verwenden Sie stattdessen 'Drehung und Zoom "
     "erkennen'."}};

bool runsTracking(const RunPlan& plan) {
  return plan.mode >= kThresholdTracking && plan.mode <= kMultiPointTracking;
}

bool runsReferenceStabilization(const RunPlan& plan) {
  return plan.mode == kStabilizationReference && !plan.zoomRotation;
}

bool runsZoomRotation(const RunPlan& plan) {
  return (plan.mode == kStabilizationReference || plan.mode == kStabilizationZoomRotation) &&
         plan.zoomRotation;
}

// The files of the run that exist when it ends, in the order they were made.
std::vector<std::string> writtenFiles(const RunPlan& plan) {
  static const char* const kNames[] = {
      "x.txt",         "y.txt",         "rex.txt",      "rey.txt",    "mosaik.avi",
      "magnify.avi",   "emphasize.avi", "colorize.avi", "thresh.avi", "video.avs",
      "result_zv.avi", "result_zv.txt", "track.csv",    "blur.avi"};
  std::vector<std::string> files;
  for (const char* name : kNames) {
    const std::string path =
        workDirFile(plan.input.workDir, videoFileName(name, plan.output.videoFormat));
    std::error_code error;
    if (std::filesystem::exists(path, error)) files.push_back(path);
  }
  return files;
}

void zoomRotationPart(const RunPlan& plan, RunObserver& observer, RunReport& report) {
  const ZoomRotationResult r = runZoomRotation(plan, observer);
  report.inputReadable = r.measuredFrames > 0;
  report.framesRead = r.measuredFrames;
  report.framesTracked = r.measuredFrames;
  report.end = r.endedByKey ? RunEnd::kStopped
                            : (r.measuredFrames > 0 ? RunEnd::kEndOfVideo : RunEnd::kFailed);
}

// The frames of the tracking or the reference-area loop. False when the
// video cannot be read.
bool framePart(const RunPlan& plan, RunTrack& track, RunObserver& observer, RunReport& report) {
  const bool tracking = runsTracking(plan);
  if (!tracking) {
    const Hint& hint = kReferenceDeprecated[plan.output.language == 1 ? 1 : 0];
    observer.message(hint.title, hint.text);
  }
  // Checked before either loop starts, so that the position files keep only
  // their header lines when the video has become unreadable.
  if (!readVideoProperties(plan.input.videoPath).opened) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return false;
  }
  if (tracking) {
    const TrackingRunResult r = runTracking(plan, track, observer);
    report.end = r.end;
    report.framesRead = track.frameIndex;
    report.framesLost = r.framesLost;
    report.framesTracked = track.frameIndex - r.framesLost;
    report.filesIncomplete = r.unwritten;
    return r.opened;
  }
  const ReferenceRunResult r = stabilizeByReferenceArea(plan, track, observer);
  report.end = r.stopped ? RunEnd::kStopped : RunEnd::kEndOfVideo;
  report.framesRead = r.framesRead;
  report.framesTracked = r.framesRead;
  return !r.videoUnreadable;
}

// The pictures the frames of a tracking run leave behind them, which its
// results hold: the effects' pictures of the last frame and the scaled
// templates.
void removeFrameWorkingFiles(const RunPlan& plan) {
  removeEffectPictures(plan);
  removeScaledTemplates(plan.input.workDir);
}

// The result video, the closing records, the script and the finished video.
// A run whose frame processing went through no frame has no results: no
// script is written from empty lists.
void outputPart(const RunPlan& plan, RunTrack& track, RunObserver& observer, RunReport& report) {
  if (plan.output.resultVideo) {
    const ResultVideoCounts r = writeResultVideo(plan, track, observer);
    report.framesNotWritten += r.notWritten;
    removeNumberedFrames(plan, track);
  }
  appendFinalPositionLines(plan.input.workDir, track);
  const bool processedNoFrame =
      (runsTracking(plan) || runsReferenceStabilization(plan)) && track.frameIndex == 0;
  // The script is for a frame server that does not run here; the finished
  // video shows its result.
  if (!processedNoFrame && writeScriptFiles(plan, track, observer))
    writeFinishedVideo(plan, observer);
}

// A container may announce more frames than the video holds (its count is
// checked on the last frame only when the video is opened). When the frames
// ran out early, the parts after them work with the frames there were.
RunPlan withFramesThereWere(const RunPlan& plan, const RunReport& report) {
  RunPlan corrected = plan;
  if (report.end != RunEnd::kEndOfVideo || report.framesRead <= 0 ||
      report.framesRead >= plan.input.frameCount)
    return corrected;
  std::cout << "The video holds " << report.framesRead << " frames, not the "
            << plan.input.frameCount << " its container announced." << std::endl;
  corrected.input.frameCount = report.framesRead;
  corrected.input.lastFrameIndex = std::min(plan.input.lastFrameIndex, report.framesRead - 1);
  return corrected;
}

// A video that met a full disk is closed without a word by the image
// library's writer; its chunks then announce more than the file holds. Such
// a run failed, whatever its loops said.
void checkWrittenWhole(RunReport& report) {
  for (const std::string& file : report.filesWritten)
    if (std::filesystem::path(file).extension() == ".avi" && !aviFileComplete(file))
      report.filesIncomplete.push_back(file);
  for (const std::string& file : report.filesIncomplete)
    std::cerr << file << ": not written whole (is the disk full?)" << std::endl;
  if (!report.filesIncomplete.empty()) report.end = RunEnd::kFailed;
}

// The frames of a cover run, which writes its own files as it goes.
void coverPart(const RunPlan& plan, const ObjectFinder& finder, RunObserver& observer,
               RunReport& report) {
  const CoverRunResult r = runCover(plan, finder, observer);
  report.inputReadable = r.opened;
  report.end = r.opened ? r.end : RunEnd::kFailed;
  report.framesRead = r.framesRead;
  report.framesLost = r.framesLost;
  report.framesTracked = r.framesRead - r.framesLost;
  report.filesIncomplete = r.unwritten;
  report.cover = r.counts;
}

// Without a folder for its results the run would write, and delete its old
// files, wherever it was started: it writes nothing.
bool hasFolder(const RunPlan& plan, RunReport& report) {
  if (!plan.input.workDir.empty()) return true;
  std::cerr << "The run has no folder for its results; nothing is written." << std::endl;
  report.end = RunEnd::kFailed;
  return false;
}

// The files the run left, to the watcher, and how long it took.
void endRun(const RunPlan& plan, RunObserver& observer, RunReport& report,
            std::chrono::steady_clock::time_point start) {
  report.filesWritten = writtenFiles(plan);
  for (const std::string& file : report.filesWritten) observer.fileWritten(file);
  checkWrittenWhole(report);
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  observer.runEnded(report.end);
}

}  // namespace

RunReport carryOutCoverPlan(const RunPlan& plan, const ObjectFinder& finder,
                            RunObserver& observer) {
  const auto start = std::chrono::steady_clock::now();
  RunReport report;
  if (!hasFolder(plan, report)) return report;
  observer.runStarted(plan.input.frameCount);
  coverPart(plan, finder, observer, report);
  endRun(plan, observer, report, start);
  return report;
}

// A cover plan with its own detector; a detector that cannot be loaded
// fails the run before it writes anything.
RunReport carryOutCoverPlan(const RunPlan& plan, RunObserver& observer) {
  std::string error;
  const ObjectFinder finder = coverDetector(plan.cover, error);
  if (error.empty()) return carryOutCoverPlan(plan, finder, observer);
  std::cerr << error << std::endl;
  observer.message("Error", error);
  RunReport report;
  report.end = RunEnd::kFailed;
  return report;
}

RunReport carryOutPlan(const RunPlan& plan, RunTrack& track, RunObserver& observer) {
  if (plan.mode == kCoverObjects) return carryOutCoverPlan(plan, observer);
  const auto start = std::chrono::steady_clock::now();
  RunReport report;
  if (!hasFolder(plan, report)) return report;
  observer.runStarted(plan.input.frameCount);
  createPositionFiles(plan.input.workDir);
  if (runsZoomRotation(plan)) {
    zoomRotationPart(plan, observer, report);
  } else if (runsTracking(plan) || runsReferenceStabilization(plan)) {
    report.inputReadable = framePart(plan, track, observer, report);
    if (runsTracking(plan)) removeFrameWorkingFiles(plan);
    if (!report.inputReadable) report.end = RunEnd::kFailed;
  }
  if (report.inputReadable && !plan.zoomRotation)
    outputPart(withFramesThereWere(plan, report), track, observer, report);
  endRun(plan, observer, report, start);
  return report;
}

RunReport carryOutPlan(const RunPlan& plan, RunObserver& observer) {
  RunTrack track;
  startTrack(plan, track);
  return carryOutPlan(plan, track, observer);
}

}  // namespace zv
