#include "stabilization/reference_stabilizer.h"

namespace zv {

namespace {

cv::Point centreOfMatch(cv::Size templ, cv::Point match) {
  return {static_cast<int>(templ.width * 0.5 + match.x),
          static_cast<int>(templ.height * 0.5 + match.y)};
}

bool closesSegment(const ReferenceStabilizerOptions& o, const ReferenceStabilizerState& s) {
  return s.segment.end || s.loopFrame >= o.frameCount - 2;
}

}  // namespace

ReferenceStepResult stabilizeReferenceStep(const cv::Mat& frame, const cv::Mat& templ,
                                           const ReferenceStabilizerOptions& o,
                                           ReferenceStabilizerState& s) {
  ReferenceStepResult r;
  r.loopFrame = s.loopFrame;
  // The reference size of the first frame, the samples of the template.
  if (!s.started) s.reference = templ.size();
  s.started = true;
  r.sampleStep = sampleStepWithinCapacity(templ.size(), o.sampleStep);
  const SampleGrid samples = sampleTemplate(templ, r.sampleStep);
  r.sampleCount = samples.count();
  // Coarse and fine search; the tracked point only where a score was found.
  ReferenceSearchOptions search = o.search;
  search.reference = s.reference;
  r.scored = searchReference(greyFrame(frame), samples, search, s.match).scored;
  if (r.scored) s.trackedPoint = centreOfMatch(templ.size(), s.match);
  // The motion extends the segment.
  r.motion = s.trackedPoint - o.targetPoint;
  addSegmentFrame(s.segment, r.motion, o.driftLimit);
  // A closed segment yields its frames' remaining shake.
  if (closesSegment(o, s)) r.closed = closeSegment(s.segment);
  ++s.loopFrame;
  return r;
}

std::vector<cv::Point> closeAtEndOfVideo(ReferenceStabilizerState& s) {
  if (s.segment.length() == 0) return {};
  return closeSegment(s.segment);
}

}  // namespace zv
