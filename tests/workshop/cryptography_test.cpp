/*
 * Checks applyCryptography on 640 x 512 pictures and the preset files that carry its settings. The
 * row and line scrambles need no settings and undo themselves. Encrypt paints a red band over rows
 * 251 to 261, and decrypt with the same CryptSettings restores everything outside it, while a
 * changed shift, key or snake switch does not. keyFromPicture takes the blue channel after
 * resizing to the crypt size. savePreset and writeKeyImageFile followed by loadPreset carry the
 * settings into a fresh AppState, and a file out of range or of the wrong size is refused without
 * changing any state.
 */
#include "workshop/cryptography.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "stages/crypt_presets.h"
#include "state/app_state.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

// The seeded cv::RNG makes each seed give the same picture on every run.
cv::Mat randomPicture(unsigned seed) {
  cv::Mat p(kCryptHeight, kCryptWidth, CV_8UC3);
  cv::RNG rng(seed);
  rng.fill(p, cv::RNG::UNIFORM, 0, 256);
  return p;
}

// Each shift is drawn within cryptShiftMaximum(i), so every setting built here is one the panel
// could hold.
CryptSettings randomSettings(std::mt19937& gen, bool key, bool snake) {
  CryptSettings s;
  for (int i = 0; i < kCryptShiftCount; ++i)
    s.shift[i] = std::uniform_int_distribution<int>(0, cryptShiftMaximum(i))(gen);
  s.keyImageOn = key;
  s.snakeOn = snake;
  return s;
}

// One entry per pixel with values 0 to 255, the range of a key taken from a picture's blue
// channel.
std::vector<int> randomKey(unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<int> key(kCryptWidth * kCryptHeight);
  for (int& k : key) k = std::uniform_int_distribution<int>(0, 255)(gen);
  return key;
}

// Exact equality: the largest difference over all channels must be zero.
bool same(const cv::Mat& a, const cv::Mat& b) {
  return cv::norm(a, b, cv::NORM_INF) == 0;
}

// Paints rows 251 to 261 pure red in BGR, matching what encrypt leaves, so decrypt results are
// compared against a banded original.
cv::Mat withRedBand(cv::Mat p) {
  p.rowRange(251, 262).setTo(cv::Scalar(0, 0, 255));
  return p;
}

TEST(Cryptography, LineScramblesAreTheirOwnInverseAndChangeThePicture) {
  for (int mode : {kCryptRowScramble, kCryptLineScramble})
    for (unsigned seed : {1u, 2u, 3u}) {
      const cv::Mat original = randomPicture(seed);
      cv::Mat p = original.clone();
      // Empty settings are enough, because the scrambles take no shift or key.
      applyCryptography(p, mode, {});
      EXPECT_FALSE(same(p, original)) << mode;
      applyCryptography(p, mode, {});
      EXPECT_TRUE(same(p, original)) << "mode " << mode << " seed " << seed;
    }
}

TEST(Cryptography, RowScrambleKeepsEvenRowsAndReversesTheInvertedOddRows) {
  const cv::Mat o = randomPicture(7);
  cv::Mat p = o.clone();
  applyCryptography(p, kCryptRowScramble, {});
  EXPECT_EQ(p.at<cv::Vec3b>(0, 5), o.at<cv::Vec3b>(0, 5));
  EXPECT_EQ(p.at<cv::Vec3b>(510, 9), o.at<cv::Vec3b>(510, 9));
  const cv::Vec3b odd = o.at<cv::Vec3b>(1, 3);
  // Odd row y moves to row 512 - y with its colours inverted: row 1 goes to 511 and row 511 to 1,
  // while even rows stay.
  EXPECT_EQ(p.at<cv::Vec3b>(511, 3), cv::Vec3b(255 - odd[0], 255 - odd[1], 255 - odd[2]));
  const cv::Vec3b last = o.at<cv::Vec3b>(511, 3);
  EXPECT_EQ(p.at<cv::Vec3b>(1, 3), cv::Vec3b(255 - last[0], 255 - last[1], 255 - last[2]));
}

