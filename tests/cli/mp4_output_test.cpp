// Videos a user can publish: with --format mp4 (or the plan's videoFormat)
// the command line writes the effect, result and finished videos as H.264
// MP4 under the run's names ending in .mp4, one picture per frame of the clip
// at the clip's frame times, with the clip's tone copied over the same span.
// Checked as a player sees the files, with ffprobe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "run_command_line.h"
#include "support/media_probe.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 40;
constexpr double kFps = 25.0;

int run(const std::vector<std::string>& args) {
  return test::runZelkova(args);
}

void expectLikeTheClip(const std::string& video, const test::ProbedFile& clip) {
  SCOPED_TRACE(video);
  const test::ProbedFile probed = test::probeFile(video);
  EXPECT_EQ(probed.video.codec, "h264");
  EXPECT_EQ(probed.video.frameRate, "25/1");
  ASSERT_EQ(probed.video.frames, clip.video.frames);
  for (int k = 0; k < probed.video.frames; ++k)
    EXPECT_NEAR(probed.video.times[k] - probed.video.times[0],
                clip.video.times[k] - clip.video.times[0], 1e-3)
        << "frame " << k;
  ASSERT_TRUE(probed.audio.present) << "the clip's tone";
  EXPECT_EQ(probed.audio.codec, clip.audio.codec);
  EXPECT_NEAR(probed.audio.duration, clip.audio.duration, 0.03);
}

TEST(Mp4Output, EveryVideoOfTheRunKeepsTheClipsFramesAndTone) {
  struct Case {
    const char* name;
    std::string plan;                 // "" for `zelkova stabilize`
    std::vector<std::string> extra;   // arguments after the clip
    std::vector<std::string> videos;  // the MP4 files the run writes
  };
  const Case cases[] = {
      {"pixelate with the format from the command line",
       "mode = \"template-tracking\"\n[effects]\nmosaic = true\n",
       {"--rect", "60,40,40,40", "--format", "mp4"},
       {"mosaik.mp4"}},
      {"the result video with the format from the plan",
       "mode = \"threshold-tracking\"\n[output]\nresultVideo = true\nvideoFormat = \"mp4\"\n",
       {"--rect", "60,40,40,40"},
       {"thresh.mp4"}},
      {"stabilize", "", {"--format", "mp4"}, {"result_zv.mp4"}},
  };
  test::TempDir dir;
  const std::string clip = dir.file("tone.mp4");
  ASSERT_TRUE(test::writeToneClip(clip, kFrames, kFps, 192, 144, "aac"));
  const test::ProbedFile probedClip = test::probeFile(clip);
  ASSERT_EQ(probedClip.video.frames, kFrames);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir out;
    std::vector<std::string> args;
    if (c.plan.empty()) {
      args = {"stabilize", clip};
    } else {
      std::ofstream(out.file("plan.toml")) << c.plan;
      args = {"run", out.file("plan.toml"), clip};
    }
    args.insert(args.end(), {"--out", out.file("results"), "--quiet"});
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ASSERT_EQ(run(args), 0);
    for (const std::string& video : c.videos)
      expectLikeTheClip(out.file("results/" + video), probedClip);
    for (const auto& entry : fs::directory_iterator(out.file("results")))
      EXPECT_NE(entry.path().extension(), ".avi") << entry.path();
  }
}

}  // namespace
}  // namespace zv
