/*
 * Decides whether an overlay run of a centroid tracker still needs the object's height, and
 * measures it with the set-up's own mask and preview.
 */
#include "cli/overlay_set_up.h"

#include "engine/centroid_run_tracker.h"
#include "tracking/threshold_tracker.h"

namespace zv {

bool needsReferenceHeight(const RunPlan& plan) {
  const TrackerKind k = plan.tracker.kind;
  const bool centroid =
      k == TrackerKind::kThreshold || k == TrackerKind::kEdge || k == TrackerKind::kMultiPoint;
  // Only an exact 1.0f counts as unset, so a plan that holds that very value is measured again.
  return plan.overlay.on && centroid && plan.tracker.referenceHeight == 1.0f;
}

void measureReferenceHeight(RunPlan& plan, const cv::Mat& frame) {
  if (frame.empty()) return;
  plan.tracker.referenceHeight =
      previewMask(centroidMask(plan.tracker, frame), clickedArea(plan.object)).referenceHeight;
}

}  // namespace zv
