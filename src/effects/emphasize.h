// Emphasize: the frame turns grey except the chosen colours inside an area
// (with KeyListMode 1 the chosen colours turn grey and the others stay).
// A pixel matches the colour set when its blue value is in the blue list,
// its green value in the green list and its red value in the red list: three
// independent tests per channel, not a test of colour triples.
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

namespace zv {

// The colour set as three lists of values 0..255, one per channel.
struct ColorSet {
  std::vector<int> blue;
  std::vector<int> green;
  std::vector<int> red;
};

// The per-channel test by searching the lists.
bool colorMatches(const ColorSet& set, int blue, int green, int red);

// The same test as a table per channel, built once per frame: it gives the
// same answer as colorMatches for every colour.
struct ColorLookup {
  std::array<bool, 256> blue{};
  std::array<bool, 256> green{};
  std::array<bool, 256> red{};
  bool matches(const cv::Vec3b& p) const { return blue[p[0]] && green[p[1]] && red[p[2]]; }
};
ColorLookup colorLookup(const ColorSet& set);

// The lookup with, per channel, also every value of pick - tolerance ..
// pick + tolerance: the colour being picked, before it is added to the set.
ColorLookup withPick(ColorLookup lookup, cv::Vec3i pick, cv::Vec3i tolerance);

// The live preview of the colour set-up: black, and in `area` every pixel in
// its own colour when it matches (keyListMode 1: when it does not), in its
// grey otherwise.
cv::Mat emphasizePreview(const cv::Mat& frame, cv::Rect area, const ColorLookup& lookup,
                         int keyListMode);

// The emphasize picture of a frame: every pixel grey, (B + G + R) / 3
// truncated, except in `area` (clipped to the frame), where a matching pixel
// keeps its colour (with keyListMode 1: a pixel that does not match).
cv::Mat emphasize(const cv::Mat& frame, cv::Rect area, const ColorLookup& lookup, int keyListMode);

// The areas of the two forms: the object window with both ends included,
// and the click rectangle without its right column and bottom row.
cv::Rect objectEffectArea(cv::Rect objectWindow);
cv::Rect fixedEffectArea(int left, int top, int right, int bottom);

}  // namespace zv
