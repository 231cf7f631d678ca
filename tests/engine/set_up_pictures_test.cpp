// The set-up pictures: the object's cut from the clicked rectangle, and the
// two files the run reads.
#include "engine/set_up_pictures.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

TEST(SetUpPictures, TheCutOfTheClickedRectangle) {
  struct Case {
    const char* name;
    ClickRectangle clicked;
    bool binocular;
    cv::Rect cut;
  };
  const cv::Size frame(320, 240);
  for (const Case& c : {
           Case{"inside", {80, 100, 120, 150}, false, {80, 100, 40, 50}},
           Case{"binocular: half as high as wide", {80, 100, 121, 150}, true, {80, 100, 41, 20}},
           Case{"over the right edge", {300, 10, 340, 30}, false, {300, 10, 20, 20}},
           Case{"beyond the frame", {330, 10, 360, 30}, false, {}},
           Case{"no corner clicked", {}, false, {}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(objectCut(c.clicked, c.binocular, frame), c.cut);
  }
}

TEST(SetUpPictures, TheFrameAndTheObjectCutFromIt) {
  test::TempDir dir;
  const cv::Mat frame = test::texture({160, 120}, 3);
  const cv::Rect cut(20, 30, 40, 25);
  ASSERT_TRUE(writeSetUpPictures(dir.path(), frame, cut));
  EXPECT_EQ(cv::norm(cv::imread(dir.file("image.bmp")), frame, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(cv::imread(dir.file("image1.bmp")), frame(cut), cv::NORM_INF), 0.0);

  test::TempDir noCut;
  ASSERT_TRUE(writeSetUpPictures(noCut.path(), frame, cv::Rect()));
  EXPECT_TRUE(noCut.exists("image.bmp"));
  EXPECT_FALSE(noCut.exists("image1.bmp"));
  EXPECT_FALSE(writeSetUpPictures(dir.file("missing/"), frame, cut));
}

}  // namespace
}  // namespace zv
