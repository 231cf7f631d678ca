/*
 * Builds the one-line end-of-run report in a string stream. It writes the clip name and how the
 * run ended, then the frames read. Next come either the cover counts, a note that every frame was
 * lost, or the found and lost counts. It ends with the unwritten frames, the files written and the
 * seconds, to one decimal.
 */
#include "cli/run_summary.h"

#include <iomanip>
#include <sstream>

namespace zv {

namespace {

// Any RunEnd other than the two named here reads as "failed".
const char* endText(RunEnd end) {
  switch (end) {
    case RunEnd::kEndOfVideo:
      return "done";
    case RunEnd::kStopped:
      return "stopped";
    default:
      return "failed";
  }
}

std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string runSummary(const std::string& clipName, const RunReport& report, bool tracks) {
  std::ostringstream s;
  s << clipName << ": " << endText(report.end);
  s << ": " << plural(report.framesRead, "frame", "frames") << " read";
  // Cover counts, when the report has them, take the place of the tracking counts even when
  // `tracks` is set. The all-lost note needs at least one frame read, so an empty clip gives "0
  // found, 0 lost" instead.
  if (const std::optional<CoverCounts>& c = report.cover)
    s << ", " << plural(c->objects, "object", "objects") << ", " << c->objectFramesCovered
      << " object frames covered, " << c->objectFramesHeld << " of them held by the covering";
  else if (tracks && report.framesRead > 0 && report.framesTracked == 0)
    s << ", the object lost on every one";
  else if (tracks)
    s << ", " << report.framesTracked << " found, " << report.framesLost << " lost";
  if (report.framesNotWritten > 0)
    s << ", " << plural(report.framesNotWritten, "frame", "frames") << " not written";
  s << "; " << plural(static_cast<int>(report.filesWritten.size()), "file", "files")
    << " written in " << std::fixed << std::setprecision(1) << report.seconds << " s";
  return s.str();
}

}  // namespace zv
