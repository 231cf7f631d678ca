// How the trackers follow an object through real clips at their start
// values, against the object's centre marked by hand (bench/marks/, with a
// note of how the marks were made):
//   box.mp4       a box carried by hand over clutter; the object is the
//                 illustration on the box's top (gzipped among the HTML
//                 documentation of the opencv-doc package);
//   Megamind.avi  a woman's face in a scene with two shot changes and a
//                 close-up of another face;
//   vtest.avi     a street seen from above; the object is one walker;
//   cup.mp4       a black cup held by a hand that tilts it up to about 55
//                 degrees either way (gzipped like box.mp4).
// Each run is what `zelkova run` carries out: the start plan of the mode
// (plan/plan_start.h) with the object's rectangle drawn, centred on the first
// mark, on the frame of that mark, and nothing else set; the marks are used
// for nothing else. OpenCV's KCF and CSRT trackers, started on the same
// rectangle, run beside them as the trackers a user would pick instead.
//
// Per clip and tracker the program prints: the marked frames within 10
// pixels; the frames reported found while 50 pixels or more off (or while the
// object is out of view); the marked frames the effect leaves uncovered (the
// effect area, with the covering of a lost object, does not hold the mark);
// the precision and recall of the lost mark against "more than 20 pixels off
// or out of view"; and the run's time as a ratio to decoding the same clip,
// measured in the same run. This is a count, not a speed goal: it runs once
// and prints a table, and at its end each goal of the trackers beside what
// this run measured (the costs beside KCF's in the same run).
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <opencv2/tracking.hpp>
#include <opencv2/videoio.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/clip_plan.h"
#include "effects/lost_cover.h"
#include "engine/run_engine.h"
#include "engine/set_up_pictures.h"
#include "media/track_file.h"
#include "plan/plan_start.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kMarks = ZV_BENCH_MARKS;
const std::string kDocs = "/usr/share/doc/opencv-doc";

// A mark: the object's centre, or none where the object is out of view.
using Marks = std::map<int, std::optional<cv::Point2d>>;

struct ClipSetup {
  std::string name;
  std::string video;
  std::string marksFile;
  cv::Size object;              // the rectangle drawn, centred on the first mark
  std::string widthsFile = {};  // the object's width marked on some frames
};

// What a tracker reported on one frame.
struct FrameReport {
  cv::Point point;
  bool found = false;
  cv::Rect rect;                // the object's rectangle as the tracker measured it
  std::optional<double> scale;  // its size against the first template, where measured
};

struct Tally {
  std::vector<FrameReport> frames;
  double seconds = 0.0;
};

Marks readMarks(const std::string& path) {
  Marks marks;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    std::istringstream fields(line);
    std::string frame, x, y;
    std::getline(fields, frame, ',');
    std::getline(fields, x, ',');
    std::getline(fields, y, ',');
    marks[std::stoi(frame)] =
        x.empty() ? std::nullopt : std::optional<cv::Point2d>({std::stod(x), std::stod(y)});
  }
  return marks;
}

// box.mp4 and cup.mp4 ship gzipped; each is unpacked once into the build
// tree's temporary folder.
std::string unpacked(const std::string& gz, const std::string& name) {
  const std::filesystem::path dir = ZV_BENCH_TEMP;
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  const std::filesystem::path out = dir / name;
  if (std::filesystem::exists(out)) return out.string();
  gzFile in = gzopen(gz.c_str(), "rb");
  if (!in) return "";
  std::ofstream file(out, std::ios::binary);
  char buffer[1 << 16];
  int n = 0;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) file.write(buffer, n);
  gzclose(in);
  return out.string();
}

std::pair<int, cv::Point2d> firstMark(const Marks& marks) {
  for (const auto& [frame, mark] : marks)
    if (mark) return {frame, *mark};
  return {0, {}};
}

cv::Rect drawnRect(const ClipSetup& c, const Marks& marks) {
  const cv::Point2d m = firstMark(marks).second;
  return {static_cast<int>(m.x) - c.object.width / 2, static_cast<int>(m.y) - c.object.height / 2,
          c.object.width, c.object.height};
}

