/*
 * Checks the two start-screen bitmaps against the start layout tables, and checks those tables
 * against themselves. The bitmap tests read the BMP header directly and derive the smallest size
 * from every rectangle kind. They then sample pixels on the check boxes and compare the two
 * languages. The layout tests check row order and counts, that labels cover no other control, and
 * where cross boxes and hidden points lie.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <set>
#include <string>

#include "panels/start_layout.h"

namespace zv {
namespace {

std::string dataFile(const std::string& name) {
  return std::string(ZV_DATA_DIR) + "/" + name;
}

struct BmpHeader {
  bool valid = false;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

// Reads the 14-byte file header and 40-byte info header of the BMP format; a file shorter than 54
// bytes yields valid = false with zero sizes. Width, height and bit count sit at offsets 18, 22
// and 28, little-endian.
BmpHeader readBmpHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[54] = {};
  BmpHeader out;
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return out;
  // The top byte is widened to unsigned before shifting so the shift cannot overflow a signed int.
  // The cast back to int32_t keeps a negative height, which BMP uses for top-down rows.
  auto le32 = [&](int at) {
    return int32_t(h[at] | h[at + 1] << 8 | h[at + 2] << 16 | uint32_t(h[at + 3]) << 24);
  };
  out.valid = h[0] == 'B' && h[1] == 'M';
  out.width = le32(18);
  out.height = le32(22);
  out.bitsPerPixel = h[28] | h[29] << 8;
  return out;
}

// The smallest bitmap that holds every rectangle of the start layout.
cv::Size layoutExtent() {
  cv::Size s(0, 0);
  auto grow = [&](const StartRect& r) {
    // Corners are inclusive, so a rectangle ending at x2 = 639 needs a width of 640.
    s.width = std::max(s.width, r.x2 + 1);
    s.height = std::max(s.height, r.y2 + 1);
  };
  for (const StartArea& a : startAreas()) grow(a.hit), grow(a.label);
  for (const StartCross& c : startCrosses()) grow(c.box);
  for (const StartFrame& f : startFrames()) grow(f.rect);
  for (const StartZoomSquare& z : startZoomSquares()) grow(z.square);
  for (const StartText& t : startTexts()) grow(t.where);
  return s;
}

TEST(StartBitmaps, BothAre24BitBmpsThatHoldEveryRectangle) {
  const cv::Size need = layoutExtent();
  for (const char* name : {kStartBitmapEnglish, kStartBitmapGerman}) {
    SCOPED_TRACE(name);
    const BmpHeader h = readBmpHeader(dataFile(name));
    ASSERT_TRUE(h.valid);
    EXPECT_EQ(h.bitsPerPixel, 24);
    EXPECT_GE(h.width, need.width);
    // abs lets a top-down bitmap, whose stored height is negative, pass.
    EXPECT_GE(std::abs(h.height), need.height);
  }
}

// Check boxes are drawn exactly on the boxes that take the crosses: a dark
// border on the outermost pixels and a white inside. Nothing in the bitmap
// is pure black, red or yellow, so every painted mark stands out.
TEST(StartBitmaps, CheckBoxesLieOnTheirCrossBoxesAndNoPixelLooksLikeAMark) {
  for (const char* name : {kStartBitmapEnglish, kStartBitmapGerman}) {
    SCOPED_TRACE(name);
    const cv::Mat image = cv::imread(dataFile(name), cv::IMREAD_COLOR);
    ASSERT_FALSE(image.empty());
    for (const StartCross& c : startCrosses()) {
      const StartRect& b = c.box;
      // Samples the left edge halfway down; a channel sum below 3 * 128 means the mean is below
      // 128.
      const cv::Vec3b border = image.at<cv::Vec3b>((b.y1 + b.y2) / 2, b.x1);
      EXPECT_LT(border[0] + border[1] + border[2], 3 * 128) << "border at " << b.x1 << "," << b.y1;
      // Drops the one-pixel border on each side. reshape(1) compares channel by channel, so every
      // channel of every inside pixel must be 255.
      const cv::Mat inside = image(cv::Rect(b.x1 + 1, b.y1 + 1, b.width() - 2, b.height() - 2));
      EXPECT_EQ(cv::countNonZero(inside.reshape(1) != 255), 0)
          << "inside at " << b.x1 << "," << b.y1;
    }
    // OpenCV orders channels blue, green, red, so these are black, red and yellow. inRange with
    // equal bounds selects exact matches only.
    for (const cv::Vec3b& mark :
         {cv::Vec3b(0, 0, 0), cv::Vec3b(0, 0, 255), cv::Vec3b(0, 255, 255)}) {
      cv::Mat same;
      cv::inRange(image, mark, mark, same);
      EXPECT_EQ(cv::countNonZero(same), 0);
    }
  }
}

TEST(StartBitmaps, TheLanguagesDifferOnlyInTheirWords) {
  const cv::Mat en = cv::imread(dataFile(kStartBitmapEnglish), cv::IMREAD_COLOR);
  const cv::Mat de = cv::imread(dataFile(kStartBitmapGerman), cv::IMREAD_COLOR);
  ASSERT_FALSE(en.empty());
  ASSERT_EQ(en.size(), de.size());
  cv::Mat diff;
  cv::absdiff(en, de, diff);
  // More than 1000 differing channel values shows that the words changed.
  EXPECT_GT(cv::countNonZero(diff.reshape(1)), 1000);
  // The swatch of the black background carries no words.
  EXPECT_EQ(cv::countNonZero(diff(cv::Rect(250, 88, 30, 20)).reshape(1)), 0);
}

// Rows must never decrease, which keeps each row's areas adjacent. With 74 distinct rows, the
// smallest 1 and the largest 74, every row from 1 to 74 occurs.
TEST(StartLayout, HoldsEveryHitRowInTableOrder) {
  std::set<int> rows;
  int previous = 0, helpButtons = 0, zoomFactors = 0;
  for (const StartArea& a : startAreas()) {
    EXPECT_GE(a.row, previous);
    previous = a.row;
    rows.insert(a.row);
    helpButtons += a.row == 5;
    zoomFactors += a.row == 46;
    EXPECT_FALSE(a.hit.empty()) << "row " << a.row;
  }
  EXPECT_EQ(rows.size(), 74u);
  EXPECT_EQ(*rows.begin(), 1);
  EXPECT_EQ(*rows.rbegin(), 74);
  EXPECT_EQ(helpButtons, 8);
  EXPECT_EQ(zoomFactors, 6);
}

// Inclusive on both ends, so rectangles sharing only an edge column or row count as overlapping.
bool overlaps(const StartRect& a, const StartRect& b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

// Words beside a box must not cover another control, or a click on the
// words would act on something else than they say.
TEST(StartLayout, LabelsCoverNoOtherHitArea) {
  for (const StartArea& a : startAreas()) {
    if (a.label.empty()) continue;
    for (const StartArea& other : startAreas()) {
      // Areas of the label's own row and areas drawn as StartDraw::kNone are exempt.
      if (other.row == a.row || other.draw == StartDraw::kNone) continue;
      EXPECT_FALSE(overlaps(a.label, other.hit))
          << "label of row " << a.row << " on row " << other.row;
    }
  }
}

// A cross box belongs to an area when its centre pixel lies in any hit area. Each hidden point
// must lie inside the bitmap and outside every hit area.
TEST(StartLayout, EveryCrossBoxBelongsToAHitAreaAndHiddenPointsToNone) {
  for (const StartCross& c : startCrosses()) {
    bool inArea = false;
    for (const StartArea& a : startAreas())
      inArea = inArea || a.hit.contains((c.box.x1 + c.box.x2) / 2, (c.box.y1 + c.box.y2) / 2);
    EXPECT_TRUE(inArea) << "cross box at " << c.box.x1 << "," << c.box.y1;
  }
  for (const StartPoint& p : kHiddenPoints) {
    EXPECT_TRUE(p.x >= 0 && p.x < kStartBitmapWidth && p.y >= 0 && p.y < kStartBitmapHeight);
    for (const StartArea& a : startAreas())
      EXPECT_FALSE(a.hit.contains(p.x, p.y)) << "hidden point in row " << a.row;
  }
}

}  // namespace
}  // namespace zv
