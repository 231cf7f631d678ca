/*
 * Paints the start-screen marks onto the shipped start bitmap for one table state after another
 * and checks the resulting pixels. Painter keeps one AppState and a snapshot of its defaults. Each
 * call restores that snapshot, applies the case's fields, loads a fresh bitmap and paints it, so
 * no option or mark carries over between cases. One test requires the diagonals of every box from
 * startCrosses() to be all black or all not black, as the case's set of corners says; the other
 * probes single pixels for frame and zoom-square colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <set>

#include "app/start_screen.h"
#include "app/start_screen_fields.h"
#include "panels/start_layout.h"

namespace zv {
// Hand-aligned tables.
// clang-format off
namespace {

// The start bitmap as the program ships it.
cv::Mat loadedStartBitmap() {
  // IMREAD_COLOR yields three 8-bit channels in BGR order, which the Vec3b reads below rely on; a
  // missing or unreadable file gives an empty Mat.
  cv::Mat image = cv::imread(std::string(ZV_DATA_DIR) + "/zelk1.bmp", cv::IMREAD_COLOR);
  // A non-fatal check, so the empty image is still returned and each test stops on its own
  // ASSERT_FALSE.
  EXPECT_FALSE(image.empty()) << "the build writes zelk1.bmp into " << ZV_DATA_DIR;
  return image;
}

// The loaded bitmap with the marks of the start values changed by `fields`.
class Painter {
 public:
  cv::Mat paintedFor(const std::string& fields) {
    // Restoring first keeps cases independent: fields set by an earlier case would otherwise stay
    // in the shared AppState and change this case's marks.
    test::restoreFields(*app_, startValues_);
    test::setFields(*app_, fields);
    // Loaded anew on each call so marks painted for an earlier case are gone.
    cv::Mat image = loadedStartBitmap();
    if (!image.empty()) paintStartScreenMarks(app_->options, app_->startScreen, image);
    return image;
  }

 private:
  std::unique_ptr<AppState> app_ = std::make_unique<AppState>();
  // Members initialise in declaration order, so app_ already exists here; this snapshot of the
  // default-constructed state is what every case builds on.
  test::FieldSnapshot startValues_ = test::snapshotFields(*app_);
};

// The pixels of both diagonals inside the box's border: all black, or none.
bool diagonalsBlack(const cv::Mat& image, const StartRect& box, bool& noneBlack) {
  bool all = true;
  noneBlack = true;
  const cv::Point ends[2][2] = {{{box.x1, box.y1}, {box.x2, box.y2}}, {{box.x1, box.y2}, {box.x2, box.y1}}};
  for (const auto& end : ends) {
    // 8-connected, so the walk steps diagonally; it.count includes both end points, which lie on
    // the border and are skipped below.
    cv::LineIterator it(image, end[0], end[1], 8);
    for (int i = 0; i < it.count; ++i, ++it) {
      const cv::Point p = it.pos();
      // The box's outline is left out, so only the interior of each diagonal decides the result.
      if (p.x == box.x1 || p.x == box.x2 || p.y == box.y1 || p.y == box.y2) continue;
      const bool black = image.at<cv::Vec3b>(p) == cv::Vec3b(0, 0, 0);
      all = all && black;
      noneBlack = noneBlack && !black;
    }
  }
  // With no interior pixels on either diagonal, both `all` and `noneBlack` stay true.
  return all;
}

struct CrossCase {
  const char* state;
  std::set<std::pair<int, int>> on;  // top-left corners of the boxes that carry a cross
};

// The start values show five crosses: result video "none", the script at the
// end, the top field, option A of colour mode 2 and the covering of a lost
// object.
const std::set<std::pair<int, int>> kStartCrosses{{527, 159}, {456, 191}, {680, 38}, {872, 51},
                                                  {334, 351}};

// Adds before it removes, so a corner in both lists ends up absent; adding a present corner or
// removing an absent one changes nothing. The result-video case gives five plus one minus two,
// four crosses.
std::set<std::pair<int, int>> with(std::set<std::pair<int, int>> base,
                                   std::initializer_list<std::pair<int, int>> add,
                                   std::initializer_list<std::pair<int, int>> remove = {}) {
  for (auto p : add) base.insert(p);
  for (auto p : remove) base.erase(p);
  return base;
}

// Checking allBlack and noneBlack together rejects a partly drawn cross as well as a missing or
// stray one; a box is matched by its top-left corner, as in kStartCrosses.
TEST(StartScreenPaint, DiagonalsAreBlackExactlyWhenTheOptionIsOn) {
  const CrossCase cases[] = {
      {"", kStartCrosses},
      {"ZoomMode=2", with(kStartCrosses, {{18, 276}})},
      {"StabSwitch4=3 StabSwitch3=1", with(kStartCrosses, {{218, 425}, {218, 409}})},
      {"RunMode=7", with(kStartCrosses, {{655, 51}, {734, 51}})},
      {"RunMode=6", with(kStartCrosses, {{655, 67}})},
      {"EnlargedCanvasOn=1 RunMode=3", with(kStartCrosses, {{334, 292}})},
      {"EnlargedCanvasOn=1 RunMode=4", kStartCrosses},
      {"MagnifyMode=2 MagnifyVariant=0", with(kStartCrosses, {{774, 335}, {780, 354}})},
      {"MagnifyMode=1 MagnifyVariant=2", with(kStartCrosses, {{484, 335}, {780, 365}})},
      {"ResultVideoOn=1 OpenScriptAtEnd=0", with(kStartCrosses, {{456, 159}}, {{527, 159}, {456, 191}})},
      {"LostCoverOn=0", with(kStartCrosses, {}, {{334, 351}})},
      {"FieldOrder=1 ColorModeOptionA=0", with(kStartCrosses, {{716, 38}}, {{680, 38}, {872, 51}})},
      {"StepFloorOn=1 FrameMarkCross=1 WorkshopOverlayPanelOn=1 ColorModeOptionB=1",
       with(kStartCrosses, {{490, 279}, {621, 83}, {766, 119}, {804, 41}})},
  };
  Painter painter;
  for (const CrossCase& c : cases) {
    SCOPED_TRACE(c.state);
    const cv::Mat image = painter.paintedFor(c.state);
    ASSERT_FALSE(image.empty());
    for (const StartCross& cross : startCrosses()) {
      const bool expected = c.on.count({cross.box.x1, cross.box.y1}) > 0;
      bool noneBlack = false;
      const bool allBlack = diagonalsBlack(image, cross.box, noneBlack);
      EXPECT_EQ(allBlack, expected) << "box at " << cross.box.x1 << "," << cross.box.y1;
      EXPECT_EQ(noneBlack, !expected) << "box at " << cross.box.x1 << "," << cross.box.y1;
    }
  }
}

// BGR order, as OpenCV stores colour images: kRed has its 255 in the third channel.
const cv::Vec3b kRed(0, 0, 255), kYellow(0, 255, 255), kOrange(0, 128, 255), kGreen(0, 255, 0);

struct Probe {
  int x, y;
  char colour;  // 'R', 'Y', 'O', 'G', or '-' for none of them
};

struct FrameCase {
  const char* state;
  std::vector<Probe> probes;
};

// Mat::at takes row then column, hence y before x.
char colorAt(const cv::Mat& image, int x, int y) {
  const cv::Vec3b v = image.at<cv::Vec3b>(y, x);
  if (v == kRed) return 'R';
  if (v == kYellow) return 'Y';
  if (v == kOrange) return 'O';
  if (v == kGreen) return 'G';
  return '-';
}

// The zoom rows place the square by ZoomMax: for 1.01 to 1.06 the table expects it at x 230, 246,
// 262, 278, 294 and 310, sixteen pixels per 0.01, with no square at 1.035 or with ZoomMode=0. Only
// the listed pixels are checked.
TEST(StartScreenPaint, FramesAndZoomSquareLieOnTheirRectangles) {
  const FrameCase cases[] = {
      {"", {{19, 98, 'R'}, {192, 98, 'R'}, {100, 81, 'R'}, {100, 115, 'R'}, {242, 98, 'R'},
            {418, 98, 'R'}, {330, 81, 'R'}, {19, 144, '-'}, {242, 144, '-'}, {35, 81, 'R'}}},
      {"MenuGroup=0 RunMode=2", {{19, 98, '-'}, {100, 115, '-'}}},
      {"MenuGroup=2 RunMode=2 BlockMatcherOn=1 LineSearchOn=1",
       {{19, 190, 'R'}, {100, 173, 'R'}, {158, 190, 'Y'}, {175, 207, 'Y'}, {210, 190, 'Y'},
        {19, 98, '-'}}},
      {"MenuGroup=2 RunMode=2", {{19, 190, 'R'}, {158, 190, '-'}, {210, 190, '-'}}},
      {"MenuGroup=3 RunMode=3 MultiPointVariant=1 OverlayOn=1",
       {{100, 220, 'R'}, {100, 254, 'R'}, {158, 246, 'Y'}, {175, 238, 'Y'}, {19, 237, 'Y'},
        {51, 237, 'Y'}}},
      {"MenuGroup=1 RunMode=1 OverlayOn=1", {{100, 127, 'R'}, {19, 144, 'Y'}, {51, 144, 'Y'}}},
      {"MenuGroup=5 RunMode=5 FrameMarkOn=1 ScriptBackground=2",
       {{17, 400, 'R'}, {211, 400, 'Y'}, {167, 400, 'Y'}, {90, 427, 'R'}, {579, 75, 'R'},
        {615, 75, 'R'}, {242, 190, 'R'}, {242, 98, '-'}}},
      {"MenuGroup=4 RunMode=4", {{17, 400, 'R'}, {167, 400, '-'}}},
      {"ZoomMode=1 ZoomMax=1.03",
       {{262, 298, 'G'}, {271, 298, 'G'}, {266, 294, 'G'}, {266, 298, 'G'}, {267, 299, 'G'},
        {230, 298, '-'}, {246, 298, '-'}}},
      {"ZoomMode=2 ZoomMax=1.06", {{310, 298, 'R'}, {314, 298, 'R'}, {262, 298, '-'}}},
      {"ZoomMode=1 ZoomMax=1.02", {{246, 298, 'O'}, {250, 299, 'O'}}},
      {"ZoomMode=1 ZoomMax=1.01", {{230, 298, 'R'}, {234, 298, 'R'}}},
      {"ZoomMode=1 ZoomMax=1.04", {{278, 298, 'G'}, {282, 298, 'G'}, {294, 298, '-'}}},
      {"ZoomMode=2 ZoomMax=1.05", {{294, 298, 'O'}, {298, 299, 'O'}, {310, 298, '-'}}},
      {"ZoomMode=0 ZoomMax=1.03", {{262, 298, '-'}, {266, 298, '-'}}},
      {"ZoomMode=1 ZoomMax=1.035", {{262, 298, '-'}, {278, 298, '-'}}},
  };
  Painter painter;
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.state);
    const cv::Mat image = painter.paintedFor(c.state);
    ASSERT_FALSE(image.empty());
    // '-' expects a colour that is none of the four, not one particular colour.
    for (const Probe& p : c.probes)
      EXPECT_EQ(colorAt(image, p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
  }
}

}  // namespace
// clang-format on
}  // namespace zv
