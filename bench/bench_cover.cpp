// How well faces are covered on every frame of a clip, by the ways a
// publisher could hide them:
//   detection alone on every frame (what the common tools do);
//   detection every N frames, each box held until the next detection;
//   OpenCV's KCF tracker started on the detections (every N frames, matched
//   to the running trackers by overlap);
//   the program's own cover run (the engine run of `zelkova cover`).
// The clips are made here, at benchmark time, so that every face's true place
// is known on every frame: face pictures of opencv-doc's samples (the player
// of messi5.jpg, the woman and the man of Megamind.avi) moving, growing,
// turning (a rotation, and a partial turn shown by squeezing the width) and
// passing behind each other, pasted over frames of vtest.avi at 640 x 480.
//
// A face-frame counts when at least a quarter of the face is in view (inside
// the frame and not behind a face in front of it); it is covered when the
// boxes of the method, each grown by a tenth of its size on every side (what
// an effect over a detection box would hide), hold at least 90 % of the
// face's visible pixels. Per clip and method the program prints the covered
// face-frames, the longest run of frames a face stays uncovered, the frames
// the whole frame was covered as a fallback (methods that have one), and the
// time as a ratio to decoding the same clip, measured in the same run. This
// is a count, not a speed test: it runs once and prints a table.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/tracking.hpp>
#include <opencv2/videoio.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/clip_plan.h"
#include "detection/object_detector.h"
#include "engine/run_engine.h"
#include "plan/plan_start.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kSamples = ZV_OPENCV_SAMPLES;
const cv::Size kFrame(640, 480);
constexpr int kFrames = 150;
constexpr int kEvery = 10;             // N: frames between detections
constexpr double kCoverMargin = 0.1;   // of a box's size, on every side
constexpr double kCoveredShare = 0.9;  // of a face's visible pixels
constexpr double kInViewShare = 0.25;  // of a face, for the face-frame to count
const std::string kProgram = "zelkova cover";

// A face picture: a part of a sample picture or of a frame of a sample clip,
// and the face inside it (brow to chin, cheek to cheek, as the frontal
// cascade boxes it; read off the picture with a grid drawn over it).
struct FacePicture {
  cv::Mat patch;
  cv::Rect face;  // in the patch
};

FacePicture cutFace(const cv::Mat& source, cv::Rect patch, cv::Rect faceInSource) {
  return {source(patch).clone(), faceInSource - patch.tl()};
}

cv::Mat clipFrame(const std::string& video, int index) {
  cv::VideoCapture capture(video);
  capture.set(cv::CAP_PROP_POS_FRAMES, index);
  cv::Mat frame;
  capture.read(frame);
  return frame;
}

// Where a face is on frame k: its centre, its face width in pixels, its turn
// in degrees (counter-clockwise), the share of its width left by a turn of
// the head, and its depth (a smaller depth is in front).
struct Pose {
  cv::Point2d centre;
  double width = 100;
  double angle = 0;
  double squeeze = 1;
  int depth = 0;
};

struct FaceTrack {
  int picture = 0;  // index into the face pictures
  std::function<Pose(int)> pose;
};

struct Scene {
  std::string name;
  int backgroundStart = 0;  // first vtest.avi frame behind the faces
  std::vector<FaceTrack> faces;
};

// A face on one frame as the benchmark knows it: its visible pixels.
struct TrueFace {
  int id = 0;       // the face's index in its scene
  cv::Rect bounds;  // of the face, inside the frame
  cv::Mat visible;  // 255 where the face shows, over `bounds`
};

// A clip and its faces' true places.
struct ClipTruth {
  std::string path;
  std::vector<std::vector<TrueFace>> faces;  // per frame, the faces that count
  cv::Size frame = kFrame;
  bool everyFrame = true;  // false: only some frames are marked, runs are not measured
};

// Patch coordinates to frame coordinates for a pose: about the face's centre.
cv::Matx23d placement(const FacePicture& p, const Pose& pose) {
  const double s = pose.width / p.face.width;
  const cv::Point2d c(p.face.x + p.face.width / 2.0, p.face.y + p.face.height / 2.0);
  const double a = pose.angle * CV_PI / 180.0;
  const double ca = std::cos(a), sa = std::sin(a);
  // Squeeze across, scale, turn (counter-clockwise on the screen), move.
  const cv::Matx22d m(ca * s * pose.squeeze, sa * s, -sa * s * pose.squeeze, ca * s);
  const cv::Vec2d t = cv::Vec2d(pose.centre.x, pose.centre.y) - m * cv::Vec2d(c.x, c.y);
  return {m(0, 0), m(0, 1), t[0], m(1, 0), m(1, 1), t[1]};
}

