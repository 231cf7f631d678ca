// The object's size and turn against a template, measured to a fraction of
// the search's steps at a match the search has already found.
//
// The scale search compares copies 3 % and more apart, and the rotation
// search turns of 2 degrees. An object changes by far less between two
// frames, so against a template refreshed every frame those steps never win:
// the size and the turn would stay at their start values however far the
// object grows or turns. Here the template's samples are laid over the frame
// scaled and turned about the match's centre, the frame read between its
// pixels, and the scale and the turn moved by a step of a pixel (or half one)
// at the farthest sample, and the centre by the same step, while that lowers
// the mean grey difference; the V of the last three differences then gives the fraction of
// that step.
#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace zv {

struct ScaleTurn {
  double scale = 1.0;    // the object's size against the template's content
  double degrees = 0.0;  // its turn, counter-clockwise on the screen
  // How far the template's centre lies off the probe's centre, in pixels.
  // It is measured with the size: the samples do not lie evenly around the
  // centre, so a centre taken half a pixel off would read as a change of size.
  cv::Point2d shift;
};

struct ScaleTurnProbe {
  const std::vector<cv::Point>* samples = nullptr;  // offsets inside the template
  const float* grey = nullptr;                      // the template's grey at the samples
  cv::Size templ;                                   // the template's size
  cv::Point2d centre;                               // where the template's centre lies in the frame
  bool turn = true;                                 // measure the turn as well as the size
  // The farthest the measure moves from its start: what lies beyond belongs
  // to the search's own steps, and a descent across a flat picture must not
  // run off with the object.
  double scaleReach = 0.03;
  double turnReach = 2.0;
  double shiftReach = 2.0;
  // The step of the descent, in pixels at the farthest sample (and of the
  // centre): a smooth picture, whose differences change slowly, is measured
  // best with half a pixel; a sparse grid of samples needs a whole one to
  // rise above its noise.
  double stepPixels = 1.0;
};

// The mean grey difference of the samples laid over the frame (8-bit BGR) at
// `at`; samples past the frame read its nearest edge pixel.
double scaleTurnError(const cv::Mat& frame, const ScaleTurnProbe& probe, ScaleTurn at);

// The scale and turn of least mean difference near `start`.
ScaleTurn measureScaleTurn(const cv::Mat& frame, const ScaleTurnProbe& probe, ScaleTurn start);

}  // namespace zv
