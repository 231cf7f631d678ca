// The plan a run starts from: the values the interactive program's start
// screen and set-up windows hold before the user changes anything, for the
// mode, the tracker and the effect chosen. `zelkova plan` prints it, and a
// plan file that leaves keys out gets them from it.
//
// Some start values follow the clip: the template trackers' search area and
// largest template width, the zoom-and-rotation measuring margins and the
// target point. A plan made without a clip holds them for a frame of 0 x 0
// pixels, and fitting the plan to a clip (cli/clip_plan.h) gives them the
// clip's values wherever they still hold the start values of the plan's
// frame.
#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "plan/run_plan.h"

namespace zv {

// What is done to the object; the start screen offers one at a time.
enum class PlanEffect { kNone, kMosaic, kMagnifier, kBinocular, kEmphasize, kColorize, kOverlay };

// The choices the start values depend on.
struct PlanStart {
  RunModeValue mode = kTemplateTracking;
  TrackerKind tracker = TrackerKind::kTemplate;
  PlanEffect effect = PlanEffect::kNone;
  bool zoomRotation = false;  // the reference-area mode detects zoom and rotation instead
};

// The start plan for the choices, with no clip (frame 0 x 0).
RunPlan startPlan(const PlanStart& start);

// The choices a plan's own keys make: its mode, tracker and effect.
PlanStart planStartOf(const RunPlan& plan);

// The tracker a mode runs with when the plan does not name one.
TrackerKind trackerOfMode(RunModeValue mode);

// True when the set-up of the plan's run is the template selection, whose
// rules follow the object's rectangle (cli/clip_plan.h applies them).
bool setUpByTemplateSelection(const RunPlan& plan);

// Gives the start values that follow the frame the values for `frame`, where
// the plan still holds those of its own frame size.
void fitStartValuesToFrame(RunPlan& plan, cv::Size frame);

// The names `zelkova plan --mode` and `--effect` take, with what they choose.
struct PlanModeName {
  const char* name;
  RunModeValue mode;
  TrackerKind tracker;
  bool zoomRotation;
  const char* help;
};
const std::vector<PlanModeName>& planModeNames();

struct PlanEffectName {
  const char* name;
  PlanEffect effect;
  const char* help;
};
const std::vector<PlanEffectName>& planEffectNames();

// Why the effect cannot go with the mode and tracker, or "" when it can.
std::string effectRefusal(const PlanStart& start);

}  // namespace zv
