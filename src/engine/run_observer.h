// What a run tells whoever watches it: that it started, each frame with its
// marks, each file it wrote, and why it ended. The interactive program shows
// the frames in its windows and turns a key into a stop request; the command
// line prints progress; the null observer does nothing, and then the engine
// draws no marks at all.
#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "media/result_writer.h"
#include "plan/run_plan.h"

namespace zv {

// Where in the run a shown picture comes from.
enum class RunView {
  kVideo,         // the frame with the tracker's marks
  kProcessing,    // the tracker's own picture of the frame (its mask)
  kEffect,        // the frame as it goes into an effect video
  kWritingVideo,  // a frame of a result video being written, with its progress;
                  // the pictures of this view are handed over even when
                  // nobody asks for pictures, as they cost nothing extra
};

// The parts of a run that show pictures.
enum class RunPart {
  kFrames,         // the frame-by-frame processing
  kResultVideo,    // joining the tracker's pictures into thresh.avi
  kFinishedVideo,  // rendering result_zv.avi
};

enum class RunEnd {
  kEndOfVideo,
  kStopped,  // a stop request (a key, a closed window, a signal)
  kFailed,   // the video could not be read or a file not written
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  virtual void runStarted(int /*frameCount*/) {}
  // Polled once per frame before the frame is processed; true ends the run
  // after the frames done, with every file written so far kept.
  virtual bool stopRequested() { return false; }
  // False: nobody looks at the pictures, so the engine neither draws its marks
  // nor hands them over.
  virtual bool showsPictures() const { return false; }
  virtual void picture(RunView /*view*/, const cv::Mat& /*image*/) {}
  // A part of the run is done: its windows go.
  virtual void partEnded(RunPart /*part*/) {}
  virtual void frameDone(int /*index*/, int /*frameCount*/) {}
  // A frame of a cover run as its video shows it: the areas under the
  // covering, or the whole picture (the covering of an object lost too long).
  virtual void frameCovered(int /*index*/, const std::vector<cv::Rect>& /*areas*/,
                            bool /*wholeFrame*/) {}
  virtual void fileWritten(const std::string& /*path*/) {}
  // A message for the user (a hint, a failure), in the run's language.
  virtual void message(const std::string& /*title*/, const std::string& /*text*/) {}
  virtual void runEnded(RunEnd /*why*/) {}
  // The writer of the result video thresh.avi. None: the plan's codec, with
  // no question asked.
  virtual std::unique_ptr<ResultWriter> chooseResultWriter(const RunPlan& /*plan*/) {
    return nullptr;
  }
};

// Watches nothing.
class NullObserver : public RunObserver {};

}  // namespace zv
