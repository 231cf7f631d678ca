/*
 * Tests the frame-finishing helpers. stabilizationCanvas sizes an output canvas from a set of
 * frame shifts. renderStabilizedFrame places one shifted frame on that canvas over one of four
 * backgrounds. keyedOverlay, layOverlay and resizedOverlay build a colour-keyed overlay, blend it
 * into a frame and scale it. Test frames are built from small grey grids (frameOf) and read back
 * as grids (gridOf), so each expected output is a grid of numbers worked out by hand; the mirrored
 * background is also checked pixel by pixel against tiledPixel on random frames.
 */
#include "media/finished_video.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace {

using Grid = std::vector<std::vector<int>>;

// A frame whose pixels are the grey values of the grid.
cv::Mat frameOf(const Grid& grid) {
  // grid[0] is read for the width, so the grid needs at least one row; writing the same value into
  // all three channels makes each pixel grey.
  cv::Mat m(static_cast<int>(grid.size()), static_cast<int>(grid[0].size()), CV_8UC3);
  for (int y = 0; y < m.rows; ++y)
    for (int x = 0; x < m.cols; ++x) m.at<cv::Vec3b>(y, x) = cv::Vec3b::all(grid[y][x]);
  return m;
}

Grid gridOf(const cv::Mat& m) {
  Grid grid(m.rows, std::vector<int>(m.cols));
  for (int y = 0; y < m.rows; ++y)
    for (int x = 0; x < m.cols; ++x) {
      const cv::Vec3b p = m.at<cv::Vec3b>(y, x);
      // A pixel whose channels differ becomes -1, so any coloured output pixel fails the
      // comparison with an expected grey grid.
      grid[y][x] = (p[0] == p[1] && p[1] == p[2]) ? p[0] : -1;
    }
  return grid;
}

// The tens digit of each value is its row (1 to 3) and the units digit its column, so a number in
// an expected grid shows which source pixel landed there.
const Grid kFrame = {{11, 12, 13}, {21, 22, 23}, {31, 32, 33}};

struct CanvasCase {
  const char* name;
  std::vector<cv::Point> shifts;
  bool enlarged;
  cv::Size size;
  cv::Point origin;
};

TEST(StabilizationCanvas, GrowsByTheRangeOfTheShiftsOnlyWhenEnlarged) {
  // The enlarged canvas is the frame plus the range of the shifts with zero included. For (-1,0)
  // and (2,1), x runs -1..2 and adds 3 (width 6), y runs 0..1 and adds 1 (height 4), and the
  // origin is the negated smallest shift, (1,0). For (4,2) and (1,5), zero is the lower end,
  // giving 3+4 by 3+5 with origin (0,0).
  const std::vector<CanvasCase> cases = {
      {"frame size when not enlarged", {{-7, 3}, {5, -2}}, false, {3, 3}, {0, 0}},
      {"no shifts", {}, true, {3, 3}, {0, 0}},
      {"shifts both ways", {{-1, 0}, {2, 1}}, true, {6, 4}, {1, 0}},
      {"only rightward and downward", {{4, 2}, {1, 5}}, true, {7, 8}, {0, 0}},
      {"only leftward and upward", {{-4, -2}, {-1, -5}}, true, {7, 8}, {4, 5}},
  };
  for (const CanvasCase& c : cases) {
    const StabilizationCanvas canvas = stabilizationCanvas({3, 3}, c.shifts, c.enlarged);
    EXPECT_EQ(canvas.size, c.size) << c.name;
    EXPECT_EQ(canvas.origin, c.origin) << c.name;
    // No pixel of any frame is cut.
    const cv::Rect whole({0, 0}, canvas.size);
    for (const cv::Point& s : c.shifts) {
      const cv::Rect placed(canvas.origin + s, cv::Size(3, 3));
      // Only enlarged canvases must hold every frame whole; a plain canvas keeps the frame size
      // and may crop a shifted frame.
      if (c.enlarged) {
        // Intersecting with the whole canvas leaves the placed rectangle unchanged only when it
        // lies fully inside the canvas.
        EXPECT_EQ(placed & whole, placed) << c.name;
      }
    }
  }
}

struct BackgroundCase {
  const char* name;
  ScriptBackground background;
  cv::Point shift;
  StabilizationCanvas canvas;
  Grid expected;
};