TEST(Cryptography, DecryptUndoesEncryptOutsideTheRedBand) {
  std::mt19937 gen(11);
  const std::vector<int> key = randomKey(5);
  for (bool withKey : {false, true})
    for (bool snake : {false, true}) {
      CryptSettings s = randomSettings(gen, withKey, snake);
      // The settings only point at the key, so key must outlive every use of s; it is declared
      // outside the loops.
      s.key = key.data();
      const cv::Mat original = randomPicture(100 + withKey * 2 + snake);
      cv::Mat p = original.clone();
      applyCryptography(p, kCryptEncrypt, s);
      // Comparing against the banded original shows that encrypt changed more than the band.
      EXPECT_GT(cv::norm(p, withRedBand(original.clone()), cv::NORM_L1), 0.0);
      applyCryptography(p, kCryptDecrypt, s);
      EXPECT_TRUE(same(p, withRedBand(original.clone())))
          << "key " << withKey << " snake " << snake;
    }
}

TEST(Cryptography, DecryptWithOtherValuesOrKeyDoesNotRestore) {
  std::mt19937 gen(3);
  const std::vector<int> key = randomKey(1), otherKey = randomKey(2);
  CryptSettings s = randomSettings(gen, true, true);
  s.key = key.data();
  const cv::Mat original = withRedBand(randomPicture(9));
  cv::Mat p = original.clone();
  applyCryptography(p, kCryptEncrypt, s);

  CryptSettings wrongShift = s;
  // Moves shift[2] by one step and wraps at 640.
  wrongShift.shift[2] = (s.shift[2] + 1) % 640;
  CryptSettings wrongKey = s;
  wrongKey.key = otherKey.data();
  CryptSettings noSnake = s;
  noSnake.snakeOn = false;
  for (const CryptSettings& w : {wrongShift, wrongKey, noSnake}) {
    cv::Mat q = p.clone();
    applyCryptography(q, kCryptDecrypt, w);
    EXPECT_FALSE(same(q, original));
  }
}

// With all shifts zero and both switches off, decrypt equals the line scramble, and encrypt equals
// painting the band first and then scrambling.
TEST(Cryptography, ZeroShiftsWithoutSwitchesReduceToTheLineScramble) {
  const cv::Mat original = randomPicture(4);
  cv::Mat scrambled = original.clone();
  applyCryptography(scrambled, kCryptLineScramble, {});
  cv::Mat decrypted = original.clone();
  applyCryptography(decrypted, kCryptDecrypt, {});
  EXPECT_TRUE(same(decrypted, scrambled));
  cv::Mat encrypted = original.clone();
  applyCryptography(encrypted, kCryptEncrypt, {});
  cv::Mat banded = withRedBand(original.clone());
  applyCryptography(banded, kCryptLineScramble, {});
  EXPECT_TRUE(same(encrypted, banded));
}

// A shift of 639 rotates rows 0, 5, 10 and so on right by one: column 0 of a row ends at column 1,
// and column 639 wraps to column 0.
TEST(Cryptography, ShiftOf639MovesRowGroupOneRightByOne) {
  const cv::Mat original = randomPicture(6);
  cv::Mat unshifted = original.clone(), shifted = original.clone();
  applyCryptography(unshifted, kCryptEncrypt, {});
  CryptSettings s;
  s.shift[0] = 639;
  applyCryptography(shifted, kCryptEncrypt, s);
  for (int y = 0; y < kCryptHeight; ++y) {
    cv::Mat expected = unshifted.row(y).clone();
    if (y % 5 == 0) {
      unshifted.row(y).colRange(0, 639).copyTo(expected.colRange(1, 640));
      unshifted.row(y).col(639).copyTo(expected.col(0));
    }
    ASSERT_TRUE(same(shifted.row(y), expected)) << "row " << y;
  }
}

TEST(Cryptography, KeyFromPictureTakesTheBlueOfTheResizedPicture) {
  // A 320 x 256 picture is resized up to the crypt size; with uniform blue 40, every key entry is
  // 40.
  cv::Mat small(256, 320, CV_8UC3, cv::Scalar(40, 90, 200));
  const std::vector<int> key = keyFromPicture(small);
  ASSERT_EQ(key.size(), size_t(kCryptWidth * kCryptHeight));
  EXPECT_EQ(key.front(), 40);
  EXPECT_EQ(key.back(), 40);
  cv::Mat exact = randomPicture(8);
  const std::vector<int> direct = keyFromPicture(exact);
  // A picture already at the crypt size is used directly: entry y * 640 + x is the blue at row y,
  // column x.
  EXPECT_EQ(direct[3 * 640 + 17], exact.at<cv::Vec3b>(3, 17)[0]);
}

