// What the tracking run draws on each frame: the frame counter, the marks of
// the template tracker and the trail of the centroid trackers.
#pragma once

#include <opencv2/core.hpp>
#include <string>

namespace zv {

// Text of the run, black and then white one pixel to the right and lower.
void putRunText(cv::Mat& frame, const std::string& text, cv::Point blackOrigin);
// The same with the white copy at its own place.
void putRunText(cv::Mat& frame, const std::string& text, cv::Point blackOrigin,
                cv::Point whiteOrigin);

// "frame n/m" near the bottom left: the n-th frame (from 1) of m. Every run
// loop counts this way, so the last frame reads m/m.
void drawFrameCounter(cv::Mat& frame, int frameNumber, int frameCount);

struct TemplateMarks {
  cv::Point at;          // TrackedPoint
  cv::Size templ;        // size of the template of the step
  cv::Size window;       // size of the search window
  int chosenScale = 0;   // colours the template rectangle in a zoom search; 4 a turned match
  int rotationDir = 1;   // of a turned match: +1 or -1
  int rotationStep = 1;  // of a turned match: 1 .. RotationSteps
  bool searchLimit = false;
  bool zoomSearch = false;
};

// The template rectangle (green; with zoom search blue for the enlarged, red
// for the reduced size) and the white search window with the search limit,
// then the red cross on the object.
void drawTemplateMarks(cv::Mat& frame, const TemplateMarks& marks);

// The cross of the centroid trackers around the reported point, when both
// its coordinates are above 0: red, or yellow on a frame the tracker flagged.
void drawCentroidCross(cv::Mat& frame, cv::Point reported, bool flagged);

// The marks of a turned match: the template rectangle in the colour of its
// rotation step (1 green, 2 blue, 3 yellow, 4 red, 5 and more black), the
// white search window, and two red strokes beside the point pointing the way
// of the turn.
void drawRotationMarker(cv::Mat& frame, const TemplateMarks& marks);

// What the slope-and-mass measurement shows: the two axes through the
// extreme points, and its values.
struct SlopeMassMarks {
  cv::Point2f top, bottom, left, right;
  float slopeX = 0, slopeY = 0;
  float mass = 0, objectWidth = 0;
};

// "slope y: %f", "slope x: %f" and "mass %: n" above the frame counter (the
// mass as a percentage of the object width; 0 for an object without width),
// and the axes top-bottom and left-right in green.
void drawSlopeMassMarks(cv::Mat& frame, const SlopeMassMarks& marks);

// The slope texts as the run writes them: six decimals.
std::string slopeText(const char* name, float slope);
// The mass percentage as the run shows it.
unsigned massPercent(float mass, float objectWidth);

// The trail from the previous to the reported point, drawn on a fresh, cleared
// layer that is added to the frame: only the latest segment shows.
void addTrail(cv::Mat& frame, cv::Point reported, cv::Point previous);

}  // namespace zv
