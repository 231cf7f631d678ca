// The exact text of video.avs and of the size files. The expected texts are
// written out by hand from the pieces of each script line.
#include <gtest/gtest.h>

#include "engine/script_files.h"
#include "script/script_text.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

// The three flipped copies every script defines after its clip line, whatever the background, so
// that the mirrored tiles can use them.
const std::string kFlips =
    "clipf=fliphorizontal(clip)\n"
    "clipfv=flipvertical(clipf)\n"
    "clipv=flipvertical(clip)\n";
// The head of the ScriptClip string: for each frame it reads the two offsets and clamps negatives
// to 0, with chr(13) joining the script lines.
const std::string kAssignments =
    R"avs("x=(ol_x_offset<0) ? 0:ol_x_offset"+chr(13)+"y=(ol_y_offset<0) ? 0:ol_y_offset"+chr(13)+""")avs";
// The closing lines that feed x.txt and y.txt into the two offset variables frame by frame.
const std::string kReaders =
    "ConditionalReader(\"x.txt\", \"ol_x_offset\", false)\n"
    "ConditionalReader(\"y.txt\", \"ol_y_offset\", false)\n";

class ScriptTest : public ::testing::Test {
 protected:
  // A 640 by 480 clip of 100 frames at 25 fps under template tracking, with no overlay and the
  // default background; each test changes only what it checks.
  void SetUp() override {
    plan.input.workDir = dir.path();
    plan.input.videoPath = "/clips/walk.avi";
    plan.mode = kTemplateTracking;
    plan.tracker.kind = TrackerKind::kTemplate;
    plan.input.frameCount = 100;
    plan.input.lastFrameIndex = 99;
    plan.input.frameWidth = 640.0f;
    plan.input.frameHeight = 480.0f;
    plan.input.frameRate = 25.0;
  }
  // Offsets of a run: x from -5 to 12, y from -7 to 4.
  void setOffsets() {
    track.offsetsX = {-5, 12, 3};
    track.offsetsY = {4, -7};
  }
  // Writes the files for the current plan and track and returns video.avs; a run that writes no
  // script fails the expectation with the given message.
  std::string script() {
    NullObserver nobody;
    EXPECT_TRUE(writeScriptFiles(plan, track, nobody)) << "the run says it has a script";
    return dir.read("video.avs");
  }

  test::TempDir dir;
  RunPlan plan;
  RunTrack track;
};

// The longer earlier text must leave no tail behind the new lines, so an exact match shows the
// file was rewritten from its start.
TEST_F(ScriptTest, SimplestCaseHasSevenLinesAndReplacesAnEarlierScript) {
  dir.touch("video.avs", "an earlier script that is much longer than the new one\n");
  setOffsets();  // the offsets matter only on the enlarged canvas
  EXPECT_EQ(script(), "clip=avisource(\"/clips/walk.avi\").converttorgb32\n" + kFlips +
                          "ScriptClip(clip," + kAssignments +
                          R"avs(overlay(blankclip,clip,x=0,y=0,mode="blend",opacity=1)""")
)avs" + kReaders);
  // Without an overlay that follows the scale, no size file is written.
  EXPECT_FALSE(dir.exists("rex.txt"));
}

// Only the source function changes; every other line matches the simplest case.
TEST_F(ScriptTest, Mpeg2InputReadsTheVideoThroughDirectShow) {
  plan.input.mpeg2Stream = true;
  EXPECT_EQ(script(), "clip=directshowsource(\"/clips/walk.avi\").converttorgb32\n" + kFlips +
                          "ScriptClip(clip," + kAssignments +
                          R"avs(overlay(blankclip,clip,x=0,y=0,mode="blend",opacity=1)""")
)avs" + kReaders);
}

TEST_F(ScriptTest, WhiteBackgroundOfTheFrameSize) {
  setOffsets();
  plan.output.background = kBackgroundWhite;
  EXPECT_EQ(
      script(),
      "clip=avisource(\"/clips/walk.avi\").converttorgb32\n" + kFlips + "ScriptClip(clip," +
          kAssignments +
          R"avs(overlay(blankclip(color=$ffffff,length=100,width=640,height=480,pixel_type="yv12"),clip,x=0,y=0,mode="blend",opacity=1)""")
)avs" + kReaders);
}

