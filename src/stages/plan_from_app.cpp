#include "stages/plan_from_app.h"

#include <utility>

namespace zv {

namespace {

TrackerKind trackerKind(const AppState& app) {
  switch (app.RunMode) {
    case kThresholdTracking:
      return TrackerKind::kThreshold;
    case kEdgeTracking:
      return TrackerKind::kEdge;
    case kTemplateTracking:
      return app.BlockMatcherOn ? TrackerKind::kMatcher : TrackerKind::kTemplate;
    case kMultiPointTracking:
      return TrackerKind::kMultiPoint;
    default:
      return TrackerKind::kNone;
  }
}

InputPlan inputPlan(const AppState& app) {
  InputPlan p;
  p.videoPath = app.VideoPath;
  p.workDir = app.WorkDir;
  p.frameRate = app.FrameRate;
  p.frameCount = app.FrameCount;
  p.lastFrameIndex = app.LastFrameIndex;
  p.frameWidth = app.FrameWidth;
  p.frameHeight = app.FrameHeight;
  p.mpeg2Stream = app.Mpeg2InputOn != 0;
  p.stillImage = app.StillImageInput != 0;
  p.deinterlace = app.Deinterlace != 0;
  p.fieldOrder = app.FieldOrder;
  return p;
}

void templateSettings(const AppState& app, TrackerPlan& p) {
  p.searchLimit = app.SearchLimitOn != 0;
  p.searchArea = {app.SearchAreaLeft, app.SearchAreaTop, app.SearchAreaWidth, app.SearchAreaHeight};
  p.zoomMode = app.ZoomMode;
  p.zoomMax = app.ZoomMax;
  p.zoomMin = app.ZoomMin;
  p.matchThreshold = app.MatchThreshold;
  p.templateMaxWidth = app.TemplateMaxWidth;
  p.templateMinWidth = app.TemplateMinWidth;
  p.templateRefreshFrames = app.TemplateRefreshFrames;
  p.fixedTemplate = app.FixedTemplateOn != 0;
  p.sampleSpacing = app.SampleStep;
  p.searchSpacing = app.SearchStep;
  p.rotationSteps = app.RotationSteps;
  p.lineSearch = app.LineSearchOn != 0;
  p.adaptiveSpacing = app.AdaptiveStepOn != 0;
  p.spacingFloor = app.StepFloorOn != 0;
}

void centroidSettings(const AppState& app, TrackerPlan& p) {
  p.colorBox = {app.RedMin, app.GreenMin, app.BlueMin, app.RedMax, app.GreenMax, app.BlueMax};
  p.cannyLow = app.CannyThreshold1;
  p.cannyHigh = app.CannyThreshold2;
  p.greyVariant = app.MultiPointVariant;
  p.brightObject = app.BrightObjectOn != 0;
  p.greyThreshold = app.MultiPointParam1;
  // The run keeps the slope option as it was when the start screen closed.
  p.slopeMass = app.SlopeMassRunCopy != 0;
  p.slopeMassCircle = app.SlopeMassExtraOn != 0;
  p.circleCentre = {app.MultiPointParam3, app.MultiPointParam4};
  p.circleRadius = app.MultiPointParam2;
  p.levelLimitTenths = app.PlausibilityLimitA;
  p.uprightLimitTenths = app.PlausibilityLimitB;
  p.massPercent = app.PlausibilityPercent;
  p.referenceHeight = app.ReferenceHeight;
}

TrackerPlan trackerPlan(const AppState& app) {
  TrackerPlan p;
  p.kind = trackerKind(app);
  templateSettings(app, p);
  centroidSettings(app, p);
  return p;
}

ObjectPlan objectPlan(const AppState& app) {
  ObjectPlan p;
  p.startPoint = app.TrackedPoint;
  p.previousPoint = app.PreviousPoint;
  p.reportedPoint = app.ReportedPoint;
  p.previousReportedPoint = app.PreviousReportedPoint;
  p.measuredZoom = app.MeasuredZoom;
  p.targetPoint = app.TargetPoint;
  p.targetOffsetBase = app.TargetOffsetBase;
  p.startStatus = app.TrackStatus;
  p.searchWindow = {app.SearchAreaWidth, app.SearchAreaHeight};
  p.startFrame = app.CurrentFrame;
  p.clicked = app.ClickRect;
  p.clickedComplete = app.ClickRectState == 2;
  return p;
}

EffectsPlan effectsPlan(const AppState& app) {
  EffectsPlan p;
  p.mosaic = app.MosaicOn != 0;
  p.mosaicCell = app.MosaicGrain;
  p.magnifyMode = app.MagnifyMode;
  p.magnifyVariant = app.MagnifyVariant;
  p.magnifyTenths = app.MagnifyFactor;
  p.emphasize = app.EmphasizeOn != 0;
  p.emphasizeBlue = app.KeyListBlue;
  p.emphasizeGreen = app.KeyListGreen;
  p.emphasizeRed = app.KeyListRed;
  p.greyChosenColours = app.KeyListMode != 0;
  p.colorize = app.ColorizeOn != 0;
  p.colorizeRules = app.ColorizeRules;
  p.colorizeRuleCount = app.ColorizeRuleCount;
  p.colorizeGreyLimit = app.ColorizeGreyLimit;
  p.onFixedArea = app.FixedAreaEffectOn != 0;
  p.colourOnFixedArea = app.EffectAreaFixed != 0;
  p.pointBox = {app.EffectBoxWidth, app.EffectBoxHeight};
  p.fixedAreaCentre = app.FixedEffectCentre;
  p.keepCoveringLost = app.LostCoverOn != 0;
  return p;
}

OverlayPlan overlayPlan(const AppState& app) {
  OverlayPlan p;
  p.on = app.OverlayOn != 0;
  p.fixedSize = app.OverlayFixedSize != 0;
  p.imagePath = app.OverlayImagePath;
  p.imageSize = {app.OverlayImageWidth, app.OverlayImageHeight};
  p.keyRed = app.KeyRed;
  p.keyGreen = app.KeyGreen;
  p.keyBlue = app.KeyBlue;
  p.keyTolerance = app.KeyTolerance;
  p.opacityPercent = app.OverlayOpacity;
  p.enlargedCanvas = app.EnlargedCanvasOn != 0;
  return p;
}

ReferenceStabilizationPlan referencePlan(const AppState& app) {
  ReferenceStabilizationPlan p;
  p.horizontalMargin = app.StabParam1;
  p.verticalMargin = app.StabParam2;
  p.overhangs = app.StabInvertOn != 0;
  p.driftLimit = app.StabParam8;
  p.sampleSpacing = app.SampleStep;
  p.searchSpacing = app.SearchStep;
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
  p.featuresPerFrame = app.StabParam5;
  p.largestShiftPercent = app.StabParam6;
  p.largestZoomPercent = app.StabParam7;
  p.largestRotationDegrees = app.StabParam9;
  p.smoothingFrames = app.StabParam10;
  p.leastFeatureDistance = app.StabParam11;
  p.wholeFrame = app.StabParam12 != 0;
  p.stillCamera = app.StabSwitch3 != 0;
  p.zoomToHideBorders = app.StabSwitch4 == 1 || app.StabSwitch4 == 2;
  p.shiftOnly = app.StabSwitch5 != 0;
  return p;
}

OutputPlan outputPlan(const AppState& app) {
  OutputPlan p;
  p.resultVideo = app.ResultVideoOn != 0;
  p.ownAviWriter = app.UseAviFileWriter != 0;
  p.openResultAtEnd = app.OpenScriptAtEnd != 0;
  p.background = app.ScriptBackground;
  p.backgroundClipName = app.BackgroundClipName;
  p.language = app.Language;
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
  plan.mode = static_cast<RunModeValue>(app.RunMode);
  plan.zoomRotation = app.ZoomRotationOn != 0;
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

void takeTrackFromApp(AppState& app, RunTrack& t) {
  t.trackedPoint = app.TrackedPoint;
  t.previousPoint = app.PreviousPoint;
  t.status = app.TrackStatus;
  t.reportedPoint = app.ReportedPoint;
  t.previousReportedPoint = app.PreviousReportedPoint;
  t.targetPoint = app.TargetPoint;
  t.offsetSign = app.OffsetSign;
  t.measuredZoom = app.MeasuredZoom;
  t.searchWindow = {app.SearchAreaWidth, app.SearchAreaHeight};
  t.frameIndex = app.FrameIndex;
  t.resultFrameCount = app.ResultFrameCount;
  t.offsetsX = std::move(app.OffsetListX);
  t.offsetsY = std::move(app.OffsetListY);
  std::swap(app.OverlayWidthTrack, t.overlayWidths);
  std::swap(app.OverlayHeightTrack, t.overlayHeights);
}

void giveTrackToApp(RunTrack& t, AppState& app) {
  app.TrackedPoint = t.trackedPoint;
  app.PreviousPoint = t.previousPoint;
  app.TrackStatus = t.status;
  app.ReportedPoint = t.reportedPoint;
  app.PreviousReportedPoint = t.previousReportedPoint;
  app.TargetPoint = t.targetPoint;
  app.OffsetSign = t.offsetSign;
  app.MeasuredZoom = t.measuredZoom;
  app.SearchAreaWidth = t.searchWindow.width;
  app.SearchAreaHeight = t.searchWindow.height;
  app.FrameIndex = t.frameIndex;
  app.ResultFrameCount = t.resultFrameCount;
  app.OffsetListX = std::move(t.offsetsX);
  app.OffsetListY = std::move(t.offsetsY);
  std::swap(app.OverlayWidthTrack, t.overlayWidths);
  std::swap(app.OverlayHeightTrack, t.overlayHeights);
}

}  // namespace zv
