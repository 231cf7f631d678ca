// The report of one clip's run as JSON, for scripts to read:
//   { "clip": "...", "plan": "...", "outputDir": "...", "end": "done" | "stopped" | "failed",
//     "framesRead": n, "framesTracked": n, "framesLost": n, "framesNotWritten": n,
//     "filesWritten": ["...", ...], "seconds": s }
// A cover run adds, after framesNotWritten, "objects" (the objects it
// followed), "objectFramesCovered" (frames × objects covered),
// "objectFramesHeld" (of those, covered while the object's tracker had lost
// it: held by the covering alone) and "framesWholeFrameCovered".
// With several clips each gets its own file: the clip's name goes before the
// extension of the file asked for (report.json → report.clip1.json).
#pragma once

#include <string>

#include "engine/run_engine.h"

namespace zv {

struct ClipReport {
  std::string clip;
  std::string plan;  // empty for a run without a plan file
  std::string outputDir;
  RunReport run;
};

std::string reportJson(const ClipReport& report);

bool writeReportFile(const ClipReport& report, const std::string& path);

// The report file of one clip among `clipCount`.
std::string reportPathFor(const std::string& asked, const std::string& clip, int clipCount);

}  // namespace zv
