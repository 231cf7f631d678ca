// Every key of the plan file in the file's order, with its range and what it
// means. The writer and the reader both walk this one list, so the file they
// agree on cannot drift apart. A visitor has the methods section, flag,
// integer, real, text, code (four characters), choice, point, size, sizeF, rect, rects (a list
// of rectangles), corners and list;
// optionalFlag and optionalInteger are keys added after plans were first
// saved: a plan without them keeps the value the plan starts with.
// `Plan` is RunPlan for the reader and const RunPlan for the writer.
#pragma once

#include <climits>
#include <type_traits>
#include <utility>
#include <vector>

#include "plan/run_plan.h"

namespace zv {

// ChoiceNames pairs each enumerator with the text a choice key holds for it; the visitor's choice
// method is handed one of the lists below and maps between the field's value and that text in both
// directions, so a value left out of its list has no text in a plan file.
template <class E>
using ChoiceNames = std::vector<std::pair<E, const char*>>;

// The texts of the top-level mode key. The list is a function-local static, built on the first
// call and shared by every later one, so the returned reference stays valid for the rest of the
// program and the writer and the reader look up the same pairs in the same order.
inline const ChoiceNames<RunModeValue>& modeNames() {
  static const ChoiceNames<RunModeValue> names{
      {kThresholdTracking, "threshold-tracking"},
      {kEdgeTracking, "edge-tracking"},
      {kTemplateTracking, "template-tracking"},
      {kMultiPointTracking, "multi-point-tracking"},
      {kStabilizationReference, "stabilization-reference"},
      {kStabilizationZoomRotation, "stabilization-zoom-rotation"},
      {kWorkshop, "workshop"},
      {kSecondColorMode, "second-colour"},
      {kCoverObjects, "cover"}};
  return names;
}

// kNone has its own text, "none", so a plan whose mode uses no tracker still writes and reads a
// tracker kind.
inline const ChoiceNames<TrackerKind>& trackerKindNames() {
  static const ChoiceNames<TrackerKind> names{
      {TrackerKind::kNone, "none"},       {TrackerKind::kThreshold, "threshold"},
      {TrackerKind::kEdge, "edge"},       {TrackerKind::kTemplate, "template"},
      {TrackerKind::kMatcher, "matcher"}, {TrackerKind::kMultiPoint, "multi-point"}};
  return names;
}

// Only the two statuses a run can start with; object.startStatus is the one key that uses this
// list.
inline const ChoiceNames<TrackStatus>& trackStatusNames() {
  static const ChoiceNames<TrackStatus> names{{kTrackFound, "found"}, {kTrackLost, "lost"}};
  return names;
}

// The texts of output.background; the key's own comment lists the same four words, so a change
// here should change that comment too.
inline const ChoiceNames<ScriptBackground>& backgroundNames() {
  static const ChoiceNames<ScriptBackground> names{{kBackgroundBlack, "black"},
                                                   {kBackgroundWhite, "white"},
                                                   {kBackgroundFrame, "frame"},
                                                   {kBackgroundMirrored, "mirrored"}};
  return names;
}

// Only two container formats can be named in a plan; output.videoFormat is the key that uses this
// list.
inline const ChoiceNames<VideoFormat>& videoFormatNames() {
  static const ChoiceNames<VideoFormat> names{{VideoFormat::kAvi, "avi"},
                                              {VideoFormat::kMp4, "mp4"}};
  return names;
}

// The two ways a cover run hides its objects; the key cover.effect picks one of them.
inline const ChoiceNames<CoverEffect>& coverEffectNames() {
  static const ChoiceNames<CoverEffect> names{{CoverEffect::kMosaic, "mosaic"},
                                              {CoverEffect::kBlur, "blur"}};
  return names;
}

// kAnyInt as a key's largest value leaves the key bounded by int alone; kLeastInt does the same
// below, used by colorizeRules, whose numbers may be negative.
constexpr int kAnyInt = INT_MAX;
constexpr int kLeastInt = INT_MIN;

// An enumeration the file keeps as its number.
template <class V, class E>
void visitNumberKey(V& v, const char* key, E& value, int least, int most, const char* comment) {
  // The enumerator is copied into an int, the visitor writes or reads that int within least..most,
  // and for the reader the int is cast back into the field. For example fieldOrder with bottom
  // field first is written as 1, and reading 1 sets the field to static_cast<E>(1).
  int number = static_cast<int>(value);
  v.integer(key, number, least, most, comment);
  // For the writer E is a const type, and assigning to it would not compile; the if constexpr
  // drops the cast-back there, so the writer never touches the plan.
  if constexpr (!std::is_const_v<E>) value = static_cast<E>(number);
}

// The section call comes first because the keys visited after a section call fall under it;
// input's keys are the ones `zelkova run` takes from the clip it is given rather than from the
// file.
template <class V, class Plan>
void visitInputKeys(V& v, Plan& p) {
  auto& in = p.input;
  v.section("input",
            "The clip the plan was made on; `zelkova run` reads these from the clip it is given.");
  v.text("videoPath", in.videoPath, "the clip (or still image) the plan was made on");
  v.text("workDir", in.workDir, "the folder its results went to");
  // frameRate is a double and the frame sizes are floats; the real overloads follow the field's
  // type, which is why the bounds are written 1e6 here and 1e6f below.
  v.real("frameRate", in.frameRate, 0.0, 1e6, "frames per second");
  v.integer("frameCount", in.frameCount, 0, kAnyInt, "frames the container announces");
  // The least value is -1, not 0, so the key also accepts a plan in which no frame index is
  // offered yet.
  v.integer("lastFrameIndex", in.lastFrameIndex, -1, kAnyInt, "the largest frame index offered");
  v.real("frameWidth", in.frameWidth, 0.0f, 1e6f, "frame width, pixels");
  v.real("frameHeight", in.frameHeight, 0.0f, 1e6f, "frame height, pixels");
  v.flag("mpeg2Stream", in.mpeg2Stream, "read as an MPEG-2 stream by the frame server");
  v.flag("stillImage", in.stillImage, "the input is one still image");
  v.flag("deinterlace", in.deinterlace, "the fields are joined before processing");
  visitNumberKey(v, "fieldOrder", in.fieldOrder, 0, 1, "0 top field first, 1 bottom field first");
}

// The zoom search (tracker) and the overlay's size source (overlay) share the
// key zoomMode, in the numbers plan files have always held
// (state/size_following.h): old files read as before, and old readers read
// new files.
template <class V, class Plan>
void visitZoomModeKey(V& v, Plan& p) {
  // tracker.zoomSearch and overlay.sizeSource share this one number: zoomModeNumber folds the two
  // fields into it for the writer, and sizeFollowingOfNumber splits it again for the reader. The
  // key sits in the tracker section although one of its fields belongs to the overlay, so
  // visitOverlayKeys has no key of its own for the size source.
  int number = zoomModeNumber(p.tracker.zoomSearch, p.overlay.sizeSource);
  v.integer("zoomMode", number, 0, 5,
            "0 off, 1 OpenCV zoom search, 2 matcher zoom and rotation; 3, 4, 5 the overlay "
            "follows the size of the object of threshold, edge, multi-point tracking");
  // Only the reader writes back, and it always sets both fields from the number: a file with 3
  // sets the overlay to follow the threshold tracker's object and takes the zoom setting that
  // sizeFollowingOfNumber pairs with 3.
  if constexpr (!std::is_const_v<Plan>) {
    const SizeFollowing following = sizeFollowingOfNumber(number);
    p.tracker.zoomSearch = following.zoom;
    p.overlay.sizeSource = following.overlay;
  }
}

template <class V, class Plan>
void visitTemplateKeys(V& v, Plan& p) {
  // No section call here: these keys land in the tracker section opened by visitTrackerKeys, so
  // this function must be called after that call and before the colour box opens its sub-section.
  auto& t = p.tracker;
  v.flag("searchLimit", t.searchLimit,
         "search only near the object: the template trackers inside searchArea, which the "
         "run places around the object when it does not hold it; the centroid trackers in "
         "the clicked area around the last point (false: the whole frame)");
  v.rect("searchArea", t.searchArea, "the template trackers' search area, pixels");
  // zoomMode is visited between searchArea and zoomMax, and that is where it appears in the file.
  visitZoomModeKey(v, p);
  v.real("zoomMax", t.zoomMax, 0.0f, 100.0f, "largest zoom the search tries");
  v.real("zoomMin", t.zoomMin, 0.0f, 100.0f, "smallest zoom the search tries");
  // The upper bound 2 lets the threshold templateStart sets, a float just above 1.0, be written
  // and read back.
  v.real("matchThreshold", t.matchThreshold, 0.0f, 2.0f,
         "largest match difference that still counts as found");
  v.integer("templateMaxWidth", t.templateMaxWidth, 0, kAnyInt, "largest template width, pixels");
  v.integer("templateMinWidth", t.templateMinWidth, 0, kAnyInt, "smallest template width, pixels");
  v.integer("templateRefreshFrames", t.templateRefreshFrames, 0, kAnyInt,
            "frames between template refreshes");
  // The bound of 0 on templateRefreshFrames leaves whether a template is refreshed to
  // fixedTemplate; the two keys are visited one after the other.
  v.flag("fixedTemplate", t.fixedTemplate, "the template is never refreshed");
  v.integer("sampleSpacing", t.sampleSpacing, 0, kAnyInt,
            "the matcher's sample grid spacing, pixels");
  v.integer("searchSpacing", t.searchSpacing, 0, kAnyInt,
            "the matcher's search grid spacing, pixels");
  v.integer("rotationSteps", t.rotationSteps, 0, kAnyInt, "rotations the matcher tries");
  v.flag("lineSearch", t.lineSearch, "the matcher searches along lines");
  v.flag("adaptiveSpacing", t.adaptiveSpacing, "the matcher adapts its grid spacing");
  v.flag("spacingFloor", t.spacingFloor, "the adapted spacing keeps a floor");
}

template <class V, class Plan>
void visitCentroidKeys(V& v, Plan& p) {
  // Like the template keys these have no section call and fall under the tracker section;
  // visitTrackerKeys calls them second, after visitTemplateKeys.
  auto& t = p.tracker;
  v.integer("cannyLow", t.cannyLow, 0, kAnyInt, "edge tracker: lower Canny threshold");
  v.integer("cannyHigh", t.cannyHigh, 0, kAnyInt, "edge tracker: upper Canny threshold");
  // greyVariant is an enumeration kept as its number, so it goes through visitNumberKey with the
  // range 0 to 1 rather than through a choice list.
  visitNumberKey(v, "greyVariant", t.greyVariant, 0, 1,
                 "multi-point: 0 absolute, 1 relative grey threshold");
  v.flag("brightObject", t.brightObject, "multi-point: the object is brighter than its ground");
  // The greyThreshold range runs to 1000, not 255.
  v.integer("greyThreshold", t.greyThreshold, 0, 1000, "multi-point: grey threshold, 0 to 1000");
  v.flag("slopeMass", t.slopeMass, "slopes and mass of the extreme points instead of the centroid");
  v.flag("slopeMassCircle", t.slopeMassCircle, "multi-point: search inside a circle");
  v.point("circleCentre", t.circleCentre, "centre of that circle, pixels");
  v.integer("circleRadius", t.circleRadius, 0, kAnyInt, "radius of that circle, pixels");
  // Both plausibility limits are kept in tenths as integers; thresholdStart starts them at 3 and
  // 20, that is 0.3 and 2.0.
  v.integer("levelLimitTenths", t.levelLimitTenths, 0, kAnyInt,
            "plausibility limit, horizontal axis, tenths");
  v.integer("uprightLimitTenths", t.uprightLimitTenths, 0, kAnyInt,
            "plausibility limit, vertical axis, tenths");
  v.integer("massPercent", t.massPercent, 0, kAnyInt, "plausible mass, percent of the width");
  v.real("referenceHeight", t.referenceHeight, 0.0f, 1e6f,
         "the object's height in the set-up preview");
}

template <class V, class Plan>
void visitColorBoxKeys(V& v, Plan& p) {
  // The colour box opens the sub-section tracker.colorBox, so every key visited after it falls in
  // that sub-table; this is why visitTrackerKeys calls it last.
  auto& c = p.tracker.colorBox;
  v.section("tracker.colorBox", "Threshold tracker: the colour box, inclusive bounds 0 to 256.");
  // All six bounds share the range 0 to 256, inclusive as the section's comment says, so 256 is an
  // accepted value for a least as well as for a most.
  v.integer("redMin", c.redMin, 0, 256, "least red of an object pixel");
  v.integer("greenMin", c.greenMin, 0, 256, "least green of an object pixel");
  v.integer("blueMin", c.blueMin, 0, 256, "least blue of an object pixel");
  v.integer("redMax", c.redMax, 0, 256, "most red of an object pixel");
  v.integer("greenMax", c.greenMax, 0, 256, "most green of an object pixel");
  v.integer("blueMax", c.blueMax, 0, 256, "most blue of an object pixel");
}

template <class V, class Plan>
void visitTrackerKeys(V& v, Plan& p) {
  v.section("tracker", "The tracker and all its settings.");
  // kind is visited before the other tracker keys, in the tracker section itself.
  v.choice("kind", p.tracker.kind, trackerKindNames(),
           "none, threshold, edge, template, matcher or multi-point");
  visitTemplateKeys(v, p);
  visitCentroidKeys(v, p);
  visitColorBoxKeys(v, p);
}

template <class V, class Plan>
void visitObjectKeys(V& v, Plan& p) {
  // A new section ends the tracker's colour box sub-table, so object keys never fall under
  // tracker.colorBox.
  auto& o = p.object;
  v.section("object",
            "Where the object is when the run starts, and where it should be, in pixels.");
  v.point("startPoint", o.startPoint, "the tracked point at the end of the set-up");
  v.point("previousPoint", o.previousPoint, "the point before it");
  v.point("reportedPoint", o.reportedPoint, "the point the position records start from");
  v.point("previousReportedPoint", o.previousReportedPoint, "the reported point before it");
  v.real("measuredZoom", o.measuredZoom, 0.0f, 1000.0f, "the object's scale against the set-up");
  v.point("targetPoint", o.targetPoint, "where the object should stay");
  v.point("targetOffsetBase", o.targetOffsetBase, "the overlay's offset fixed by the set-up");
  v.choice("startStatus", o.startStatus, trackStatusNames(), "found or lost");
  v.size("searchWindow", o.searchWindow, "the template trackers' first search window");
  // Added after plans were first saved: a plan without startFrame keeps the value RunPlan starts
  // with, and -1 asks for the first frame that is not blank.
  v.optionalInteger("startFrame", o.startFrame, -1, kAnyInt,
                    "the frame the template is cut from; -1: the first frame that is not blank");
  // The four corners are -1 while unset; clickedComplete, visited next, says whether both corners
  // were given.
  v.corners("clicked", o.clicked,
            "the rectangle clicked in the video during the set-up (-1: not set)");
  v.flag("clickedComplete", o.clickedComplete, "both corners of that rectangle were set");
}

template <class V, class Plan>
void visitEffectsKeys(V& v, Plan& p) {
  auto& e = p.effects;
  v.section("effects", "The effects on the object.");
  v.flag("mosaic", e.mosaic, "pixelate the object");
  // The least cell is 1, so a plan cannot ask for a mosaic with a cell of 0 pixels.
  v.integer("mosaicCell", e.mosaicCell, 1, kAnyInt, "mosaic cell edge, pixels");
  // effectStart sets magnifyMode to kMagnifyRect for the magnifier and to kMagnifyBinocular for
  // the binocular; the file holds them as numbers in the range 0 to 2.
  visitNumberKey(v, "magnifyMode", e.magnifyMode, 0, 2, "0 off, 1 and 2 the two magnifiers");
  v.integer("magnifyVariant", e.magnifyVariant, 0, 2, "the magnifier's variant");
  // Kept in tenths: effectStart starts it at 20, a magnification of 2, and checkPlanAgainstClip
  // refuses more than 200.
  v.integer("magnifyTenths", e.magnifyTenths, 0, kAnyInt, "magnification times ten");
  v.flag("emphasize", e.emphasize, "emphasize the chosen colours");
  // The three channels are three lists, each visited on its own with every element in 0..255.
  v.list("emphasizeBlue", e.emphasizeBlue, 0, 255, "the chosen colours: blue values");
  v.list("emphasizeGreen", e.emphasizeGreen, 0, 255, "the chosen colours: green values");
  v.list("emphasizeRed", e.emphasizeRed, 0, 255, "the chosen colours: red values");
  v.flag("greyChosenColours", e.greyChosenColours, "the chosen colours turn grey, not the others");
  v.flag("colorize", e.colorize, "colorize by rules");
  // A flat list, six numbers per rule, with every element within int's range. checkPlanAgainstClip
  // refuses a colorizeRuleCount above the list's size divided by 6: with 12 numbers at most 2
  // rules are in use.
  v.list("colorizeRules", e.colorizeRules, kLeastInt, kAnyInt, "six numbers per rule");
  v.integer("colorizeRuleCount", e.colorizeRuleCount, 0, kAnyInt, "rules in use");
  v.integer("colorizeGreyLimit", e.colorizeGreyLimit, 0, 255,
            "largest channel difference of a grey pixel");
  v.flag("onFixedArea", e.onFixedArea, "mosaic and magnifier on the clicked area, not the object");
  v.flag("colourOnFixedArea", e.colourOnFixedArea,
         "emphasize and colorize on the clicked area, no tracker");
  v.size("pointBox", e.pointBox, "the box around a tracked point, pixels");
  v.point("fixedAreaCentre", e.fixedAreaCentre, "centre of the fixed effect area, pixels");
  // Both keys of the lost-object cover are optional, added after plans were first saved, so an
  // older plan keeps the values RunPlan starts with.
  v.optionalFlag("keepCoveringLost", e.keepCoveringLost,
                 "the effects keep covering a lost object (its last found place, grown)");
  v.optionalInteger("lostCoverFrameLimit", e.lostCoverFrameLimit, 0, kAnyInt,
                    "lost frames in a row after which the mosaic covers the whole frame");
}

template <class V, class Plan>
void visitOverlayKeys(V& v, Plan& p) {
  // The overlay's size source is missing here on purpose: it is read and written through zoomMode
  // in the tracker section.
  auto& o = p.overlay;
  v.section("overlay", "The image laid over the object.");
  v.flag("on", o.on, "lay the image over the object");
  v.flag("fixedSize", o.fixedSize, "keep the image's size instead of following the object");
  // checkPlanInputs resolves this path against the plan file's folder and refuses one outside it
  // unless the user names the image.
  v.text("imagePath", o.imagePath, "the image");
  v.sizeF("imageSize", o.imageSize, "its size, pixels");
  v.integer("keyRed", o.keyRed, 0, 255, "the colour made transparent: red");
  v.integer("keyGreen", o.keyGreen, 0, 255, "the colour made transparent: green");
  v.integer("keyBlue", o.keyBlue, 0, 255, "the colour made transparent: blue");
  v.integer("keyTolerance", o.keyTolerance, 0, kAnyInt, "tolerance around that colour");
  v.integer("opacityPercent", o.opacityPercent, 0, 100, "opacity, percent");
  v.flag("enlargedCanvas", o.enlargedCanvas, "the result is drawn on an enlarged canvas");
}

template <class V, class Plan>
void visitStabilizationKeys(V& v, Plan& p) {
  // This function opens two sections in a row; the second call moves every later key into
  // zoomRotationSettings. reference.sampleSpacing and tracker.sampleSpacing share a key name and
  // are kept apart only by their sections.
  auto& r = p.reference;
  v.section("reference", "Stabilization by a reference area.");
  v.integer("horizontalMargin", r.horizontalMargin, 0, kAnyInt,
            "search reach beyond the area, pixels");
  v.integer("verticalMargin", r.verticalMargin, 0, kAnyInt, "search reach beyond the area, pixels");
  v.flag("overhangs", r.overhangs, "the candidates reach beyond the frame edges");
  v.integer("driftLimit", r.driftLimit, 0, kAnyInt, "largest drift, pixels");
  v.integer("sampleSpacing", r.sampleSpacing, 0, kAnyInt, "sample grid spacing, pixels");
  v.integer("searchSpacing", r.searchSpacing, 0, kAnyInt, "search grid spacing, pixels");
  // The zoom-and-rotation settings follow the reference area's keys in the file, in a section of
  // their own.
  auto& z = p.zoomRotationSettings;
  v.section("zoomRotationSettings", "Stabilization by feature motion with zoom and rotation.");
  v.integer("featuresPerFrame", z.featuresPerFrame, 0, kAnyInt, "features followed per frame");
  v.integer("largestShiftPercent", z.largestShiftPercent, 0, 100,
            "largest shift correction, percent of the frame");
  v.integer("largestZoomPercent", z.largestZoomPercent, 0, 100, "largest zoom correction, percent");
  v.real("largestRotationDegrees", z.largestRotationDegrees, 0.0f, 180.0f,
         "largest rotation correction, degrees");
  v.integer("smoothingFrames", z.smoothingFrames, 0, kAnyInt,
            "frames on each side of the smoothing window");
  v.integer("leastFeatureDistance", z.leastFeatureDistance, 0, kAnyInt,
            "least distance between two features, pixels");
  v.flag("wholeFrame", z.wholeFrame, "measure on the whole frame, not the clicked area");
  v.flag("stillCamera", z.stillCamera, "hold the picture where the first frame has it");
  v.flag("zoomToHideBorders", z.zoomToHideBorders, "zoom in just enough that no border shows");
  v.flag("shiftOnly", z.shiftOnly, "correct the shift only; zoom and rotation stay as filmed");
}

template <class V, class Plan>
void visitOutputKeys(V& v, Plan& p) {
  // output is the last section written for every mode; only the cover section can follow it.
  auto& o = p.output;
  v.section("output", "What the run writes besides the position files.");
  v.flag("resultVideo", o.resultVideo, "write thresh.avi of the tracker's pictures");
  v.flag("ownAviWriter", o.ownAviWriter, "write it with the program's own AVI writer");
  // A code key holds exactly four characters, so resultVideoCodec takes a four-character code such
  // as MJPG and nothing longer.
  v.code("resultVideoCodec", o.resultVideoCodec,
         "four-character codec of thresh.avi when the own AVI writer is not used, e.g. MJPG");
  v.flag("openResultAtEnd", o.openResultAtEnd,
         "hand the finished video to the desktop (never from the command line)");
  v.choice("background", o.background, backgroundNames(),
           "border fill and script background: black, white, frame or mirrored");
  v.text("backgroundClipName", o.backgroundClipName, "the script's name of the background clip");
  // The message language is kept as a number, 0 or 1, not as a choice with names.
  v.integer("language", o.language, 0, 1, "language of the run's messages: 0 English, 1 German");
  v.choice("videoFormat", o.videoFormat, videoFormatNames(),
           "avi: Motion-JPEG AVI (mosaik.avi, thresh.avi, result_zv.avi ...); mp4: H.264 MP4 "
           "with the clip's audio, the same names ending in .mp4");
}

template <class V, class Plan>
void visitCoverKeys(V& v, Plan& p) {
  // visitPlan visits these keys only when the plan's mode is cover, so a plan of one tracked
  // object has no cover section.
  auto& c = p.cover;
  v.section("cover",
            "Several objects followed at once, each covered on every frame: drawn here, found "
            "by the detector, or both.");
  // The file's key is objects while the field is drawnObjects; each rectangle is written as x, y,
  // width, height.
  v.rects("objects", c.drawnObjects,
          "the objects drawn on the first frame: a list of { x, y, width, height }, pixels");
  v.flag("faces", c.detectFaces, "look for frontal and profile faces");
  v.flag("plates", c.detectPlates, "look for number plates");
  // The least value is 1, so the detector looks at least every frame and never waits 0 frames.
  v.integer("detectionInterval", c.detectionInterval, 1, kAnyInt,
            "frames between the detector's looks (it also looks on the first frame and on "
            "every shot cut)");
  v.integer("confirmFrames", c.confirmFrames, 1, kAnyInt,
            "looks of the detector a found object must be found on to be confirmed; one missed "
            "as often before ends");
  v.integer("smallestSide", c.smallestSide, 1, kAnyInt,
            "the smallest object the detector looks for, pixels");
  // 0 keeps the frame's own width; coverScanTooNarrow refuses a value from 1 to 63.
  v.integer("scanWidth", c.scanWidth, 0, kAnyInt,
            "the width each frame is shrunk to for the detector, pixels (0: its own width; "
            "else at least 64)");
  // The bounds are doubles, 1.01 to 2, so each scan looks for objects at least one percent larger
  // than the one before.
  v.real("scaleStep", c.scaleStep, 1.01, 2.0,
         "each scan of the detector looks for objects this much larger (1.01 to 2)");
  v.choice("effect", c.effect, coverEffectNames(),
           "mosaic (of effects.mosaicCell) or blur: a strong Gaussian blur");
}

template <class V, class Plan>
void visitPlan(V& v, Plan& p) {
  // mode and zoomRotation come before any section call and so are top-level keys. mode is also
  // visited first so that, for the reader, p.mode already holds the file's mode when the check at
  // the end decides whether a cover section is read.
  v.choice("mode", p.mode, modeNames(),
           "what the run does: threshold-tracking, edge-tracking, template-tracking, "
           "multi-point-tracking, stabilization-reference, stabilization-zoom-rotation, "
           "workshop, second-colour or cover");
  v.flag("zoomRotation", p.zoomRotation, "stabilization with zoom and rotation detection");
  visitInputKeys(v, p);
  visitTrackerKeys(v, p);
  visitObjectKeys(v, p);
  visitEffectsKeys(v, p);
  visitOverlayKeys(v, p);
  visitStabilizationKeys(v, p);
  visitOutputKeys(v, p);
  // The plans of one object have no cover table.
  if (p.mode == kCoverObjects) visitCoverKeys(v, p);
}

}  // namespace zv
