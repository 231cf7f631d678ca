/*
 * Keeps the colours of chosen pixels inside an area and turns the rest of the frame grey. A
 * ColorSet of per-channel value lists becomes a ColorLookup of three 256-entry tables, which
 * withPick can widen around a picked colour. emphasize tests every pixel against the lookup, and
 * emphasizePreview shows only the area, on black.
 */
#include "effects/emphasize.h"

#include <algorithm>

namespace zv {

namespace {

bool inList(const std::vector<int>& list, int v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

void mark(std::array<bool, 256>& table, const std::vector<int>& list) {
  // Values outside 0..255 are skipped instead of indexing past the table.
  for (int v : list)
    if (v >= 0 && v <= 255) table[v] = true;
}

uchar grey(const cv::Vec3b& p) {
  // The mean is an integer and truncates: (10, 20, 31) gives 20.
  return static_cast<uchar>((p[0] + p[1] + p[2]) / 3);
}

}  // namespace

bool colorMatches(const ColorSet& set, int blue, int green, int red) {
  return inList(set.blue, blue) && inList(set.green, green) && inList(set.red, red);
}

ColorLookup colorLookup(const ColorSet& set) {
  ColorLookup lookup;
  mark(lookup.blue, set.blue);
  mark(lookup.green, set.green);
  mark(lookup.red, set.red);
  return lookup;
}

cv::Mat emphasize(const cv::Mat& frame, cv::Rect area, const ColorLookup& lookup, int keyListMode) {
  cv::Mat out(frame.size(), CV_8UC3);
  area &= cv::Rect(0, 0, frame.cols, frame.rows);
  // Mode 0 keeps matching pixels in colour, and any other mode keeps the non-matching ones. Pixels
  // outside the area always turn grey.
  const bool keepMatching = keyListMode == 0;
  for (int y = 0; y < frame.rows; ++y) {
    const cv::Vec3b* in = frame.ptr<cv::Vec3b>(y);
    cv::Vec3b* o = out.ptr<cv::Vec3b>(y);
    const bool rowInArea = y >= area.y && y < area.y + area.height;
    for (int x = 0; x < frame.cols; ++x) {
      const bool inArea = rowInArea && x >= area.x && x < area.x + area.width;
      if (inArea && lookup.matches(in[x]) == keepMatching) {
        o[x] = in[x];
      } else {
        const uchar g = grey(in[x]);
        o[x] = cv::Vec3b(g, g, g);
      }
    }
  }
  return out;
}

ColorLookup withPick(ColorLookup lookup, cv::Vec3i pick, cv::Vec3i tolerance) {
  std::array<bool, 256>* tables[3] = {&lookup.blue, &lookup.green, &lookup.red};
  // Marks pick ± tolerance on each channel, clipped to 0..255. For example, pick 250 with
  // tolerance 10 marks 240 to 255.
  for (int c = 0; c < 3; ++c)
    for (int v = pick[c] - tolerance[c]; v <= pick[c] + tolerance[c]; ++v)
      if (v >= 0 && v <= 255) (*tables[c])[v] = true;
  return lookup;
}

cv::Mat emphasizePreview(const cv::Mat& frame, cv::Rect area, const ColorLookup& lookup,
                         int keyListMode) {
  cv::Mat out = cv::Mat::zeros(frame.size(), CV_8UC3);
  area &= cv::Rect(0, 0, frame.cols, frame.rows);
  // The area alone is emphasized as a picture whose whole extent is the area, then pasted into an
  // all-black frame.
  const cv::Mat picture =
      emphasize(frame(area), cv::Rect(0, 0, area.width, area.height), lookup, keyListMode);
  picture.copyTo(out(area));
  return out;
}

cv::Rect objectEffectArea(cv::Rect objectWindow) {
  // Width and height grow by one, so the area also covers the window's right column and bottom row
  // of pixels.
  return {objectWindow.x, objectWindow.y, objectWindow.width + 1, objectWindow.height + 1};
}

cv::Rect fixedEffectArea(int left, int top, int right, int bottom) {
  return {left, top, right - left, bottom - top};
}

}  // namespace zv
