// Where the object effects go on a frame where the tracker lost the object,
// so that an effect that hides something (a face, a number plate) never
// shows it while the tracker struggles. On a lost frame the effect area is
// the last found rectangle, grown on every side by the object's recent speed
// for each frame lost so far (the object may have gone any way); after
// `frameLimit` lost frames in a row the whole frame is covered by the mosaic
// and the other effects stop, until the object is found again. An object
// lost before it was ever found has no place to cover but the whole frame.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace zv {

struct LostCoverOptions {
  bool enabled = true;  // off: the effects take the tracker's rectangle, found or not
  int frameLimit = 25;  // lost frames in a row before the whole frame is covered
  int speedFrames = 5;  // the found frames the recent speed is measured over
};

enum class CoverKind {
  kTracked,     // the tracker's rectangle of this frame
  kGrown,       // the last found rectangle, grown by the recent speed
  kWholeFrame,  // the whole frame under the mosaic; the other effects stop
};

// What the covering keeps from frame to frame; one instance per run.
struct LostCoverState {
  bool everFound = false;
  cv::Rect lastFound;
  int lostFrames = 0;  // in a row, up to this frame
  // The centres of the last found frames, oldest first, and their frames.
  std::vector<cv::Point2d> recentCentres;
  std::vector<int> recentFrames;
};

struct CoverStep {
  CoverKind kind = CoverKind::kTracked;
  cv::Rect area;  // where the effects go (the whole frame for kWholeFrame)
};

// One frame: `found` is the tracker's verdict, `tracked` its rectangle.
CoverStep coverStep(const LostCoverOptions& options, LostCoverState& state, int frame, bool found,
                    cv::Rect tracked, cv::Size frameSize);

// Where the covering holds an object lost for `lostFrames` frames in a row:
// its last found rectangle grown on every side by its recent speed for each
// of them (not limited to the frame).
cv::Rect grownPlace(const LostCoverState& state, int lostFrames);

// After a shot cut the last found place shows another picture: the object
// counts as never found, so the whole frame is covered until it is found
// again.
void forgetPlace(LostCoverState& state);

// The object's recent speed in pixels per frame: the distance between the
// oldest and the newest recent centre over the frames between them; 0 with
// fewer than two.
double recentSpeed(const LostCoverState& state);

}  // namespace zv
