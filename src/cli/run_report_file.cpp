/*
 * Writes one clip's run report as JSON built by hand on a string stream. reportJson lays out the
 * fixed fields, adds the cover counts only when the run has them, and lists the files written and
 * the files left incomplete. writeReportFile writes that text over any existing file, and
 * reportPathFor gives each clip its own file when several clips are run.
 */
#include "cli/run_report_file.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "state/utf8_text.h"

namespace zv {

namespace {

const char* endWord(const RunReport& run) {
  // An unreadable input reads as failed, whatever end the run recorded.
  if (!run.inputReadable) return "failed";
  switch (run.end) {
    case RunEnd::kEndOfVideo:
      return "done";
    case RunEnd::kStopped:
      return "stopped";
    default:
      return "failed";
  }
}

// A JSON string: quotes, backslashes and control characters escaped; other
// bytes pass as they are (UTF-8 file names stay readable).
std::string jsonText(const std::string& s) {
  std::ostringstream out;
  out << '"';
  for (const unsigned char c : validUtf8(s)) {
    if (c == '"' || c == '\\')
      out << '\\' << c;
    else if (c < 0x20)
      out << "\\u" << std::hex << std::setw(4) << std::setfill('0') << int(c) << std::dec;
    else
      out << c;
  }
  out << '"';
  return out.str();
}

}  // namespace

std::string reportJson(const ClipReport& report) {
  const RunReport& run = report.run;
  std::ostringstream out;
  out << "{\n  \"clip\": " << jsonText(report.clip) << ",\n  \"plan\": " << jsonText(report.plan)
      << ",\n  \"outputDir\": " << jsonText(report.outputDir) << ",\n  \"end\": \"" << endWord(run)
      << "\",\n  \"framesRead\": " << run.framesRead
      << ",\n  \"framesTracked\": " << run.framesTracked
      << ",\n  \"framesLost\": " << run.framesLost
      << ",\n  \"framesNotWritten\": " << run.framesNotWritten;
  if (const std::optional<CoverCounts>& c = run.cover)
    out << ",\n  \"objects\": " << c->objects
        << ",\n  \"objectFramesCovered\": " << c->objectFramesCovered
        << ",\n  \"objectFramesHeld\": " << c->objectFramesHeld
        << ",\n  \"framesWholeFrameCovered\": " << c->framesWholeFrame;
  out << ",\n  \"filesWritten\": [";
  for (size_t i = 0; i < run.filesWritten.size(); ++i)
    out << (i ? ", " : "") << jsonText(run.filesWritten[i]);
  out << "],\n  \"filesIncomplete\": [";
  for (size_t i = 0; i < run.filesIncomplete.size(); ++i)
    out << (i ? ", " : "") << jsonText(run.filesIncomplete[i]);
  // Seconds carry three decimals: 12.5 is written as 12.500.
  out << "],\n  \"seconds\": " << std::fixed << std::setprecision(3) << run.seconds << "\n}\n";
  return out.str();
}

bool writeReportFile(const ClipReport& report, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << reportJson(report);
  file.close();
  // Failure is checked after close, so a failed open, write or final flush all return false.
  return !file.fail();
}

std::string reportPathFor(const std::string& asked, const std::string& clip, int clipCount) {
  // A single clip keeps the path asked for. Among several, out/report.json with clip a/clip1.mp4
  // gives out/report.clip1.json.
  if (clipCount <= 1) return asked;
  const std::filesystem::path path(asked);
  const std::string stem = std::filesystem::path(clip).stem().string();
  return (path.parent_path() / (path.stem().string() + "." + stem + path.extension().string()))
      .string();
}

}  // namespace zv
