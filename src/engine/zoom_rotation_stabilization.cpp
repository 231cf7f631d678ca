/*
 * Stabilizes a video in two passes over the file: the first measures each frame's similarity
 * motion against the previous frame, and the second reopens the video and writes each frame warped
 * by a correction taken from the smoothed path of those motions. zoomRotationOptions turns the
 * plan into options. stabilizeZoomRotation runs measureClip, computes the corrections and the
 * optional border-hiding zoom, runs renderClip, and writes the motion file. runZoomRotation wraps
 * it for the plan's video and prints the outcome. The observer gets pictures, frame counts and
 * stop polls while measuring, and only progress panels while writing.
 */
#include "engine/zoom_rotation_stabilization.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "media/deinterlace.h"
#include "stabilization/motion_file.h"
#include "state/run_file_names.h"
#include "tracking/run_marks.h"

namespace zv {
namespace {

// Converts the measured angle to degrees for the on-screen text, and the plan's largest rotation
// in degrees to radians.
constexpr double kRadiansPerDegree = 0.017453292519943295;
const char* const kVideoName = kFinishedVideoFile;
const char* const kMotionName = kMotionFile;

// Midpoint of the pixel centres, so a 640 by 480 frame gives (319.5, 239.5). The same centre is
// used to accumulate the path and to warp, so the two agree.
cv::Point2d frameCentre(cv::Size size) {
  return {(size.width - 1) * 0.5, (size.height - 1) * 0.5};
}

// Both passes read frames through here with the same deinterlacing, so the rendered frames match
// the measured ones. It returns false at the end of the video or on an empty frame.
bool readFrame(cv::VideoCapture& capture, int deinterlace, FieldOrder fieldOrder, cv::Mat& frame) {
  if (!capture.read(frame) || frame.empty()) return false;
  if (deinterlace) frame = deinterlaceFrame(frame, fieldOrder);
  return true;
}

// The followed features (green where they moved with the picture, red where
// the fit left them out), the measured motion and the frame counter.
void drawMeasurement(cv::Mat& frame, const MotionStep& step, int frameNumber, int frameCount) {
  // from and to are indexed together. A feature past the end of the inlier mask is drawn as left
  // out.
  for (size_t i = 0; i < step.to.size(); ++i) {
    const bool kept = i < step.inlierMask.size() && step.inlierMask[i];
    const cv::Scalar colour = kept ? cv::Scalar(0, 255, 0) : cv::Scalar(0, 0, 255);
    cv::line(frame, step.from[i], step.to[i], colour, 1, cv::LINE_AA);
    cv::circle(frame, step.to[i], 2, colour, 1, cv::LINE_AA);
  }
  char text[96];
  // The angle is shown in degrees. snprintf cuts the text to fit the 96-byte buffer.
  std::snprintf(text, sizeof text, "dx %.2f dy %.2f angle %.3f zoom %.4f", step.motion.dx,
                step.motion.dy, step.motion.angle / kRadiansPerDegree, step.motion.scale);
  putRunText(frame, text, {29, 29});
  drawFrameCounter(frame, frameNumber, frameCount);
}

// motions holds one entry per decoded frame, so index i is frame i's motion against frame i-1.
// size comes from the first frame, and fps stays 25 when the capture reports none.
struct Measurement {
  std::vector<Similarity> motions;  // frame 0 has none
  bool endedByKey = false;          // a stop request ended the measurement
  double fps = 25.0;
  cv::Size size;
};

// 1. Every frame's motion against the previous frame, shown as it is measured.
Measurement measureClip(cv::VideoCapture& capture, const ZoomRotationOptions& options,
                        int deinterlace, FieldOrder fieldOrder, RunObserver& observer) {
  Measurement m;
  const double fps = capture.get(cv::CAP_PROP_FPS);
  if (fps > 0.0) m.fps = fps;
  // The counter's total is the plan's frame count when it is positive; otherwise it is the
  // capture's own estimate.
  const int frameCount = options.frameCount > 0
                             ? options.frameCount
                             : static_cast<int>(capture.get(cv::CAP_PROP_FRAME_COUNT));
  MotionTracker tracker;
  tracker.options = options.motion;
  cv::Mat frame;
  while (readFrame(capture, deinterlace, fieldOrder, frame)) {
    MotionStep step;
    // The first frame only seeds the tracker, so its step stays default-constructed. An entry is
    // still pushed for it, which keeps motions aligned with frame numbers.
    if (m.motions.empty()) {
      m.size = frame.size();
      startMotionTracker(tracker, frame);
    } else {
      step = measureMotionStep(tracker, frame);
    }
    // A frame whose motion cannot be measured counts as still.
    m.motions.push_back(step.found ? step.motion : Similarity{});
    if (observer.showsPictures()) {
      drawMeasurement(frame, step, static_cast<int>(m.motions.size()), frameCount);
      observer.picture(RunView::kVideo, frame);
    }
    // The count passed here is 1-based: it is the number of frames measured so far.
    observer.frameDone(static_cast<int>(m.motions.size()), frameCount);
    // The stop poll only ends the measurement. The frames already measured are still corrected and
    // written by the caller.
    if (observer.stopRequested()) {
      m.endedByKey = true;
      break;
    }
  }
  return m;
}

// A white 60 by 420 panel with the count in black. The caller draws it only when the observer
// shows pictures.
void showWritingProgress(RunObserver& observer, int frame, int frames) {
  cv::Mat panel(60, 420, CV_8UC3, cv::Scalar(255, 255, 255));
  cv::putText(panel, "writing frame " + std::to_string(frame) + "/" + std::to_string(frames),
              {10, 36}, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0, cv::Scalar(0, 0, 0), 1, cv::LINE_AA);
  observer.picture(RunView::kWritingVideo, panel);
}

// 2. The measured frames again, each warped by its correction.
int renderClip(cv::VideoCapture& capture, VideoSink& sink, const std::string& path, double fps,
               const std::vector<Similarity>& corrections, double zoom,
               const ZoomRotationOptions& options, int deinterlace, FieldOrder fieldOrder,
               RunObserver& observer) {
  cv::Mat frame;
  // The first frame is read before the sink is opened because the sink needs the frame size. If
  // there is no frame or the sink cannot open, nothing is written and the result is 0.
  if (!readFrame(capture, deinterlace, fieldOrder, frame)) return 0;
  if (!sink.open(path, fps, frame.size())) {
    std::cout << "The stabilized video '" << path << "' cannot be written.\n";
    return 0;
  }
  const cv::Point2d centre = frameCentre(frame.size());
  const int frames = static_cast<int>(corrections.size());
  int written = 0;
  // A do-while because the first frame is already in hand. written < frames is checked before the
  // next read, so a video longer than the measurement is cut at the measured count. For example, a
  // stop after 100 of 500 frames writes 100.
  do {
    if (!sink.write(
            warpFrame(frame, frameWarp(corrections[written], zoom, centre), options.background))) {
      std::cout << "The stabilized video '" << path << "' cannot be written past frame " << written
                << ".\n";
      break;
    }
    ++written;
    if (observer.showsPictures()) showWritingProgress(observer, written, frames);
  } while (written < frames && readFrame(capture, deinterlace, fieldOrder, frame));
  // Reached on every path once the sink has opened, including after a failed write.
  sink.close();
  return written;
}

}  // namespace

// Negative settings are clamped to zero, and features and distance to at least 1. Percent limits
// become pixels of the input size: 10 percent of a 1920 by 1080 frame gives a shift of 192 by 108.
// A zoom of 5 percent becomes 0.05.
ZoomRotationOptions zoomRotationOptions(const RunPlan& plan) {
  const ZoomRotationPlan& z = plan.zoomRotationSettings;
  ZoomRotationOptions o;
  o.motion.maxFeatures = std::max(1, z.featuresPerFrame);
  o.motion.minDistance = std::max(1, z.leastFeatureDistance);
  // The reference area is used only when the plan does not ask for the whole frame and the click
  // is complete. Otherwise area keeps its default.
  if (!z.wholeFrame && plan.object.clickedComplete) {
    const ClickRectangle& c = plan.object.clicked;
    o.motion.area = cv::Rect(cv::Point(c.left, c.top), cv::Point(c.right, c.bottom));
  }
  o.path.radius = std::max(0, z.smoothingFrames);
  o.path.stillCamera = z.stillCamera;
  o.path.correctZoomRotation = !z.shiftOnly;
  o.path.maxShiftX = std::max(0, z.largestShiftPercent) * 0.01 * plan.input.frameWidth;
  o.path.maxShiftY = std::max(0, z.largestShiftPercent) * 0.01 * plan.input.frameHeight;
  o.path.maxZoom = std::max(0, z.largestZoomPercent) * 0.01;
  o.path.maxAngle = std::max(0.0f, z.largestRotationDegrees) * kRadiansPerDegree;
  o.zoomToHideBorders = z.zoomToHideBorders;
  o.videoFormat = plan.output.videoFormat;
  o.frameCount = plan.input.frameCount;
  o.background = plan.output.background;
  return o;
}

// Background 1 fills with white, 2 with the unwarped frame, 3 with the mirrored edges, and any
// other value with black. The output always keeps the input's size.
cv::Mat warpFrame(const cv::Mat& frame, const cv::Matx23d& warp, int background) {
  cv::Mat out;
  switch (background) {
    case 1:
      cv::warpAffine(frame, out, cv::Mat(warp), frame.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                     cv::Scalar::all(255));
      break;
    case 2:
      // BORDER_TRANSPARENT leaves uncovered destination pixels untouched, so out must already hold
      // a copy of the frame.
      out = frame.clone();
      cv::warpAffine(frame, out, cv::Mat(warp), frame.size(), cv::INTER_LINEAR,
                     cv::BORDER_TRANSPARENT);
      break;
    case 3:
      cv::warpAffine(frame, out, cv::Mat(warp), frame.size(), cv::INTER_LINEAR, cv::BORDER_REFLECT);
      break;
    default:
      cv::warpAffine(frame, out, cv::Mat(warp), frame.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                     cv::Scalar::all(0));
  }
  return out;
}

ZoomRotationResult stabilizeZoomRotation(const std::string& videoPath, const std::string& outputDir,
                                         const ZoomRotationOptions& options, int deinterlace,
                                         FieldOrder fieldOrder, RunObserver& observer) {
  ZoomRotationResult result;
  cv::VideoCapture capture(videoPath);
  // An unopened video returns the default result, whose measuredFrames of 0 the caller treats as a
  // failure.
  if (!capture.isOpened()) return result;
  const Measurement m = measureClip(capture, options, deinterlace, fieldOrder, observer);
  // Released before a second capture reopens the file from its first frame for rendering.
  capture.release();
  result.motions = m.motions;
  result.measuredFrames = static_cast<int>(m.motions.size());
  result.endedByKey = m.endedByKey;
  // With no frames there is no path, video or motion file.
  if (m.motions.empty()) return result;

  const cv::Point2d centre = frameCentre(m.size);
  // One correction per measured motion, which sets the render loop's frame limit.
  result.corrections = pathCorrections(accumulatePath(m.motions, centre), options.path, centre);
  // zoom stays 1.0 unless border hiding is asked for.
  if (options.zoomToHideBorders) result.zoom = borderHidingZoom(result.corrections, m.size);
  cv::VideoCapture again(videoPath);
  const std::string video = outputDir + videoFileName(kVideoName, options.videoFormat);
  const std::unique_ptr<VideoSink> sink = makeVideoSink(options.videoFormat, videoPath);
  result.renderedFrames = renderClip(again, *sink, video, m.fps, result.corrections, result.zoom,
                                     options, deinterlace, fieldOrder, observer);
  // The video is reported only when at least one frame went into it.
  if (result.renderedFrames > 0) observer.fileWritten(video);
  // The motion file is written even if rendering failed, since it depends only on the measurement.
  if (!writeMotionFile(outputDir + kMotionName, m.motions))
    std::cout << "The motion file '" << outputDir << kMotionName << "' cannot be written.\n";
  else
    observer.fileWritten(outputDir + kMotionName);
  return result;
}

ZoomRotationResult runZoomRotation(const RunPlan& plan, RunObserver& observer) {
  const InputPlan& in = plan.input;
  const ZoomRotationResult r = stabilizeZoomRotation(
      in.videoPath, in.workDir, zoomRotationOptions(plan), in.deinterlace, in.fieldOrder, observer);
  // The frames part is ended whatever the outcome, before the failure check.
  observer.partEnded(RunPart::kFrames);
  if (r.measuredFrames == 0) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return r;
  }
  // The same name stabilizeZoomRotation wrote, because zoomRotationOptions copies
  // plan.output.videoFormat into the options.
  const std::string video = in.workDir + videoFileName(kVideoName, plan.output.videoFormat);
  if (r.endedByKey)
    std::cout << "Stopped after measuring " << r.measuredFrames << " frames; stabilized "
              << r.renderedFrames << " of them into " << video << ".\n";
  else
    std::cout << "Stabilized " << r.renderedFrames << " of " << r.measuredFrames
              << " measured frames into " << video << ".\n";
  return r;
}

}  // namespace zv
