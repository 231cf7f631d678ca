// What a plan file from anyone may ask of the program. A plan can come from
// someone else (a run.toml mailed to you): it never makes the program read a
// file the user did not name, write outside the output folder, put its text
// into the script as commands, or ask for more memory than the clip needs.
#pragma once

#include <string>

#include "plan/run_plan.h"

namespace zv {

// The deepest nesting of tables, arrays and dotted keys a plan file may
// have; its own layout needs three. Deeper text is refused before it is
// parsed, as a parser follows nesting by recursion.
inline constexpr int kDeepestPlanNesting = 16;
inline constexpr std::size_t kLargestPlanFile = 1u << 20;
// The narrowest frame the detector of a cover run scans, pixels.
inline constexpr int kNarrowestCoverScan = 64;

// Why `text` cannot be a plan file (too large, nested too deeply), or "".
std::string planTextOutOfBounds(const std::string& text);

// Resolves the plan's overlay image against the plan file's folder, and
// refuses one that lies outside that folder unless the user named it
// (`namedOverlay`, which then replaces it), or that is not a readable image
// file (a device, a FIFO, a folder). Refuses a background clip name that is
// not a plain name. Returns why, or "".
std::string checkPlanInputs(RunPlan& plan, const std::string& planPath,
                            const std::string& namedOverlay);

// Refuses positions and sizes far beyond the clip's frame (read from the
// clip into the plan), and counts beyond what any clip needs. Returns why,
// naming the key, or "".
std::string checkPlanAgainstClip(const RunPlan& plan);

}  // namespace zv
