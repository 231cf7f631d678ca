// The filters of the second page of the workshop (slots 21 to 40), one
// function per slot, in the manner of the first page's slots: each works in
// place on an 8-bit blue-green-red picture, on the rows and columns of
// `region` only (inside the picture, not empty), with the slot's level P.
// Pixels are read as doubles, results stored truncated toward zero and,
// where a filter can leave 0..255, clamped. The mean m of a pixel is
// (blue + green + red) / 3 in double precision.
//
// Some slots keep pictures between passes; those live in the records below,
// which the workshop keeps for the whole run.
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

namespace zv {

// ---- Per pixel (filter_slots_tone_two.cpp) ----

// Slot 21: the channels P chooses become c - 2 int(m) + 255, clamped (the
// brightness mirrored, colour differences kept). P - 1 chooses: 0 blue, green
// and red; 1 blue and green; 2 blue and red; 3 red and green; 4 blue; 5 red;
// 6 green.
void brightnessInvert(cv::Mat& image, const cv::Rect& region, int level);
// Slot 27: g = P * 0.01 in single precision; every channel times g, or, with
// `shadow`, plus (g * 100 / (int(m) + 1)) * 2.56; clamped.
void gain(cv::Mat& image, const cv::Rect& region, int level, bool shadow);
// Slots 28, 29, 30: one channel (2 red, 1 green, 0 blue) times P * 0.01, clamped.
void channelGain(cv::Mat& image, const cv::Rect& region, int level, int channel);
// Slot 38: the dominant channel (the largest; on ties red, then green, then
// blue) kept (P 1, 4), moved to the next channel blue > green > red > blue
// (P 2, 5) or to the previous one (P 3, 6), the others 0 (P 1 to 3) or half
// their sum (P 4 to 6); P 7 and 8 rotate the channels.
void dominantChannel(cv::Mat& image, const cv::Rect& region, int level);

// ---- Cells (filter_slots_cells.cpp) ----

// Slot 25 (the whole picture, whatever the region): reduced to 320 x 200
// (bilinear), each pixel mapped to the nearest colour of a fixed 16-colour
// palette (sum of absolute channel differences, earlier entry on ties); with
// P = 2 each 8 x 8 cell of the small picture is then pulled toward its two
// most frequent palette colours; the small picture is enlarged back over the
// whole picture (nearest neighbour).
void paletteReduce(cv::Mat& image, int level);
// The palette of slot 25 as (blue, green, red), index 0 to 15.
const std::array<cv::Vec3b, 16>& paletteColors();
// Slot 26: 8 x 8 cells from the region's top-left corner. P 1 and 2 draw the
// cell's brightness as ink along a square spiral from offset (3, 3) (white,
// or the cell's mean colour), P 3 and 4 as one of 27 glyphs ordered by ink.
// Cell pixels beyond the picture are neither read nor written; the sums of a
// cut cell are scaled up to 64 pixels.
void cellArt(cv::Mat& image, const cv::Rect& region, int level);
// Offset (column, row) inside the cell of spiral position i, 0..63.
cv::Point cellSpiralPoint(int i);

// ---- Maps (filter_slots_maps.cpp) ----

// Slot 31: each region pixel is flat or an edge by comparing it with its left
// neighbour (rows) and the one above (columns) in the slot's input: an edge
// where a channel differs by P or more. Colouring by edgeColorMode: 0 flat
// keeps its colour, edge black; 1 flat white, edge black; 2 flat keeps its
// colour, edge white; 3 flat black, edge white. Pixels outside the region
// keep their colour.
void flatEdgeMap(cv::Mat& image, const cv::Rect& region, int level, int edgeColorMode);

// Slot 35's collection: a picture of the frame's size and the level of the
// previous run.
struct CollectState {
  cv::Mat image;
  int previousLevel = 0;
};
// Slot 35: a pixel whose tested value (channel 0 int(m), 1 red, 2 green,
// 3 blue) is at least P goes into the collection; every region pixel whose
// collected pixel is not black in that value shows the collected one. A new
// level clears the collection.
void thresholdCollect(cv::Mat& image, const cv::Rect& region, int level, int channel,
                      CollectState& collect);

// ---- Memory and trail (filter_slots_memory.cpp) ----

// The colour range of "settings 3" (rule 2, and the reference of rule 5).
struct ColorRange {
  int redMin = 0, redMax = 255, greenMin = 0, greenMax = 255, blueMin = 0, blueMax = 255;
};

// Slot 22's memory: int channels per pixel, kept for the run.
struct MemoryState {
  cv::Mat planes;  // CV_32SC3, the picture's size; empty until the first run
  int previousFrame = -1;
};

// When a pixel p is taken into the memory or the trail, with mc and mq the
// integer means of p and of the kept pixel and T the tolerance.
enum MemoryRule : int {
  kTakeBrighter = 0,          // mq - T < mc
  kTakeDarker = 1,            // mc < mq + T
  kTakeInColorRange = 2,      // every channel within the colour range widened by T
  kTakeAboveLevel = 3,        // T <= mc
  kTakeBelowLevel = 4,        // mc <= T
  kTakeNearRangeMinimum = 5,  // mc within k +- T, k the integer mean of the range's minima
  kBlend = 6,  // the memory: the mean of itself and p on a new frame; the trail: always
};

struct MemoryRuleSettings {
  int rule = kTakeBrighter;  // a MemoryRule
  int tolerance = 0;         // T
  ColorRange range;
};

// Slot 22: each region pixel p is taken into the memory when the rule says so
// and then shows the memory. Rules, with mc and mq the integer means of the
// pixel and of the memory: 0 mq - T < mc; 1 mc < mq + T; 2 every channel in
// the range widened by T; 3 T <= mc; 4 mc <= T; 5 mc within k +- T, k the
// integer mean of the range's minima; 6 on a new frame the memory becomes
// the mean of itself and p.
void memoryImage(cv::Mat& image, const cv::Rect& region, const MemoryRuleSettings& settings,
                 int currentFrame, MemoryState& memory);

// Slot 23: frames[k] is the frame k frames before the current one (frames[0]
// the current frame as grabbed), only those that exist, at most N = P of
// them. The trail starts as frame 0's region; frame k's pixel p replaces the
// trail pixel t when the rule says so (as slot 22, with rules 2 to 5
// requiring that t did not already pass, and 6 always), with fading weighted
// w = (N - k) / N. The region shows the trail.
void frameTrail(cv::Mat& image, const cv::Rect& region, int level,
                const MemoryRuleSettings& settings, bool fade, const std::vector<cv::Mat>& frames);

}  // namespace zv