// The head's outline: an ellipse filling the patch, so the pasted picture
// looks like a head, not a card.
cv::Mat headMask(cv::Size size) {
  cv::Mat mask(size, CV_8UC1, cv::Scalar(0));
  cv::ellipse(mask, {size.width / 2, size.height / 2}, {size.width / 2 - 1, size.height / 2 - 1}, 0,
              0, 360, cv::Scalar(255), cv::FILLED);
  return mask;
}

cv::Mat faceMask(const FacePicture& p, const cv::Matx23d& m) {
  std::vector<cv::Point> corners;
  for (cv::Point2d q : {cv::Point2d(p.face.tl()), cv::Point2d(p.face.x + p.face.width, p.face.y),
                        cv::Point2d(p.face.br()), cv::Point2d(p.face.x, p.face.y + p.face.height)})
    corners.emplace_back(cvRound(m(0, 0) * q.x + m(0, 1) * q.y + m(0, 2)),
                         cvRound(m(1, 0) * q.x + m(1, 1) * q.y + m(1, 2)));
  cv::Mat mask(kFrame, CV_8UC1, cv::Scalar(0));
  cv::fillConvexPoly(mask, corners, cv::Scalar(255));
  return mask;
}

// Draws the faces back to front over the background and returns the faces
// that count on this frame, with the pixels of each that show.
std::vector<TrueFace> paintFaces(cv::Mat& frame, const std::vector<FacePicture>& pictures,
                                 const Scene& scene, int k) {
  const size_t n = scene.faces.size();
  std::vector<Pose> poses;
  for (const FaceTrack& f : scene.faces) poses.push_back(f.pose(k));
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return poses[a].depth > poses[b].depth; });
  std::vector<cv::Mat> masks(n);
  for (size_t i : order) {
    const FacePicture& p = pictures[scene.faces[i].picture];
    const cv::Matx23d m = placement(p, poses[i]);
    cv::Mat warped, head;
    cv::warpAffine(p.patch, warped, m, kFrame, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    cv::warpAffine(headMask(p.patch.size()), head, m, kFrame, cv::INTER_NEAREST,
                   cv::BORDER_CONSTANT);
    warped.copyTo(frame, head);
    // This head hides what lies under it of the faces drawn before.
    for (cv::Mat& behind : masks)
      if (!behind.empty()) behind.setTo(0, head);
    masks[i] = faceMask(p, m);
  }
  std::vector<TrueFace> faces;
  for (size_t i = 0; i < n; ++i) {
    const cv::Rect face = pictures[scene.faces[i].picture].face;
    const double fullArea =
        poses[i].width * poses[i].squeeze * poses[i].width * face.height / face.width;
    TrueFace t;
    t.id = static_cast<int>(i);
    t.bounds = cv::boundingRect(masks[i]);
    if (t.bounds.empty() || cv::countNonZero(masks[i]) < kInViewShare * fullArea) continue;
    t.visible = masks[i](t.bounds).clone();
    faces.push_back(t);
  }
  return faces;
}

ClipTruth makeClip(const Scene& scene, const std::vector<FacePicture>& pictures,
                   const std::filesystem::path& folder) {
  ClipTruth clip;
  clip.path = (folder / (scene.name + ".avi")).string();
  cv::VideoCapture background(kSamples + "/vtest.avi");
  background.set(cv::CAP_PROP_POS_FRAMES, scene.backgroundStart);
  cv::VideoWriter writer(clip.path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25.0, kFrame);
  cv::Mat source, frame;
  for (int k = 0; k < kFrames && background.read(source); ++k) {
    cv::resize(source, frame, kFrame, 0, 0, cv::INTER_AREA);
    clip.faces.push_back(paintFaces(frame, pictures, scene, k));
    writer.write(frame);
  }
  return clip;
}

// What a method covered on one frame.
struct FrameCover {
  std::vector<cv::Rect> boxes;
  bool wholeFrame = false;
};

// Time spent: on the clock, and by the process's threads together (what the
// machine's other work cannot lengthen; a detector that uses both cores
// spends more of it than of the clock).
struct Spent {
  double wall = 0, cpu = 0;
  Spent& operator+=(const Spent& o) {
    wall += o.wall;
    cpu += o.cpu;
    return *this;
  }
};

