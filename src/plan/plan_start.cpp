/*
 * Builds the start values of a new plan from a PlanStart (mode, tracker, effect and the
 * zoom-and-rotation flag), and turns a plan back into the PlanStart that would build it.
 * startPlanFor sets fixed values first, then the values of the chosen effect, and last the
 * template values, which depend on whether the effect turned the overlay on. fitStartValuesToFrame
 * builds the start plan for the old frame and for the new one, and moves only the frame-derived
 * fields a plan still holds at their old start values, so values the user changed stay. The lists
 * of mode and effect names and effectRefusal describe and check the choices a PlanStart can be
 * made from.
 */
#include "plan/plan_start.h"

#include <algorithm>

namespace zv {

namespace {

// The four tracking modes; cover, the stabilization modes, workshop and second colour do not
// count.
bool isTracking(RunModeValue mode) {
  return mode == kThresholdTracking || mode == kEdgeTracking || mode == kTemplateTracking ||
         mode == kMultiPointTracking;
}

bool isTemplate(TrackerKind kind) {
  return kind == TrackerKind::kTemplate || kind == TrackerKind::kMatcher;
}

// The template selection is used by the template and matcher trackers, and also with the overlay
// in threshold, edge or template tracking: edge tracking with the overlay uses it, multi-point
// tracking with the overlay does not.
bool usesTemplateSelection(RunModeValue mode, TrackerKind tracker, bool overlay) {
  return isTemplate(tracker) || (overlay && isTracking(mode) && mode != kMultiPointTracking);
}

// The template panel's start values. The template trackers search around the
// object: the search area is placed around the drawn rectangle when the run
// starts, and the whole frame is searched only when the plan turns the limit
// off. A match counts at any difference until the panel says otherwise; the
// run's own lost rule still marks a match far off its found baseline.
void templateStart(RunPlan& p, cv::Size frame) {
  TrackerPlan& t = p.tracker;
  // Only the template trackers get the limit here; for threshold and edge tracking with the
  // overlay, overlayStart has already set it.
  if (isTemplate(t.kind)) t.searchLimit = true;
  // The search area starts one pixel before the frame's centre: 959, 539 for a 1920 x 1080 frame,
  // and -1, -1 for the 0 x 0 frame of startPlan.
  t.searchArea.x = static_cast<int>(frame.width * 0.5 - 1);
  t.searchArea.y = static_cast<int>(frame.height * 0.5 - 1);
  t.templateMaxWidth = frame.width;
  t.templateMinWidth = 21;
  t.templateRefreshFrames = 5;
  // The sum is rounded to a float, giving the first float above 1.0.
  t.matchThreshold = static_cast<float>(1.0 + 0.0000001);
  if (t.kind != TrackerKind::kMatcher) return;
  // The matcher's grid and the reference area's are one setting.
  t.sampleSpacing = t.searchSpacing = t.rotationSteps = 5;
  p.reference.sampleSpacing = p.reference.searchSpacing = 5;
}

// Threshold tracking's plausibility limits.
void thresholdStart(TrackerPlan& t) {
  t.levelLimitTenths = 3;
  t.uprightLimitTenths = 20;
  t.massPercent = 50;
}

// The margins the zoom-and-rotation preview starts with leave 150 pixels on
// each side of the frame's centre.
cv::Point zoomRotationMargins(cv::Size frame) {
  return {std::max(0, static_cast<int>(frame.width * 0.5 - 1 - 150)),
          std::max(0, static_cast<int>(frame.height * 0.5 - 1 - 150))};
}

// Called for every mode that neither tracks nor covers; ownMode is only the zoom-and-rotation
// mode, which also gets its own sample spacing and keeps its drift limit. The margins follow the
// zoomRotation flag, which startPlanFor already sets for that mode.
void stabilizationStart(RunPlan& p, cv::Size frame) {
  const bool ownMode = p.mode == kStabilizationZoomRotation;
  const cv::Point margins = p.zoomRotation ? zoomRotationMargins(frame) : cv::Point(20, 20);
  p.reference.horizontalMargin = margins.x;
  p.reference.verticalMargin = margins.y;
  p.reference.sampleSpacing = ownMode ? 15 : 10;
  p.reference.searchSpacing = 4;
  if (!ownMode) p.reference.driftLimit = 100;
  // The tracker's grid copies the reference area's, so the two stay one setting as templateStart
  // keeps them.
  p.tracker.sampleSpacing = p.reference.sampleSpacing;
  p.tracker.searchSpacing = p.reference.searchSpacing;
  ZoomRotationPlan& z = p.zoomRotationSettings;
  z.featuresPerFrame = 150;
  z.largestShiftPercent = 5;
  z.largestZoomPercent = 3;
  z.largestRotationDegrees = 5.0f;
  z.smoothingFrames = 30;
  z.leastFeatureDistance = 9;
}

// The colour set-up starts with one rule: near-grey pixels of middle grey
// turn orange. Its colour is the panel's key colour, which the overlay's key
// shares.
void colorizeStart(RunPlan& p) {
  EffectsPlan& e = p.effects;
  e.colorize = true;
  const int red = 230, green = 120, blue = 20, greyLevel = 128, greyRange = 128;
  // The rule's six numbers are blue, green, red, the grey level, the grey range and the mean of
  // the three channels: (230 + 120 + 20) / 3 = 123 by integer division.
  e.colorizeRules = {blue, green, red, greyLevel, greyRange, (red + green + blue) / 3};
  e.colorizeRuleCount = 1;
  e.colorizeGreyLimit = 40;
  p.overlay.keyRed = red;
  p.overlay.keyGreen = green;
  p.overlay.keyBlue = blue;
}

// With the overlay the centroid trackers follow the object's size in their
// own way and search near it.
void overlayStart(RunPlan& p) {
  // The size source and the search limit are set only for the three centroid modes; at most one
  // entry matches, as the modes differ. In template tracking they are left to templateStart.
  p.overlay.on = true;
  p.overlay.opacityPercent = 100;
  const std::pair<RunModeValue, OverlaySizeSource> sizeSources[] = {
      {kThresholdTracking, OverlaySizeSource::kThresholdObject},
      {kEdgeTracking, OverlaySizeSource::kEdgeObject},
      {kMultiPointTracking, OverlaySizeSource::kMultiPointObject}};
  for (const auto& [mode, source] : sizeSources) {
    if (p.mode != mode) continue;
    p.overlay.sizeSource = source;
    p.tracker.searchLimit = true;
  }
}

void effectStart(RunPlan& p, PlanEffect effect) {
  EffectsPlan& e = p.effects;
  // Every effect, none included, starts with a magnification of 20 tenths.
  e.magnifyTenths = 20;
  switch (effect) {
    case PlanEffect::kMosaic:
      e.mosaic = true;
      break;
    case PlanEffect::kMagnifier:
      e.magnifyMode = kMagnifyRect;
      break;
    case PlanEffect::kBinocular:
      e.magnifyMode = kMagnifyBinocular;
      break;
    case PlanEffect::kEmphasize:
      e.emphasize = true;
      break;
    case PlanEffect::kColorize:
      colorizeStart(p);
      break;
    case PlanEffect::kOverlay:
      overlayStart(p);
      break;
    case PlanEffect::kNone:
      break;
  }
}

// A cover run follows each object with the template tracker in a search area
// around it and covers it with the mosaic of a large cell, so that a face
// under it shows no feature.
void coverStart(RunPlan& p) {
  // The cover run gets a search limit and a mosaic cell of 16 pixels; its tracker kind comes from
  // the PlanStart.
  p.tracker.searchLimit = true;
  p.effects.mosaicCell = 16;
}

RunPlan startPlanFor(const PlanStart& start, cv::Size frame) {
  // Order matters: templateStart runs last because usesTemplateSelection reads p.overlay.on, which
  // effectStart may have just set, and it overwrites search values set before it.
  RunPlan p;
  p.mode = start.mode;
  // The zoom-and-rotation mode always gets the flag, whatever the PlanStart says.
  p.zoomRotation = start.zoomRotation || start.mode == kStabilizationZoomRotation;
  p.tracker.kind = start.tracker;
  p.output.openResultAtEnd = true;
  // The target starts at the frame's centre, 960, 540 for 1920 x 1080, and at 0, 0 for startPlan's
  // empty frame.
  p.object.targetPoint = {static_cast<int>(frame.width * 0.5),
                          static_cast<int>(frame.height * 0.5)};
  if (start.mode == kThresholdTracking) thresholdStart(p.tracker);
  if (!isTracking(start.mode) && start.mode != kCoverObjects) stabilizationStart(p, frame);
  if (start.mode == kCoverObjects) coverStart(p);
  effectStart(p, start.effect);
  if (usesTemplateSelection(start.mode, start.tracker, p.overlay.on)) templateStart(p, frame);
  return p;
}

}  // namespace

// The same test startPlanFor uses, applied to a finished plan's mode, tracker and overlay.
bool setUpByTemplateSelection(const RunPlan& plan) {
  return usesTemplateSelection(plan.mode, plan.tracker.kind, plan.overlay.on);
}

TrackerKind trackerOfMode(RunModeValue mode) {
  switch (mode) {
    case kThresholdTracking:
      return TrackerKind::kThreshold;
    case kEdgeTracking:
      return TrackerKind::kEdge;
    case kTemplateTracking:
      return TrackerKind::kTemplate;
    case kMultiPointTracking:
      return TrackerKind::kMultiPoint;
    // A cover run follows its objects with the template tracker.
    case kCoverObjects:
      return TrackerKind::kTemplate;
    default:
      return TrackerKind::kNone;
  }
}

RunPlan startPlan(const PlanStart& start) {
  // With a 0 x 0 frame every frame-derived value is that of an empty frame; fitStartValuesToFrame
  // can move them once the clip's size is known, as long as plan.input still holds that empty
  // size.
  return startPlanFor(start, {0, 0});
}

PlanStart planStartOf(const RunPlan& plan) {
  PlanStart s;
  s.mode = plan.mode;
  s.zoomRotation = plan.zoomRotation;
  // A plan without a tracker takes the one its mode uses, so cover gives the template tracker and
  // the stabilization modes kNone.
  s.tracker =
      plan.tracker.kind == TrackerKind::kNone ? trackerOfMode(plan.mode) : plan.tracker.kind;
  const EffectsPlan& e = plan.effects;
  // The first flag that is set decides, in this order: a plan with the overlay and the mosaic both
  // on counts as an overlay plan.
  if (plan.overlay.on)
    s.effect = PlanEffect::kOverlay;
  else if (e.mosaic)
    s.effect = PlanEffect::kMosaic;
  else if (e.magnifyMode == kMagnifyRect)
    s.effect = PlanEffect::kMagnifier;
  else if (e.magnifyMode == kMagnifyBinocular)
    s.effect = PlanEffect::kBinocular;
  else if (e.emphasize)
    s.effect = PlanEffect::kEmphasize;
  else if (e.colorize)
    s.effect = PlanEffect::kColorize;
  else
    s.effect = PlanEffect::kNone;
  return s;
}

void fitStartValuesToFrame(RunPlan& plan, cv::Size frame) {
  const cv::Size old(static_cast<int>(plan.input.frameWidth),
                     static_cast<int>(plan.input.frameHeight));
  // Both start plans come from the same PlanStart, so they differ only in what depends on the
  // frame size.
  const RunPlan before = startPlanFor(planStartOf(plan), old);
  const RunPlan after = startPlanFor(planStartOf(plan), frame);
  auto follow = [](auto& value, const auto& was, const auto& now) {
    // A value moves only while it equals the old start value: a searchArea.x of -1 from a 0 x 0
    // frame becomes 959 for 1920 x 1080, while a value set to 300 stays 300.
    if (value == was) value = now;
  };
  TrackerPlan& t = plan.tracker;
  follow(t.searchArea.x, before.tracker.searchArea.x, after.tracker.searchArea.x);
  follow(t.searchArea.y, before.tracker.searchArea.y, after.tracker.searchArea.y);
  follow(t.templateMaxWidth, before.tracker.templateMaxWidth, after.tracker.templateMaxWidth);
  ReferenceStabilizationPlan& r = plan.reference;
  follow(r.horizontalMargin, before.reference.horizontalMargin, after.reference.horizontalMargin);
  follow(r.verticalMargin, before.reference.verticalMargin, after.reference.verticalMargin);
  // A still image keeps its target point.
  if (!plan.input.stillImage)
    follow(plan.object.targetPoint, before.object.targetPoint, after.object.targetPoint);
}

const std::vector<PlanModeName>& planModeNames() {
  // Each entry holds a name, the mode, the tracker, the zoom-and-rotation flag and a description;
  // template and matcher share a mode and differ by tracker, reference and zoom-rotation share
  // kStabilizationReference and differ by the flag.
  static const std::vector<PlanModeName> names{
      {"threshold", kThresholdTracking, TrackerKind::kThreshold, false,
       "follow the pixels inside a colour box"},
      {"edge", kEdgeTracking, TrackerKind::kEdge, false, "follow the edges inside the rectangle"},
      {"template", kTemplateTracking, TrackerKind::kTemplate, false,
       "follow the picture inside the rectangle (template matching)"},
      {"matcher", kTemplateTracking, TrackerKind::kMatcher, false,
       "the same with the program's own sub-sampled grey matcher"},
      {"multi-point", kMultiPointTracking, TrackerKind::kMultiPoint, false,
       "follow the pixels above a grey threshold"},
      {"reference", kStabilizationReference, TrackerKind::kNone, false,
       "stabilize by a reference area (the rectangle)"},
      {"zoom-rotation", kStabilizationReference, TrackerKind::kNone, true,
       "stabilize camera shake with zoom and rotation (as `zelkova stabilize`)"},
      {"cover", kCoverObjects, TrackerKind::kTemplate, false,
       "cover several objects on every frame: drawn ([cover] objects) or found (faces, "
       "plates), as `zelkova cover`"},
  };
  return names;
}

const std::vector<PlanEffectName>& planEffectNames() {
  // Each name is paired with the PlanEffect it gives and the description shown for it.
  static const std::vector<PlanEffectName> names{
      {"none", PlanEffect::kNone, "the track and the stabilization script only"},
      {"mosaic", PlanEffect::kMosaic, "pixelate the object (a face, a number plate)"},
      {"magnifier", PlanEffect::kMagnifier, "magnify the object in a rectangle"},
      {"binocular", PlanEffect::kBinocular, "magnify the object in a binocular shape"},
      {"emphasize", PlanEffect::kEmphasize, "everything grey but chosen colours (matcher)"},
      {"colorize", PlanEffect::kColorize, "colour near-grey pixels by rules (matcher)"},
      {"overlay", PlanEffect::kOverlay, "lay an image over the object ([overlay] imagePath)"},
  };
  return names;
}

// The checks run in order and the first failing one gives the message: colorize with the template
// tracker fails the first check, any effect in a cover plan the second, the overlay with the
// matcher only the last.
std::string effectRefusal(const PlanStart& start) {
  const bool colour =
      start.effect == PlanEffect::kEmphasize || start.effect == PlanEffect::kColorize;
  if (colour && start.tracker != TrackerKind::kMatcher)
    return "emphasize and colorize go with --mode matcher only";
  if (start.effect != PlanEffect::kNone && start.mode == kCoverObjects)
    return "a cover plan covers its objects as its [cover] effect says (mosaic or blur)";
  if (start.effect != PlanEffect::kNone && !isTracking(start.mode))
    return "the effects go with the tracking modes only";
  if (start.effect == PlanEffect::kOverlay && start.tracker == TrackerKind::kMatcher)
    return "the overlay goes with threshold, edge, template and multi-point tracking";
  return "";
}

}  // namespace zv
