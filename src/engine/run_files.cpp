/*
 * Builds the name lists a run, the set-up and the clean-up work with. namesRunWrites starts from
 * the files every non-cover run writes, adds those of the plan's tracker, effects, result video
 * and zoom-rotation choices, and then passes each through videoFileName for the plan's format.
 * Cover runs get their own short list instead. Numbered series appear as glob patterns such as
 * im[0-9]*.jpg rather than as single names.
 */
#include "engine/run_files.h"

#include "media/video_sink.h"
#include "state/run_file_names.h"

namespace zv {

namespace {

// Appends in the given order; duplicates are not removed.
void add(std::vector<std::string>& names, std::initializer_list<std::string> more) {
  names.insert(names.end(), more);
}

void addEffectNames(const EffectsPlan& effects, std::vector<std::string>& names) {
  if (effects.mosaic) add(names, {kMosaicPictureFile, kMosaicVideoFile});
  if (effects.magnifyMode != kMagnifyOff)
    add(names, {kMagnifierPictureFile, kMagnifierInsideFile, kMagnifyVideoFile});
  if (effects.emphasize) add(names, {kEmphasizePictureFile, kEmphasizeVideoFile});
  if (effects.colorize) add(names, {kColorizePictureFile, kColorizeVideoFile});
}

void addTrackerNames(const TrackerPlan& tracker, std::vector<std::string>& names) {
  // Only the template and matcher trackers add names; every other kind adds none.
  if (tracker.kind != TrackerKind::kTemplate && tracker.kind != TrackerKind::kMatcher) return;
  // Both kinds list the enlarged and reduced templates. The matcher then adds copy numbers from 2
  // up to but not including kScaledTemplateCopies.
  add(names, {kEnlargedTemplateFile, kReducedTemplateFile});
  // The matcher's scaled copies: image2.bmp to image13.bmp.
  if (tracker.kind == TrackerKind::kMatcher)
    for (int copy = 2; copy < kScaledTemplateCopies; ++copy)
      names.push_back(scaledTemplateFile(copy));
}

// A cover run writes its covered video and track.csv, and no position files:
// those hold one object.
std::vector<std::string> coverRunNames(const RunPlan& plan) {
  // A blur cover writes the blur video, and every other cover effect writes the mosaic video.
  const char* video = plan.cover.effect == CoverEffect::kBlur ? kBlurVideoFile : kMosaicVideoFile;
  return {kPlanFile, kTrackReportFile, videoFileName(video, plan.output.videoFormat)};
}

}  // namespace

std::vector<std::string> namesRunWrites(const RunPlan& plan) {
  if (plan.mode == kCoverObjects) return coverRunNames(plan);
  std::vector<std::string> names{
      kPlanFile,         kFirstFrameFile,    kTemplateFile, kPositionXFile,     kPositionYFile,
      kOverlayWidthFile, kOverlayHeightFile, kScriptFile,   kFinishedVideoFile, kTrackReportFile};
  addTrackerNames(plan.tracker, names);
  addEffectNames(plan.effects, names);
  // The result frames enter as a pattern; the videoFileName pass below runs over every entry,
  // patterns included.
  if (plan.output.resultVideo) add(names, {kResultVideoFile, "im[0-9]*.jpg"});
  if (plan.zoomRotation || plan.mode == kStabilizationZoomRotation)
    add(names, {kMotionFile, kStabilizedBitmapFile, kSecondStabilizedBitmapFile});
  // The videos under the names of the plan's format.
  for (std::string& name : names) name = videoFileName(name, plan.output.videoFormat);
  return names;
}

// Independent of any plan: every call returns the same list.
std::vector<std::string> namesSetUpWrites() {
  return {kGrabbedFrameFile, kSecondGrabbedFrameFile, "it[0-9]*.bmp",
          kStillResultFile,  kColorizePictureFile,    kSecondColorizeVideoFile};
}

// Always two entries in this order, with no check whether either path is set.
std::vector<std::string> runInputs(const RunPlan& plan) {
  return {plan.input.videoPath, plan.overlay.imagePath};
}

}  // namespace zv
