/*
 * Copies the interactive program's AppState into each part of a RunPlan. The parts are input,
 * tracker, object, effects, overlay, reference stabilization, zoom-and-rotation and output. Each
 * part is built by its own helper, which reads the option, panel, tracking and interaction
 * records. planFromApp builds every part, while trackerPlanFromApp and objectPlanFromApp return a
 * single part. takeTrackFromApp and giveTrackToApp carry the running track between the record and
 * a RunTrack. Their scalars are copied, the offset lists are moved and the overlay size tracks are
 * swapped, so a give after a take hands the record back what was taken, as changed in between.
 */
#include "stages/plan_from_app.h"

#include <utility>

namespace zv {

namespace {

// Template tracking splits on the block-matcher switch. Any run mode not listed gives kNone.
TrackerKind trackerKind(const AppState& app) {
  switch (app.options.RunMode) {
    case kThresholdTracking:
      return TrackerKind::kThreshold;
    case kEdgeTracking:
      return TrackerKind::kEdge;
    case kTemplateTracking:
      return app.options.BlockMatcherOn ? TrackerKind::kMatcher : TrackerKind::kTemplate;
    case kMultiPointTracking:
      return TrackerKind::kMultiPoint;
    default:
      return TrackerKind::kNone;
  }
}

InputPlan inputPlan(const AppState& app) {
  InputPlan p;
  p.videoPath = app.input.VideoPath;
  p.workDir = app.input.WorkDir;
  p.frameRate = app.input.FrameRate;
  p.frameCount = app.input.FrameCount;
  p.lastFrameIndex = app.input.LastFrameIndex;
  p.frameWidth = app.input.FrameWidth;
  p.frameHeight = app.input.FrameHeight;
  // The option switches are ints, and any nonzero value turns the plan's flag on. The same rule
  // holds for every `!= 0` below.
  p.mpeg2Stream = app.options.Mpeg2InputOn != 0;
  p.stillImage = app.options.StillImageInput != 0;
  p.deinterlace = app.options.Deinterlace != 0;
  p.fieldOrder = app.options.FieldOrder;
  return p;
}

void templateSettings(const AppState& app, TrackerPlan& p) {
  // The search area keeps its position here. The object plan below takes only its size.
  p.searchLimit = app.options.SearchLimitOn != 0;
  p.searchArea = {app.tracking.SearchAreaLeft, app.tracking.SearchAreaTop,
                  app.tracking.SearchAreaWidth, app.tracking.SearchAreaHeight};
  p.zoomSearch = app.options.ZoomSearchKind;
  p.zoomMax = app.options.ZoomMax;
  p.zoomMin = app.options.ZoomMin;
  p.matchThreshold = app.tracking.MatchThreshold;
  p.templateMaxWidth = app.tracking.TemplateMaxWidth;
  p.templateMinWidth = app.tracking.TemplateMinWidth;
  p.templateRefreshFrames = app.tracking.TemplateRefreshFrames;
  p.fixedTemplate = app.options.FixedTemplateOn != 0;
  p.sampleSpacing = app.panels.SampleStep;
  p.searchSpacing = app.panels.SearchStep;
  p.rotationSteps = app.panels.RotationSteps;
  p.lineSearch = app.options.LineSearchOn != 0;
  p.adaptiveSpacing = app.options.AdaptiveStepOn != 0;
  p.spacingFloor = app.options.StepFloorOn != 0;
}

void centroidSettings(const AppState& app, TrackerPlan& p) {
  // The colour box lists the red, green and blue minima, then the maxima in the same order.
  p.colorBox = {app.panels.RedMin, app.panels.GreenMin, app.panels.BlueMin,
                app.panels.RedMax, app.panels.GreenMax, app.panels.BlueMax};
  p.cannyLow = app.panels.CannyThreshold1;
  p.cannyHigh = app.panels.CannyThreshold2;
  // The variant is cast without a range check, so the option must hold a valid GreyThreshold
  // value.
  p.greyVariant = static_cast<GreyThreshold>(app.options.MultiPointVariant);
  p.brightObject = app.options.BrightObjectOn != 0;
  p.greyThreshold = app.panels.MultiPointParam1;
  // The run keeps the slope option as it was when the start screen closed.
  p.slopeMass = app.tracking.SlopeMassRunCopy != 0;
  p.slopeMassCircle = app.options.SlopeMassExtraOn != 0;
  p.circleCentre = {app.panels.MultiPointParam3, app.panels.MultiPointParam4};
  p.circleRadius = app.panels.MultiPointParam2;
  p.levelLimitTenths = app.panels.PlausibilityLimitA;
  p.uprightLimitTenths = app.panels.PlausibilityLimitB;
  p.massPercent = app.panels.PlausibilityPercent;
  // This is the height the multi-point preview stored in the record.
  p.referenceHeight = app.tracking.ReferenceHeight;
}

// Both settings groups are filled whatever the kind, so every tracker plan carries the template
// and centroid fields.
TrackerPlan trackerPlan(const AppState& app) {
  TrackerPlan p;
  p.kind = trackerKind(app);
  templateSettings(app, p);
  centroidSettings(app, p);
  return p;
}

ObjectPlan objectPlan(const AppState& app) {
  ObjectPlan p;
  p.startPoint = app.tracking.TrackedPoint;
  p.previousPoint = app.tracking.PreviousPoint;
  p.reportedPoint = app.tracking.ReportedPoint;
  p.previousReportedPoint = app.tracking.PreviousReportedPoint;
  p.measuredZoom = app.tracking.MeasuredZoom;
  p.targetPoint = app.tracking.TargetPoint;
  p.targetOffsetBase = app.tracking.TargetOffsetBase;
  // The stored int is cast to TrackStatus unchecked.
  p.startStatus = static_cast<TrackStatus>(app.tracking.TrackStatus);
  p.searchWindow = {app.tracking.SearchAreaWidth, app.tracking.SearchAreaHeight};
  p.startFrame = app.tracking.CurrentFrame;
  p.clicked = app.interaction.ClickRect;
  // Only a finished click rectangle (state 2) marks the click as complete. The rectangle itself is
  // copied in any state.
  p.clickedComplete = app.interaction.ClickRectState == 2;
  return p;
}

EffectsPlan effectsPlan(const AppState& app) {
  EffectsPlan p;
  p.mosaic = app.options.MosaicOn != 0;
  p.mosaicCell = app.panels.MosaicGrain;
  p.magnifyMode = app.options.MagnifyMode;
  p.magnifyVariant = app.options.MagnifyVariant;
  p.magnifyTenths = app.panels.MagnifyFactor;
  p.emphasize = app.options.EmphasizeOn != 0;
  // The emphasis colours reuse the key lists that overlayKeyOf reads for the colour key, so one
  // set of lists serves both effects.
  p.emphasizeBlue = app.panels.KeyListBlue;
  p.emphasizeGreen = app.panels.KeyListGreen;
  p.emphasizeRed = app.panels.KeyListRed;
  // Any nonzero KeyListMode turns on greying of the chosen colours.
  p.greyChosenColours = app.panels.KeyListMode != 0;
  p.colorize = app.options.ColorizeOn != 0;
  p.colorizeRules = app.panels.ColorizeRules;
  p.colorizeRuleCount = app.panels.ColorizeRuleCount;
  p.colorizeGreyLimit = app.panels.ColorizeGreyLimit;
  p.onFixedArea = app.options.FixedAreaEffectOn != 0;
  p.colourOnFixedArea = app.interaction.EffectAreaFixed != 0;
  p.pointBox = {app.panels.EffectBoxWidth, app.panels.EffectBoxHeight};
  p.fixedAreaCentre = app.panels.FixedEffectCentre;
  p.keepCoveringLost = app.options.LostCoverOn != 0;
  return p;
}

OverlayPlan overlayPlan(const AppState& app) {
  OverlayPlan p;
  p.on = app.options.OverlayOn != 0;
  p.fixedSize = app.options.OverlayFixedSize != 0;
  p.sizeSource = app.options.OverlaySize;
  p.imagePath = app.input.OverlayImagePath;
  p.imageSize = {app.input.OverlayImageWidth, app.input.OverlayImageHeight};
  p.keyRed = app.panels.KeyRed;
  p.keyGreen = app.panels.KeyGreen;
  p.keyBlue = app.panels.KeyBlue;
  p.keyTolerance = app.panels.KeyTolerance;
  // This is the same register that the placement panel's brush row commits into.
  p.opacityPercent = app.panels.OverlayOpacity;
  p.enlargedCanvas = app.options.EnlargedCanvasOn != 0;
  return p;
}

ReferenceStabilizationPlan referencePlan(const AppState& app) {
  ReferenceStabilizationPlan p;
  p.horizontalMargin = app.panels.StabParam1;
  p.verticalMargin = app.panels.StabParam2;
  p.overhangs = app.options.StabInvertOn != 0;
  p.driftLimit = app.panels.StabParam8;
  // The spacings are the same panel values the template settings use.
  p.sampleSpacing = app.panels.SampleStep;
  p.searchSpacing = app.panels.SearchStep;
  return p;
}

// The rows of the panel "stabilization settings" and the start screen's
// switches of the zoom-and-rotation method, as the plan names them:
//   StabParam5   features followed per frame
//   StabParam6   largest shift correction, percent of the frame's width/height
//   StabParam7   largest zoom correction, percent
//   StabParam9   largest rotation correction, degrees (the preview's pointer)
//   StabParam10  smoothing: frames on each side of the smoothing window
//   StabParam11  least distance between two features, pixels
//   StabParam12  1: measure on the whole frame instead of the reference area
//   StabSwitch3  still camera: hold the picture where the first frame has it
//   StabSwitch4  1 or 2: zoom in just enough that no border shows
//   StabSwitch5  correct the shift only; zoom and rotation are left as filmed
ZoomRotationPlan zoomRotationPlan(const AppState& app) {
  ZoomRotationPlan p;
  p.featuresPerFrame = app.panels.StabParam5;
  p.largestShiftPercent = app.panels.StabParam6;
  p.largestZoomPercent = app.panels.StabParam7;
  p.largestRotationDegrees = app.panels.StabParam9;
  p.smoothingFrames = app.panels.StabParam10;
  p.leastFeatureDistance = app.panels.StabParam11;
  p.wholeFrame = app.panels.StabParam12 != 0;
  p.stillCamera = app.options.StabSwitch3 != 0;
  // Only values 1 and 2 turn on zooming to hide the borders. Other nonzero values leave it off.
  p.zoomToHideBorders = app.options.StabSwitch4 == 1 || app.options.StabSwitch4 == 2;
  p.shiftOnly = app.options.StabSwitch5 != 0;
  return p;
}

OutputPlan outputPlan(const AppState& app) {
  OutputPlan p;
  p.resultVideo = app.options.ResultVideoOn != 0;
  p.ownAviWriter = app.options.UseAviFileWriter != 0;
  p.openResultAtEnd = app.options.OpenScriptAtEnd != 0;
  // The start option is cast to ScriptBackground unchecked.
  p.background = static_cast<ScriptBackground>(app.options.ScriptBackground);
  p.backgroundClipName = app.options.BackgroundClipName;
  p.language = app.options.Language;
  return p;
}

}  // namespace

TrackerPlan trackerPlanFromApp(const AppState& app) {
  return trackerPlan(app);
}

ObjectPlan objectPlanFromApp(const AppState& app) {
  return objectPlan(app);
}

RunPlan planFromApp(const AppState& app) {
  RunPlan plan;
  // The run mode is cast unchecked. The tracker kind is derived from the same option inside
  // trackerPlan.
  plan.mode = static_cast<RunModeValue>(app.options.RunMode);
  plan.zoomRotation = app.options.ZoomRotationOn != 0;
  plan.input = inputPlan(app);
  plan.tracker = trackerPlan(app);
  plan.object = objectPlan(app);
  plan.effects = effectsPlan(app);
  plan.overlay = overlayPlan(app);
  plan.reference = referencePlan(app);
  plan.zoomRotationSettings = zoomRotationPlan(app);
  plan.output = outputPlan(app);
  return plan;
}

// The offset sign and frame counters travel only in the track, not in the object plan.
void takeTrackFromApp(AppState& app, RunTrack& t) {
  t.trackedPoint = app.tracking.TrackedPoint;
  t.previousPoint = app.tracking.PreviousPoint;
  t.status = app.tracking.TrackStatus;
  t.reportedPoint = app.tracking.ReportedPoint;
  t.previousReportedPoint = app.tracking.PreviousReportedPoint;
  t.targetPoint = app.tracking.TargetPoint;
  t.offsetSign = app.tracking.OffsetSign;
  t.measuredZoom = app.tracking.MeasuredZoom;
  // Only the search window's size travels, and its position stays in the record.
  t.searchWindow = {app.tracking.SearchAreaWidth, app.tracking.SearchAreaHeight};
  t.frameIndex = app.tracking.FrameIndex;
  t.resultFrameCount = app.tracking.ResultFrameCount;
  // The offset lists are moved out of the record, so the record must get them back through
  // giveTrackToApp before it uses them again.
  t.offsetsX = std::move(app.tracking.OffsetListX);
  t.offsetsY = std::move(app.tracking.OffsetListY);
  // The swap leaves the record holding whatever size tracks `t` held before.
  std::swap(app.storage.OverlayWidthTrack, t.overlayWidths);
  std::swap(app.storage.OverlayHeightTrack, t.overlayHeights);
}

// Mirrors takeTrackFromApp field by field. The lists move back into the record, and the size
// tracks are swapped again.
void giveTrackToApp(RunTrack& t, AppState& app) {
  app.tracking.TrackedPoint = t.trackedPoint;
  app.tracking.PreviousPoint = t.previousPoint;
  app.tracking.TrackStatus = t.status;
  app.tracking.ReportedPoint = t.reportedPoint;
  app.tracking.PreviousReportedPoint = t.previousReportedPoint;
  app.tracking.TargetPoint = t.targetPoint;
  app.tracking.OffsetSign = t.offsetSign;
  app.tracking.MeasuredZoom = t.measuredZoom;
  app.tracking.SearchAreaWidth = t.searchWindow.width;
  app.tracking.SearchAreaHeight = t.searchWindow.height;
  app.tracking.FrameIndex = t.frameIndex;
  app.tracking.ResultFrameCount = t.resultFrameCount;
  app.tracking.OffsetListX = std::move(t.offsetsX);
  app.tracking.OffsetListY = std::move(t.offsetsY);
  std::swap(app.storage.OverlayWidthTrack, t.overlayWidths);
  std::swap(app.storage.OverlayHeightTrack, t.overlayHeights);
}

}  // namespace zv
