/*
 * Tests the plan file: a RunPlan is written as commented TOML and read back, through readPlanFile
 * for a file or readPlanText for text plus the name to report. A written plan must read back to
 * the same text and values. Faulty text is refused with an error that begins with the file name
 * and names the key. Keys and tables left out take the start values of the plan's mode, tracker
 * and effect, and the old zoomMode number reads as a zoom search plus an overlay size source and
 * is written back as the same number.
 */
#include "plan/plan_file.h"

#include <gtest/gtest.h>

#include <regex>

#include "plan/plan_start.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

// A plan with a value off its default in every part, fractions that need
// all their digits, and text that needs escaping.
RunPlan samplePlan() {
  RunPlan p;
  p.mode = kTemplateTracking;
  // Quotes, a backslash, a tab and a non-ASCII letter in the path must survive escaping and
  // reading back.
  p.input.videoPath = "/clips/a \"quoted\" name\\with\tstuff ü.avi";
  p.input.workDir = "/clips/";
  // The 30000/1001 rate is compared exactly after the round trip, so the written text must carry
  // every significant digit of the double.
  p.input.frameRate = 29.97002997002997;
  p.input.frameCount = 455;
  p.input.lastFrameIndex = 454;
  p.input.frameWidth = 640;
  p.input.frameHeight = 480;
  p.input.deinterlace = true;
  p.input.fieldOrder = FieldOrder::kBottomFirst;
  p.tracker.kind = TrackerKind::kMatcher;
  p.tracker.searchArea = {-3, 4, 50, 60};
  // Fractions such as 0.1000001f and, below, one third compare equal after reading only if all
  // their float digits are written.
  p.tracker.matchThreshold = 0.1000001f;
  p.tracker.zoomMax = 1.3f;
  p.tracker.colorBox = {1, 2, 3, 254, 255, 256};
  p.tracker.circleCentre = {-7, 9};
  p.tracker.referenceHeight = 1.0f / 3.0f;
  p.object.startPoint = {100, 120};
  p.object.startStatus = kTrackLost;
  p.object.clicked = {10, 20, 30, 40};
  p.object.clickedComplete = true;
  p.object.searchWindow = {80, 90};
  p.effects.emphasizeBlue = {1, 2, 3};
  p.effects.colorizeRules = {-5, 0, 255, 1, 2, 3};
  p.effects.pointBox = {11, 12};
  p.effects.keepCoveringLost = false;
  p.effects.lostCoverFrameLimit = 7;
  p.overlay.imagePath = "over.png";
  p.overlay.imageSize = {10.5f, 20.25f};
  p.zoomRotationSettings.largestRotationDegrees = 7.123456f;
  p.zoomRotationSettings.shiftOnly = true;
  p.output.background = kBackgroundMirrored;
  p.output.language = 1;
  p.output.resultVideoCodec = "FFV1";
  return p;
}

TEST(PlanFile, WrittenPlanReadsBackToTheSameTextAndValues) {
  const RunPlan plan = samplePlan();
  test::TempDir dir;
  ASSERT_TRUE(writePlanFile(plan, dir.file("run.toml")));
  const PlanFileRead read = readPlanFile(dir.file("run.toml"));
  ASSERT_TRUE(read.ok) << read.error;
  // The text compares every key; a few values are checked directly too.
  EXPECT_EQ(planFileText(read.plan), planFileText(plan));
  EXPECT_EQ(read.plan.input.videoPath, plan.input.videoPath);
  EXPECT_EQ(read.plan.input.frameRate, plan.input.frameRate);
  EXPECT_EQ(read.plan.tracker.referenceHeight, plan.tracker.referenceHeight);
  EXPECT_EQ(read.plan.tracker.kind, TrackerKind::kMatcher);
  EXPECT_EQ(read.plan.effects.colorizeRules, plan.effects.colorizeRules);
  EXPECT_EQ(read.plan.object.clicked.bottom, 40);
  EXPECT_EQ(read.plan.output.background, kBackgroundMirrored);
  EXPECT_FALSE(read.plan.effects.keepCoveringLost);
  EXPECT_EQ(read.plan.effects.lostCoverFrameLimit, 7);
}

// Each key is preceded by a comment saying what it holds, and tables appear as TOML headers such
// as [zoomRotationSettings].
TEST(PlanFile, WrittenFileSaysWhatKeysMean) {
  const std::string text = planFileText(RunPlan{});
  EXPECT_NE(text.find("# frames per second\nframeRate = "), std::string::npos);
  EXPECT_NE(text.find("\n[zoomRotationSettings]\n"), std::string::npos);
  EXPECT_NE(text.find("# the clip (or still image) the plan was made on\nvideoPath = "),
            std::string::npos);
}

// The written text of the sample plan with one line replaced (or, with an
// empty replacement, removed).
std::string edited(const std::string& pattern, const std::string& replacement) {
  // The pattern is a regular expression, so callers escape brackets and braces; format_first_only
  // replaces only the first match, leaving any later match elsewhere in the file untouched.
  return std::regex_replace(planFileText(samplePlan()), std::regex(pattern), replacement,
                            std::regex_constants::format_first_only);
}

