/*
 * Writes the per-frame position files and keeps OffsetListX and OffsetListY in step with them.
 * createPositionFiles writes the headers first; PositionWriter then appends a record to both files
 * per frame, and appendFinalPositionLines opens the files again to add the closing record. Each
 * record also pushes one offset to each list.
 */
#include "tracking/position_files.h"

#include <cstdio>

#include "state/run_file_names.h"

namespace zv {

namespace {

std::string xPath(const AppState& app) {
  return app.WorkDir + "/" + kPositionXFile;
}
std::string yPath(const AppState& app) {
  return app.WorkDir + "/" + kPositionYFile;
}

void writeRecordTo(std::ofstream& out, int frame, int value) {
  out << frame << ' ' << value << '\n';
}

void appendRecordPair(AppState& app, std::ofstream& x, std::ofstream& y) {
  // The file gets the negated offset times the sign, the list the plain difference: reported 120,
  // target 100 and sign 1 give -20 in the file and 20 in the list.
  writeRecordTo(x, app.FrameIndex,
                positionValue(app.ReportedPoint.x, app.TargetPoint.x, app.OffsetSign));
  app.OffsetListX.push_back(app.ReportedPoint.x - app.TargetPoint.x);
  writeRecordTo(y, app.FrameIndex,
                positionValue(app.ReportedPoint.y, app.TargetPoint.y, app.OffsetSign));
  app.OffsetListY.push_back(app.ReportedPoint.y - app.TargetPoint.y);
}

}  // namespace

void createPositionFiles(const AppState& app) {
  for (const std::string& path : {xPath(app), yPath(app)}) {
    // Removing first restarts the file; appending then creates it anew.
    std::remove(path.c_str());
    std::ofstream out(path, std::ios::app);
    out << "type int\n"
        << "default 0\n";
  }
}

PositionWriter::PositionWriter(const AppState& app)
    : x_(xPath(app), std::ios::app), y_(yPath(app), std::ios::app) {}

void PositionWriter::writeRecord(AppState& app) {
  appendRecordPair(app, x_, y_);
}

void PositionWriter::writeOffset(AppState& app, cv::Point offset) {
  // No OffsetSign here: the file holds -offset, the list offset.
  writeRecordTo(x_, app.FrameIndex, -offset.x);
  app.OffsetListX.push_back(offset.x);
  writeRecordTo(y_, app.FrameIndex, -offset.y);
  app.OffsetListY.push_back(offset.y);
}

void appendFinalPositionLines(AppState& app) {
  std::ofstream x(xPath(app), std::ios::app);
  std::ofstream y(yPath(app), std::ios::app);
  appendRecordPair(app, x, y);
}

}  // namespace zv