std::unique_ptr<AppState> appIn(const test::TempDir& dir) {
  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  return app;
}

// The snake switch is always on here, and key points into GridB, so decrypting reads whatever
// loadPreset stored there.
CryptSettings settingsOf(const AppState& app) {
  CryptSettings s;
  std::copy(app.panels.CryptShift.begin(), app.panels.CryptShift.end(), s.shift.begin());
  s.keyImageOn = app.panels.KeyImageInPresetOn;
  s.snakeOn = true;
  s.key = &app.storage.GridB[0];
  return s;
}

TEST(CryptPresets, ASavedPresetRestoresThePictureInAnotherRun) {
  test::TempDir dir;
  auto writer = appIn(dir);
  std::mt19937 gen(21);
  const CryptSettings chosen = randomSettings(gen, true, true);
  std::copy(chosen.shift.begin(), chosen.shift.end(), writer->panels.CryptShift.begin());
  writer->panels.KeyImageInPresetOn = 1;
  const std::vector<int> key = randomKey(4);
  std::copy(key.begin(), key.end(), writer->storage.GridB.begin());
  savePreset(writer->input, writer->panels);
  writeKeyImageFile(writer->input, key);

  const cv::Mat original = withRedBand(randomPicture(12));
  cv::Mat p = original.clone();
  applyCryptography(p, kCryptEncrypt, settingsOf(*writer));

  auto reader = appIn(dir);
  // The reader starts with the same key image switch as the writer, and everything else comes from
  // the files.
  reader->panels.KeyImageInPresetOn = 1;
  EXPECT_EQ(loadPreset(reader->input, reader->panels, reader->storage).outcome,
            PresetLoad::kLoaded);
  applyCryptography(p, kCryptDecrypt, settingsOf(*reader));
  EXPECT_TRUE(same(p, original));
}

// Writes the values as raw native int32 with no header, the layout the loader reads back.
void writeInts(const std::string& path, const std::vector<int32_t>& v) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size() * 4));
}

TEST(CryptPresets, DamagedOrForeignFilesChangeNothing) {
  const std::vector<int32_t> good{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<int32_t> goodKey(kKeyImageEntries, 9);
  struct Case {
    const char* what;
    std::vector<int32_t> preset;
    std::vector<int32_t> key;
    const char* damaged;
  };
  // Each case breaks one rule of an otherwise good pair of files, and damaged names the file that
  // must be blamed.
  std::vector<int32_t> rowTooFar = good, columnTooFar = good, negative = good, longer = good;
  rowTooFar[4] = 640;
  columnTooFar[9] = 512;
  negative[0] = -1;
  longer.push_back(0);
  std::vector<int32_t> keyTooBright = goodKey, keyShort = goodKey;
  keyTooBright[1000] = 256;
  keyShort.pop_back();
  const Case cases[] = {
      {"row shift 640", rowTooFar, goodKey, "pass.bin"},
      {"column shift 512", columnTooFar, goodKey, "pass.bin"},
      {"negative shift", negative, goodKey, "pass.bin"},
      {"eleven values", longer, goodKey, "pass.bin"},
      {"nine values", {1, 2, 3, 4, 5, 6, 7, 8, 9}, goodKey, "pass.bin"},
      {"key entry 256", good, keyTooBright, "pass2.bin"},
      {"key one short", good, keyShort, "pass2.bin"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    writeInts(dir.file("pass.bin"), c.preset);
    writeInts(dir.file("pass2.bin"), c.key);
    auto app = appIn(dir);
    app->panels.KeyImageInPresetOn = 1;
    // Markers that a refused load must leave as they were, along with GridA, which stays 0.
    app->panels.CryptShift[0] = 42;
    app->storage.GridB[7] = 3;
    const PresetLoadResult r = loadPreset(app->input, app->panels, app->storage);
    EXPECT_EQ(r.outcome, PresetLoad::kDamaged) << c.what;
    EXPECT_EQ(r.damagedFile, c.damaged) << c.what;
    EXPECT_EQ(app->panels.CryptShift[0], 42) << c.what;
    EXPECT_EQ(app->storage.GridB[7], 3) << c.what;
    EXPECT_EQ(app->storage.GridA[7], 0) << c.what;
  }
}

}  // namespace
}  // namespace zv