namespace zv {

// ---- Warps (filter_slots_warps.cpp) ----

// Slot 34: a disc of radius half the shorter side around the centre shows the
// whole picture (P 1, 3) or its centred square of side the picture's height
// (P 2, 4), compressed radially; region pixels outside the disc stay (P 1,
// 2) or turn black (P 3, 4).
void discWarp(cv::Mat& image, const cv::Rect& region, int level);

struct LensSettings {
  int focus = 100;           // f - 1
  int radius = 0;            // L; pixels farther from the centre are not written
  bool keepPicture = false;  // start from the picture instead of black
  bool bilinear = false;
};
// Slot 39: each region pixel at distance r from the centre shows the pixel at
// distance f tan(asin(r / L)) in the same direction; the result replaces the
// whole picture.
void lensWarp(cv::Mat& image, const cv::Rect& region, const LensSettings& lens);

// ---- Statistics (filter_slots_statistics.cpp) ----

inline constexpr int kStatisticCount = 15;
inline constexpr int kGraphSwitchCount = 20;
// Maximum, minimum and mean of the brightness int(m), of the deviation
// int((|int(m) - b| + |int(m) - g| + |int(m) - r|) / 3), of red, of green
// and of blue, in that order.
using Statistics = std::array<int, kStatisticCount>;
using GraphSwitches = std::array<bool, kGraphSwitchCount>;

// The statistics of the pixels of `area`, the sums of the means divided by
// `meanDivisor`.
Statistics pictureStatistics(const cv::Mat& image, const cv::Rect& area, double meanDivisor);
// The statistics of each column of `area`, left to right.
std::vector<Statistics> columnStatistics(const cv::Mat& image, const cv::Rect& area,
                                         double meanDivisor);
// The colour statistic i is drawn in for the value v.
cv::Scalar statisticColor(int i, int v);

// The statistics side panel: the 640 x 512 picture with `panel` (the panel
// bitmap) in columns 640 to 919, rows 1 to 498, and a bar per switched-on
// statistic; the rest of the panel's columns black.
cv::Mat statisticsSidePanel(const cv::Mat& output, const cv::Mat& panel,
                            const GraphSwitches& switches);

// Slot 36: per region row (P 1) or column (P 2), each switched-on statistic
// drawn as a curve joining its value on the previous row (column) to this one.
void profileGraph(cv::Mat& image, const cv::Rect& region, int level, const GraphSwitches& switches);
// Slot 37: the picture replaced by a chart of its size: the row curves and
// the column curves of the switched-on statistics over the region, two rules,
// and a bar per switched-on statistic of the whole picture.
void rowChart(cv::Mat& image, const cv::Rect& region, const GraphSwitches& switches);

}  // namespace zv
