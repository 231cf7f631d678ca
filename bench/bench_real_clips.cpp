// How closely the trackers follow an object in two real clips, against the
// object's centre marked by hand on every 15th frame (bench/marks/, with a
// note of how the marks were made):
//   box.mp4    a box carried by hand over clutter; the object is the
//              illustration on the box's top (gzipped among the HTML
//              documentation of the opencv-doc package);
//   vtest.avi  a street seen from above; the object is one walker.
// Each tracker starts from a template of a fixed size centred on the first
// mark, with a search window a fixed margin around it, as a user would pick
// them; the marks are used for nothing else. Per tracker the program prints
// the marked frames within 10 pixels of the mark, the median and largest
// distance, the frames it reported lost, and its time per frame, also as a
// ratio to decoding the frame, measured in the same run.
// This is a count, not a speed goal: it runs once and prints a table.
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <opencv2/videoio.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tracking/subsampled_matcher.h"
#include "tracking/template_tracker.h"
#include "tracking/threshold_tracker.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kMarks = ZV_BENCH_MARKS;
const std::string kDocs = "/usr/share/doc/opencv-doc";

struct ClipSetup {
  std::string name;
  std::string video;
  std::string marksFile;
  cv::Size templ;        // centred on the first mark
  int margin = 0;        // of the search window around the template
  bool colored = false;  // a threshold colour box applies
  zv::ColorBox color;
};

// One step of a tracker on a frame: the reported point and whether it
// reported the object lost.
struct Report {
  cv::Point point;
  bool lost = false;
};
using Tracker = std::function<Report(const cv::Mat&)>;
using TrackerMaker = std::function<Tracker(const cv::Mat& first, const ClipSetup&, cv::Point2d)>;

std::map<int, cv::Point2d> readMarks(const std::string& path) {
  std::map<int, cv::Point2d> marks;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    std::istringstream fields(line);
    int frame = 0;
    double x = 0, y = 0;
    char comma = 0;
    if (fields >> frame >> comma >> x >> comma >> y) marks[frame] = {x, y};
  }
  return marks;
}

// box.mp4 ships gzipped; it is unpacked once into the temporary folder.
std::string unpacked(const std::string& gz) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "zv_bench_box.mp4";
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

cv::Rect templateRect(cv::Point2d centre, cv::Size size) {
  return {static_cast<int>(centre.x) - size.width / 2, static_cast<int>(centre.y) - size.height / 2,
          size.width, size.height};
}

Tracker templateTracker(const cv::Mat& first, const ClipSetup& c, cv::Point2d mark) {
  const cv::Rect t = templateRect(mark, c.templ);
  auto o = std::make_shared<zv::TemplateTrackOptions>();
  o->searchLimitOn = 1;
  o->frameWidth = static_cast<float>(first.cols);
  o->frameHeight = static_cast<float>(first.rows);
  o->searchAreaLeft = t.x - c.margin;
  o->searchAreaTop = t.y - c.margin;
  o->templateMaxWidth = first.cols;
  o->templateMinWidth = 21;
  o->templateRefreshFrames = 5;
  auto s = std::make_shared<zv::TemplateTrackState>();
  s->searchAreaWidth = t.width + 2 * c.margin;
  s->searchAreaHeight = t.height + 2 * c.margin;
  auto templates = std::make_shared<zv::TemplateSet>();
  templates->current = first(t).clone();
  return [o, s, templates](const cv::Mat& frame) {
    zv::trackTemplateStep(frame, *o, *s, *templates);
    ++o->frameIndex;
    return Report{s->trackedPoint, s->trackStatus == 5};
  };
}

// The sub-sampled matcher at its start values (steps 5, refresh 5, match
// accuracy 0), with the given scale and rotation search.
TrackerMaker matcher(int zoomMode) {
  return [zoomMode](const cv::Mat& first, const ClipSetup& c, cv::Point2d mark) -> Tracker {
    const cv::Rect t = templateRect(mark, c.templ);
    zv::MatcherOptions o;
    o.searchLimitOn = 1;
    o.zoomMode = zoomMode;
    o.frameWidth = static_cast<float>(first.cols);
    o.frameHeight = static_cast<float>(first.rows);
    o.searchAreaLeft = t.x - c.margin;
    o.searchAreaTop = t.y - c.margin;
    o.searchAreaWidth = t.width + 2 * c.margin;
    o.searchAreaHeight = t.height + 2 * c.margin;
    o.templateMaxWidth = first.cols;
    auto s = std::make_shared<zv::MatcherState>();
    auto templates = std::make_shared<zv::MatcherTemplates>();
    templates->current = first(t).clone();
    return [o, s, templates](const cv::Mat& frame) {
      const zv::MatcherResult r = zv::matchFrame(frame, o, *s, *templates);
      return Report{s->trackedPoint, !r.found || s->trackStatus == 5};
    };
  };
}

