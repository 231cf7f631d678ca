/*
 * Stabilizes a video in two passes over the same file. measureClip reads every frame once,
 * measures its motion against the previous frame and shows each measurement. accumulatePath then
 * chains the motions into a camera path, pathCorrections turns that path into per-frame
 * corrections, and borderHidingZoom adds a zoom when that is asked for. renderClip opens the video
 * again, warps each frame by its correction and writes it as MJPG, and the measured motions go to
 * a text file. Measurement must finish before rendering starts, because each correction depends on
 * the whole path.
 */
#include "tracking/zoom_rotation_stabilization.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "media/deinterlace.h"
#include "tracking/motion_file.h"
#include "tracking/run_marks.h"

namespace zv {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
const char* const kVideoName = "result_zv.avi";
const char* const kMotionName = "result_zv.txt";

// Centre of the pixel grid rather than half the size: a 640 x 480 frame gives (319.5, 239.5). Path
// and warps both turn about this same point.
cv::Point2d frameCentre(cv::Size size) {
  return {(size.width - 1) * 0.5, (size.height - 1) * 0.5};
}

// Both passes read through here with the same deinterlace settings, so the rendered frames are the
// ones whose motion was measured. An empty decoded frame ends reading just like the end of the
// video.
bool readFrame(cv::VideoCapture& capture, int deinterlace, int fieldOrder, cv::Mat& frame) {
  if (!capture.read(frame) || frame.empty()) return false;
  if (deinterlace) frame = deinterlaceFrame(frame, fieldOrder);
  return true;
}

// The followed features (green where they moved with the picture, red where
// the fit left them out), the measured motion and the frame counter.
void drawMeasurement(cv::Mat& frame, const MotionStep& step, int frameNumber, int frameCount) {
  for (size_t i = 0; i < step.to.size(); ++i) {
    // The inlier mask may be shorter than the feature list; features past its end are drawn red,
    // as left out.
    const bool kept = i < step.inlierMask.size() && step.inlierMask[i];
    const cv::Scalar colour = kept ? cv::Scalar(0, 255, 0) : cv::Scalar(0, 0, 255);
    cv::line(frame, step.from[i], step.to[i], colour, 1, cv::LINE_AA);
    cv::circle(frame, step.to[i], 2, colour, 1, cv::LINE_AA);
  }
  char text[96];
  // The angle is shown in degrees; text longer than the 96-byte buffer is cut.
  std::snprintf(text, sizeof text, "dx %.2f dy %.2f angle %.3f zoom %.4f", step.motion.dx,
                step.motion.dy, step.motion.angle / kRadiansPerDegree, step.motion.scale);
  putRunText(frame, text, {29, 29});
  drawFrameCounter(frame, frameNumber, frameCount);
}

// One motion per decoded frame, in order; fps falls back to 25 when the capture reports none.
struct Measurement {
  std::vector<Similarity> motions;  // frame 0 has none
  bool endedByKey = false;
  double fps = 25.0;
  cv::Size size;
};

// 1. Every frame's motion against the previous frame, shown as it is measured.
Measurement measureClip(cv::VideoCapture& capture, const ZoomRotationOptions& options,
                        int deinterlace, int fieldOrder, Windows* windows) {
  Measurement m;
  const double fps = capture.get(cv::CAP_PROP_FPS);
  if (fps > 0.0) m.fps = fps;
  // Used only for the counter drawn on each frame; a set option overrides the capture's own count.
  const int frameCount = options.frameCount > 0
                             ? options.frameCount
                             : static_cast<int>(capture.get(cv::CAP_PROP_FRAME_COUNT));
  MotionTracker tracker;
  tracker.options = options.motion;
  cv::Mat frame;
  while (readFrame(capture, deinterlace, fieldOrder, frame)) {
    MotionStep step;
    // The first frame only starts the tracker and fixes the frame size; its step stays
    // default-constructed.
    if (m.motions.empty()) {
      m.size = frame.size();
      startMotionTracker(tracker, frame);
    } else {
      step = measureMotionStep(tracker, frame);
    }
    // A frame whose motion cannot be measured counts as still.
    m.motions.push_back(step.found ? step.motion : Similarity{});
    if (!windows) continue;
    // The counter is 1-based: after the first frame's push the size is 1.
    drawMeasurement(frame, step, static_cast<int>(m.motions.size()), frameCount);
    windows->show("video", frame);
    // A key or a closed window stops measuring early, and the frames after it are never measured.
    if (windows->waitKey(1) >= 0 || windows->closeRequested()) {
      m.endedByKey = true;
      break;
    }
  }
  return m;
}

void showWritingProgress(Windows& windows, int frame, int frames) {
  cv::Mat panel(60, 420, CV_8UC3, cv::Scalar(255, 255, 255));
  cv::putText(panel, "writing frame " + std::to_string(frame) + "/" + std::to_string(frames),
              {10, 36}, cv::FONT_HERSHEY_COMPLEX_SMALL, 1.0, cv::Scalar(0, 0, 0), 1, cv::LINE_AA);
  windows.show("writing avi", panel);
  // Lets highgui paint the panel; the returned key is ignored, so writing cannot be stopped.
  windows.waitKey(1);
}

// 2. The measured frames again, each warped by its correction.
int renderClip(cv::VideoCapture& capture, const std::string& path, double fps,
               const std::vector<Similarity>& corrections, double zoom,
               const ZoomRotationOptions& options, int deinterlace, int fieldOrder,
               Windows* windows) {
  cv::Mat frame;
  // The first frame is read before the writer is made because the writer needs the frame size. No
  // frame or no writer means 0 frames written.
  if (!readFrame(capture, deinterlace, fieldOrder, frame)) return 0;
  cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), fps, frame.size(),
                         true);
  if (!writer.isOpened()) {
    std::cout << "The stabilized video '" << path << "' cannot be written.\n";
    return 0;
  }
  writer.set(cv::VIDEOWRITER_PROP_QUALITY, 95);
  const cv::Point2d centre = frameCentre(frame.size());
  const int frames = static_cast<int>(corrections.size());
  int written = 0;
  // Frame i is warped by corrections[i]. The loop stops after as many frames as there are
  // corrections, or earlier if the video ends. With 100 corrections on a 300-frame video, 100
  // frames are written.
  do {
    writer.write(
        warpFrame(frame, frameWarp(corrections[written], zoom, centre), options.background));
    ++written;
    if (windows) showWritingProgress(*windows, written, frames);
  } while (written < frames && readFrame(capture, deinterlace, fieldOrder, frame));
  return written;
}

}  // namespace

