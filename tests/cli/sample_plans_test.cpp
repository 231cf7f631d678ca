// The sample plans the package installs: each one reads, and runs on a
// generated clip from the folder a user would copy it to, leaving the files
// its comment promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "plan/plan_file.h"
#include "run_command_line.h"
#include "support/solid_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

int run(const std::vector<std::string>& args) {
  return test::runZelkova(args);
}

// The object's place in frame k: it moves three pixels right per frame on row 120, so frame 10
// puts it at (120, 120).
cv::Point slide(int k) {
  return {90 + 3 * k, 120};
}

TEST(SamplePlans, EachReadsAndRunsIntoTheFilesItPromises) {
  struct Case {
    const char* plan;
    std::vector<const char*> results;
  };
  const Case cases[] = {
      {"pixelate-face.toml", {"mosaik.avi", "track.csv"}},
      {"follow-with-overlay.toml", {"result_zv.avi", "video.avs", "track.csv"}},
      {"threshold-tracking.toml", {"x.txt", "y.txt", "video.avs", "track.csv"}},
      {"reference-stabilization.toml", {"result_zv.avi", "video.avs"}},
      {"cover-faces.toml", {"blur.avi", "track.csv"}},
  };
  // Counting the .toml files on disk makes a sample plan added without a case here fail the test.
  size_t onDisk = 0;
  for (const auto& entry : fs::directory_iterator(ZV_SAMPLE_PLANS))
    onDisk += entry.path().extension() == ".toml";
  EXPECT_EQ(onDisk, std::size(cases)) << "every sample plan is run here";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    test::TempDir dir;
    const std::string plan = dir.file(c.plan);
    // The plan is read from its copy, where a user would keep it, not from the installed folder.
    fs::copy_file(std::string(ZV_SAMPLE_PLANS) + "/" + c.plan, plan);
    const PlanFileRead read = readPlanFile(plan);
    ASSERT_TRUE(read.ok) << read.error;
    // A small overlay picture is written beside the plan, for a plan that names overlay.png.
    ASSERT_TRUE(
        cv::imwrite(dir.file("overlay.png"), cv::Mat(20, 16, CV_8UC3, cv::Scalar(0, 200, 255))));
    const std::string clip = test::writeSolidClip(dir.file("clip.avi"), 12, {320, 240},
                                                  test::SolidLook::RedOnGrey, slide);
    // Running from the temporary folder makes the plan's relative paths resolve as they would for
    // a user.
    test::ScopedCurrentDir here(dir.path());
    // The starting box covers the object's first place, and -q keeps the run quiet. A non-zero
    // exit code fails the case before its files are looked for.
    ASSERT_EQ(run({"run", plan, clip, "--rect", "60,90,60,60", "--out", dir.file("out"), "-q"}), 0);
    for (const char* name : c.results) EXPECT_TRUE(dir.exists("out/" + std::string(name))) << name;
  }
}

// The indented block that follows `lead` in the README: the plan it shows.
std::string readmeBlock(const std::string& lead) {
  std::ifstream file(ZV_README);
  std::string line, block;
  // The line that holds `lead` is itself skipped. Lines before the block that are not indented are
  // passed over, and the first line after the block that is not indented, a blank one included,
  // ends it.
  bool found = false;
  while (std::getline(file, line)) {
    if (!found) {
      found = line.find(lead) != std::string::npos;
      continue;
    }
    if (line.rfind("    ", 0) == 0)
      block += line.substr(4) + "\n";
    else if (!block.empty())
      break;
  }
  // The result is empty when `lead` is never found or no indented line follows it.
  return block;
}

TEST(SamplePlans, TheFiveLinePlanOfTheReadmeRuns) {
  const std::string plan = readmeBlock("Five lines pixelate an object");
  // The plan has exactly five lines, so the README's claim is checked along with the plan.
  ASSERT_EQ(std::count(plan.begin(), plan.end(), '\n'), 5) << plan;
  test::TempDir dir;
  std::ofstream(dir.file("five.toml")) << plan;
  const std::string clip =
      test::writeSolidClip(dir.file("clip.avi"), 12, {640, 360}, test::SolidLook::RedOnGrey, slide);
  // Unlike the sample plans, this run gives no --rect.
  ASSERT_EQ(run({"run", dir.file("five.toml"), clip, "--out", dir.file("out"), "-q"}), 0);
  EXPECT_TRUE(dir.exists("out/mosaik.avi"));
  EXPECT_TRUE(dir.exists("out/track.csv"));
}

}  // namespace
}  // namespace zv
