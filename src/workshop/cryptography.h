// The workshop's picture cryptography: two self-inverse line scrambles, and an
// encryption with its decryption, all on the 640 x 512 output picture.
//
// The scramble R keeps the even rows and puts the odd rows, inverted, in
// reverse order; C does the same with the columns. Encryption paints a red
// band across rows 251 to 261, applies the key step K (with the key image),
// R, C, the row rotations by the first five shift values (row y by value
// y % 5), the column rotations by the last five (column x by value 5 + x % 5)
// and, with the snake switch, re-lays the pixels along a snake through the
// columns. Decryption runs the inverse steps in reverse order, so with the
// same values, switches and key it gives back the picture that encryption
// received, red band included.
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

namespace zv {

inline constexpr int kCryptWidth = 640;
inline constexpr int kCryptHeight = 512;
inline constexpr int kCryptShiftCount = 10;

enum CryptModeNumber : int {
  kCryptOff = 0,
  kCryptRowScramble = 1,   // R
  kCryptLineScramble = 2,  // R then C
  kCryptEncrypt = 3,
  kCryptDecrypt = 4,
};

// Largest value of each shift: rows 1 to 5 rotate rows (0..639), rows 6 to
// 10 rotate columns (0..511).
int cryptShiftMaximum(int index);

struct CryptSettings {
  std::array<int, kCryptShiftCount> shift{};
  bool keyImageOn = false;  // apply K with `key`
  bool snakeOn = false;     // the snake re-layout
  // The key, 640 x 512 entries indexed y * 640 + x, each 0..255; read only
  // with keyImageOn. Nullptr counts as no key image.
  const int* key = nullptr;
};

// Applies the mode to `picture` (640 x 512, 8-bit blue-green-red) in place.
// Mode 0 or a picture of another size leaves it unchanged.
void applyCryptography(cv::Mat& picture, int mode, const CryptSettings& settings);

// The key of a chosen picture: resized to 640 x 512 (bilinear) when it has
// another size, then each pixel's blue value, row by row.
std::vector<int> keyFromPicture(const cv::Mat& picture);

}  // namespace zv
