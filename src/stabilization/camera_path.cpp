#include "stabilization/camera_path.h"

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The parameters that are smoothed: they add up along a steady pan or zoom.
struct PathParameters {
  double x, y, angle, logScale;
};

PathParameters parametersOf(const Similarity& s) {
  return {s.dx, s.dy, s.angle, std::log(std::max(1e-9, s.scale))};
}

Similarity similarityFrom(const PathParameters& p) {
  return {p.x, p.y, p.angle, std::exp(p.logScale)};
}

// The least-squares line through (i, values[i]) for i in [first, last], each
// point weighted by weight(i): its weighted mean point and slope.
struct WeightedLine {
  double meanI = 0.0, meanV = 0.0, slope = 0.0;
};

template <class Weight>
WeightedLine fitLine(const std::vector<double>& values, int first, int last, Weight weight) {
  WeightedLine line;
  double sw = 0.0;
  for (int i = first; i <= last; ++i) {
    sw += weight(i);
    line.meanI += weight(i) * i;
    line.meanV += weight(i) * values[i];
  }
  line.meanI /= sw;
  line.meanV /= sw;
  double sii = 0.0, siv = 0.0;
  for (int i = first; i <= last; ++i) {
    sii += weight(i) * (i - line.meanI) * (i - line.meanI);
    siv += weight(i) * (i - line.meanI) * (values[i] - line.meanV);
  }
  line.slope = sii > 0.0 ? siv / sii : 0.0;
  return line;
}

// The weight exp(-d² / 2σ²) of a frame d frames from `at`.
auto bellAround(int at, double sigma) {
  return [at, sigma](int i) {
    const double d = (i - at) / sigma;
    return std::exp(-0.5 * d * d);
  };
}

// Value at `at` of the line fitted over [first, last] with each point weighted
// by a bell of width `sigma` around `at`. Equal weights would let a shake of a
// few frames' period through at a twentieth of its size (the ripples of a box
// window); the bell lets nothing much faster than the window through, and a
// line still fits a steady pan exactly.
double lineValue(const std::vector<double>& values, int first, int last, int at, double sigma) {
  const WeightedLine line = fitLine(values, first, last, bellAround(at, sigma));
  return line.meanV + line.slope * (at - line.meanI);
}

// Value at `at`, a frame near the clip's start or end, where the bell is cut
// off on one side. A line fitted under a one-sided bell swings with the shake
// of the few frames next to `at` (the fit's slope is least sure where the
// frame lies at the window's end), and the picture drifts by pixels over the
// first and last second. Here the level is the bell's mean over the frames
// that exist within `radius` of `at`, and the slope that of a line with even
// weights over the whole window [first, last]: the clip's steady pan is still
// followed exactly, and a shake of a few frames' period hardly moves an
// evenly weighted slope.
double endValue(const std::vector<double>& values, int first, int last, int at, double sigma,
                int radius) {
  const WeightedLine level = fitLine(values, std::max(first, at - radius),
                                     std::min(last, at + radius), bellAround(at, sigma));
  const WeightedLine even = fitLine(values, first, last, [](int) { return 1.0; });
  return level.meanV + even.slope * (at - level.meanI);
}

// The bell reaches 2.5 widths to each side of the frame within the window.
constexpr double kWindowPerSigma = 2.5;

std::vector<double> smoothLine(const std::vector<double>& values, int radius) {
  const int n = static_cast<int>(values.size());
  const int width = std::min(n, 2 * std::max(0, radius) + 1);
  const double sigma = std::max(0.5, radius / kWindowPerSigma);
  std::vector<double> out(values.size());
  for (int k = 0; k < n; ++k) {
    const int first = std::clamp(k - width / 2, 0, n - width);
    const int last = first + width - 1;
    out[k] = first == k - width / 2 ? lineValue(values, first, last, k, sigma)
                                    : endValue(values, first, last, k, sigma, width / 2);
  }
  return out;
}

double clampAbs(double v, double limit) {
  return std::clamp(v, -limit, limit);
}

// True when the corner `p` of the output lies inside the frame after the
// inverse of `warp`.
bool coversPoint(const cv::Matx33d& inverse, cv::Point2d p, cv::Size frame) {
  const cv::Vec3d q = inverse * cv::Vec3d(p.x, p.y, 1.0);
  return q[0] >= -1e-6 && q[1] >= -1e-6 && q[0] <= frame.width - 1 + 1e-6 &&
         q[1] <= frame.height - 1 + 1e-6;
}