TEST(StabilizedFrame, EachBackgroundAndTheEnlargedCanvasComputedByHand) {
  const StabilizationCanvas plain{{3, 3}, {0, 0}};
  // The enlarged canvas of the shifts (-1, 0) and (2, 1).
  const StabilizationCanvas enlarged{{6, 4}, {1, 0}};
  // Shift (1,1) moves the frame one pixel right and down, so 11 lands at (1,1) and the bared top
  // row and left column show the background. In the enlarged cases the frame sits at origin plus
  // shift, (1,0)+(2,1)=(3,1). At shift -5, canvas column 0 lies in the right-hand tile and flips
  // back to source column 0 (value 11), while column 1 is two frame widths out and stays black.
  const std::vector<BackgroundCase> cases = {
      {"black", kBackgroundBlack, {1, 1}, plain, {{0, 0, 0}, {0, 11, 12}, {0, 21, 22}}},
      {"white", kBackgroundWhite, {1, -1}, plain, {{255, 21, 22}, {255, 31, 32}, {255, 255, 255}}},
      {"the unshifted frame",
       kBackgroundFrame,
       {-1, 1},
       plain,
       {{11, 12, 13}, {12, 13, 23}, {22, 23, 33}}},
      // Left of the frame its horizontal mirror, above it its vertical
      // mirror, in the corner both.
      {"mirrored", kBackgroundMirrored, {1, 1}, plain, {{11, 11, 12}, {11, 11, 12}, {21, 21, 22}}},
      {"mirrored, up and right",
       kBackgroundMirrored,
       {-2, 2},
       plain,
       {{23, 23, 22}, {13, 13, 12}, {13, 13, 12}}},
      // Beyond one frame size the canvas stays black.
      {"mirrored, far left",
       kBackgroundMirrored,
       {-5, 0},
       plain,
       {{11, 0, 0}, {21, 0, 0}, {31, 0, 0}}},
      {"enlarged, black",
       kBackgroundBlack,
       {2, 1},
       enlarged,
       {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 11, 12, 13}, {0, 0, 0, 21, 22, 23}, {0, 0, 0, 31, 32, 33}}},
      {"enlarged, white",
       kBackgroundWhite,
       {-1, 0},
       enlarged,
       {{11, 12, 13, 255, 255, 255},
        {21, 22, 23, 255, 255, 255},
        {31, 32, 33, 255, 255, 255},
        {255, 255, 255, 255, 255, 255}}},
      {"enlarged, the unshifted frame at the origin",
       kBackgroundFrame,
       {2, 1},
       enlarged,
       {{0, 11, 12, 13, 0, 0},
        {0, 21, 22, 11, 12, 13},
        {0, 31, 32, 21, 22, 23},
        {0, 0, 0, 31, 32, 33}}},
      {"enlarged, mirrored",
       kBackgroundMirrored,
       {2, 1},
       enlarged,
       {{13, 12, 11, 11, 12, 13},
        {13, 12, 11, 11, 12, 13},
        {23, 22, 21, 21, 22, 23},
        {33, 32, 31, 31, 32, 33}}},
  };
  for (const BackgroundCase& c : cases) {
    cv::Mat out;
    // The canvas and background go in together as one braced argument; out receives the
    // canvas-sized result.
    renderStabilizedFrame(frameOf(kFrame), c.shift, {c.canvas, c.background}, out);
    EXPECT_EQ(gridOf(out), c.expected) << c.name;
  }
}

// The mirrored background read literally: the frame in the middle, the tiles
// left and right flipped horizontally, above and below flipped vertically,
// the four corners flipped both ways, black beyond them.
cv::Vec3b tiledPixel(const cv::Mat& frame, cv::Point at, int x, int y) {
  // Rounds toward minus infinity, unlike plain integer division: floorDiv(-1, 3) is -1 where -1/3
  // gives 0, so pixels just left of or above the frame fall in tile -1.
  auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  const int tx = floorDiv(x - at.x, frame.cols), ty = floorDiv(y - at.y, frame.rows);
  // Only the 3 x 3 block of tiles around the frame is drawn; every pixel farther out is black.
  if (tx < -1 || tx > 1 || ty < -1 || ty > 1) return {0, 0, 0};
  // u and v are offsets inside the tile. Any tile off the centre column has u flipped, so the
  // pixel beside the frame edge repeats the edge pixel: x - at.x = -1 gives tile -1 and u = 2,
  // which flips to 0.
  int u = x - at.x - tx * frame.cols, v = y - at.y - ty * frame.rows;
  if (tx != 0) u = frame.cols - 1 - u;
  if (ty != 0) v = frame.rows - 1 - v;
  return frame.at<cv::Vec3b>(v, u);
}