// Worked numbers: offsets spanning 17 in x and 11 in y give a canvas of 640+17=657 by 480+11=491,
// and the frame is placed at the largest offsets, x=12 and y=4. The enlarged canvas reads through
// directshowsource although mpeg2Stream is unset, and ScriptClip works on clipb.
TEST_F(ScriptTest, WhiteBackgroundOnTheEnlargedCanvas) {
  setOffsets();
  plan.output.background = kBackgroundWhite;
  plan.overlay.enlargedCanvas = true;
  EXPECT_EQ(
      script(),
      "clip=directshowsource(\"/clips/walk.avi\").converttorgb32\n"
      "bla=BlankClip(length=100, width=657,height=491, fps=25, color=$ffffff)\n"
      "bla2=killaudio(bla)\n"
      "bla3=audiodub(bla2,clip)\n"
      "clipb=overlay(bla3,clip,x=12,y=4,mode=\"blend\",opacity=1)\n" +
          kFlips + "ScriptClip(clipb," + kAssignments +
          R"avs(overlay(blankclip(color=$ffffff,length=100,width=640+17,height=480+11),clip,x=0+12,y=0+4,mode="blend",opacity=1)""")
)avs" + kReaders);
}

// The background is the clip named by backgroundClipName, here the clip itself, in place of a
// blankclip.
TEST_F(ScriptTest, VideoAsBackgroundLaysClipOverClip) {
  plan.output.background = kBackgroundFrame;
  plan.output.backgroundClipName = "clip";
  EXPECT_EQ(script(), "clip=avisource(\"/clips/walk.avi\").converttorgb32\n" + kFlips +
                          "ScriptClip(clip," + kAssignments +
                          R"avs(overlay(clip,clip,x=0,y=0,mode="blend",opacity=1)""")
)avs" + kReaders);
}

// Mirrored tiles convert to yv12 instead of rgb32 and chain nine overlays: the frame at 0,0, then
// flipped copies one frame width or height away in all eight directions, clipf beside it, clipv
// above and below, clipfv on the diagonals.
TEST_F(ScriptTest, MirroredTilesAroundTheFrame) {
  plan.output.background = kBackgroundMirrored;
  EXPECT_EQ(
      script(),
      "clip=avisource(\"/clips/walk.avi\").converttoyv12\n" + kFlips + "ScriptClip(clip," +
          kAssignments +
          R"avs(a=overlay(blankclip,clip,x=0,y=0,mode="blend",opacity=1)"""+chr(13)+"""b=overlay(a,clipf,x=-640,y=0,mode="blend",opacity=1)"""+chr(13)+"""c=overlay(b,clipfv,x=-640,y=-480,mode="blend",opacity=1)"""+chr(13)+"""d=overlay(c,clipv,x=0,y=-480,mode="blend",opacity=1)"""+chr(13)+"""e=overlay(d,clipfv,x=640,y=-480,mode="blend",opacity=1)"""+chr(13)+"""f=overlay(e,clipf,x=640,y=0,mode="blend",opacity=1)"""+chr(13)+"""g=overlay(f,clipfv,x=640,y=480,mode="blend",opacity=1)"""+chr(13)+"""h=overlay(g,clipv,x=0,y=480,mode="blend",opacity=1)"""+chr(13)+"""overlay(h,clipfv,x=-640,y=480,mode="blend",opacity=1)""")
)avs" + kReaders);
}

