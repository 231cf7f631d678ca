// The coarse-to-fine search of a whole frame: it finds a template where the
// full-resolution search of every place finds it, picks the template that is
// in the picture among several, and keeps the places it refines apart.
#include "tracking/appearance_search.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "support/synthetic_clip.h"

namespace zv {
namespace {

cv::Point exhaustiveBest(const cv::Mat& part, const cv::Mat& tmpl) {
  cv::Mat1f scores;
  cv::matchTemplate(part, tmpl, scores, cv::TM_SQDIFF_NORMED);
  cv::Point at;
  cv::minMaxLoc(scores, nullptr, nullptr, &at);
  return at;
}

TEST(AppearanceSearch, FindsTheTemplateWhereTheFullSearchDoes) {
  const cv::Mat frame = test::landscape({480, 360}, 5);
  struct Case {
    cv::Rect object;
    int level;
  } cases[] = {
      {{37, 211, 18, 18}, 1},     // a small template is reduced once
      {{300, 40, 40, 24}, 1},     // the short side decides
      {{120, 150, 100, 110}, 3},  // a face-sized one eight times
      {{0, 0, 64, 64}, 3},        // at the corner of the frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const cv::Mat tmpl = frame(c.object).clone();
    EXPECT_EQ(coarseLevel(tmpl.size()), c.level);
    const AppearanceMatch m = searchAppearance(frame, {tmpl});
    ASSERT_TRUE(m.valid);
    EXPECT_EQ(m.at, c.object.tl());
    EXPECT_EQ(m.at, exhaustiveBest(frame, tmpl));
    EXPECT_NEAR(m.score, 0.0, 1e-6);
    EXPECT_EQ(m.onBorder, c.object.x == 0 || c.object.y == 0);
  }
}

// The template tracker's window search: the object's last place is a hint,
// but an object that moved away from it, or a hint off the part, still ends
// at the place every comparison at full resolution finds.
TEST(AppearanceSearch, AHintDoesNotHoldTheSearchAwayFromTheBestPlace) {
  const cv::Mat frame = test::landscape({480, 360}, 7);
  const cv::Rect object(200, 150, 90, 40);
  const cv::Mat tmpl = frame(object).clone();
  const cv::Rect window(110, 100, 270, 120);
  const cv::Point at = object.tl() - window.tl();
  for (const cv::Point hint : {at, at + cv::Point(23, -17), cv::Point(-40, 300)}) {
    SCOPED_TRACE(hint);
    const AppearanceMatch m = searchAppearance(frame(window), {tmpl}, {hint});
    ASSERT_TRUE(m.valid);
    EXPECT_EQ(m.at, at);
    EXPECT_EQ(m.at, exhaustiveBest(frame(window), tmpl));
    EXPECT_NEAR(m.score, 0.0, 1e-6);
  }
}

TEST(AppearanceSearch, PicksTheTemplateThatIsInThePicture) {
  cv::Mat frame = test::texture({320, 240}, 3);
  const cv::Mat absent = test::texture({40, 40}, 8);
  const cv::Mat present = test::texture({40, 40}, 9);
  present.copyTo(frame(cv::Rect(201, 77, 40, 40)));
  const AppearanceMatch m = searchAppearance(frame, {absent, present});
  ASSERT_TRUE(m.valid);
  EXPECT_EQ(m.templateIndex, 1);
  EXPECT_EQ(m.at, cv::Point(201, 77));
  // A template larger than the part cannot be compared.
  EXPECT_FALSE(searchAppearance(frame(cv::Rect(0, 0, 30, 30)), {present}).valid);
}

TEST(AppearanceSearch, LowestPlacesKeepTheirDistance) {
  cv::Mat1f scores(20, 20, 1.0f);
  scores(5, 5) = 0.1f;
  scores(5, 6) = 0.2f;  // beside the lowest: left out
  scores(15, 12) = 0.3f;
  const std::vector<cv::Point> places = lowestPlaces(scores, 2, {3, 3});
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], cv::Point(5, 5));
  EXPECT_EQ(places[1], cv::Point(12, 15));
}

}  // namespace
}  // namespace zv
