// Second-page slots that remember: the memory image (kept for the run) and
// the trail of earlier frames.
#include "workshop/filter_slots_page_two.h"

namespace zv {
namespace {

using Ints = cv::Vec3i;  // blue, green, red

int intMean(const Ints& p) {
  return (p[0] + p[1] + p[2]) / 3;
}

Ints ints(const cv::Vec3b& p) {
  return {p[0], p[1], p[2]};
}

cv::Vec3b bytes(const Ints& q) {
  return cv::Vec3b(static_cast<uchar>(q[0]), static_cast<uchar>(q[1]), static_cast<uchar>(q[2]));
}

bool inWidenedRange(const Ints& p, const ColorRange& r, int t) {
  return r.blueMin - t <= p[0] && p[0] <= r.blueMax + t && r.greenMin - t <= p[1] &&
         p[1] <= r.greenMax + t && r.redMin - t <= p[2] && p[2] <= r.redMax + t;
}

bool nearReference(int mean, const ColorRange& r, int t) {
  const int k = (r.redMin + r.greenMin + r.blueMin) / 3;
  return k - t <= mean && mean <= k + t;
}

// Rules 0 to 5 of the memory: whether p replaces the remembered q.
bool memoryTakes(const Ints& p, const Ints& q, const MemoryRuleSettings& s) {
  const int mc = intMean(p), mq = intMean(q), t = s.tolerance;
  switch (s.rule) {
    case 0:
      return mq - t < mc;
    case 1:
      return mc < mq + t;
    case 2:
      return inWidenedRange(p, s.range, t);
    case 3:
      return t <= mc;
    case 4:
      return mc <= t;
    case 5:
      return nearReference(mc, s.range, t);
    default:
      return false;
  }
}

// The trail's rules: as the memory's, but rules 2 to 5 also need the trail
// pixel not to pass already, and 6 always takes.
bool trailTakes(const Ints& p, const Ints& q, const MemoryRuleSettings& s) {
  const int mc = intMean(p), mt = intMean(q), t = s.tolerance;
  switch (s.rule) {
    case 0:
      return mt - t < mc;
    case 1:
      return mc < mt + t;
    case 2:
      return inWidenedRange(p, s.range, t) && !inWidenedRange(q, s.range, t);
    case 3:
      return t <= mc && mt < t;
    case 4:
      return mc <= t && t < mt;
    case 5:
      return nearReference(mc, s.range, t) && !nearReference(mt, s.range, t);
    default:
      return true;
  }
}

}  // namespace

void memoryImage(cv::Mat& image, const cv::Rect& region, const MemoryRuleSettings& settings,
                 int currentFrame, MemoryState& memory) {
  if (memory.planes.size() != image.size()) {
    memory.planes = cv::Mat::zeros(image.size(), CV_32SC3);
    image(region).convertTo(memory.planes(region), CV_32SC3);
  }
  const bool newFrame = currentFrame != memory.previousFrame;
  memory.previousFrame = currentFrame;
  for (int y = region.y; y < region.br().y; ++y) {
    cv::Vec3b* p = image.ptr<cv::Vec3b>(y);
    Ints* q = memory.planes.ptr<Ints>(y);
    for (int x = region.x; x < region.br().x; ++x) {
      const Ints pi = ints(p[x]);
      if (settings.rule == 6) {
        if (newFrame)
          q[x] = Ints(int((q[x][0] + pi[0]) * 0.5), int((q[x][1] + pi[1]) * 0.5),
                      int((q[x][2] + pi[2]) * 0.5));
      } else if (memoryTakes(pi, q[x], settings)) {
        q[x] = pi;
      }
      p[x] = bytes(q[x]);
    }
  }
}

void frameTrail(cv::Mat& image, const cv::Rect& region, int level,
                const MemoryRuleSettings& settings, bool fade, const std::vector<cv::Mat>& frames) {
  if (frames.empty() || level < 1) return;
  cv::Mat trail;
  frames[0](region).convertTo(trail, CV_32SC3);
  const int n = level;
  const int count = std::min<int>(n, static_cast<int>(frames.size()));
  for (int k = 0; k < count; ++k) {
    const double w = double(n - k) / n;
    const float rest = static_cast<float>(1.0 - w);
    for (int y = 0; y < region.height; ++y) {
      const cv::Vec3b* p = frames[k].ptr<cv::Vec3b>(region.y + y) + region.x;
      Ints* t = trail.ptr<Ints>(y);
      for (int x = 0; x < region.width; ++x) {
        const Ints pi = ints(p[x]);
        if (!trailTakes(pi, t[x], settings)) continue;
        if (!fade)
          t[x] = pi;
        else
          for (int c = 0; c < 3; ++c) t[x][c] = static_cast<int>(w * pi[c] + rest * t[x][c]);
      }
    }
  }
  trail.convertTo(image(region), CV_8UC3);
}

}  // namespace zv