double decodeSeconds(const std::string& video) {
  cv::VideoCapture capture(video);
  cv::Mat frame;
  const auto t0 = Clock::now();
  while (capture.read(frame)) {
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Times the frame-by-frame part of a run: the finished video rendered after
// it is another matter than following the object.
class FramesTimer : public zv::NullObserver {
 public:
  void runStarted(int) override { start_ = Clock::now(); }
  void partEnded(zv::RunPart part) override {
    if (part == zv::RunPart::kFrames)
      seconds = std::chrono::duration<double>(Clock::now() - start_).count();
  }
  double seconds = 0.0;

 private:
  Clock::time_point start_ = Clock::now();
};

// One of our trackers, carried out as the command line carries out a plan.
struct OwnMode {
  std::string name;
  zv::RunModeValue mode;
  zv::TrackerKind tracker;
  std::optional<bool> searchLimit;  // none: the plan's start value
  zv::ZoomSearch zoom;
};

Tally runOwn(const ClipSetup& c, const Marks& marks, const OwnMode& m) {
  Tally tally;
  zv::RunPlan plan = zv::startPlan({m.mode, m.tracker, zv::PlanEffect::kNone, false});
  if (m.searchLimit) plan.tracker.searchLimit = *m.searchLimit;
  if (m.zoom != zv::ZoomSearch::kOff) {
    // The pair the start screen sets when the zoom search is switched on.
    plan.tracker.zoomSearch = m.zoom;
    plan.tracker.zoomMax = 1.03f;
    plan.tracker.zoomMin = 0.97f;
  }
  plan.object.startFrame = firstMark(marks).first;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zv_bench_real_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  zv::ClipPlan clip = zv::planForClip(plan, c.video, dir.string() + "/", drawnRect(c, marks));
  std::string error;
  if (clip.failure != zv::kCliDone || zv::writeSetUpPictures(clip.plan, error) != zv::kCliDone) {
    std::cout << "  " << m.name << ": " << clip.error << error << "\n";
    return tally;
  }
  FramesTimer timer;
  zv::carryOutPlan(clip.plan, timer);
  tally.seconds = timer.seconds;
  const auto rows = zv::readTrackFile(dir.string() + "/track.csv", error);
  if (rows)
    for (const zv::TrackRow& r : *rows)
      tally.frames.push_back({r.reported, r.state == zv::TrackState::kFound, r.object, r.scale});
  std::filesystem::remove_all(dir);
  return tally;
}

// OpenCV's trackers, started on the same rectangle of the same frame and run
// from that frame on; the frames before it count as lost.
Tally runOpenCv(const ClipSetup& c, const Marks& marks, cv::Ptr<cv::Tracker> tracker) {
  Tally tally;
  const zv::StartPicture start = zv::readStartPicture(c.video, firstMark(marks).first);
  const auto t0 = Clock::now();
  tracker->init(start.frame, drawnRect(c, marks));
  cv::VideoCapture capture(c.video);
  cv::Mat frame;
  for (int k = 0; capture.read(frame); ++k) {
    // Before the frame it was started on it has nothing to follow.
    cv::Rect box;
    const bool found = k >= start.index && tracker->update(frame, box);
    tally.frames.push_back({(box.tl() + box.br()) / 2, found, box, {}});
  }
  tally.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return tally;
}

struct Counts {
  int marked = 0, within10 = 0, foundFar = 0, uncovered = 0;
  int lostTrue = 0, lostMarked = 0, farFrames = 0;  // for precision and recall
  double ratio = 0.0;
};

Counts count(const Tally& t, const Marks& marks, cv::Size frame, double decode) {
  Counts n;
  zv::LostCoverOptions coverOptions;
  zv::LostCoverState cover;
  for (int k = 0; k < static_cast<int>(t.frames.size()); ++k) {
    const FrameReport& f = t.frames[k];
    const zv::CoverStep step = zv::coverStep(coverOptions, cover, k, f.found, f.rect, frame);
    const auto mark = marks.find(k);
    if (mark == marks.end()) continue;
    const bool inView = mark->second.has_value();
    const double off = inView ? cv::norm(cv::Point2d(f.point) - *mark->second) : 1e9;
    if (inView) {
      ++n.marked;
      n.within10 += f.found && off <= 10.0;
      n.uncovered += !step.area.contains(cv::Point(*mark->second));
    }
    n.foundFar += f.found && off >= 50.0;
    const bool far = off > 20.0;
    n.farFrames += far;
    n.lostMarked += !f.found;
    n.lostTrue += !f.found && far;
  }
  n.ratio = t.seconds / std::max(decode, 1e-9);
  return n;
}

// Each marked frame: how far the reported point lay off the mark, and whether
// the tracker called it found ("-" where the object is out of view).
void printFrames(const Tally& t, const Marks& marks) {
  std::ostringstream line;
  for (const auto& [k, mark] : marks) {
    if (k >= static_cast<int>(t.frames.size())) break;
    const FrameReport& f = t.frames[k];
    line << " " << k << ":";
    if (mark)
      line << std::lround(cv::norm(cv::Point2d(f.point) - *mark));
    else
      line << "-";
    line << (f.found ? "" : "L");
  }
  std::cout << "    frame:px off (L lost)" << line.str() << "\n";
}

std::string percent(int a, int b) {
  if (b == 0) return "   - ";
  std::ostringstream s;
  s << std::setw(4) << std::fixed << std::setprecision(0) << 100.0 * a / b << "%";
  return s.str();
}

void printRow(const std::string& name, const Counts& n) {
  std::cout << "  " << std::left << std::setw(30) << name << std::right << std::setw(4)
            << n.within10 << "/" << std::left << std::setw(4) << n.marked << std::right
            << std::setw(8) << n.foundFar << std::setw(10) << n.uncovered << "   "
            << percent(n.lostTrue, n.lostMarked) << "  " << percent(n.lostTrue, n.farFrames)
            << std::setw(9) << std::fixed << std::setprecision(1) << n.ratio << "x\n";
}

// The object's width as measured: the size against the first template
// times the width marked on the first marked frame (the tracker measures how
// much the object grew, not where the drawn rectangle's edges lie on it),
// against the marked widths. Prints the marked frames within 15 %.
std::pair<int, int> printWidths(const std::string& name, const Tally& t,
                                const std::string& widthsFile) {
  std::ifstream in(widthsFile);
  std::map<int, double> widths;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
      widths[std::stoi(line)] = std::stod(line.substr(line.find(',') + 1));
  if (widths.empty()) return {0, 0};
  const double first = widths.begin()->second;
  int within = 0;
  std::ostringstream each;
  for (const auto& [frame, marked] : widths) {
    const bool measured = frame < static_cast<int>(t.frames.size()) && t.frames[frame].scale;
    const double w = measured ? *t.frames[frame].scale * first : 0.0;
    within += measured && std::abs(w - marked) <= 0.15 * marked;
    each << " " << frame << ":" << std::lround(w) << "/" << marked;
  }
  std::cout << "  " << std::left << std::setw(30) << name + ", width" << std::right << std::setw(4)
            << within << "/" << widths.size()
            << " marked widths within 15 % (frame:measured/marked)" << each.str() << "\n";
  return {within, static_cast<int>(widths.size())};
}

// What the goals ask of the trackers, beside what this run measured.
struct GoalFigures {
  std::map<std::string, std::map<std::string, Counts>> byClip;  // clip, tracker
  std::pair<int, int> boxZoomRotationWidths{0, 0};
};

std::string clipKey(const std::string& name) {
  return name.substr(0, name.find(' '));
}

void printGoalLine(const std::string& goal, const std::string& measured, bool met) {
  std::cout << "  " << std::left << std::setw(62) << goal << std::setw(40) << measured
            << (met ? "met" : "NOT met") << std::right << "\n";
}

std::string ratioText(double r) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << r << "x";
  return s.str();
}

void printGoals(const GoalFigures& g, const std::map<std::string, Counts>& totals) {
  std::cout << "goals (start values unless named)                               measured\n";
  for (const char* t : {"template, start values", "matcher, start values"}) {
    const std::string tracker = t;
    const std::string who = tracker.substr(0, tracker.find(','));
    int far = 0;
    for (const auto& [clip, rows] : g.byClip)
      if (rows.count(tracker)) far += rows.at(tracker).foundFar;
    printGoalLine(who + ": 0 frames found while >= 50 px off, all clips", std::to_string(far),
                  far == 0);
    if (g.byClip.count("box.mp4") && g.byClip.at("box.mp4").count(tracker)) {
      const Counts& n = g.byClip.at("box.mp4").at(tracker);
      printGoalLine(who + ": >= 98 % of box.mp4's marks within 10 px",
                    std::to_string(n.within10) + "/" + std::to_string(n.marked) + " " +
                        percent(n.within10, n.marked),
                    n.within10 * 100 >= 98 * n.marked);
    }
    if (totals.count(tracker)) {
      const Counts& n = totals.at(tracker);
      printGoalLine(who + ": lost mark precision >= 80 %, recall >= 95 %",
                    percent(n.lostTrue, n.lostMarked) + " " + percent(n.lostTrue, n.farFrames),
                    n.lostTrue * 100 >= 80 * n.lostMarked && n.lostTrue * 100 >= 95 * n.farFrames);
    }
    const double limit = who == "template" ? 8.0 : 4.0;
    for (const auto& [clip, rows] : g.byClip) {
      if (!rows.count(tracker)) continue;
      const double kcf = rows.count("OpenCV KCF") ? rows.at("OpenCV KCF").ratio : 0.0;
      const double own = rows.at(tracker).ratio;
      printGoalLine(who + ": cost <= " + ratioText(limit) + " decoding, " + clip,
                    ratioText(own) + " (KCF " + ratioText(kcf) + ")", own <= limit);
    }
  }
  if (g.byClip.count("Megamind.avi")) {
    int bare = 0;
    for (const auto& [tracker, n] : g.byClip.at("Megamind.avi"))
      if (tracker.find("start values") != std::string::npos) bare += n.uncovered;
    printGoalLine("Megamind.avi: 0 marked face frames uncovered (start values)",
                  std::to_string(bare), bare == 0);
  }
  const std::string zr = "matcher, zoom + rotation";
  if (g.byClip.count("box.mp4") && g.byClip.at("box.mp4").count(zr)) {
    const Counts& n = g.byClip.at("box.mp4").at(zr);
    printGoalLine("matcher zoom + rotation: >= 97 % of box.mp4 within 10 px",
                  std::to_string(n.within10) + "/" + std::to_string(n.marked),
                  n.within10 * 100 >= 97 * n.marked);
    const auto [within, all] = g.boxZoomRotationWidths;
    printGoalLine("matcher zoom + rotation: box.mp4 widths within 15 %",
                  std::to_string(within) + "/" + std::to_string(all), all > 0 && within == all);
  }
}

}  // namespace

