// Clips and a plan for the batch tests, and the check of their results:
//   zv_batch_clips make DIR N [FRAMES]
//                               writes DIR/clips/clip1.avi .. clipN.avi (a red
//                               square on grey along a known path, another
//                               path per clip, 40 frames or FRAMES) and
//                               DIR/plan.toml, a threshold tracking plan for
//                               them
//   zv_batch_clips check DIR N  checks DIR/out/clipK: position files that
//                               follow the known path within a pixel, a
//                               finished report of every frame; exit 1 and a
//                               line per fault otherwise
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "media/position_records.h"
#include "plan/plan_file.h"
#include "support/solid_clip.h"

namespace {

constexpr int kFrames = 40;
const cv::Size kSize{320, 240};

// Clip k's object centre in frame f; longer clips go along it again.
cv::Point pathOf(int k, int f) {
  f %= kFrames;
  return {60 + (2 + k % 3) * f, static_cast<int>(std::lround(120 + 20 * k * std::sin(f * 0.1)))};
}

zv::RunPlan thresholdPlan(const std::string& dir) {
  zv::RunPlan p;
  p.mode = zv::kThresholdTracking;
  p.input.videoPath = dir + "clips/clip1.avi";
  p.input.workDir = dir + "clips/";
  p.input.frameRate = 25.0;
  p.input.frameCount = kFrames;
  p.input.lastFrameIndex = kFrames - 1;
  p.input.frameWidth = static_cast<float>(kSize.width);
  p.input.frameHeight = static_cast<float>(kSize.height);
  p.tracker.kind = zv::TrackerKind::kThreshold;
  p.tracker.colorBox = {150, 0, 0, 256, 100, 100};
  p.object.targetPoint = {kSize.width / 2, kSize.height / 2};
  return p;
}

int make(const std::string& dir, int n, int frames) {
  std::filesystem::create_directories(dir + "clips");
  for (int k = 1; k <= n; ++k) {
    const std::string clip = dir + "clips/clip" + std::to_string(k) + ".avi";
    if (zv::test::writeSolidClip(clip, frames, kSize, zv::test::SolidLook::RedOnGrey, [k](int f) {
          return pathOf(k, f);
        }).empty()) {
      std::cerr << clip << ": cannot be written\n";
      return 1;
    }
  }
  return zv::writePlanFile(thresholdPlan(dir), dir + "plan.toml") ? 0 : 1;
}

std::string readAll(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

int checkClip(const std::string& out, int k) {
  int faults = 0;
  std::map<int, int> x, y;
  if (!zv::readPositionFile(out + "x.txt", x) || !zv::readPositionFile(out + "y.txt", y)) {
    std::cerr << out << ": no position files\n";
    return 1;
  }
  const cv::Point target(kSize.width / 2, kSize.height / 2);
  for (int f = 0; f < kFrames; ++f) {
    const cv::Point seen = target - cv::Point(x[f], y[f]);
    if (std::abs(seen.x - pathOf(k, f).x) > 1 || std::abs(seen.y - pathOf(k, f).y) > 1) {
      std::cerr << out << ": frame " << f << " at " << seen << ", not " << pathOf(k, f) << '\n';
      ++faults;
    }
  }
  const std::string report = readAll(out + "report.json");
  for (const std::string& part :
       {std::string("\"end\": \"done\""), "\"framesRead\": " + std::to_string(kFrames)})
    if (report.find(part) == std::string::npos) {
      std::cerr << out << "report.json: no " << part << '\n';
      ++faults;
    }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::string(argv[1]) == "make")) {
    std::cerr << "usage: zv_batch_clips make DIR N [FRAMES] | check DIR N\n";
    return 2;
  }
  const std::string command = argv[1];
  std::string dir = argv[2];
  if (dir.back() != '/') dir += '/';
  const int n = std::stoi(argv[3]);
  if (command == "make") return make(dir, n, argc == 5 ? std::stoi(argv[4]) : kFrames);
  int faults = 0;
  for (int k = 1; k <= n; ++k) faults += checkClip(dir + "out/clip" + std::to_string(k) + "/", k);
  if (faults == 0) std::cout << "all " << n << " clips tracked as drawn\n";
  return faults == 0 ? 0 : 1;
}
