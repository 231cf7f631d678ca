// Console reporter that keeps every benchmark's time per iteration, so that a
// benchmark program can print its ratios against the references it measured
// in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>

namespace zv::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
  }

  // Prints "name / reference = ratio" with the goal, when both ran.
  void printRatio(const std::string& name, const std::string& reference,
                  const std::string& goal = "") {
    if (!seconds.count(name) || !seconds.count(reference)) return;
    std::cout << name << " / " << reference << " = " << seconds[name] / seconds[reference];
    if (!goal.empty()) std::cout << " (goal " << goal << ")";
    std::cout << "\n";
  }

  std::map<std::string, double> seconds;
};

}  // namespace zv::bench
