// The per-frame position files "x.txt" and "y.txt" in WorkDir, in the integer
// file format of the frame server's conditional reader: "type int",
// "default 0", then one "frame value" record per line.
#pragma once

#include <fstream>
#include <map>
#include <string>

#include "media/position_records.h"
#include "state/app_state.h"

namespace zv {

// Deletes and recreates x.txt and y.txt with their two header lines.
void createPositionFiles(const AppState& app);

// The two files held open for appending during a run.
class PositionWriter {
 public:
  explicit PositionWriter(const AppState& app);
  // Writes the record of FrameIndex from ReportedPoint and extends the offset lists.
  void writeRecord(AppState& app);
  // Writes the record of FrameIndex for a frame that is `offset` away from
  // where it belongs (the file holds -offset) and extends the offset lists.
  void writeOffset(AppState& app, cv::Point offset);

 private:
  std::ofstream x_;
  std::ofstream y_;
};

// After the run: one more record (FrameIndex, value of the last ReportedPoint)
// in each file, and one more entry in each offset list.
void appendFinalPositionLines(AppState& app);

// The value a frame's record carries: -(reported - target) * sign.
inline int positionValue(int reported, int target, int offsetSign) {
  return -(reported - target) * offsetSign;
}

}  // namespace zv