bool showsNoBorder(const Similarity& correction, double zoom, cv::Size frame) {
  const cv::Point2d c((frame.width - 1) * 0.5, (frame.height - 1) * 0.5);
  const cv::Matx23d w = frameWarp(correction, zoom, c);
  const cv::Matx33d full(w(0, 0), w(0, 1), w(0, 2), w(1, 0), w(1, 1), w(1, 2), 0, 0, 1);
  const cv::Matx33d inverse = full.inv();
  const double r = frame.width - 1, b = frame.height - 1;
  for (cv::Point2d p : {cv::Point2d(0, 0), cv::Point2d(r, 0), cv::Point2d(0, b), cv::Point2d(r, b)})
    if (!coversPoint(inverse, p, frame)) return false;
  return true;
}

}  // namespace

std::vector<Similarity> accumulatePath(const std::vector<Similarity>& motions, cv::Point2d centre) {
  std::vector<Similarity> path;
  path.reserve(motions.size());
  cv::Matx33d total = cv::Matx33d::eye();
  double angle = 0.0;
  for (size_t k = 0; k < motions.size(); ++k) {
    if (k > 0) total = similarityMatrix(motions[k], centre) * total;
    Similarity s = similarityOf(total, centre);
    // Unwrap the angle so that a slow turn past half a circle stays continuous.
    s.angle += 2.0 * kPi * std::round((angle - s.angle) / (2.0 * kPi));
    angle = s.angle;
    path.push_back(s);
  }
  return path;
}

std::vector<Similarity> smoothPath(const std::vector<Similarity>& path, int radius) {
  std::vector<double> x, y, angle, logScale;
  for (const Similarity& s : path) {
    const PathParameters p = parametersOf(s);
    x.push_back(p.x);
    y.push_back(p.y);
    angle.push_back(p.angle);
    logScale.push_back(p.logScale);
  }
  x = smoothLine(x, radius);
  y = smoothLine(y, radius);
  angle = smoothLine(angle, radius);
  logScale = smoothLine(logScale, radius);
  std::vector<Similarity> smooth;
  for (size_t k = 0; k < path.size(); ++k)
    smooth.push_back(similarityFrom({x[k], y[k], angle[k], logScale[k]}));
  return smooth;
}

std::vector<Similarity> pathCorrections(const std::vector<Similarity>& path,
                                        const PathOptions& options, cv::Point2d centre) {
  const std::vector<Similarity> target =
      options.stillCamera ? std::vector<Similarity>(path.size()) : smoothPath(path, options.radius);
  std::vector<Similarity> corrections;
  for (size_t k = 0; k < path.size(); ++k) {
    const cv::Matx33d c =
        similarityMatrix(target[k], centre) * similarityMatrix(path[k], centre).inv();
    Similarity s = similarityOf(c, centre);
    if (!options.correctZoomRotation) {
      s = {target[k].dx - path[k].dx, target[k].dy - path[k].dy, 0.0, 1.0};
    }
    s.dx = clampAbs(s.dx, options.maxShiftX);
    s.dy = clampAbs(s.dy, options.maxShiftY);
    s.angle = clampAbs(s.angle, options.maxAngle);
    s.scale = std::exp(clampAbs(std::log(std::max(1e-9, s.scale)), std::log1p(options.maxZoom)));
    corrections.push_back(s);
  }
  return corrections;
}

double borderHidingZoom(const std::vector<Similarity>& corrections, cv::Size frame) {
  double zoom = 1.0;
  for (const Similarity& c : corrections) {
    if (showsNoBorder(c, zoom, frame)) continue;
    double low = zoom, high = zoom * 2.0;
    while (!showsNoBorder(c, high, frame) && high < 64.0) high *= 2.0;
    for (int i = 0; i < 40; ++i) {
      const double mid = 0.5 * (low + high);
      if (showsNoBorder(c, mid, frame))
        high = mid;
      else
        low = mid;
    }
    zoom = high;
  }
  return zoom;
}

cv::Matx23d frameWarp(const Similarity& correction, double zoom, cv::Point2d centre) {
  const cv::Matx33d m =
      similarityMatrix({0.0, 0.0, 0.0, zoom}, centre) * similarityMatrix(correction, centre);
  return {m(0, 0), m(0, 1), m(0, 2), m(1, 0), m(1, 1), m(1, 2)};
}

}  // namespace zv
