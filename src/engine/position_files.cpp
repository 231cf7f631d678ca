/*
 * Writes the per-frame records of x.txt and y.txt and keeps the run's offset lists in step with
 * them. createPositionFiles removes the files and writes their headers. It must run before a
 * PositionWriter is built, because the writer opens the files for appending. Each record written
 * also pushes one entry onto offsetsX and offsetsY.
 */
#include "engine/position_files.h"

#include <cstdio>

#include "state/work_dir.h"

namespace zv {

namespace {

std::string xPath(const std::string& workDir) {
  return workDirFile(workDir, "x.txt");
}
std::string yPath(const std::string& workDir) {
  return workDirFile(workDir, "y.txt");
}

void writeRecordTo(std::ofstream& out, int frame, int value) {
  out << frame << ' ' << value << '\n';
}

void appendRecordPair(RunTrack& t, std::ofstream& x, std::ofstream& y) {
  // Example: reported x 120, target 100 and sign 1 give -20 in the file, while the list keeps +20
  // with no sign applied.
  writeRecordTo(x, t.frameIndex, positionValue(t.reportedPoint.x, t.targetPoint.x, t.offsetSign));
  t.offsetsX.push_back(t.reportedPoint.x - t.targetPoint.x);
  writeRecordTo(y, t.frameIndex, positionValue(t.reportedPoint.y, t.targetPoint.y, t.offsetSign));
  t.offsetsY.push_back(t.reportedPoint.y - t.targetPoint.y);
}

}  // namespace

void createPositionFiles(const std::string& workDir) {
  for (const std::string& path : {xPath(workDir), yPath(workDir)}) {
    // The result of remove is not checked, so a first run with no existing file still goes on to
    // write the header.
    std::remove(path.c_str());
    std::ofstream out(path, std::ios::app);
    out << "type int\n"
        << "default 0\n";
  }
}

PositionWriter::PositionWriter(const std::string& workDir)
    : workDir_(workDir), x_(xPath(workDir), std::ios::app), y_(yPath(workDir), std::ios::app) {}

std::vector<std::string> PositionWriter::unwritten() const {
  std::vector<std::string> files;
  // good() turns false after a failed write and stays false, so a single lost record marks the
  // whole file.
  if (!x_.good()) files.push_back(xPath(workDir_));
  if (!y_.good()) files.push_back(yPath(workDir_));
  return files;
}

// Each record goes to the file at once: a run that is killed leaves the
// records of the frames it did.
void PositionWriter::writeRecord(RunTrack& track) {
  appendRecordPair(track, x_, y_);
  x_.flush();
  y_.flush();
}

void PositionWriter::writeOffset(RunTrack& t, cv::Point offset) {
  // The file holds -offset with no sign factor, unlike writeRecord, while the list keeps the
  // offset as given.
  writeRecordTo(x_, t.frameIndex, -offset.x);
  t.offsetsX.push_back(offset.x);
  writeRecordTo(y_, t.frameIndex, -offset.y);
  t.offsetsY.push_back(offset.y);
  x_.flush();
  y_.flush();
}

void appendFinalPositionLines(const std::string& workDir, RunTrack& track) {
  // These are fresh streams that close when the function returns, which flushes the final record.
  std::ofstream x(xPath(workDir), std::ios::app);
  std::ofstream y(yPath(workDir), std::ios::app);
  appendRecordPair(track, x, y);
}

}  // namespace zv