// The centroid of the clip's colour inside an area of the template's size
// that follows the object.
Tracker thresholdTracker(const cv::Mat& first, const ClipSetup& c, cv::Point2d mark) {
  auto o = std::make_shared<zv::CentroidTrackOptions>();
  o->searchLimitOn = 1;
  o->clicked = templateRect(mark, c.templ + cv::Size(2 * c.margin, 2 * c.margin));
  o->frameWidth = static_cast<float>(first.cols);
  o->frameHeight = static_cast<float>(first.rows);
  auto s = std::make_shared<zv::CentroidTrackState>();
  const zv::ColorBox box = c.color;
  return [o, s, box](const cv::Mat& frame) {
    zv::trackThresholdStep(frame, box, *o, *s);
    ++s->frameIndex;
    return Report{s->reportedPoint, s->trackStatus == 5};
  };
}

struct Tally {
  std::vector<double> errors;
  int lost = 0;
  int steps = 0;
  double trackSeconds = 0.0;
  double decodeSeconds = 0.0;
};

// Runs one tracker from the first marked frame to the last one.
Tally run(const ClipSetup& c, const std::map<int, cv::Point2d>& marks, const TrackerMaker& make) {
  Tally tally;
  cv::VideoCapture capture(c.video);
  const int firstMarked = marks.begin()->first, lastMarked = marks.rbegin()->first;
  cv::Mat frame;
  Tracker track;
  for (int k = 0; k <= lastMarked; ++k) {
    const auto d0 = Clock::now();
    if (!capture.read(frame)) break;
    tally.decodeSeconds += std::chrono::duration<double>(Clock::now() - d0).count();
    if (k < firstMarked) continue;
    if (!track) track = make(frame, c, marks.begin()->second);
    const auto t0 = Clock::now();
    const Report r = track(frame);
    tally.trackSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    ++tally.steps;
    tally.lost += r.lost ? 1 : 0;
    const auto mark = marks.find(k);
    if (mark != marks.end()) tally.errors.push_back(cv::norm(cv::Point2d(r.point) - mark->second));
  }
  return tally;
}

void printRow(const std::string& name, Tally t, int marked) {
  std::sort(t.errors.begin(), t.errors.end());
  const auto within =
      std::count_if(t.errors.begin(), t.errors.end(), [](double e) { return e <= 10.0; });
  const double median = t.errors.empty() ? 0.0 : t.errors[t.errors.size() / 2];
  const double largest = t.errors.empty() ? 0.0 : t.errors.back();
  const double ms = t.steps ? 1000.0 * t.trackSeconds / t.steps : 0.0;
  const double decodeMs = t.steps ? 1000.0 * t.decodeSeconds / t.steps : 0.0;
  std::cout << "  " << std::left << std::setw(24) << name << std::right << std::setw(4) << within
            << " / " << marked << " (" << std::setw(5) << std::fixed << std::setprecision(1)
            << 100.0 * within / std::max(marked, 1) << " %)  median " << std::setw(5) << median
            << "  largest " << std::setw(6) << largest << "  lost " << std::setw(4) << t.lost
            << "  " << std::setprecision(2) << ms << " ms/frame (" << ms / std::max(decodeMs, 1e-9)
            << " x decoding)\n";
}

}  // namespace

int main() {
  ClipSetup box{"box.mp4 (top illustration)",
                unpacked(kDocs + "/opencv4/html/box.mp4.gz"),
                kMarks + "/box_mp4.csv",
                {120, 60},
                30,
                true,
                {}};
  // The yellow of the box's sides and top, read off its first frame: the
  // table and the arm are as red and green but bluer.
  box.color = {180, 110, 0, 256, 215, 120};
  ClipSetup walker{"vtest.avi (walker)",
                   kDocs + "/examples/data/vtest.avi",
                   kMarks + "/vtest_walker.csv",
                   {36, 72},
                   20,
                   true,
                   {}};
  walker.color = {0, 0, 0, 40, 40, 40};  // her black coat
  struct Row {
    std::string name;
    TrackerMaker make;
    bool colorOnly;
  };
  const std::vector<Row> rows{{"OpenCV template tracker", templateTracker, false},
                              {"matcher, start values", matcher(0), false},
                              {"matcher, zoom + rotation", matcher(2), false},
                              {"threshold (colour)", thresholdTracker, true}};
  // Multi-point tracking is left out: it measures a dark or bright object
  // against a plain background, and neither object stands alone so.
  for (const ClipSetup& clip : {box, walker}) {
    const std::map<int, cv::Point2d> marks = readMarks(clip.marksFile);
    if (marks.empty() || !cv::VideoCapture(clip.video).isOpened()) {
      std::cout << clip.name << ": marks or video missing (" << clip.marksFile << ", " << clip.video
                << ")\n";
      continue;
    }
    std::cout << clip.name << ": " << marks.size() << " marked frames " << marks.begin()->first
              << " .. " << marks.rbegin()->first << "; within 10 px, error in px\n";
    for (const Row& r : rows)
      if (!r.colorOnly || clip.colored)
        printRow(r.name, run(clip, marks, r.make), static_cast<int>(marks.size()));
  }
  return 0;
}