class Stopwatch {
 public:
  Spent spent() const {
    return {std::chrono::duration<double>(Clock::now() - wall_).count(),
            static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC};
  }

 private:
  Clock::time_point wall_ = Clock::now();
  std::clock_t cpu_ = std::clock();
};

struct MethodRun {
  std::vector<FrameCover> frames;
  Spent spent;
  bool hasFallback = false;
  std::string missing;  // why the method did not run, when it did not
};

cv::Rect grown(cv::Rect box) {
  const int dx = static_cast<int>(std::lround(box.width * kCoverMargin));
  const int dy = static_cast<int>(std::lround(box.height * kCoverMargin));
  return {box.x - dx, box.y - dy, box.width + 2 * dx, box.height + 2 * dy};
}

// The share of the face's visible pixels the method's grown boxes hide.
double coveredShare(const TrueFace& face, const FrameCover& cover) {
  if (cover.wholeFrame) return 1.0;
  cv::Mat hidden(face.visible.size(), CV_8UC1, cv::Scalar(0));
  for (const cv::Rect& box : cover.boxes)
    hidden(((grown(box) & face.bounds) - face.bounds.tl()) & cv::Rect({}, hidden.size()))
        .setTo(255);
  cv::bitwise_and(hidden, face.visible, hidden);
  return static_cast<double>(cv::countNonZero(hidden)) /
         std::max(1, cv::countNonZero(face.visible));
}

// The pixels of the frame under the method's boxes (as the effect paints
// them, not grown), and under the faces that count.
double coveredPixels(const FrameCover& cover, cv::Size frame) {
  if (cover.wholeFrame) return frame.area();
  cv::Mat under(frame, CV_8UC1, cv::Scalar(0));
  for (const cv::Rect& box : cover.boxes) under(box & cv::Rect({}, frame)).setTo(255);
  return cv::countNonZero(under);
}

double facePixels(const std::vector<TrueFace>& faces, cv::Size frame) {
  cv::Mat under(frame, CV_8UC1, cv::Scalar(0));
  for (const TrueFace& face : faces) under(face.bounds).setTo(255, face.visible);
  return cv::countNonZero(under);
}

std::vector<cv::Rect> boxesOf(const std::vector<zv::Detection>& detections) {
  std::vector<cv::Rect> boxes;
  for (const zv::Detection& d : detections) boxes.push_back(d.box);
  return boxes;
}

// Runs `step` on every frame of the clip as it is decoded; the time includes
// the decoding.
MethodRun overFrames(const std::string& video,
                     const std::function<FrameCover(int, const cv::Mat&)>& step) {
  MethodRun run;
  cv::VideoCapture capture(video);
  cv::Mat frame;
  const Stopwatch watch;
  for (int k = 0; capture.read(frame); ++k) run.frames.push_back(step(k, frame));
  run.spent = watch.spent();
  return run;
}

Spent decodeTime(const std::string& video) {
  return overFrames(video, [](int, const cv::Mat&) { return FrameCover{}; }).spent;
}

MethodRun detectEvery(const std::string& video, int every, const zv::DetectorOptions& options,
                      zv::DetectorCascades& cascades) {
  std::vector<cv::Rect> held;
  return overFrames(video, [&](int k, const cv::Mat& frame) {
    if (k % every == 0) held = boxesOf(zv::detectObjects(frame, options, cascades));
    return FrameCover{held, false};
  });
}

double overlap(cv::Rect a, cv::Rect b) {
  const double common = (a & b).area();
  return common / std::max(1, (a | b).area());
}

