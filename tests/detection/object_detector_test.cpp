// The detector on pictures made in the test: the face of messi5.jpg (the
// football player of OpenCV's sample pictures) pasted at known places and
// sizes, a mirrored copy for the profile scan, flat and empty pictures that
// hold no face, and cascade folders that are missing or hold no cascade.
#include "detection/object_detector.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

const std::string kMessi = std::string(ZV_OPENCV_SAMPLES) + "/messi5.jpg";
// The part of messi5.jpg pasted, and the player's face inside it (brow to
// chin, ear to ear, as read off the picture enlarged three times).
const cv::Rect kPatch(196, 66, 88, 88);
const cv::Rect kFaceInPatch(16, 20, 52, 50);

struct Pasted {
  cv::Point corner;  // of the patch in the picture
  double scale;      // of the patch
};

// A picture of `size` with a mid-grey background and a little noise, and the
// face patch pasted at each place; returns the faces' true boxes.
std::vector<cv::Rect> pasteFaces(cv::Mat& picture, cv::Size size,
                                 const std::vector<Pasted>& places) {
  picture.create(size, CV_8UC3);
  cv::RNG rng(7);
  rng.fill(picture, cv::RNG::NORMAL, 120, 12);
  const cv::Mat messi = cv::imread(kMessi, cv::IMREAD_COLOR);
  std::vector<cv::Rect> faces;
  for (const Pasted& p : places) {
    cv::Mat patch;
    cv::resize(messi(kPatch), patch, cv::Size(), p.scale, p.scale, cv::INTER_LINEAR);
    patch.copyTo(picture(cv::Rect(p.corner, patch.size())));
    faces.emplace_back(p.corner.x + static_cast<int>(kFaceInPatch.x * p.scale),
                       p.corner.y + static_cast<int>(kFaceInPatch.y * p.scale),
                       static_cast<int>(kFaceInPatch.width * p.scale),
                       static_cast<int>(kFaceInPatch.height * p.scale));
  }
  return faces;
}

// The share of `face` that `box` covers.
double coveredShare(cv::Rect face, cv::Rect box) {
  return static_cast<double>((face & box).area()) / face.area();
}

DetectorCascades loaded(const DetectorOptions& options) {
  DetectorCascades cascades;
  std::string error;
  EXPECT_TRUE(loadDetectorCascades(options, cascades, error)) << error;
  return cascades;
}

class ObjectDetector : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kMessi)) GTEST_SKIP() << kMessi << " is not installed";
  }
};

TEST_F(ObjectDetector, FindsEachPastedFaceAtItsPlaceAndNothingElse) {
  struct Case {
    const char* what;
    std::vector<Pasted> places;
    int scanWidth;
    bool grey;
  } cases[] = {
      {"one face at its own size", {{{100, 80}, 1.0}}, 0, false},
      {"one face twice as large, near the bottom right", {{{440, 280}, 2.0}}, 0, false},
      {"two faces apart", {{{40, 40}, 1.5}, {{380, 200}, 1.2}}, 0, false},
      {"a grey picture", {{{250, 150}, 1.5}}, 0, true},
      {"scanned at half the width: boxes in the frame's pixels", {{{300, 120}, 2.5}}, 320, false},
  };
  for (const Case& c : cases) {
    DetectorOptions options;
    options.scanWidth = c.scanWidth;
    DetectorCascades cascades = loaded(options);
    cv::Mat picture;
    const std::vector<cv::Rect> faces = pasteFaces(picture, {640, 480}, c.places);
    if (c.grey) cv::cvtColor(picture, picture, cv::COLOR_BGR2GRAY);
    const std::vector<Detection> found = detectObjects(picture, options, cascades);
    for (const cv::Rect& face : faces) {
      double best = 0;
      for (const Detection& d : found) best = std::max(best, coveredShare(face, d.box));
      EXPECT_GE(best, 0.7) << c.what << ": face " << face;
    }
    for (const Detection& d : found) {
      double onFace = 0;
      for (const cv::Rect& face : faces)
        onFace = std::max(onFace, static_cast<double>((face & d.box).area()) / d.box.area());
      EXPECT_GE(onFace, 0.3) << c.what << ": a box off every face " << d.box;
      EXPECT_EQ(d.box & cv::Rect({}, picture.size()), d.box) << c.what;
    }
  }
}

