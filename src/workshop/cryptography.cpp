/*
 * Implements the picture cryptography as whole-picture steps. Each step builds a new 640 x 512
 * picture, except the key step, which works in place. encrypt chains the band, K, R, C, the row
 * and column rotations and the snake. decrypt runs the inverses in reverse order: K, R and C each
 * undo themselves, and a rotation is undone by its complement.
 */
#include "workshop/cryptography.h"

#include <opencv2/imgproc.hpp>

namespace zv {
namespace {

constexpr int W = kCryptWidth;
constexpr int H = kCryptHeight;
constexpr int kBandTop = 251;
constexpr int kBandBottom = 261;

int wrap(int v, int n) {
  // Keeps the result in 0..n-1 even for negative v: wrap(-3, 640) is 637.
  return ((v % n) + n) % n;
}

void invertInto(const cv::Vec3b* from, cv::Vec3b* to, int n) {
  for (int i = 0; i < n; ++i)
    to[i] = cv::Vec3b(255 - from[i][0], 255 - from[i][1], 255 - from[i][2]);
}

// R: even rows stay, odd row y + 1 goes inverted to row 511 - y.
cv::Mat rowScramble(const cv::Mat& o) {
  cv::Mat t(H, W, CV_8UC3);
  for (int y = 0; y < H; y += 2) {
    o.row(y).copyTo(t.row(y));
    // Even row y stays. Odd row y + 1 lands, inverted, on row 511 - y, which is odd again. So row
    // 1 swaps with row 511, and a second pass restores both.
    invertInto(o.ptr<cv::Vec3b>(y + 1), t.ptr<cv::Vec3b>(H - 1 - y), W);
  }
  return t;
}

// C: even columns stay, odd column x + 1 goes inverted to column 639 - x.
cv::Mat columnScramble(const cv::Mat& t) {
  cv::Mat o(H, W, CV_8UC3);
  for (int y = 0; y < H; ++y) {
    const cv::Vec3b* in = t.ptr<cv::Vec3b>(y);
    cv::Vec3b* out = o.ptr<cv::Vec3b>(y);
    for (int x = 0; x < W; x += 2) {
      out[x] = in[x];
      // Same pairing on the columns: column 1 goes to column 639, inverted.
      out[W - 1 - x] = cv::Vec3b(255 - in[x + 1][0], 255 - in[x + 1][1], 255 - in[x + 1][2]);
    }
  }
  return o;
}

// K: each channel c becomes k - c modulo 256.
void keyStep(cv::Mat& o, const int* key) {
  for (int y = 0; y < H; ++y) {
    cv::Vec3b* p = o.ptr<cv::Vec3b>(y);
    const int* k = key + y * W;
    for (int x = 0; x < W; ++x)
      for (int c = 0; c < 3; ++c) p[x][c] = static_cast<uchar>(k[x] - p[x][c]);
  }
}

// Row y rotated cyclically left by shift(y % 5).
cv::Mat rotateRows(const cv::Mat& o, const std::array<int, 5>& s) {
  cv::Mat t(H, W, CV_8UC3);
  for (int y = 0; y < H; ++y) {
    const int d = wrap(s[y % 5], W);
    const cv::Vec3b* in = o.ptr<cv::Vec3b>(y);
    cv::Vec3b* out = t.ptr<cv::Vec3b>(y);
    // Left rotation by d: out[0..W-d) takes in[d..W), and the first d pixels move to the end.
    std::copy(in + d, in + W, out);
    std::copy(in, in + d, out + (W - d));
  }
  return t;
}

// Column x rotated cyclically upward by shift(x % 5).
cv::Mat rotateColumns(const cv::Mat& o, const std::array<int, 5>& s) {
  cv::Mat t(H, W, CV_8UC3);
  std::array<int, 5> d;
  for (int j = 0; j < 5; ++j) d[j] = wrap(s[j], H);
  for (int y = 0; y < H; ++y) {
    cv::Vec3b* out = t.ptr<cv::Vec3b>(y);
    // Output row y takes source row y + d, so the column's content moves up by d.
    for (int x = 0; x < W; ++x) out[x] = o.at<cv::Vec3b>((y + d[x % 5]) % H, x);
  }
  return t;
}

// Position i of the row-by-row order lies at this pixel of the snake.
cv::Point snakePoint(int i) {
  const int column = i / H, k = i % H;
  // Pixels run down even columns and up odd ones: i = 512 lands at column 1, bottom row, (1, 511).
  return {column, column % 2 == 0 ? k : H - 1 - k};
}

cv::Mat snake(const cv::Mat& o, bool inverse) {
  cv::Mat t(H, W, CV_8UC3);
  for (int i = 0; i < W * H; ++i) {
    const cv::Point s = snakePoint(i);
    if (inverse)
      t.at<cv::Vec3b>(i / W, i % W) = o.at<cv::Vec3b>(s);
    else
      t.at<cv::Vec3b>(s) = o.at<cv::Vec3b>(i / W, i % W);
  }
  return t;
}

std::array<int, 5> rowShifts(const CryptSettings& s, bool undo) {
  std::array<int, 5> r;
  // Undo rotates by the complement: a shift of 3 becomes 637, which is 3 to the right. For shift
  // 0, wrap turns the complement W back into 0.
  for (int j = 0; j < 5; ++j) r[j] = undo ? W - s.shift[j] : s.shift[j];
  return r;
}

std::array<int, 5> columnShifts(const CryptSettings& s, bool undo) {
  std::array<int, 5> r;
  for (int j = 0; j < 5; ++j) r[j] = undo ? H - s.shift[5 + j] : s.shift[5 + j];
  return r;
}

void encrypt(cv::Mat& o, const CryptSettings& s) {
  cv::rectangle(o, cv::Point(0, kBandTop), cv::Point(W - 1, kBandBottom), cv::Scalar(0, 0, 255),
                cv::FILLED);
  if (s.keyImageOn && s.key) keyStep(o, s.key);
  cv::Mat t = columnScramble(rowScramble(o));
  t = rotateColumns(rotateRows(t, rowShifts(s, false)), columnShifts(s, false));
  if (s.snakeOn) t = snake(t, false);
  t.copyTo(o);
}

void decrypt(cv::Mat& o, const CryptSettings& s) {
  // Reading with inverse = true takes pixels back from snake order into row order.
  cv::Mat t = s.snakeOn ? snake(o, true) : o.clone();
  t = rotateRows(rotateColumns(t, columnShifts(s, true)), rowShifts(s, true));
  columnScramble(rowScramble(t)).copyTo(o);
  // K comes last here because it came first in encrypt.
  if (s.keyImageOn && s.key) keyStep(o, s.key);
}

}  // namespace

int cryptShiftMaximum(int index) {
  // Shift values 0 to 4 rotate rows and are bounded by 639; the rest rotate columns and are
  // bounded by 511.
  return index < 5 ? W - 1 : H - 1;
}

void applyCryptography(cv::Mat& picture, int mode, const CryptSettings& settings) {
  if (picture.size() != cv::Size(W, H) || picture.type() != CV_8UC3) return;
  switch (mode) {
    case kCryptRowScramble:
      rowScramble(picture).copyTo(picture);
      return;
    case kCryptLineScramble:
      columnScramble(rowScramble(picture)).copyTo(picture);
      return;
    case kCryptEncrypt:
      return encrypt(picture, settings);
    case kCryptDecrypt:
      return decrypt(picture, settings);
    default:
      return;
  }
}

std::vector<int> keyFromPicture(const cv::Mat& picture) {
  cv::Mat sized = picture;
  if (picture.size() != cv::Size(W, H)) cv::resize(picture, sized, {W, H}, 0, 0, cv::INTER_LINEAR);
  std::vector<int> key(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) key[y * W + x] = sized.at<cv::Vec3b>(y, x)[0];
  return key;
}

}  // namespace zv
