// The set-up pictures: the object's cut from the clicked rectangle, and the
// two files the run reads.
#include "engine/set_up_pictures.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

// The clicked rectangle is left, top, right, bottom. The cut is x, y, width, height, so {80, 100,
// 120, 150} gives 40 wide and 50 high.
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
  // Both pictures are written as BMP, which is lossless, so a zero NORM_INF means every pixel
  // matches.
  ASSERT_TRUE(writeSetUpPictures(dir.path(), frame, cut));
  EXPECT_EQ(cv::norm(cv::imread(dir.file("image.bmp")), frame, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(cv::imread(dir.file("image1.bmp")), frame(cut), cv::NORM_INF), 0.0);

  test::TempDir noCut;
  // An empty cut writes only the whole frame. A folder that does not exist makes the call return
  // false.
  ASSERT_TRUE(writeSetUpPictures(noCut.path(), frame, cv::Rect()));
  EXPECT_TRUE(noCut.exists("image.bmp"));
  EXPECT_FALSE(noCut.exists("image1.bmp"));
  EXPECT_FALSE(writeSetUpPictures(dir.file("missing/"), frame, cut));
}

// A clip that fades in: three black frames, then the textured picture.
std::string writeFadeInClip(const std::string& path, const cv::Mat& picture) {
  // Motion-JPEG is lossy, so the black frames read back as near-black noise rather than exact
  // zeros.
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, picture.size());
  for (int k = 0; k < 6; ++k)
    writer.write(k < 3 ? cv::Mat::zeros(picture.size(), CV_8UC3) : picture);
  return path;
}

TEST(SetUpPictures, TheStartFrameIsTheFirstThatIsNotFlatAndAFlatTemplateIsRefused) {
  test::TempDir dir;
  const cv::Mat picture = test::texture({160, 120}, 3);
  const std::string clip = writeFadeInClip(dir.file("fade.avi"), picture);
  struct Case {
    int startFrame;
    int index;
    bool refused;  // the object's rectangle is flat on that frame
  };
  // Start frame -1 means the first frame that is not flat, here 3 after three black ones. Explicit
  // frames 1 and 4 are taken as given, so the black frame 1 yields a flat template that is
  // refused.
  for (const Case& c : {Case{-1, 3, false}, Case{1, 1, true}, Case{4, 4, false}}) {
    const StartPicture p = readStartPicture(clip, c.startFrame);
    ASSERT_FALSE(p.frame.empty()) << c.startFrame << ": " << p.error;
    EXPECT_EQ(p.index, c.index) << c.startFrame;
    const std::string fault = templateFault(p.frame, {40, 30, 40, 40}, p.index);
    EXPECT_EQ(!fault.empty(), c.refused) << c.startFrame;
    if (c.refused) {
      EXPECT_NE(fault.find("frame 1"), std::string::npos) << fault;
    }
  }
  EXPECT_FALSE(readStartPicture(clip, 40).error.empty()) << "a start frame past the end";
  // A flat colour with the noise of a compressed dark frame is still flat.
  cv::Mat dark(60, 60, CV_8UC3, cv::Scalar::all(3));
  // Values between 2 and 5 stand in for the noise of a compressed dark frame, which flatPicture
  // must still count as flat.
  cv::randu(dark, cv::Scalar::all(2), cv::Scalar::all(5));
  EXPECT_TRUE(flatPicture(dark));
  EXPECT_FALSE(flatPicture(picture));
}

}  // namespace
}  // namespace zv
