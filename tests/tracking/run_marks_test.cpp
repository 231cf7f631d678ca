/*
 * Checks the tracking marks by reading single pixels of a plain grey frame: the template
 * rectangle, coloured by the chosen scale or, for a turned match, by the rotation step; the search
 * window; the red cross and turn strokes. It also checks the trail added onto the frame and the
 * overlay placement that follows the template's size, and which frames' sizes get stored. Colours
 * are BGR, as in cv::Vec3b.
 */
#include "tracking/run_marks.h"

#include <gtest/gtest.h>

#include "tracking/overlay_follow.h"

namespace zv {
namespace {

// kGrey is also the frame's background, so reading grey at a spot means nothing was drawn there.
const cv::Vec3b kGrey(100, 100, 100), kGreen(0, 255, 0), kBlue(255, 0, 0), kRed(0, 0, 255),
    kWhite(255, 255, 255);

TEST(RunMarks, TemplateRectangleColorFollowsTheChosenScale) {
  struct Case {
    bool searchLimit, zoom;
    int chosenScale;
    cv::Vec3b templateEdge, windowEdge;
  };
  // Scales 1, 2 and 3 give green, blue and red; scale 0, and any case without the search limit,
  // leaves the rectangle unseen. The window is white only with zoom search.
  for (const Case& c : {Case{true, true, 1, kGreen, kWhite}, Case{true, true, 2, kBlue, kWhite},
                        Case{true, true, 3, kRed, kWhite}, Case{true, true, 0, kGrey, kWhite},
                        Case{true, false, 0, kGreen, kGrey}, Case{false, false, 1, kGrey, kGrey}}) {
    cv::Mat frame(200, 200, CV_8UC3, cv::Scalar(100, 100, 100));
    TemplateMarks marks;
    marks.at = {100, 100};
    // Half of 41 is 20 and half of 30 is 15, so the rectangle's right edge is x = 120 and its top
    // y = 85; half the window, 40, puts its edge at x = 140.
    marks.templ = {41, 30};  // halves truncate: the rectangle spans 80..120
    marks.window = {80, 60};
    marks.chosenScale = c.chosenScale;
    marks.searchLimit = c.searchLimit;
    marks.zoomSearch = c.zoom;
    drawTemplateMarks(frame, marks);
    const auto at = [&](int x, int y) { return frame.at<cv::Vec3b>(y, x); };
    EXPECT_EQ(at(120, 100), c.templateEdge) << c.chosenScale << c.zoom;
    EXPECT_EQ(at(140, 100), c.windowEdge) << c.chosenScale << c.zoom;
    EXPECT_EQ(at(100 + 15, 100), kRed);
    EXPECT_EQ(at(100, 100 - 15), kRed);
    // The cross is red at 15 pixels out and grey just beyond, at 16.
    EXPECT_EQ(at(100 + 16, 99), kGrey) << "the cross ends 15 pixels out";
  }
}

// A turned match: the template rectangle in the colour of the rotation step,
// the white window, and the strokes on the side the turn comes from.
TEST(RunMarks, ATurnedMatchIsColouredByItsStepAndPointsItsWay) {
  const cv::Vec3b kYellow(0, 255, 255), kBlack(0, 0, 0);
  struct Case {
    int dir, step;
    cv::Vec3b templateEdge;
    int strokeSide;  // -1 left of the point, +1 right
  };
  // Steps 1 to 5 give green, blue, yellow, red and black; direction 1 draws the strokes left of
  // the point, -1 right.
  for (const Case& c : {Case{1, 1, kGreen, -1}, Case{1, 2, kBlue, -1}, Case{-1, 3, kYellow, 1},
                        Case{-1, 4, kRed, 1}, Case{1, 5, kBlack, -1}}) {
    cv::Mat frame(200, 200, CV_8UC3, cv::Scalar(100, 100, 100));
    TemplateMarks marks;
    marks.at = {100, 100};
    marks.templ = {41, 30};
    marks.window = {80, 60};
    marks.chosenScale = 4;
    marks.rotationDir = c.dir;
    marks.rotationStep = c.step;
    marks.searchLimit = true;
    marks.zoomSearch = true;
    drawTemplateMarks(frame, marks);
    const auto at = [&](int x, int y) { return frame.at<cv::Vec3b>(y, x); };
    // (110, 85) lies on the rectangle's top edge, 15 above the centre.
    EXPECT_EQ(at(110, 85), c.templateEdge) << c.step;
    EXPECT_EQ(at(140, 100), kWhite) << c.step;
    // The stroke is looked for 10 pixels to the side and 5 up; the other side stays background.
    EXPECT_EQ(at(100 + 10 * c.strokeSide, 100 - 5), kRed) << c.step;
    EXPECT_EQ(at(100 - 10 * c.strokeSide, 100 - 5), kGrey) << c.step;
  }
}

TEST(RunMarks, TheTrailIsAddedFromAFreshLayer) {
  cv::Mat frame(50, 50, CV_8UC3, cv::Scalar(10, 20, 30));
  addTrail(frame, {10, 25}, {40, 25});
  // Blue 10 plus 255 saturates at 255; the row at y = 10 is off the line and unchanged.
  EXPECT_EQ(frame.at<cv::Vec3b>(25, 20), cv::Vec3b(255, 20, 30)) << "saturating add";
  EXPECT_EQ(frame.at<cv::Vec3b>(10, 20), cv::Vec3b(10, 20, 30));
  cv::Mat untouched(50, 50, CV_8UC3, cv::Scalar(10, 20, 30));
  addTrail(untouched, {0, 25}, {40, 25});
  EXPECT_EQ(cv::norm(untouched, cv::Mat(50, 50, CV_8UC3, cv::Scalar(10, 20, 30))), 0.0)
      << "no trail to or from a point on the frame's edge";
}

TEST(OverlayFollow, OffsetAndSizeScaleWithTheTemplateAndStayAtLeastFiveByFive) {
  struct Case {
    cv::Size templ;
    cv::Point offset;
    cv::Size size;
  };
  for (const Case& c : {Case{{40, 20}, {-30, 25}, {100, 50}}, Case{{44, 22}, {-33, 27}, {110, 55}},
                        Case{{2, 20}, {-1, 25}, {5, 5}}}) {
    // The 40 x 20 template is the base and keeps the base values. At 44 x 22 everything is 1.1
    // times: -33, 27.5 truncated to 27, and 110 x 55. At 2 x 20, x shrinks to -1.5, truncated to
    // -1, y stays 25, and the size is 5 x 5.
    const OverlayPlacement p = overlayForTemplate(c.templ, {40, 20}, {-30, 25}, 100.0f, 50.0f);
    EXPECT_EQ(p.offset, c.offset) << c.templ;
    EXPECT_EQ(p.size, c.size) << c.templ;
  }
}

TEST(OverlayFollow, FramesBeyondTheTracksAreNotStored) {
  ZeroedInts widths(3), heights(3);
  // With tracks of three entries, index 2 is stored; index 3 is past the end and nothing changes.
  storeOverlaySize(widths, heights, 2, {60, 40});
  storeOverlaySize(widths, heights, 3, {70, 50});
  EXPECT_EQ(std::vector<int>(widths.begin(), widths.end()), (std::vector<int>{0, 0, 60}));
  EXPECT_EQ(std::vector<int>(heights.begin(), heights.end()), (std::vector<int>{0, 0, 40}));
}

}  // namespace
}  // namespace zv