// The profile cascade knows faces turned one way: the player's face, turned
// the other way, is found only on the mirror image, and its box must come back
// to the picture's own coordinates.
TEST_F(ObjectDetector, ProfileScanOfTheMirrorImageFindsTheFaceTurnedTheOtherWay) {
  DetectorOptions options;
  options.mergeOverlap = 2.0;  // no two boxes merge: every cascade's box shows
  DetectorCascades cascades = loaded(options);
  const cv::Mat messi = cv::imread(kMessi, cv::IMREAD_COLOR);
  cv::Mat mirrored;
  cv::flip(messi, mirrored, 1);
  const auto profiles = [&](const cv::Mat& picture) {
    std::vector<cv::Rect> boxes;
    for (const Detection& d : detectObjects(picture, options, cascades))
      if (d.kind == DetectedKind::kProfileFace) boxes.push_back(d.box);
    return boxes;
  };
  const std::vector<cv::Rect> onPicture = profiles(messi);
  const std::vector<cv::Rect> onMirror = profiles(mirrored);
  ASSERT_EQ(onPicture.size(), 1u);
  ASSERT_EQ(onMirror.size(), 1u);
  const cv::Rect back(messi.cols - onMirror[0].x - onMirror[0].width, onMirror[0].y,
                      onMirror[0].width, onMirror[0].height);
  EXPECT_EQ(onPicture[0], back);
  EXPECT_GE(coveredShare(kFaceInPatch + kPatch.tl(), onPicture[0]), 0.7);
}

TEST_F(ObjectDetector, PicturesWithoutAFaceFindNothing) {
  DetectorOptions options;
  options.plates = true;
  DetectorCascades cascades = loaded(options);
  struct Case {
    const char* what;
    cv::Mat picture;
  } cases[] = {
      {"flat grey", cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(128))},
      {"flat black, one channel", cv::Mat(480, 640, CV_8UC1, cv::Scalar(0))},
      {"empty", cv::Mat()},
      {"16-bit", cv::Mat(120, 160, CV_16UC3, cv::Scalar::all(30000))},
      {"smaller than a cascade's window", cv::Mat(10, 10, CV_8UC3, cv::Scalar::all(90))},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(detectObjects(c.picture, options, cascades).empty()) << c.what;
}

