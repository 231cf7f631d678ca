// The object effects of the tracking run: the mosaic, emphasize, colorize and
// the magnifier, in that order. Which rectangle they get (the tracked object,
// the fixed clicked area, or a box around the tracked point), and the
// pictures they leave in WorkDir every frame: mosaik.bmp, emphasize.bmp,
// colorize.bmp and lupe.bmp (imagex.bmp holds the magnified window), and the
// videos mosaik.avi, emphasize.avi, colorize.avi and magnify.avi of those
// pictures.
#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "colorize/colorize.h"
#include "effects/emphasize.h"
#include "effects/magnify.h"
#include "media/effect_video.h"
#include "state/app_state.h"

namespace zv {

// The tracked object of a template step.
struct TrackedObject {
  cv::Rect window;  // the matched window, or the template's size around the point
  bool found = false;
  bool zoomed = false;     // found at another scale than the first template's
  cv::Size firstTemplate;  // the template of the first step
};

// The effect videos of a run's effects, in WorkDir.
std::string mosaicVideoPath(const AppState& app);
std::string magnifyVideoPath(const AppState& app);
std::string emphasizeVideoPath(const AppState& app);
std::string colorizeVideoPath(const AppState& app);

// The mosaic and magnifier of the fixed area follow no tracker: in template
// tracking without a search limit the user may fix them on the clicked area.
bool fixedAreaEffects(const AppState& app);
// The centroid trackers give a point, not an object: their effects use the
// effect box around that point.
bool pointBoxEffects(const AppState& app);
// The whole-frame option of the colour panels: emphasize or colorize work on
// the clicked area of every frame and no tracker runs.
bool fixedColorArea(const AppState& app);

class EffectPass {
 public:
  explicit EffectPass(const AppState& app);
  bool active() const {
    return mosaic_ || magnify_.mode != kMagnifyOff || emphasizeVideo_ || colorizeVideo_;
  }

  // The forms of one frame. The magnifier paints into the frame; the colour
  // effects leave it as it is. A lost object gets the colour effects on no
  // area: the grey or unchanged frame is written all the same.
  void onObject(const AppState& app, cv::Mat& frame, const TrackedObject& object);
  void onFixedArea(AppState& app, cv::Mat& frame);
  void onPointBox(const AppState& app, cv::Mat& frame, cv::Point centre);
  // The colour effects on the clicked area, in place of a tracker.
  void onFixedColorArea(AppState& app, const cv::Mat& frame);

  // Closes the effect videos.
  void finish();

 private:
  void writeMosaic(const AppState& app, const cv::Mat& picture);
  void writeColorEffects(const AppState& app, const cv::Mat& frame, cv::Rect area);
  void writeMagnified(const AppState& app, cv::Mat& frame, cv::Rect window, cv::Point centre,
                      bool run);

  bool mosaic_ = false;
  int grain_ = 1;
  MagnifyOptions magnify_;
  std::unique_ptr<EffectVideo> mosaicVideo_;
  std::unique_ptr<EffectVideo> magnifyVideo_;
  ColorLookup colorSet_;
  int keyListMode_ = 0;
  std::vector<ColorizeRule> colorizeRules_;
  int colorizeGreyLimit_ = 0;
  std::unique_ptr<EffectVideo> emphasizeVideo_;
  std::unique_ptr<EffectVideo> colorizeVideo_;
};

}  // namespace zv
