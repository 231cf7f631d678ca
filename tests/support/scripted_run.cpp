/*
 * Lets run tests work the start screen by name. Each StartChoice maps to a row of the start
 * layout. startPoint finds that row's area among startAreas and returns the middle of its hit box,
 * and choose clicks these points in order on the start window. ProgramFolder copies the data
 * directory into a temporary folder that is current while it lives. ScriptedRun::run hands the
 * state, windows and platform to runController.
 */
#include "support/scripted_run.h"

#include <filesystem>

#include "app/controller.h"
#include "panels/start_layout.h"

namespace zv::test {

namespace {

// The row of the start layout that holds each choice.
struct ChoiceRow {
  StartChoice choice;
  int row;
};
constexpr ChoiceRow kChoiceRows[] = {
    {StartChoice::kThresholdTracking, 18},  {StartChoice::kThresholdOverlay, 19},
    {StartChoice::kEdgeTracking, 21},       {StartChoice::kTemplateTracking, 24},
    {StartChoice::kGreyMatcher, 26},        {StartChoice::kMultiPointTracking, 47},
    {StartChoice::kStabilize, 28},          {StartChoice::kDetectZoomRotation, 36},
    {StartChoice::kNoBorder, 38},           {StartChoice::kSearchLimit, 66},
    {StartChoice::kZoomSearch, 71},         {StartChoice::kMosaic, 31},
    {StartChoice::kRectangleMagnifier, 32}, {StartChoice::kBinocularMagnifier, 33},
    {StartChoice::kEmphasize, 34},          {StartChoice::kColorize, 13},
    {StartChoice::kBrightObject, 63},       {StartChoice::kResultVideo, 55},
    {StartChoice::kOwnAviWriter, 30},       {StartChoice::kWorkshop, 6},
    {StartChoice::kSecondVideo, 7},         {StartChoice::kColorKeyPanel, 8},
    {StartChoice::kPlacementPanel, 10},     {StartChoice::kSecondColorMode, 14},
    {StartChoice::kStillImage, 16},         {StartChoice::kStart, 70},
};

}  // namespace

cv::Point startPoint(StartChoice choice) {
  for (const ChoiceRow& c : kChoiceRows) {
    if (c.choice != choice) continue;
    for (const StartArea& area : startAreas())
      if (area.row == c.row)
        return {(area.hit.x1 + area.hit.x2) / 2, (area.hit.y1 + area.hit.y2) / 2};
  }
  // A choice missing from the table, or a row with no area, gives (-1, -1), and choose still
  // clicks that point.
  return {-1, -1};
}

void choose(ScriptedWindows& windows, std::initializer_list<StartChoice> choices) {
  for (const StartChoice choice : choices) {
    const cv::Point p = startPoint(choice);
    windows.click(kStartWindow, p.x, p.y);
  }
}

// The folder becomes current in the initializer, and then the body copies the whole data directory
// into it.
ProgramFolder::ProgramFolder() : cwd_(path()) {
  std::filesystem::copy(ZV_DATA_DIR, path(), std::filesystem::copy_options::recursive);
}

int ScriptedRun::run() {
  return runController(*app, windows, platform);
}

}  // namespace zv::test
