// The per-frame position files "x.txt" and "y.txt" in the run's folder, in
// the integer file format of the frame server's conditional reader:
// "type int", "default 0", then one "frame value" record per line.
#pragma once

#include <fstream>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "engine/run_track.h"

namespace zv {

// Deletes and recreates x.txt and y.txt in workDir with their two header lines.
void createPositionFiles(const std::string& workDir);

// The two files held open for appending during a run.
class PositionWriter {
 public:
  explicit PositionWriter(const std::string& workDir);
  // Writes the record of the track's frame index from its reported point and
  // extends the offset lists.
  void writeRecord(RunTrack& track);
  // Writes the record of the track's frame index for a frame that is `offset`
  // away from where it belongs (the file holds -offset) and extends the
  // offset lists.
  void writeOffset(RunTrack& track, cv::Point offset);
  // The files that could not take every record (a full disk).
  std::vector<std::string> unwritten() const;

 private:
  std::string workDir_;
  std::ofstream x_;
  std::ofstream y_;
};

// After the run: one more record (the frame index, value of the last reported
// point) in each file, and one more entry in each offset list.
void appendFinalPositionLines(const std::string& workDir, RunTrack& track);

// The value a frame's record carries: -(reported - target) * sign.
inline int positionValue(int reported, int target, int offsetSign) {
  return -(reported - target) * offsetSign;
}

}  // namespace zv