// One faulty text and the part of the error it must contain.
struct Refusal {
  const char* what;
  std::string text;
  const char* message;  // a part of the message, which names the key
};

// Unknown keys are reported by their dotted path at any depth. Wrong types name the expected type
// and sometimes the one found, and values out of range give the allowed range. Unknown words list
// the accepted ones. Missing keys, a later format and text that is not TOML at all, reported with
// its line, are refused too.
TEST(PlanFile, RefusesFaultsNamingTheFileAndTheKey) {
  const Refusal cases[] = {
      {"unknown key", edited("\nzoomRotation = ", "\nzoomRotaton = false\nzoomRotation = "),
       "unknown key zoomRotaton"},
      {"unknown key in a table", edited("\\[overlay\\]\n", "[overlay]\nopacity = 3\n"),
       "unknown key overlay.opacity"},
      {"unknown table", planFileText(samplePlan()) + "\n[extra]\nx = 1\n", "unknown key extra"},
      {"unknown part of a point",
       edited("startPoint = \\{ x = 100", "startPoint = { z = 1, x = 100"),
       "unknown key object.startPoint.z"},
      {"wrong type: text for a number", edited("frameCount = 455", "frameCount = \"455\""),
       "input.frameCount must be a whole number, not text"},
      {"wrong type: number for a flag", edited("deinterlace = true", "deinterlace = 1"),
       "input.deinterlace must be true or false"},
      {"wrong type: fraction for a whole number", edited("fieldOrder = 1", "fieldOrder = 1.0"),
       "input.fieldOrder must be a whole number"},
      {"wrong type: table expected", edited("searchWindow = \\{[^}]*\\}", "searchWindow = 80"),
       "object.searchWindow must be a table"},
      {"out of range", edited("zoomMode = 0", "zoomMode = 7"),
       "tracker.zoomMode = 7 is out of range (0 to 5)"},
      {"out of range in a list", edited("emphasizeBlue = \\[1", "emphasizeBlue = [300"),
       "effects.emphasizeBlue[0] = 300 is out of range"},
      {"out of range fraction",
       edited("largestRotationDegrees = [0-9.]+", "largestRotationDegrees = -1.5"),
       "zoomRotationSettings.largestRotationDegrees = -1.5 is out of range"},
      {"not a number", edited("frameRate = [0-9.]+", "frameRate = nan"), "input.frameRate = nan"},
      {"unknown word", edited("kind = \"matcher\"", "kind = \"magic\""),
       "tracker.kind = \"magic\" is not one of: none, threshold"},
      {"wrong type: number for the covering flag",
       edited("keepCoveringLost = false", "keepCoveringLost = 0"),
       "effects.keepCoveringLost must be true or false, not a whole number"},
      {"wrong type: text for the covering limit",
       edited("lostCoverFrameLimit = 7", "lostCoverFrameLimit = \"7\""),
       "effects.lostCoverFrameLimit must be a whole number, not text"},
      {"negative covering limit", edited("lostCoverFrameLimit = 7", "lostCoverFrameLimit = -1"),
       "effects.lostCoverFrameLimit = -1 is out of range (at least 0)"},
      {"codec of three characters",
       edited("resultVideoCodec = \"FFV1\"", "resultVideoCodec = \"MJP\""),
       "output.resultVideoCodec = \"MJP\" is not four characters"},
      {"missing mode", edited("\nmode = [^\n]*", ""), "the key mode is missing"},
      {"missing part of a rectangle", edited(", width = 50", ""),
       "tracker.searchArea.width is missing"},
      {"misspelt table", edited("\\[reference\\]", "[referenc]"), "unknown key referenc"},
      {"later format", edited("\nformat = 1", "\nformat = 2"), "format must be 1"},
      {"no TOML at all", "this is = = not toml", "plan.toml:1: "},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    // The name given is the one the error must start with.
    const PlanFileRead read = readPlanText(c.text, "plan.toml");
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    // rfind from position 0 can only match at the start, so this checks that the error begins with
    // the file name.
    EXPECT_EQ(read.error.rfind("plan.toml", 0), 0u) << read.error;
  }
}

