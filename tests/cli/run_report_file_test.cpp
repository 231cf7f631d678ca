/*
 * Checks what is written into a clip's run report as JSON and which file each clip's report goes
 * to. It builds a ClipReport by hand, reads reportJson's text piece by piece, and checks that
 * reportPathFor keeps the asked path for one clip but gives each clip its own name when there are
 * several.
 */
#include "cli/run_report_file.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(RunReportFile, JsonHoldsTheCountsAndEscapesNames) {
  ClipReport report;
  report.clip = "clips/a \"b\"\\c.avi";
  report.plan = "plan.toml";
  report.outputDir = "out/a/";
  report.run.framesRead = 40;
  report.run.framesTracked = 38;
  report.run.framesLost = 2;
  report.run.filesWritten = {"out/a/x.txt", "out/a/y.txt"};
  // The time is written with three decimals, so 1.23456 shows as 1.235.
  report.run.seconds = 1.23456;
  const std::string json = reportJson(report);
  // The clip's quotes and backslash come out escaped, and with no end set the report says "done".
  for (const char* part :
       {"\"clip\": \"clips/a \\\"b\\\"\\\\c.avi\"", "\"end\": \"done\"", "\"framesRead\": 40",
        "\"framesTracked\": 38", "\"framesLost\": 2", "\"framesNotWritten\": 0",
        "\"filesWritten\": [\"out/a/x.txt\", \"out/a/y.txt\"]", "\"seconds\": 1.235\n"})
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  report.run.end = RunEnd::kStopped;
  EXPECT_NE(reportJson(report).find("\"end\": \"stopped\""), std::string::npos);
  // An unreadable input turns the end into "failed" even though the run was also marked stopped.
  report.run.inputReadable = false;
  EXPECT_NE(reportJson(report).find("\"end\": \"failed\""), std::string::npos);
}

TEST(RunReportFile, SeveralClipsGetOneFileEach) {
  struct Case {
    const char* asked;
    const char* clip;
    int clips;
    const char* path;
  };
  // One clip keeps the asked path. With several, the clip's name without its last extension goes
  // before the report's extension ("clip.2.avi" gives "r.clip.2.json"), or after the path when it
  // has none.
  for (const Case& c : {Case{"report.json", "clips/a.mp4", 1, "report.json"},
                        Case{"report.json", "clips/a.mp4", 3, "report.a.json"},
                        Case{"out/r.json", "/x/clip.2.avi", 2, "out/r.clip.2.json"},
                        Case{"out/report", "b.avi", 2, "out/report.b"}})
    EXPECT_EQ(reportPathFor(c.asked, c.clip, c.clips), c.path) << c.asked << " " << c.clip;
}

}  // namespace
}  // namespace zv