MethodRun kcfOnDetections(const std::string& video, int every, const zv::DetectorOptions& options,
                          zv::DetectorCascades& cascades) {
  struct Running {
    cv::Ptr<cv::Tracker> tracker;
    cv::Rect box;
  };
  std::vector<Running> running;
  return overFrames(video, [&](int k, const cv::Mat& frame) {
    FrameCover cover;
    // A tracker that loses its face ends; a detection may start it again.
    for (size_t i = 0; i < running.size();) {
      cv::Rect box;
      if (!running[i].tracker->update(frame, box)) {
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      running[i].box = box;
      ++i;
    }
    if (k % every == 0)
      for (const zv::Detection& d : zv::detectObjects(frame, options, cascades)) {
        // A detection that overlaps a running tracker starts it again on the
        // detection's box, so the tracker takes the face's present size.
        auto same = std::find_if(running.begin(), running.end(),
                                 [&](const Running& r) { return overlap(r.box, d.box) >= 0.3; });
        if (same == running.end()) same = running.insert(running.end(), {nullptr, d.box});
        same->tracker = cv::TrackerKCF::create();
        same->tracker->init(frame, d.box);
        same->box = d.box;
      }
    for (const Running& r : running) cover.boxes.push_back(r.box);
    return cover;
  });
}

// A run of frames on which one face stayed uncovered, and the least share
// of it the method hid on them.
struct Miss {
  int face = 0, first = 0, last = 0;
  double leastShare = 1.0;
  int worstFrame = 0;
  cv::Rect faceBounds, box;  // on the worst frame: the face's bounds, the box most over it
};

struct Tally {
  int faceFrames = 0, coveredFrames = 0, longestGap = 0, fallbackFrames = 0;
  double ratio = 0, cpuRatio = 0;  // time against decoding: on the clock, of the threads
  std::map<int, int> faceGaps;     // the longest uncovered run of each face
  // Pixels under the method's boxes and under the faces, over the frames
  // with a face that counts and without the whole-frame fallback.
  double boxPixels = 0, facePixels = 0;
  std::vector<Miss> misses;
};

cv::Rect mostOver(cv::Rect face, const std::vector<cv::Rect>& boxes) {
  cv::Rect best;
  for (const cv::Rect& b : boxes)
    if ((b & face).area() > (best & face).area()) best = b;
  return best;
}

void noteMiss(std::vector<Miss>& misses, std::map<int, size_t>& open, const TrueFace& face, int k,
              double share, const FrameCover& cover) {
  const Miss here{face.id, k, k, share, k, face.bounds, mostOver(face.bounds, cover.boxes)};
  auto it = open.find(face.id);
  if (it != open.end() && misses[it->second].last == k - 1) {
    Miss& m = misses[it->second];
    m.last = k;
    if (share < m.leastShare) m = {m.face, m.first, k, share, k, here.faceBounds, here.box};
    return;
  }
  open[face.id] = misses.size();
  misses.push_back(here);
}

Tally count(const ClipTruth& clip, const MethodRun& run, const Spent& decode) {
  Tally t;
  // The run of uncovered frames of each face so far; a frame on which a face
  // is out of view ends its run.
  std::map<int, int> gap;
  std::map<int, size_t> openMiss;
  for (size_t k = 0; k < clip.faces.size(); ++k) {
    const FrameCover none;
    const FrameCover& cover = k < run.frames.size() ? run.frames[k] : none;
    t.fallbackFrames += cover.wholeFrame;
    std::map<int, int> next;
    if (!clip.faces[k].empty() && !cover.wholeFrame) {
      t.boxPixels += coveredPixels(cover, clip.frame);
      t.facePixels += facePixels(clip.faces[k], clip.frame);
    }
    for (const TrueFace& face : clip.faces[k]) {
      const double share = coveredShare(face, cover);
      const bool ok = share >= kCoveredShare;
      if (!ok) noteMiss(t.misses, openMiss, face, static_cast<int>(k), share, cover);
      ++t.faceFrames;
      t.coveredFrames += ok;
      next[face.id] = ok ? 0 : gap[face.id] + 1;
      t.longestGap = std::max(t.longestGap, next[face.id]);
      t.faceGaps[face.id] = std::max(t.faceGaps[face.id], next[face.id]);
    }
    gap = next;
  }
  t.ratio = run.spent.wall / std::max(decode.wall, 1e-9);
  t.cpuRatio = run.spent.cpu / std::max(decode.cpu, 1e-9);
  if (!clip.everyFrame) {
    t.longestGap = -1;
    t.faceGaps.clear();
  }
  return t;
}

std::vector<FacePicture> facePictures() {
  const cv::Mat messi = cv::imread(kSamples + "/messi5.jpg", cv::IMREAD_COLOR);
  const cv::Mat woman = clipFrame(kSamples + "/Megamind.avi", 30);
  const cv::Mat man = clipFrame(kSamples + "/Megamind.avi", 230);
  if (messi.empty() || woman.empty() || man.empty()) return {};
  return {cutFace(messi, {196, 66, 88, 88}, {219, 89, 44, 45}),
          cutFace(woman, {212, 145, 204, 204}, {242, 185, 144, 144}),
          cutFace(man, {180, 50, 450, 450}, {255, 165, 300, 255})};
}

enum Picture { kPlayer = 0, kWoman = 1, kMan = 2 };

double along(int k, double from, double to) {
  return from + (to - from) * k / (kFrames - 1);
}

std::vector<Scene> scenes() {
  const double tau = 2 * CV_PI;
  return {
      {"moving",
       0,
       {{kPlayer,
         [=](int k) {
           return Pose{{along(k, 80, 560), 140 + 40 * std::sin(tau * k / 60)}, 90};
         }},
        {kMan,
         [=](int k) {
           return Pose{{along(k, 560, 100), 360}, 100};
         }}}},
      {"growing",
       150,
       {{kWoman,
         [=](int k) {
           return Pose{{along(k, 320, 360), along(k, 240, 260)}, along(k, 50, 260)};
         }}}},
      {"turning",
       300,
       {{kPlayer,
         [=](int k) {
           return Pose{{200, 240}, 110, 40 * std::sin(tau * k / 100)};
         }},
        {kWoman,
         [=](int k) {
           return Pose{{460, 240}, 120, 0, 1 - 0.55 * (0.5 - 0.5 * std::cos(tau * k / 75))};
         }}}},
      {"passing_behind",
       450,
       {{kPlayer,
         [=](int k) {
           return Pose{{along(k, 80, 560), 240}, 100, 0, 1, 1};
         }},
        {kWoman,
         [=](int k) {
           return Pose{{along(k, 560, 80), 250}, 110, 0, 1, 0};
         }},
        {kMan,
         [=](int k) {
           return Pose{{320, 100 + 10 * std::sin(tau * k / 50)}, 70};
         }}}},
  };
}

// Records, frame by frame, what the cover run's video covers.
class CoverWatch : public zv::RunObserver {
 public:
  void frameCovered(int index, const std::vector<cv::Rect>& areas, bool wholeFrame) override {
    if (index >= static_cast<int>(frames.size())) frames.resize(index + 1);
    frames[index] = {areas, wholeFrame};
  }
  std::vector<FrameCover> frames;
};

// The program's cover run on the clip, with the plan `zelkova cover CLIP
// --faces` makes and the engine call it makes, in this process and with no
// display. Its time is the engine's whole run: decoding, detection,
// tracking, covering and writing the covered video and track.csv.
MethodRun programCover(const ClipTruth& clip, const std::filesystem::path& folder) {
  MethodRun run;
  run.hasFallback = true;
  zv::RunPlan plan =
      zv::startPlan({zv::kCoverObjects, zv::TrackerKind::kTemplate, zv::PlanEffect::kNone, false});
  plan.cover.detectFaces = true;
  const std::filesystem::path out =
      folder / (std::filesystem::path(clip.path).stem().string() + "_cover");
  std::filesystem::create_directories(out);
  const zv::ClipPlan fitted = zv::planForClip(plan, clip.path, out.string() + "/", std::nullopt);
  if (fitted.failure != zv::kCliDone) {
    run.missing = "the cover plan does not fit the clip: " + fitted.error;
    return run;
  }
  CoverWatch watch;
  const Stopwatch stopwatch;
  const zv::RunReport report = zv::carryOutPlan(fitted.plan, watch);
  run.spent = stopwatch.spent();
  if (report.end != zv::RunEnd::kEndOfVideo) {
    run.missing = "the cover run did not reach the clip's end";
    return run;
  }
  run.frames = watch.frames;
  return run;
}

void printRow(const std::string& name, const Tally& t, bool hasFallback) {
  std::cout << "  " << std::left << std::setw(34) << name << std::right << std::setw(6)
            << t.coveredFrames << "/" << std::left << std::setw(5) << t.faceFrames << std::right
            << std::setw(7) << std::fixed << std::setprecision(1)
            << 100.0 * t.coveredFrames / std::max(1, t.faceFrames) << "%" << std::setw(9)
            << (t.longestGap >= 0 ? std::to_string(t.longestGap) : "-") << std::setw(10)
            << (hasFallback ? std::to_string(t.fallbackFrames) : "-") << std::setw(10)
            << std::setprecision(1) << t.ratio << "x" << std::setw(7) << t.cpuRatio << "x"
            << std::setw(9) << std::setprecision(2) << t.boxPixels / std::max(1.0, t.facePixels);
  std::string gaps;
  for (const auto& [face, gap] : t.faceGaps)
    gaps += (gaps.empty() ? "" : " ") + std::to_string(gap);
  std::cout << "   " << (gaps.empty() ? "-" : gaps) << "\n";
}

void printHeader() {
  std::cout << "  method                            face-frames covered  longest gap  fallback"
               "  time/decoding (clock, threads)  box/face area  longest gap of each face\n";
}

std::string boxText(cv::Rect r) {
  std::ostringstream out;
  out << r.x << "," << r.y << " " << r.width << "x" << r.height;
  return out.str();
}

// The runs of frames a face stayed uncovered: face, frames, the least share
// of its visible pixels hidden on them, and on that frame the face's bounds
// and the box most over it.
void printMisses(const Tally& t) {
  constexpr size_t kShown = 12;
  for (size_t i = 0; i < t.misses.size() && i < kShown; ++i) {
    const Miss& m = t.misses[i];
    std::cout << "    uncovered: face " << m.face << " frames " << m.first;
    if (m.last > m.first) std::cout << "-" << m.last;
    std::cout << ", " << std::lround(100 * m.leastShare) << " % hidden on frame " << m.worstFrame
              << " (face " << boxText(m.faceBounds) << ", box "
              << (m.box.empty() ? "none" : boxText(m.box)) << ")\n";
  }
  if (t.misses.size() > kShown)
    std::cout << "    and " << t.misses.size() - kShown << " more uncovered runs\n";
}

}  // namespace

