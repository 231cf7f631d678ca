// The run plan as a file a person can read and edit: run.toml. The
// interactive program writes one into WorkDir when its set-up ends; the
// command line reads it and carries it out on any clip.
//
// The file is TOML. Every key is named as the plan names it, in one table per
// part of the plan:
//
//   format = 1                     the layout of this file
//   mode = "template-tracking"     the run mode (names below)
//   zoomRotation = false
//   [input]                        the clip the plan was made on
//   [tracker]  [tracker.colorBox]  the tracker and its settings
//   [object]                       where the object is when the run starts
//   [effects]  [overlay]           what is done to the object
//   [reference]  [zoomRotationSettings]   the two stabilization methods
//   [output]                       what the run writes besides the position files
//   [cover]                        the objects of a cover run (only in its plans)
//
// Points are inline tables { x = 1, y = 2 }, sizes { width = 3, height = 4 },
// rectangles { x, y, width, height } and the clicked rectangle { left, top,
// right, bottom }; cover.objects is a list of rectangles. Enumerations are
// words: mode is one of threshold-tracking, edge-tracking, template-tracking,
// multi-point-tracking, stabilization-reference, stabilization-zoom-rotation,
// workshop, second-colour, cover; cover.effect mosaic or blur; tracker.kind one of none, threshold,
// edge, template, matcher, multi-point; object.startStatus found or lost; output.background black,
// white, frame or mirrored. The written file carries a comment above every key
// saying what it means.
//
// Keys stay compatible: a key keeps its name and its numbers once plans carry
// it. tracker.zoomMode holds two settings of the plan in one number, as it
// always has: the zoom search (1, 2) and the centroid tracker that sizes the
// overlay (3, 4, 5); the writer writes that number and no new key, so that
// files written now read the same in older programs.
//
// Only mode is required. A key left out, or a whole table, takes its start
// value (plan/plan_start.h): the value the interactive program starts with for
// the plan's mode, tracker and effect, so that a short plan names only what
// differs. A key the reader does not know, a value of the wrong type or out
// of its range is refused with a message naming the file, the line and the
// key.
#pragma once

#include <string>

#include "plan/run_plan.h"
#include "state/run_file_names.h"

namespace zv {

inline constexpr int kPlanFileFormat = 1;
inline constexpr const char* kPlanFileName = kPlanFile;

// The whole text of the plan file, with its comments.
std::string planFileText(const RunPlan& plan);
// The same for a plan of start values, as `zelkova plan` prints it.
std::string startPlanText(const RunPlan& plan);

// Writes the plan file; false when it cannot be written.
bool writePlanFile(const RunPlan& plan, const std::string& path);

struct PlanFileRead {
  bool ok = false;
  RunPlan plan;
  std::string error;  // what is wrong, naming the file and the key
};

PlanFileRead readPlanText(const std::string& text, const std::string& fileName);
PlanFileRead readPlanFile(const std::string& path);

}  // namespace zv
