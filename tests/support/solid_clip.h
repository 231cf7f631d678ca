// Clips of one uniformly coloured square moving along a known path, for the
// centroid trackers: a red square over a grey texture (no pixel of the
// background is red), or a white square on black (edges only at its border).
#pragma once

#include <functional>
#include <opencv2/core.hpp>
#include <string>

namespace zv::test {

enum class SolidLook { RedOnGrey, WhiteOnBlack };

inline constexpr int kSolidSide = 41;  // odd: the square's pixel centroid is its centre

// The square of a frame whose object is centred on c.
inline cv::Rect solidSquareAt(cv::Point c) {
  return {c.x - kSolidSide / 2, c.y - kSolidSide / 2, kSolidSide, kSolidSide};
}

enum class ClipCoding { MotionJpeg, Uncompressed };

// Writes the clip as Motion-JPEG (or, uncompressed, with every pixel as
// drawn); "" when the writer cannot open.
std::string writeSolidClip(const std::string& path, int frames, cv::Size size, SolidLook look,
                           const std::function<cv::Point(int)>& centre,
                           ClipCoding coding = ClipCoding::MotionJpeg);

}  // namespace zv::test