// What each method did over several clips, in the order of their rows.
struct Totals {
  std::vector<std::string> order;
  std::map<std::string, Tally> tallies;
  std::map<std::string, Spent> spent;
  std::map<std::string, bool> fallbacks;
  Spent decode;
};

struct Baselines {
  zv::DetectorOptions options;
  zv::DetectorCascades cascades;
};

// Every method on one clip: prints its rows and adds them to the totals.
void evaluate(const ClipTruth& clip, Baselines& b, const std::filesystem::path& folder,
              bool coverOnly, Totals& totals) {
  const Spent decode = decodeTime(clip.path);
  totals.decode += decode;
  std::cout << clip.path << "\n";
  printHeader();
  auto row = [&](const std::string& name, const MethodRun& run) {
    if (!run.missing.empty()) {
      std::cout << "  " << std::left << std::setw(34) << name << "row missing: " << run.missing
                << "\n";
      return;
    }
    const Tally t = count(clip, run, decode);
    printRow(name, t, run.hasFallback);
    if (name == kProgram) printMisses(t);
    if (!totals.tallies.count(name)) totals.order.push_back(name);
    Tally& sum = totals.tallies[name];
    sum.faceFrames += t.faceFrames;
    sum.coveredFrames += t.coveredFrames;
    sum.longestGap = std::max(sum.longestGap, t.longestGap);
    sum.fallbackFrames += t.fallbackFrames;
    sum.boxPixels += t.boxPixels;
    sum.facePixels += t.facePixels;
    totals.spent[name] += run.spent;
    totals.fallbacks[name] = run.hasFallback;
  };
  if (!coverOnly) {
    row("detection on every frame", detectEvery(clip.path, 1, b.options, b.cascades));
    row("detection every N, boxes held", detectEvery(clip.path, kEvery, b.options, b.cascades));
    row("OpenCV KCF on detections every N",
        kcfOnDetections(clip.path, kEvery, b.options, b.cascades));
  }
  row(kProgram, programCover(clip, folder));
}