// Each tile position gains the +12 and +4 of the largest offsets, and the canvas BlankClip carries
// no colour argument.
TEST_F(ScriptTest, MirroredTilesOnTheEnlargedCanvasCarryTheOffsetRange) {
  setOffsets();
  plan.output.background = kBackgroundMirrored;
  plan.overlay.enlargedCanvas = true;
  EXPECT_EQ(
      script(),
      "clip=directshowsource(\"/clips/walk.avi\").converttoyv12\n"
      "bla=BlankClip(length=100, width=657,height=491, fps=25)\n"
      "bla2=killaudio(bla)\n"
      "bla3=audiodub(bla2,clip)\n"
      "clipb=overlay(bla3,clip,x=12,y=4,mode=\"blend\",opacity=1)\n" +
          kFlips + "ScriptClip(clipb," + kAssignments +
          R"avs(a=overlay(blankclip,clip,x=0+12,y=0+4,mode="blend",opacity=1)"""+chr(13)+"""b=overlay(a,clipf,x=-640+12,y=0+4,mode="blend",opacity=1)"""+chr(13)+"""c=overlay(b,clipfv,x=-640+12,y=-480+4,mode="blend",opacity=1)"""+chr(13)+"""d=overlay(c,clipv,x=0+12,y=-480+4,mode="blend",opacity=1)"""+chr(13)+"""e=overlay(d,clipfv,x=640+12,y=-480+4,mode="blend",opacity=1)"""+chr(13)+"""f=overlay(e,clipf,x=640+12,y=0+4,mode="blend",opacity=1)"""+chr(13)+"""g=overlay(f,clipfv,x=640+12,y=480+4,mode="blend",opacity=1)"""+chr(13)+"""h=overlay(g,clipv,x=0+12,y=480+4,mode="blend",opacity=1)"""+chr(13)+"""overlay(h,clipfv,x=-640+12,y=480+4,mode="blend",opacity=1)""")
)avs" + kReaders);
}

// Worked numbers: x offsets -3 and 2 span 5, so 1280 becomes 1285, and no y offsets leave 720.
// 30000/1001 is 29.97002997..., which six significant digits make 29.9700 before the trailing
// zeros drop; whole values print without a decimal point. The default background gives the canvas
// colour $000000.
TEST_F(ScriptTest, CanvasSizeAndRateUseSixSignificantDigits) {
  plan.overlay.enlargedCanvas = true;
  plan.input.frameWidth = 1280.0f;
  plan.input.frameHeight = 720.0f;
  plan.input.frameRate = 30000.0 / 1001.0;  // 29.970029...
  track.offsetsX = {-3, 2};
  EXPECT_NE(script().find("bla=BlankClip(length=100, width=1285,height=720, fps=29.97, "
                          "color=$000000)\n"),
            std::string::npos);
  EXPECT_EQ(formatScriptNumber(25.0), "25");
  EXPECT_EQ(formatScriptNumber(1280.0f), "1280");
  EXPECT_EQ(formatScriptNumber(30000.0 / 1001.0), "29.97");
  EXPECT_EQ(formatScriptNumber(12.5f), "12.5");
}

// Variant 0 adds the mosaic, 1 the binocular magnifier, and 2 drops tracking for workshop mode;
// each makes writeScriptFiles return false and write no video.avs.
TEST_F(ScriptTest, RunsWithAnEffectOrWithoutTrackingWriteNoScript) {
  for (int variant = 0; variant < 3; ++variant) {
    RunPlan bare;
    bare.input.workDir = dir.path();
    bare.mode = variant == 2 ? kWorkshop : kTemplateTracking;
    bare.tracker.kind = variant == 2 ? TrackerKind::kNone : TrackerKind::kTemplate;
    bare.effects.mosaic = variant == 0;
    bare.effects.magnifyMode = variant == 1 ? kMagnifyBinocular : kMagnifyOff;
    NullObserver nobody;
    EXPECT_FALSE(writeScriptFiles(bare, RunTrack(), nobody)) << variant;
    EXPECT_FALSE(dir.exists("video.avs")) << variant;
  }
}

// Adds a bitmap overlay keyed on one colour with tolerance 30 at full opacity.
class OverlayScriptTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    plan.overlay.on = true;
    plan.overlay.imagePath = "/clips/logo.bmp";
    // The key colour 255,16,10 appears in the script as the hex value $ff100a.
    plan.overlay.keyRed = 255;
    plan.overlay.keyGreen = 16;
    plan.overlay.keyBlue = 10;
    plan.overlay.keyTolerance = 30;
    plan.overlay.opacityPercent = 100;
  }
};

