// The sub-sampled grey template matcher: finds the template in a frame by the
// plain sum of absolute grey differences at a sparse grid of sample points,
// over a coarse grid (or line scans) of candidate positions refined to one
// pixel; optionally also at twelve other scales and at small rotations. It
// then refreshes the template from the matched window.
//
// Grey values are (B + G + R) / 3 as 32-bit floats; a sum is compared with
// N x 256 (N samples), so MatchError = sum / (N x 256) lies in 0..1.
#pragma once

#include <array>
#include <memory>
#include <opencv2/core.hpp>
#include <vector>

#include "state/track_status.h"
#include "tracking/size_turn_track.h"

namespace zv {

inline constexpr int kMatcherSampleCapacity = 500000;
inline constexpr int kMatcherGreyCapacity = 1000000;
inline constexpr int kScaledCopies = 12;  // image2.bmp .. image13.bmp

struct MatcherOptions {
  int searchLimitOn = 0;
  int zoomMode = 0;  // 0 translation; 1 and scale; 2 and rotation
  float zoomMax = 1.03f;
  float zoomMin = 0.97f;
  int sampleStep = 5;  // of the first frame; AdaptiveStepOn changes it later
  int searchStep = 5;
  int rotationSteps = 5;
  int lineSearchOn = 0;
  int adaptiveStepOn = 0;
  int stepFloorOn = 0;
  float matchThreshold = 1.0000001f;
  // A found match refreshes the template only below this error: a poor
  // match would teach the template the background.
  float refreshThreshold = 1.0000001f;
  // The search window keeps at least this many pixels around the template
  // on every side, so that it follows a fast object.
  int leastMargin = 0;
  int fixedTemplateOn = 0;
  int templateRefreshFrames = 5;
  int templateMaxWidth = 0;
  int templateMinWidth = 21;
  float frameWidth = 0.0f;
  float frameHeight = 0.0f;
  // The search limit area of the first frame.
  int searchAreaLeft = 0;
  int searchAreaTop = 0;
  int searchAreaWidth = 0;
  int searchAreaHeight = 0;
  // The recent good templates kept beside the first one for a search of the
  // whole frame, and how many refreshes apart they are taken.
  int recentTemplates = 2;
  int refreshesPerRecent = 10;
  // A lost object is searched for over the whole frame on the first frame
  // after the loss and on every this many frames after it; the frames between
  // search the window around its last place.
  int wholeFrameEvery = 1;
};

// The template at its own size and the twelve scaled copies in the order
// enlarged 0, reduced 0, enlarged 1, .. reduced 5. A copy is empty while none
// was ever made; a step replaces those it can make.
struct MatcherTemplates {
  cv::Mat current;
  std::array<cv::Mat, kScaledCopies> scaled;
  // The object's appearance a search of the whole frame looks for besides
  // the current template: the first template, then the recent good ones,
  // oldest first. Only a found, unclamped match below the refresh limit adds
  // to it; the first frame puts the first template in.
  std::vector<cv::Mat> remembered;
};

// What the matcher keeps from frame to frame; one instance per run. The
// lists are allocated once, with their full capacity, when the state is made.
struct MatcherState {
  MatcherState();

  bool firstStepDone = false;
  int templateWidth = 0, templateHeight = 0;
  int initialTemplateWidth = 0, initialTemplateHeight = 0;
  int initialWindowWidth = 0, initialWindowHeight = 0;
  int windowX = 0, windowY = 0;
  int windowWidth = 0, windowHeight = 0;  // SearchAreaWidth, SearchAreaHeight of the run
  int fallbackWindowWidth = 0, fallbackWindowHeight = 0;
  int refreshCounter = 0;
  int refreshesSinceRecent = 0;
  int ChosenScale = 0;  // 1 own size, 2 enlarged, 3 reduced, 4 rotated
  // How far the template's centre lies off the object point it follows,
  // carried from refresh to refresh of the translation search so that the
  // roundings of the refreshes do not add up.
  cv::Point2d templateOffset;