void printTotals(Totals& totals) {
  printHeader();
  for (const std::string& name : totals.order) {
    Tally& t = totals.tallies[name];
    t.ratio = totals.spent[name].wall / std::max(totals.decode.wall, 1e-9);
    t.cpuRatio = totals.spent[name].cpu / std::max(totals.decode.cpu, 1e-9);
    printRow(name, t, totals.fallbacks[name]);
  }
}

void printGoals(Totals& totals, int frames) {
  std::cout << "goals: >= 99.5 % face-frames covered (detection alone reported beside it); no "
               "face uncovered for more than 1 frame in a row; time <= 10x decoding with N = "
            << kEvery << "; whole-frame fallback on <= 5 % of frames (" << frames / 20 << " of "
            << frames << ")\n";
  if (!totals.tallies.count(kProgram)) {
    std::cout << "zelkova cover: row missing, the goals are not measured for it\n";
    return;
  }
  const Tally& c = totals.tallies[kProgram];
  std::cout << "zelkova cover against the goals: covered "
            << 100.0 * c.coveredFrames / std::max(1, c.faceFrames) << " % (goal 99.5), longest gap "
            << c.longestGap << " (goal 1), time " << c.ratio << "x on the clock, " << c.cpuRatio
            << "x of the threads (goal 10), fallback " << 100.0 * c.fallbackFrames / frames
            << " % (goal 5)\n";
}