// A plan names what differs from the start values of its mode, tracker and
// effect; every key it leaves out, and every table, takes its start value.
TEST(PlanFile, KeysLeftOutTakeTheStartValuesOfTheModeTrackerAndEffect) {
  struct Case {
    const char* text;
    PlanStart start;
  };
  // Each short text names a mode and at most one change. The expected PlanStart pairs the mode
  // with the tracker and effect that text implies, such as the template tracker for template
  // tracking with the mosaic on; its fourth member is the zoom-rotation flag.
  const Case cases[] = {
      {"mode = \"template-tracking\"\n[effects]\nmosaic = true\n",
       {kTemplateTracking, TrackerKind::kTemplate, PlanEffect::kMosaic}},
      {"mode = \"template-tracking\"\n[tracker]\nkind = \"matcher\"\n",
       {kTemplateTracking, TrackerKind::kMatcher, PlanEffect::kNone}},
      {"mode = \"threshold-tracking\"\n[overlay]\non = true\n",
       {kThresholdTracking, TrackerKind::kThreshold, PlanEffect::kOverlay}},
      {"mode = \"stabilization-reference\"\nzoomRotation = true\n",
       {kStabilizationReference, TrackerKind::kNone, PlanEffect::kNone, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PlanFileRead read = readPlanText(c.text, "short.toml");
    ASSERT_TRUE(read.ok) << read.error;
    // Comparing whole texts checks every key left out against startPlan at once.
    EXPECT_EQ(planFileText(read.plan), planFileText(startPlan(c.start)));
  }
  const PlanFileRead mosaic =
      readPlanText("mode = \"template-tracking\"\n[effects]\nmosaic = true\n", "short.toml");
  EXPECT_TRUE(mosaic.plan.effects.mosaic);
  // The start values 21 and 5 come from startPlan, since the text names neither.
  EXPECT_EQ(mosaic.plan.tracker.templateMinWidth, 21);
  EXPECT_EQ(mosaic.plan.effects.mosaicCell, 5);
  const PlanFileRead given = readPlanText(
      "mode = \"template-tracking\"\n[effects]\nmosaic = true\nmosaicCell = 12\n", "short.toml");
  EXPECT_EQ(given.plan.effects.mosaicCell, 12) << "a key given keeps its value";
}

// The zoom search and the centroid tracker that sizes the overlay share the
// key zoomMode, in the numbers every plan file so far holds: each number
// reads as its pair, and the pair is written back as the same number.
TEST(PlanFile, ZoomModeOfOldPlansReadsAsTheZoomSearchAndTheOverlaysSizeSource) {
  struct Case {
    const char* mode;
    int number;
    ZoomSearch zoom;
    OverlaySizeSource source;
  };
  const Case cases[] = {
      {"template-tracking", 0, ZoomSearch::kOff, OverlaySizeSource::kNone},
      {"template-tracking", 1, ZoomSearch::kScale, OverlaySizeSource::kNone},
      {"template-tracking", 2, ZoomSearch::kScaleAndRotation, OverlaySizeSource::kNone},
      {"threshold-tracking", 3, ZoomSearch::kOff, OverlaySizeSource::kThresholdObject},
      {"edge-tracking", 4, ZoomSearch::kOff, OverlaySizeSource::kEdgeObject},
      {"multi-point-tracking", 5, ZoomSearch::kOff, OverlaySizeSource::kMultiPointObject},
  };
  for (const Case& c : cases) {
    // The number is written bare under [tracker], as the old plans hold it.
    const std::string number = "zoomMode = " + std::to_string(c.number) + "\n";
    const std::string text = "mode = \"" + std::string(c.mode) + "\"\n[tracker]\n" + number;
    SCOPED_TRACE(text);
    const PlanFileRead read = readPlanText(text, "old.toml");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.plan.tracker.zoomSearch, c.zoom);
    EXPECT_EQ(read.plan.overlay.sizeSource, c.source);
    // Any number but 0 makes the overlay follow a size.
    EXPECT_EQ(overlayFollowsSize(read.plan), c.number != 0);
    // The written text must hold the same zoomMode line, so each pair maps back to its number.
    EXPECT_NE(planFileText(read.plan).find("\n" + number), std::string::npos);
  }
}

// Plans saved before the covering of a lost object existed lack its keys:
// they keep working with the covering on, as the start screen starts.
TEST(PlanFile, PlanWithoutTheCoveringKeysKeepsCoveringForItsStartLimit) {
  // The pattern removes each of the two keys together with the comment line the writer puts above
  // it.
  const std::string text =
      edited("\n# [^\n]*\nkeepCoveringLost = false\n# [^\n]*\nlostCoverFrameLimit = 7", "");
  // Guards against the pattern matching nothing, which would leave the keys in and prove nothing.
  ASSERT_EQ(text.find("keepCoveringLost"), std::string::npos);
  const PlanFileRead read = readPlanText(text, "plan.toml");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.plan.effects.keepCoveringLost);
  // The missing keys give covering on with a limit of 25 frames, while pointBox shows that the
  // rest of the file was still read as written.
  EXPECT_EQ(read.plan.effects.lostCoverFrameLimit, 25);
  EXPECT_EQ(read.plan.effects.pointBox, cv::Size(11, 12));
}

// The line number of the faulty key comes between the file name and the message.
TEST(PlanFile, UnknownKeyMessageHasItsLine) {
  const PlanFileRead read = readPlanText(
      edited("\nzoomRotation = ", "\nzoomRotaton = false\nzoomRotation = "), "plan.toml");
  EXPECT_TRUE(
      std::regex_search(read.error, std::regex("plan.toml:[0-9]+: unknown key zoomRotaton")))
      << read.error;
}

// An unreadable file gives only its path and "cannot be read", with no line number.
TEST(PlanFile, MissingFileIsNamed) {
  const PlanFileRead read = readPlanFile("/nonexistent/run.toml");
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, "/nonexistent/run.toml: cannot be read");
}

}  // namespace
}  // namespace zv