// An argument runs only the clips whose name holds it ("box", "cup" ...); a
// second one runs only the trackers whose name holds it, and "frames" after
// them prints each marked frame's distance from the mark.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  const std::string onlyTracker = argc > 2 ? argv[2] : "";
  const bool frames = argc > 3 && std::string(argv[3]) == "frames";
  const std::vector<ClipSetup> clips{
      {"box.mp4 (the top's illustration)",
       unpacked(kDocs + "/opencv4/html/box.mp4.gz", "zv_bench_box.mp4"),
       kMarks + "/box_mp4.csv",
       {170, 70},
       kMarks + "/box_mp4_width.csv"},
      {"Megamind.avi (the woman's face)",
       kDocs + "/examples/data/Megamind.avi",
       kMarks + "/megamind_face.csv",
       {100, 110}},
      {"vtest.avi (one walker)",
       kDocs + "/examples/data/vtest.avi",
       kMarks + "/vtest_walker.csv",
       {36, 72}},
      {"cup.mp4 (the cup)",
       unpacked(kDocs + "/opencv4/html/cup.mp4.gz", "zv_bench_cup.mp4"),
       kMarks + "/cup_mp4.csv",
       {90, 230}},
  };
  const std::vector<OwnMode> own{
      {"template, start values",
       zv::kTemplateTracking,
       zv::TrackerKind::kTemplate,
       {},
       zv::ZoomSearch::kOff},
      {"template, whole frame", zv::kTemplateTracking, zv::TrackerKind::kTemplate, false,
       zv::ZoomSearch::kOff},
      {"template, zoom", zv::kTemplateTracking, zv::TrackerKind::kTemplate, true,
       zv::ZoomSearch::kScale},
      {"matcher, start values",
       zv::kTemplateTracking,
       zv::TrackerKind::kMatcher,
       {},
       zv::ZoomSearch::kOff},
      {"matcher, whole frame", zv::kTemplateTracking, zv::TrackerKind::kMatcher, false,
       zv::ZoomSearch::kOff},
      {"matcher, zoom + rotation", zv::kTemplateTracking, zv::TrackerKind::kMatcher, true,
       zv::ZoomSearch::kScaleAndRotation},
  };
  std::map<std::string, Counts> totals;
  GoalFigures goals;
  for (const ClipSetup& clip : clips) {
    if (clip.name.find(only) == std::string::npos) continue;
    const Marks marks = readMarks(clip.marksFile);
    cv::VideoCapture probe(clip.video);
    if (marks.empty() || !probe.isOpened()) {
      std::cout << clip.name << ": marks or video missing (" << clip.marksFile << ", " << clip.video
                << ")\n";
      continue;
    }
    const cv::Size frame(static_cast<int>(probe.get(cv::CAP_PROP_FRAME_WIDTH)),
                         static_cast<int>(probe.get(cv::CAP_PROP_FRAME_HEIGHT)));
    const double decode = decodeSeconds(clip.video);
    std::cout << clip.name << ": " << marks.size() << " marks, rectangle " << drawnRect(clip, marks)
              << " on frame " << firstMark(marks).first << "\n"
              << "  tracker                       within 10   found>=50  uncovered  "
                 "lost: prec. recall   time/decoding\n";
    auto row = [&](const std::string& name, const Tally& t) {
      const Counts n = count(t, marks, frame, decode);
      goals.byClip[clipKey(clip.name)][name] = n;
      printRow(name, n);
      if (frames) printFrames(t, marks);
      Counts& sum = totals[name];
      sum.lostTrue += n.lostTrue;
      sum.lostMarked += n.lostMarked;
      sum.farFrames += n.farFrames;
      sum.foundFar += n.foundFar;
    };
    auto wanted = [&](const std::string& name) {
      return name.find(onlyTracker) != std::string::npos;
    };
    for (const OwnMode& m : own) {
      if (!wanted(m.name)) continue;
      const Tally t = runOwn(clip, marks, m);
      row(m.name, t);
      if (m.zoom != zv::ZoomSearch::kOff && !clip.widthsFile.empty()) {
        const auto widths = printWidths(m.name, t, clip.widthsFile);
        if (m.zoom == zv::ZoomSearch::kScaleAndRotation && clipKey(clip.name) == "box.mp4")
          goals.boxZoomRotationWidths = widths;
      }
    }
    if (wanted("OpenCV KCF")) row("OpenCV KCF", runOpenCv(clip, marks, cv::TrackerKCF::create()));
    if (wanted("OpenCV CSRT"))
      row("OpenCV CSRT", runOpenCv(clip, marks, cv::TrackerCSRT::create()));
  }
  std::cout << "over the clips: found>=50, lost mark precision and recall\n";
  for (const auto& [name, n] : totals)
    std::cout << "  " << std::left << std::setw(30) << name << std::right << std::setw(4)
              << n.foundFar << "   " << percent(n.lostTrue, n.lostMarked) << "  "
              << percent(n.lostTrue, n.farFrames) << "\n";
  printGoals(goals, totals);
  return 0;
}
