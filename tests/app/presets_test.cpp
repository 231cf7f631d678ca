/*
 * Tests the language file and the two preset files by building their bytes by hand, so the on-disk
 * layout is fixed: little-endian 32-bit integers, ten of them in pass.bin and kKeyImageEntries of
 * them in pass2.bin. Each test works in its own temporary directory. The language tests switch the
 * current directory there, and the preset tests point WorkDir at it. Missing, short or
 * out-of-range files must leave the values in memory as they were.
 */
#include "app/presets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "stages/crypt_presets.h"
#include "state/app_state.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

// Binary mode keeps the bytes untranslated. The temporary stream is closed at the end of the
// statement, so the file is complete before the next read.
void writeRaw(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Least significant byte first: 639 (0x27F) gives 7F 02 00 00. The cast to uint32_t makes the
// shifts well defined for negative input, so -1 gives four FF bytes.
std::string le32(int32_t v) {
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[k] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * k));
  return s;
}

TEST(LanguageFile, WriteThenReadAndTheFirstStartIsEnglish) {
  test::TempDir dir;
  // The language file is looked up in the current directory, not under a work directory, so the
  // test moves into the temporary one.
  test::ScopedCurrentDir cwd(dir.path());
  auto app = std::make_unique<AppState>();
  readLanguageFile(app->options);
  EXPECT_EQ(app->options.Language, 0);
  app->options.Language = 1;
  writeLanguageFile(app->options);
  // The file holds exactly the four bytes of the value.
  EXPECT_EQ(dir.read("lge.bin"), le32(1));
  auto again = std::make_unique<AppState>();
  readLanguageFile(again->options);
  EXPECT_EQ(again->options.Language, 1);
}

TEST(LanguageFile, ShortOrGarbageFilesCountAsMissing) {
  test::TempDir dir;
  test::ScopedCurrentDir cwd(dir.path());
  // A two-byte file, the values 2 and -1 that the test expects to be rejected, and an empty file.
  // Language starts at 1, so any reset to the first-start value 0 would show.
  for (const std::string& bytes : {std::string("\x01\x00", 2), le32(2), le32(-1), std::string()}) {
    writeRaw(dir.file("lge.bin"), bytes);
    auto app = std::make_unique<AppState>();
    app->options.Language = 1;
    readLanguageFile(app->options);
    EXPECT_EQ(app->options.Language, 1) << "file of " << bytes.size() << " bytes";
  }
}

TEST(Presets, SaveThenLoadRestoresTheTenValues) {
  test::TempDir dir;
  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  app->panels.CryptShift = {1, 2, 639, 0, 17, 511, 3, 100, 200, 300};
  savePreset(app->input, app->panels);
  // Ten values of four bytes make 40 bytes. The third value, 639, starts at offset 2 × 4 = 8.
  EXPECT_EQ(dir.read("pass.bin").size(), 40u);
  EXPECT_EQ(dir.read("pass.bin").substr(8, 4), le32(639));
  auto loaded = std::make_unique<AppState>();
  loaded->input.WorkDir = dir.path();
  loadPreset(loaded->input, loaded->panels, loaded->storage);
  EXPECT_EQ(loaded->panels.CryptShift, app->panels.CryptShift);
}

TEST(Presets, MissingOrShortFilesLeaveTheValuesUnchanged) {
  test::TempDir dir;
  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  app->panels.KeyImageInPresetOn = 1;
  app->panels.CryptShift[0] = 42;
  app->storage.GridA[5] = 7;
  loadPreset(app->input, app->panels, app->storage);  // no files at all
  // Each file is one byte short of its full size. The load must reject it whole rather than fill
  // part of the values.
  writeRaw(dir.file("pass.bin"), std::string(39, '\x01'));
  writeRaw(dir.file("pass2.bin"), std::string(kKeyImageEntries * 4 - 1, '\x01'));
  loadPreset(app->input, app->panels, app->storage);
  EXPECT_EQ(app->panels.CryptShift[0], 42);
  EXPECT_EQ(app->storage.GridA[5], 7);
  EXPECT_EQ(app->storage.GridB[5], 0);
}

TEST(Presets, KeyImageFillsBothGridsAndNothingBeyondIt) {
  test::TempDir dir;
  std::string bytes;
  bytes.reserve(kKeyImageEntries * 4);
  for (int i = 0; i < kKeyImageEntries; ++i) bytes += le32(i % 256);
  writeRaw(dir.file("pass2.bin"), bytes);

  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  // Sentinels just past the key image's entries catch any write beyond its end.
  app->storage.GridA[kKeyImageEntries] = -5;
  app->storage.GridB[kKeyImageEntries + 1] = -6;
  loadPreset(app->input, app->panels, app->storage);  // switch off: the key image is not read
  // Had pass2.bin been read, entry 300 would hold 300 % 256 = 44.
  EXPECT_EQ(app->storage.GridA[300], 0);

  app->panels.KeyImageInPresetOn = 1;
  loadPreset(app->input, app->panels, app->storage);
  // The indices cover both ends, the wrap at 256, and 64003, where 64003 − 250 × 256 gives 3.
  for (int i : {0, 1, 255, 256, 640 * 100 + 3, kKeyImageEntries - 1}) {
    EXPECT_EQ(app->storage.GridA[i], i % 256) << i;
    EXPECT_EQ(app->storage.GridB[i], i % 256) << i;
  }
  EXPECT_EQ(app->storage.GridA[kKeyImageEntries], -5);
  EXPECT_EQ(app->storage.GridB[kKeyImageEntries + 1], -6);
}

// Panel image paths are built from AppDir plus "images/". With Language 1, the kPanelFrameTmp2
// entry gets a "d" before its file name.
TEST(AppStateStart, StartValuesGridsAndPanelPaths) {
  auto app = std::make_unique<AppState>();
  EXPECT_EQ(app->storage.GridA.size(), 9000000u);
  EXPECT_EQ(app->storage.GridB.size(), 9000000u);
  EXPECT_EQ(app->options.OpenScriptAtEnd, 1);
  EXPECT_EQ(app->options.MagnifyVariant, 1);
  EXPECT_EQ(app->options.BackgroundClipName, "blankclip");
  EXPECT_EQ(app->storage.PerFrameFlags.size(), 41u);
  app->input.AppDir = "/opt/zv";
  rebuildPanelImagePaths(app->input, app->options.Language);
  EXPECT_EQ(app->input.PanelImagePaths[0], "/opt/zv/images/temp.bmp");
  EXPECT_EQ(app->input.PanelImagePaths[kPanelCrypt], "/opt/zv/images/crypt.bmp");
  app->options.Language = 1;
  rebuildPanelImagePaths(app->input, app->options.Language);
  EXPECT_EQ(app->input.PanelImagePaths[kPanelFrameTmp2], "/opt/zv/images/dframe_tmp2.bmp");
}

}  // namespace
}  // namespace zv