TEST(StabilizedFrame, MirroredTilesMatchTheTileArrangementOnRandomFrames) {
  // The fixed seed keeps the 40 trials repeatable. Frames are 1 to 8 pixels each way and shifts
  // run -20..20, often several frame sizes, so the black region beyond the tiles is reached too.
  cv::RNG rng(5);
  for (int trial = 0; trial < 40; ++trial) {
    cv::Mat frame(rng.uniform(1, 9), rng.uniform(1, 9), CV_8UC3);
    rng.fill(frame, cv::RNG::UNIFORM, 0, 256);
    const cv::Point shift(rng.uniform(-20, 21), rng.uniform(-20, 21));
    // Odd trials use the enlarged canvas, sized from this shift and a second shift with a random x
    // and a y of 3.
    const bool enlargedOn = trial % 2 == 1;
    const StabilizationCanvas canvas =
        stabilizationCanvas(frame.size(), {shift, {rng.uniform(-9, 10), 3}}, enlargedOn);
    cv::Mat out;
    renderStabilizedFrame(frame, shift, {canvas, kBackgroundMirrored}, out);
    // ASSERT stops at the first wrong pixel, so a failing trial reports one position rather than
    // hundreds.
    ASSERT_EQ(out.size(), canvas.size);
    for (int y = 0; y < out.rows; ++y)
      for (int x = 0; x < out.cols; ++x)
        ASSERT_EQ(out.at<cv::Vec3b>(y, x), tiledPixel(frame, canvas.origin + shift, x, y))
            << "trial " << trial << " at " << x << "," << y;
  }
}

struct KeyCase {
  cv::Vec3b bgr;
  bool keyedOut;
};

TEST(OverlayKey, KeysOutWhereEveryChannelIsWithinTheTolerance) {
  // The key is given as red, green, blue, but the pixels below are BGR, so {50, 100, 200} is the
  // key colour itself. A pixel is keyed out only when every channel is within the tolerance, and
  // the bound of 10 counts as within.
  const OverlayKey key{200, 100, 50, 10};  // red, green, blue, tolerance
  const std::vector<KeyCase> cases = {
      {{50, 100, 200}, true},   // the key itself
      {{60, 90, 210}, true},    // every channel at the tolerance
      {{40, 110, 190}, true},   // the other side
      {{50, 100, 211}, false},  // red one past it
      {{50, 111, 200}, false},  // green one past it
      {{39, 100, 200}, false},  // blue one past it
      {{0, 0, 0}, false},
  };
  // All cases sit in one single-row image, so a single keyedOverlay call classifies them; alpha 0
  // means keyed out and 255 means visible.
  cv::Mat image(1, static_cast<int>(cases.size()), CV_8UC3);
  for (size_t i = 0; i < cases.size(); ++i)
    image.at<cv::Vec3b>(0, static_cast<int>(i)) = cases[i].bgr;
  const OverlayPicture picture = keyedOverlay(image, key);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(picture.alpha.at<uchar>(0, static_cast<int>(i)), cases[i].keyedOut ? 0 : 255)
        << cv::Mat(cases[i].bgr).t();
}

TEST(OverlayKey, ZeroToleranceKeysOutTheKeyColourOnly) {
  cv::Mat image(1, 2, CV_8UC3);
  image.at<cv::Vec3b>(0, 0) = {0, 255, 0};
  image.at<cv::Vec3b>(0, 1) = {0, 254, 0};
  // With tolerance 0, only an exact match is keyed out, so green 254 stays visible.
  const OverlayPicture picture = keyedOverlay(image, {0, 255, 0, 0});
  EXPECT_EQ(picture.alpha.at<uchar>(0, 0), 0);
  EXPECT_EQ(picture.alpha.at<uchar>(0, 1), 255);
}

// A 6 x 4 overlay of colour (0, 0, 200) with its left column in the key colour green.
OverlayPicture keyedBlock() {
  // 4 rows by 6 columns. The scalar is BGR, so the visible colour is red 200 and the keyed column
  // is pure green.
  cv::Mat image(4, 6, CV_8UC3, cv::Scalar(0, 0, 200));
  image.col(0).setTo(cv::Scalar(0, 255, 0));
  return keyedOverlay(image, {0, 255, 0, 0});
}

