#include "app/work_dir_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/first_frame.h"
#include "app/input_opening.h"
#include "platform/scripted_platform.h"
#include "state/app_state.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

bool emptyFolder(const std::string& dir) {
  return std::filesystem::is_empty(dir);
}

// A folder takes the probe and is left as it was; a missing folder, a file in
// place of a folder, a folder nobody may write (not even root) and no folder
// at all take nothing.
TEST(workDirTakes, WritesAndRemovesItsProbeOnlyWhereTheFolderCanBeWritten) {
  test::TempDir dir;
  for (size_t bytes : {size_t{0}, size_t{300000}}) {
    EXPECT_TRUE(workDirTakes(dir.path(), bytes)) << bytes;
    EXPECT_TRUE(emptyFolder(dir.path())) << bytes;
  }
  dir.touch("clip.avi");
  struct Case {
    const char* what;
    std::string workDir;
  };
  for (const Case& c : {Case{"missing", dir.file("missing/")}, Case{"a file", dir.file("clip.avi")},
                        Case{"read-only", "/proc/"}, Case{"none", ""}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(workDirTakes(c.workDir, 0));
  }
}

TEST(checkWorkDirWritable, AFolderThatCannotBeWrittenIsNamedInTheCurrentLanguage) {
  struct Case {
    int language;
    const char* text;
  };
  for (const Case& c : {Case{0, "The folder of the video cannot be written"},
                        Case{1, "In den Ordner des Videos kann nicht geschrieben werden"}}) {
    auto app = std::make_unique<AppState>();
    app->options.Language = c.language;
    app->input.WorkDir = "/proc/";
    ScriptedPlatform platform;
    EXPECT_FALSE(checkWorkDirWritable(app->options, app->input, platform));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.rfind(c.text, 0), 0u) << platform.messages[0].text;
    EXPECT_NE(platform.messages[0].text.find("/proc/"), std::string::npos);
  }
  test::TempDir dir;
  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  ScriptedPlatform platform;
  EXPECT_TRUE(checkWorkDirWritable(app->options, app->input, platform));
  EXPECT_TRUE(platform.messages.empty());
}

// The grabber writes the first frame into WorkDir and reads it back; when the
// folder takes no picture the user hears that, not that the video is
// unreadable.
TEST(prepareFirstFrame, AFolderThatTakesNoPictureIsSaidInPlaceOfAnUnreadableVideo) {
  test::TempDir dir;
  auto app = std::make_unique<AppState>();
  app->input.WorkDir = dir.path();
  app->input.VideoPath = test::writeNumberedClip(dir.file("clip.avi"), 4, {160, 120});
  ScriptedPlatform platform;
  ASSERT_TRUE(openInput(app->options, app->input, app->tracking, platform));
  app->input.WorkDir = "/proc/";
  EXPECT_EQ(prepareFirstFrame(app->options, app->input, platform), FirstFrame::kFolderFull);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.find("(is the disk full?)"), std::string::npos)
      << platform.messages[0].text;
  EXPECT_EQ(platform.messages[0].text.find("cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace zv