// A look near an object finds the face only where it looks: around the last
// box and at sizes close to it. A last box off the face, or of a size far
// from the detector's own box of the face, finds nothing; boxes come back in
// the frame's pixels, about where the look over the whole frame puts them.
TEST_F(ObjectDetector, ALookNearAnObjectFindsTheFaceOnlyNearItsLastBoxAndSize) {
  DetectorOptions options;
  DetectorCascades cascades = loaded(options);
  cv::Mat picture;
  pasteFaces(picture, {640, 480}, {{{300, 200}, 2.0}});
  const std::vector<Detection> whole = detectObjects(picture, options, cascades);
  ASSERT_EQ(whole.size(), 1u);
  const cv::Rect seen = whole[0].box;
  // `seen` scaled by `share` about its centre, and moved.
  const auto around = [seen](double share, cv::Point by = {}) {
    const cv::Size size(cvRound(seen.width * share), cvRound(seen.height * share));
    return cv::Rect(seen.x + (seen.width - size.width) / 2 + by.x,
                    seen.y + (seen.height - size.height) / 2 + by.y, size.width, size.height);
  };
  struct Case {
    const char* what;
    cv::Rect last;
    bool finds;
  } cases[] = {
      {"the detector's own box", seen, true},
      {"a box a fifth smaller, a little off", around(0.8, {seen.width / 6, -seen.height / 8}),
       true},
      {"a box a quarter larger", around(1.25), true},
      {"a box of its size far off it", seen + cv::Point(-260, -150), false},
      {"a box twice its size about it: the face is too small", around(2.0), false},
      {"a box outside the frame", {700, 500, 100, 100}, false},
  };
  for (const Case& c : cases) {
    const std::vector<Detection> found = detectNear(picture, c.last, options, {}, cascades);
    if (!c.finds) {
      EXPECT_TRUE(found.empty()) << c.what << ": " << found[0].box;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.what;
    const cv::Rect box = found[0].box;
    EXPECT_GE(static_cast<double>((seen & box).area()) / (seen | box).area(), 0.7)
        << c.what << ": " << box;
  }
}

TEST(DetectorCascadesLoading, NamesTheCascadeFileThatIsMissingOrUnreadable) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zv_cascades_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "haarcascade_frontalface_alt2.xml") << "<opencv_storage>nonsense";
  struct Case {
    const char* what;
    std::string folder;
    bool plates;
    std::string named;
  } cases[] = {
      {"missing folder", "/nonexistent/cascades", false,
       "/nonexistent/cascades/haarcascade_frontalface_alt2.xml does not exist"},
      {"a file that holds no cascade", folder.string(), false,
       (folder / "haarcascade_frontalface_alt2.xml").string() + " cannot be read"},
      {"plates asked, their cascade missing", "/usr/share/opencv4/lbpcascades", true,
       "haarcascade_russian_plate_number.xml does not exist"},
  };
  for (const Case& c : cases) {
    DetectorOptions options;
    options.cascadeFolder = c.folder;
    options.plates = c.plates;
    if (c.plates) options.faces = false;
    DetectorCascades cascades;
    std::string error;
    EXPECT_FALSE(loadDetectorCascades(options, cascades, error)) << c.what;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(cascades.frontalFace.empty() && cascades.plate.empty()) << c.what;
  }
  std::filesystem::remove_all(folder);
}

TEST(MergeOverlapping, JoinsBoxesThatShareEnoughOfTheSmallerIntoTheirUnion) {
  using K = DetectedKind;
  struct Case {
    const char* what;
    std::vector<Detection> in;
    std::vector<Detection> out;
  } cases[] = {
      {"apart: kept",
       {{{0, 0, 10, 10}, K::kFace}, {{20, 0, 10, 10}, K::kPlate}},
       {{{0, 0, 10, 10}, K::kFace}, {{20, 0, 10, 10}, K::kPlate}}},
      {"half of the smaller shared: the union, the first kind",
       {{{0, 0, 20, 20}, K::kFace}, {{15, 10, 10, 10}, K::kProfileFace}},
       {{{0, 0, 25, 20}, K::kFace}}},
      {"a corner touching under the share: kept",
       {{{0, 0, 20, 20}, K::kFace}, {{18, 18, 20, 20}, K::kFace}},
       {{{0, 0, 20, 20}, K::kFace}, {{18, 18, 20, 20}, K::kFace}}},
      {"a chain: each joins the union in turn",
       {{{0, 0, 10, 10}, K::kFace}, {{5, 0, 10, 10}, K::kFace}, {{11, 0, 10, 10}, K::kFace}},
       {{{0, 0, 21, 10}, K::kFace}}},
  };
  for (const Case& c : cases) {
    const std::vector<Detection> merged = mergeOverlapping(c.in, 0.3);
    ASSERT_EQ(merged.size(), c.out.size()) << c.what;
    for (size_t i = 0; i < merged.size(); ++i) {
      EXPECT_EQ(merged[i].box, c.out[i].box) << c.what;
      EXPECT_EQ(merged[i].kind, c.out[i].kind) << c.what;
    }
  }
}

}  // namespace
}  // namespace zv