// A fixed-size overlay reads the offsets unclamped and writes no size files.
TEST_F(OverlayScriptTest, FixedSizeOverlay) {
  EXPECT_EQ(script(), R"avs(clip=avisource("/clips/walk.avi").converttorgb32
ims=imagesource("/clips/logo.bmp")
maskclip = ColorKeyMask((ims.converttorgb32), $ff100a,30)
ScriptClip(clip,"x=ol_x_offset"+chr(13)+"y=ol_y_offset"+chr(13)+"""overlay(clip,ims,mask=ShowAlpha(maskclip),mode="blend",opacity=1)""")
ConditionalReader("x.txt", "ol_x_offset", false)
ConditionalReader("y.txt", "ol_y_offset", false)
)avs");
  EXPECT_FALSE(dir.exists("rex.txt"));
  EXPECT_FALSE(dir.exists("rey.txt"));
}

// Following the scale resizes both the image and its mask each frame by rex and rey, read from two
// size files; opacity 50 becomes 0.5.
TEST_F(OverlayScriptTest, OverlayFollowingTheScaleReadsTheSizeFiles) {
  plan.tracker.zoomSearch = ZoomSearch::kScale;
  plan.input.mpeg2Stream = true;
  plan.overlay.keyRed = 10;
  plan.overlay.keyGreen = 11;
  plan.overlay.keyBlue = 192;
  plan.overlay.keyTolerance = 0;
  plan.overlay.opacityPercent = 50;
  // Frames 0 to 3 are written, one more than the three measured sizes.
  plan.input.lastFrameIndex = 3;
  const int widths[] = {50, 52, 54}, heights[] = {30, 31, 5};
  for (int i = 0; i < 3; ++i) {
    track.overlayWidths[i] = widths[i];
    track.overlayHeights[i] = heights[i];
  }
  // A stale rex.txt covering frames 0 to 5 must be replaced whole, leaving none of its extra
  // lines.
  dir.touch("rex.txt", "type int\ndefault 0\n0 1\n1 1\n2 1\n3 1\n4 1\n5 1\n");
  EXPECT_EQ(script(), R"avs(clip=directshowsource("/clips/walk.avi").converttorgb32
ims=imagesource("/clips/logo.bmp")
maskclip = ColorKeyMask((ims.converttorgb32), $0a0bc0,0)
ScriptClip(clip,"x=ol_x_offset"+chr(13)+"y=ol_y_offset"+chr(13)+"rexx=rex"+chr(13)+"reyy=rey"+chr(13)+"""overlay(clip,ims.bicubicresize(rex,rey),mask=ShowAlpha(maskclip.bicubicresize(rex,rey)),mode="blend",opacity=0.5)""")
ConditionalReader("x.txt", "ol_x_offset", false)
ConditionalReader("y.txt", "ol_y_offset", false)
ConditionalReader("rex.txt", "rex", false)
ConditionalReader("rey.txt", "rey", false)
)avs");
  // Frame 3 lies past the three measured entries and repeats the last ones, 54 and 5.
  EXPECT_EQ(dir.read("rex.txt"), "type int\ndefault 0\n0 50\n1 52\n2 54\n3 54\n");
  EXPECT_EQ(dir.read("rey.txt"), "type int\ndefault 0\n0 30\n1 31\n2 5\n3 5\n");
}

// Each size file opens with an int header defaulting to 0, as ConditionalReader reads it, then one
// line per frame.
TEST(SizeFileText, MissingEntriesAreZeroAndFramesPastTheTrackRepeatItsLastEntry) {
  EXPECT_EQ(sizeFileText({40, 41}, 0), "type int\ndefault 0\n0 0\n");
  // A track shorter than the run: the frames after its end take its last entry.
  EXPECT_EQ(sizeFileText({7, 8}, 4), "type int\ndefault 0\n0 7\n1 8\n2 8\n3 8\n4 8\n");
}

}  // namespace
}  // namespace zv
