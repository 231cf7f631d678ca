// One step of the template tracker: finds the template in a frame by
// normalized squared differences, optionally in a search window around the
// last position and at three template sizes, and refreshes the template from
// the match so that it follows the object's changing appearance.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "state/track_status.h"
#include "tracking/size_turn_track.h"

namespace zv {

struct TemplateTrackOptions {
  int searchLimitOn = 0;
  int zoomMode = 0;  // 1: zoom search with an enlarged and a reduced template
  float zoomMax = 0.0f;
  float zoomMin = 0.0f;
  float matchThreshold = 1.0000001f;  // a score at or above it is a lost match
  // A found match refreshes the template only below this score: a poor
  // match would teach the template the background.
  float refreshThreshold = 1.0000001f;
  // The search window keeps at least this many pixels around the template
  // on every side, so that it follows a fast object.
  int leastMargin = 0;
  int templateMaxWidth = 0;
  int templateMinWidth = 0;
  int templateRefreshFrames = 0;
  int fixedTemplateOn = 0;
  float frameWidth = 0.0f;  // as the capture reports it
  float frameHeight = 0.0f;
  int frameIndex = 0;
  cv::Point targetPoint;   // where a first step that finds nothing puts the object
  int searchAreaLeft = 0;  // the search limit area of the first step
  int searchAreaTop = 0;
  // The recent good templates kept beside the first one for a search of the
  // whole frame, and how many refreshes apart they are taken.
  int recentTemplates = 2;
  int refreshesPerRecent = 10;
  // A lost object is searched for over the whole frame on the first step
  // after the loss and on every this many steps after it; the steps between
  // search the window around its last place.
  int wholeFrameEvery = 1;
};

// What the tracker keeps from step to step; one instance per run.
struct TemplateTrackState {
  bool firstStepDone = false;
  int templateWidth = 0, templateHeight = 0;
  int initialTemplateWidth = 0, initialTemplateHeight = 0;
  int enlargedWidth = 0, enlargedHeight = 0;
  int reducedWidth = 0, reducedHeight = 0;
  int windowX = 0, windowY = 0;
  int initialWindowWidth = 0, initialWindowHeight = 0;
  int fallbackWindowWidth = 0, fallbackWindowHeight = 0;
  double bestScore = 0.0;
  int bestX = 0, bestY = 0;
  // The last match lay above the threshold: the next step searches the
  // whole frame.
  bool widenNext = false;
  int lostSteps = 0;  // the steps in a row that found nothing, up to the last
  double enlargedScore = 0.0;
  int enlargedX = 0, enlargedY = 0;
  double reducedScore = 0.0;
  int reducedX = 0, reducedY = 0;
  int ChosenScale = 0;  // 1 current, 2 enlarged, 3 reduced
  // How far the current template's best place lies off its whole-pixel
  // place, and how far the template's centre lies off the object point it
  // follows: without zoom search the refreshed template is cut around that
  // point, so that the roundings of the refreshes do not add up.
  cv::Point2d bestFraction;
  cv::Point2d templateOffset;
  int refreshCounter = 0;
  int refreshesSinceRecent = 0;
  // The zoom search's measure of the object's size against the first
  // template, between the steps of its zoom factors.
  SizeTurnTrack sizeTurn;

  // The shared position and the window size, exchanged with the run by the stage.
  cv::Point trackedPoint;
  cv::Point previousPoint;
  int trackStatus = kTrackFound;  // a TrackStatus
  int searchAreaWidth = 0;
  int searchAreaHeight = 0;
};

// The current template and the scaled copies of an earlier zoom step (empty
// while none was made). A step replaces them as it refreshes or makes them.
struct TemplateSet {
  cv::Mat current;
  cv::Mat enlarged;
  cv::Mat reduced;
  // The object's appearance a search of the whole frame looks for besides
  // the current template: the first template, then the recent good ones,
  // oldest first. Only a found, unclamped match below the refresh limit adds
  // to it; the first step puts the first template in.
  std::vector<cv::Mat> remembered;
};

struct TemplateStepResult {
  bool matched = false;            // a template could be compared with the frame at all
  bool templateRefreshed = false;  // templates.current was cut from this frame
  // The best place lay on the border of the searched part: the object may lie
  // beyond it, so the match is no place to cut a template from.
  bool clamped = false;
  // The whole frame was searched, coarse to fine, for the current and the
  // remembered templates; `restored` when a remembered one matched best and
  // became the current template.
  bool wholeFrame = false;
  bool restored = false;
  bool enlargedMade = false;  // templates.enlarged was made in this step
  bool reducedMade = false;
  cv::Rect searchedRect;  // the part of the frame that was searched
  cv::Rect objectRect;    // the rectangle the object effects receive
};

// One frame. The frame must be 8-bit BGR; it is not changed.
TemplateStepResult trackTemplateStep(const cv::Mat& frame, const TemplateTrackOptions& options,
                                     TemplateTrackState& state, TemplateSet& templates);

// The size that matched best in a zoom step: 1 current, 2 enlarged, 3
// reduced. On equal scores the current template wins, then the reduced one.
// A size that could not be compared carries the largest double as its score.
int chooseTemplateScale(double currentScore, double enlargedScore, double reducedScore);

}  // namespace zv