// Megamind.avi with the faces marked by hand on some frames (bench/marks).
ClipTruth megamind() {
  ClipTruth clip;
  clip.path = kSamples + "/Megamind.avi";
  clip.frame = {720, 528};
  clip.everyFrame = false;
  std::ifstream in(std::string(ZV_BENCH_MARKS) + "/megamind_faces.csv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string v; std::getline(fields, v, ',');) f.push_back(v);
    if (f.empty()) continue;
    const size_t k = std::stoul(f[0]);
    if (clip.faces.size() <= k) clip.faces.resize(k + 1);
    if (f.size() < 6 || f[1].empty()) continue;
    TrueFace t;
    t.id = std::stoi(f[1]);
    t.bounds = cv::Rect(std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5])) &
               cv::Rect({}, clip.frame);
    t.visible = cv::Mat(t.bounds.size(), CV_8UC1, cv::Scalar(255));
    clip.faces[k].push_back(t);
  }
  return clip;
}

// Arguments: a folder to keep the generated clips in (to look at them);
// without it they are made in a temporary folder and removed. `--cover-only`
// leaves out the three references (their detection takes most of the time)
// to measure the cover run alone.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto flag = std::find(args.begin(), args.end(), "--cover-only");
  const bool coverOnly = flag != args.end();
  if (coverOnly) args.erase(flag);
  const std::vector<FacePicture> pictures = facePictures();
  if (pictures.empty()) {
    std::cout << "bench_cover: messi5.jpg or Megamind.avi of opencv-doc is missing in " << kSamples
              << "\n";
    return 1;
  }
  // The baselines scan each frame at 320 pixels across with a coarser scale
  // step: at the detector's start values (the frame's own width, steps of
  // 1.1) one detection costs hundreds of decoded frames, and detection on
  // every frame would take most of an hour on a busy machine. Faces of 40
  // pixels and more are still found at 640 x 480.
  Baselines baselines;
  baselines.options.scanWidth = 320;
  baselines.options.scaleStep = 1.2;
  const zv::DetectorOptions& options = baselines.options;
  std::string error;
  if (!zv::loadDetectorCascades(options, baselines.cascades, error)) {
    std::cout << "bench_cover: " << error << "\n";
    return 1;
  }
  const bool keep = !args.empty();
  const std::filesystem::path folder = keep ? std::filesystem::path(args[0])
                                            : std::filesystem::temp_directory_path() /
                                                  ("zv_bench_cover_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::cout << "Faces covered on generated clips, " << kFrame.width << " x " << kFrame.height
            << ", " << kFrames << " frames each, detection every N = " << kEvery << " frames\n"
            << "Rule: a face-frame counts when at least " << kInViewShare * 100
            << " % of the face is in view; it is covered when the method's boxes, each grown by "
            << kCoverMargin * 100 << " % of its size on every side, hold at least "
            << kCoveredShare * 100
            << " % of the face's visible pixels (a whole-frame fallback covers everything).\n"
            << "Detector of the baselines: smallest side " << options.smallestSide
            << ", scale step " << options.scaleStep << ", scan width "
            << (options.scanWidth > 0 ? std::to_string(options.scanWidth) : "the frame's")
            << "; the cover run uses its plan's own.\n";
  Totals generated;
  for (const Scene& scene : scenes())
    evaluate(makeClip(scene, pictures, folder), baselines, folder, coverOnly, generated);
  const int frames = kFrames * static_cast<int>(scenes().size());
  std::cout << "over the generated clips (" << frames << " frames)\n";
  printTotals(generated);
  printGoals(generated, frames);
  std::cout << "Megamind.avi, 720 x 528, faces marked by hand on every 15th frame "
               "(bench/marks/megamind_faces.csv): only the marked frames count, so no run of "
               "uncovered frames is measured\n";
  Totals marked;
  evaluate(megamind(), baselines, folder, coverOnly, marked);
  if (!keep) std::filesystem::remove_all(folder);
  return 0;
}
