// The mosaic's cell rule against the pixel loops it is defined by, on random
// frames: cells from the rectangle's corner, each the colour of its top-left
// frame pixel, cut at the rectangle's and the frame's edges.
#include "effects/mosaic.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zv {
namespace {

cv::Mat randomFrame(cv::Size size, int seed) {
  cv::Mat frame(size, CV_8UC3);
  cv::RNG rng(seed);
  rng.fill(frame, cv::RNG::UNIFORM, 0, 256);
  return frame;
}

// The cell rule written as its loops, with the frame's bounds checked per pixel.
cv::Mat cellRuleByLoops(const cv::Mat& frame, cv::Rect rect, int grain) {
  const int g = std::max(1, grain);
  cv::Mat out = frame.clone();
  const cv::Rect all({}, frame.size());
  for (int r = 0; r < rect.height; r += g)
    for (int c = 0; c < rect.width; c += g) {
      const cv::Point corner(rect.x + c, rect.y + r);
      if (!all.contains(corner)) continue;
      for (int i = 0; i < g && r + i < rect.height; ++i)
        for (int j = 0; j < g && c + j < rect.width; ++j)
          if (all.contains(corner + cv::Point(j, i)))
            out.at<cv::Vec3b>(corner + cv::Point(j, i)) = frame.at<cv::Vec3b>(corner);
    }
  return out;
}

int differingPixels(const cv::Mat& a, const cv::Mat& b) {
  cv::Mat diff;
  cv::absdiff(a, b, diff);
  return cv::countNonZero(diff.reshape(1));
}

TEST(Mosaic, CellRuleGivesThePixelsOfItsLoops) {
  struct Case {
    const char* what;
    cv::Rect rect;
    int grain;
  } cases[] = {
      {"width and height multiples of the grain", {10, 12, 40, 30}, 5},
      {"last cells cut at the rectangle's edges", {7, 3, 23, 17}, 5},
      {"grain larger than the rectangle: one cell", {20, 20, 15, 9}, 50},
      {"grain 0 counts as 1: the frame unchanged", {20, 20, 15, 9}, 0},
      {"rectangle reaching past the frame's right and bottom edges", {70, 50, 30, 30}, 7},
      {"rectangle starting left of and above the frame", {-6, -4, 20, 20}, 4},
  };
  const cv::Mat frame = randomFrame({80, 60}, 3);
  for (const Case& c : cases) {
    const cv::Mat expected = cellRuleByLoops(frame, c.rect, c.grain);
    EXPECT_EQ(differingPixels(mosaicRect(frame, c.rect, c.grain), expected), 0) << c.what;
    cv::Mat inPlace = frame.clone();
    pixelateRect(inPlace, c.rect, c.grain);
    EXPECT_EQ(differingPixels(inPlace, expected), 0) << c.what << " (preview)";
  }
}

TEST(Mosaic, OneCellTakesTheRectanglesTopLeftPixelAndTheFrameStaysUntouched) {
  const cv::Mat frame = randomFrame({40, 30}, 5);
  const cv::Mat before = frame.clone();
  const cv::Mat image = mosaicRect(frame, {5, 6, 8, 4}, 100);
  const cv::Vec3b corner = frame.at<cv::Vec3b>(6, 5);
  for (int y = 6; y < 10; ++y)
    for (int x = 5; x < 13; ++x) ASSERT_EQ(image.at<cv::Vec3b>(y, x), corner) << x << "," << y;
  EXPECT_EQ(image.at<cv::Vec3b>(10, 5), frame.at<cv::Vec3b>(10, 5));
  EXPECT_EQ(differingPixels(frame, before), 0);
}

// The point box: each cell's corner is x0 = cx + c - W/2, y0 = cy + r - H/2,
// and a cell is painted only while the whole box placed there fits.
cv::Mat pointBoxByLoops(const cv::Mat& frame, cv::Point centre, cv::Size box, int g) {
  cv::Mat out = frame.clone();
  for (int r = 0; r < box.height; r += g)
    for (int c = 0; c < box.width; c += g) {
      const int x0 = static_cast<int>(centre.x + c - box.width * 0.5);
      const int y0 = static_cast<int>(centre.y + r - box.height * 0.5);
      if (x0 < 0 || y0 < 0 || x0 + box.width >= frame.cols || y0 + box.height >= frame.rows)
        continue;
      for (int i = 0; i < g && r + i < box.height; ++i)
        for (int j = 0; j < g && c + j < box.width; ++j)
          out.at<cv::Vec3b>(y0 + i, x0 + j) = frame.at<cv::Vec3b>(y0, x0);
    }
  return out;
}

TEST(Mosaic, PointBoxPaintsOnlyCellsWhoseBoxFitsTheFrame) {
  struct Case {
    const char* what;
    cv::Point centre;
    cv::Size box;
    int grain;
  } cases[] = {
      {"box well inside", {40, 30}, {20, 16}, 4},
      {"near the right edge: the right cells stay", {62, 30}, {20, 16}, 4},
      {"near the bottom edge: the lower cells stay", {40, 55}, {20, 16}, 3},
      {"odd box, grain not dividing it", {30, 25}, {17, 11}, 5},
  };
  const cv::Mat frame = randomFrame({80, 60}, 9);
  for (const Case& c : cases) {
    const cv::Mat image = mosaicPointBox(frame, c.centre, c.box, c.grain);
    EXPECT_EQ(differingPixels(image, pointBoxByLoops(frame, c.centre, c.box, c.grain)), 0)
        << c.what;
  }
  // Box (52, 22) to (72, 38): the cells at x0 52 and 56 fit (x0 + 20 < 80),
  // the cells from x0 60 on do not and keep the frame's pixels.
  const cv::Mat edge = mosaicPointBox(frame, {62, 30}, {20, 16}, 4);
  EXPECT_EQ(edge.at<cv::Vec3b>(23, 53), frame.at<cv::Vec3b>(22, 52));
  EXPECT_EQ(edge.at<cv::Vec3b>(23, 59), frame.at<cv::Vec3b>(22, 56));
  EXPECT_EQ(edge.at<cv::Vec3b>(23, 61), frame.at<cv::Vec3b>(23, 61));
}

TEST(Mosaic, ZoomedStepsFollowTheObjectAndNeverFallBelowOne) {
  struct Case {
    int grain;
    cv::Size object, first;
    cv::Size steps;
  } cases[] = {
      {5, {40, 40}, {40, 40}, {5, 5}},  // the first template's own size
      {5, {60, 48}, {40, 40}, {7, 6}},  // grown: 300/40, 240/40
      {1, {30, 30}, {40, 40}, {1, 1}},  // shrunk with grain 1: 30/40 would be 0
      {0, {40, 40}, {40, 40}, {1, 1}},  // grain 0 counts as 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(zoomedMosaicSteps(c.grain, c.object, c.first), c.steps)
        << c.grain << " " << c.object << " " << c.first;
}

TEST(Mosaic, ZoomedBlocksOverlapTheNextCellByOnePixel) {
  const cv::Mat frame = randomFrame({40, 30}, 11);
  const cv::Mat image = mosaicZoomed(frame, {4, 4, 12, 9}, {4, 3});
  // The cell at (4, 4) paints 5 x 4 pixels; the next cell (8, 4) repaints its
  // own corner column, so column 8 shows that cell's colour.
  EXPECT_EQ(image.at<cv::Vec3b>(4, 7), frame.at<cv::Vec3b>(4, 4));
  EXPECT_EQ(image.at<cv::Vec3b>(4, 8), frame.at<cv::Vec3b>(4, 8));
  EXPECT_EQ(image.at<cv::Vec3b>(7, 15), frame.at<cv::Vec3b>(7, 12));
  EXPECT_EQ(image.at<cv::Vec3b>(13, 15), frame.at<cv::Vec3b>(13, 15));  // below the rectangle
}

}  // namespace
}  // namespace zv