  cv::Point trackedPoint;
  cv::Point previousPoint;
  int trackStatus = kTrackFound;  // a TrackStatus

  int sampleStep = 0;  // the steps in use (0 until the first frame)
  int searchStep = 0;
  int rotationSteps = 0;
  int InitialColumns = 0;
  int stepFloor = 1;

  float MatchError = 0.0f;
  bool LostLastFrame = false;
  int lostSteps = 0;  // the frames in a row that found nothing, up to the last
  int RotationDir = 1;
  int RotationStep = 1;
  cv::Point rotatedBest;  // kept from frame to frame
  int RotBoxWidth = 0, RotBoxHeight = 0;
  int ObjectLeft = 0, ObjectTop = 0, ObjectWidth = 0, ObjectHeight = 0;  // window coordinates

  // The zoom searches' measure of the object's size and turn.
  SizeTurnTrack sizeTurn;

  // The preallocated lists.
  std::vector<cv::Point> samples;  // capacity kMatcherSampleCapacity
  std::vector<int> sampleIndex;    // the samples as offsets into the window's grey rows
  // The first template's grey at the samples, taken whenever the grid is
  // made anew (a new step or size); empty while the first template does not
  // cover the grid.
  std::vector<float> firstGrey;
  cv::Size sampledGrid;  // the grid and step the samples were made for
  int sampledStep = 0;
  std::array<std::unique_ptr<float[]>, kScaledCopies + 1> greyLists;  // kMatcherGreyCapacity each
  std::array<cv::Size, kScaledCopies> copySizes;
  std::array<bool, kScaledCopies> copyUsable{};
  cv::Mat1f windowGrey;  // grey of the search window of the frame

  // A search of the whole frame: the templates it compares (the current one
  // first, then the remembered ones at its size), their sampled grey (the
  // current one's is greyLists[0]), and which one matched best.
  bool wholeFrameSearch = false;
  std::vector<cv::Mat> appearances;
  std::vector<std::vector<float>> appearanceGrey;
  int appearanceWinner = 0;
};

struct MatcherResult {
  bool found = false;              // a valid position below the match threshold
  bool templateRefreshed = false;  // templates.current was cut from this frame
  // The match lay on the border of the window's valid places, or its window
  // reached past the frame: the object may lie beyond, so the match is no
  // place to cut a template from.
  bool clamped = false;
  std::array<bool, kScaledCopies> copyMade{};
  // The whole frame was searched coarse to fine; `restored` when a
  // remembered template matched best and became the current one.
  bool wholeFrame = false;
  bool restored = false;
  bool sampleStepEnlarged = false;  // the grid did not fit the lists at the step asked for
  cv::Rect searchedRect;            // the search window in frame pixels
  cv::Rect objectRect;              // the window the object effects receive, frame pixels
};

// One frame (8-bit BGR, not changed). Updates the state and the templates.
MatcherResult matchFrame(const cv::Mat& frame, const MatcherOptions& options, MatcherState& state,
                         MatcherTemplates& templates);

// The factor of scaled copy i (0 .. 11): enlarged n = i / 2 for even i,
// reduced n = i / 2 for odd i.
float scaledCopyFactor(const MatcherOptions& options, int copy);

// Offsets of a sample rotated by `degrees` about the template centre
// (tw / 2, th / 2); samples at 10 pixels or less from it stay where they are.
// Coordinates are rounded half away from zero.
cv::Point rotateSample(cv::Point sample, cv::Size templ, double degrees);

// The bounding size of the template turned by 10 degrees.
cv::Size rotatedBoxSize(cv::Size templ);

// The sample step for a grid of gw x gh pixels: `step`, or the smallest larger
// one whose grid fits the sample list.
int fittingSampleStep(int gw, int gh, int step);

}  // namespace zv