TEST(LayOverlay, VisiblePixelsAtTheirPlaceKeyedOnesLeaveTheFrame) {
  const cv::Mat frame(10, 12, CV_8UC3, cv::Scalar(30, 60, 90));
  cv::Mat out = frame.clone();
  layOverlay(out, keyedBlock(), {3, 2}, 100);
  for (int y = 0; y < out.rows; ++y)
    for (int x = 0; x < out.cols; ++x) {
      // Placed at (3,2), the block spans x 3..8 and y 2..5. Column 3 is the keyed column and keeps
      // the frame colour, so the covered pixels run only x 4..8.
      const bool covered = x >= 4 && x < 9 && y >= 2 && y < 6;
      EXPECT_EQ(out.at<cv::Vec3b>(y, x), covered ? cv::Vec3b(0, 0, 200) : cv::Vec3b(30, 60, 90))
          << x << "," << y;
    }
}

TEST(LayOverlay, PartsOutsideTheFrameAreCut) {
  const std::vector<cv::Point> corners = {{-4, -2}, {9, 8}, {-6, 0}, {12, 3}};
  // At (-4,-2), the visible columns -3..1 and rows -2..1 meet the frame at x 0..1, y 0..1, which
  // is 4 pixels. At (9,8), the visible x 10..14 and y 8..11 leave x 10..11, y 8..9, also 4. At
  // (-6,0) and (12,3) no visible pixel is inside the frame.
  const std::vector<int> coveredCounts = {2 * 2, 2 * 2, 0, 0};
  for (size_t i = 0; i < corners.size(); ++i) {
    cv::Mat out(10, 12, CV_8UC3, cv::Scalar::all(0));
    layOverlay(out, keyedBlock(), corners[i], 100);
    std::vector<cv::Mat> channels;
    cv::split(out, channels);
    // Channel 2 is red in BGR. The frame starts black, so the nonzero red count is the number of
    // overlay pixels actually drawn.
    EXPECT_EQ(cv::countNonZero(channels[2]), coveredCounts[i]) << corners[i];
  }
}

TEST(LayOverlay, OpacityFiftyGivesTheMeanOfTheTwoPictures) {
  cv::RNG rng(3);
  cv::Mat frame(20, 30, CV_8UC3), image(20, 30, CV_8UC3);
  rng.fill(frame, cv::RNG::UNIFORM, 0, 256);
  rng.fill(image, cv::RNG::UNIFORM, 0, 256);
  // An alpha of 255 everywhere leaves the opacity as the only thing controlling the blend.
  OverlayPicture picture{image, cv::Mat(image.size(), CV_8U, cv::Scalar(255))};
  cv::Mat out = frame.clone();
  layOverlay(out, picture, {0, 0}, 50);
  cv::Mat mean, difference;
  cv::addWeighted(frame, 0.5, image, 0.5, 0.0, mean, CV_32F);
  out.convertTo(difference, CV_32F);
  cv::absdiff(difference, mean, difference);
  double largest = 0;
  cv::minMaxLoc(difference.reshape(1), nullptr, &largest);
  // A difference of up to 1 allows for rounding in the 8-bit result.
  EXPECT_LE(largest, 1.0);
  // Opacity 0 leaves the frame as it is.
  cv::Mat untouched = frame.clone();
  layOverlay(untouched, picture, {0, 0}, 0);
  EXPECT_EQ(cv::norm(untouched, frame, cv::NORM_INF), 0);
}

TEST(ResizedOverlay, FollowsTheSizeAndKeepsTheKeyedAreaKeyed) {
  const OverlayPicture picture = keyedBlock();
  // Four times larger each way; the alpha plane must be resized along with the image.
  const OverlayPicture bigger = resizedOverlay(picture, {24, 16});
  ASSERT_EQ(bigger.image.size(), cv::Size(24, 16));
  ASSERT_EQ(bigger.alpha.size(), cv::Size(24, 16));
  // Away from the edge between them, the keyed column stays keyed and the rest stays visible.
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(bigger.alpha.at<uchar>(y, 0), 0) << y;
    EXPECT_EQ(bigger.alpha.at<uchar>(y, 23), 255) << y;
    EXPECT_EQ(bigger.image.at<cv::Vec3b>(y, 23), cv::Vec3b(0, 0, 200)) << y;
  }
  // A zero or negative dimension leaves the picture at its own size instead of resizing it.
  for (const cv::Size unusable : {cv::Size(0, 16), cv::Size(24, -1)})
    EXPECT_EQ(resizedOverlay(picture, unusable).image.size(), picture.image.size());
}

}  // namespace
}  // namespace zv