ZoomRotationOptions zoomRotationOptions(const AppState& app) {
  ZoomRotationOptions o;
  o.motion.maxFeatures = std::max(1, app.StabParam5);
  o.motion.minDistance = std::max(1, app.StabParam11);
  // The reference rectangle is used only when the whole-frame switch is 0 and ClickRectState is 2;
  // otherwise area keeps its default.
  if (app.StabParam12 == 0 && app.ClickRectState == 2)
    o.motion.area = cv::Rect(cv::Point(app.ClickRect.left, app.ClickRect.top),
                             cv::Point(app.ClickRect.right, app.ClickRect.bottom));
  o.frameCount = app.FrameCount;
  o.path.radius = std::max(0, app.StabParam10);
  o.path.stillCamera = app.StabSwitch3 != 0;
  o.path.correctZoomRotation = app.StabSwitch5 == 0;
  // Percent of the frame size, in pixels: StabParam6 = 10 on a 640-pixel width allows 64 pixels of
  // horizontal correction. Negative settings clamp to 0.
  o.path.maxShiftX = std::max(0, app.StabParam6) * 0.01 * app.FrameWidth;
  o.path.maxShiftY = std::max(0, app.StabParam6) * 0.01 * app.FrameHeight;
  o.path.maxZoom = std::max(0, app.StabParam7) * 0.01;
  // Degrees to radians, the unit the motions use (drawMeasurement converts back for display).
  o.path.maxAngle = std::max(0.0f, app.StabParam9) * kRadiansPerDegree;
  o.zoomToHideBorders = app.StabSwitch4 == 1 || app.StabSwitch4 == 2;
  o.background = app.ScriptBackground;
  return o;
}

// Values 1 to 3 pick a border; any other value, 0 included, fills black.
cv::Mat warpFrame(const cv::Mat& frame, const cv::Matx23d& warp, int background) {
  cv::Mat out;
  switch (background) {
    case 1:
      cv::warpAffine(frame, out, cv::Mat(warp), frame.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                     cv::Scalar::all(255));
      break;
    case 2:
      // BORDER_TRANSPARENT leaves uncovered destination pixels untouched, so starting from a copy
      // shows the unwarped frame in the border.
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
                                         int fieldOrder, Windows* windows) {
  ZoomRotationResult result;
  cv::VideoCapture capture(videoPath);
  // A video that will not open leaves measuredFrames at 0, which the caller reports as failure.
  if (!capture.isOpened()) return result;
  const Measurement m = measureClip(capture, options, deinterlace, fieldOrder, windows);
  capture.release();
  result.motions = m.motions;
  result.measuredFrames = static_cast<int>(m.motions.size());
  result.endedByKey = m.endedByKey;
  // No decoded frame means no path, no video and no motion file.
  if (m.motions.empty()) return result;

  const cv::Point2d centre = frameCentre(m.size);
  result.corrections = pathCorrections(accumulatePath(m.motions, centre), options.path, centre);
  // Without the border switch the zoom stays 1.0.
  if (options.zoomToHideBorders) result.zoom = borderHidingZoom(result.corrections, m.size);
  // The measuring capture is used up, so a new capture reads the video again from its first frame.
  cv::VideoCapture again(videoPath);
  // outputDir is joined to the file name as it stands, so it must end in a path separator for the
  // files to land inside it.
  result.renderedFrames = renderClip(again, outputDir + kVideoName, m.fps, result.corrections,
                                     result.zoom, options, deinterlace, fieldOrder, windows);
  // The motion file is written even when the video could not be, and it holds every measured
  // motion.
  if (!writeMotionFile(outputDir + kMotionName, m.motions))
    std::cout << "The motion file '" << outputDir << kMotionName << "' cannot be written.\n";
  return result;
}

int runZoomRotationStabilization(AppState& app, Windows& windows, Platform&) {
  const ZoomRotationResult r =
      stabilizeZoomRotation(app.VideoPath, app.WorkDir, zoomRotationOptions(app), app.Deinterlace,
                            app.FieldOrder, &windows);
  // Windows close before the console report, on failure too.
  windows.destroyAll();
  // Zero measured frames covers both a video that will not open and one with no decodable frame.
  if (r.measuredFrames == 0) {
    std::cout << "Could not initialize capturing...\n" << std::flush;
    return -1;
  }
  std::cout << "Stabilized " << r.renderedFrames << " of " << r.measuredFrames
            << " measured frames into " << app.WorkDir << kVideoName << ".\n";
  return 0;
}

}  // namespace zv
