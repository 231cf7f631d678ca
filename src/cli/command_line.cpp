/*
 * Builds the command line with CLI11 and its four subcommands: plan, run, stabilize and cover.
 * Each subcommand binds its options to its own arguments struct, which parsing fills. After
 * parsing, exactly one subcommand is dispatched. printPlan only prints a start plan. The other
 * three each build a RunPlan in their own way, by reading a plan file, from cover settings, or
 * from stabilization settings, and all of them go through runClips. Stop signals and library
 * logging are set up only after parsing, and only for these three.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <limits>

#include "cli/clip_runs.h"
#include "cli/exit_codes.h"
#include "cli/library_logs.h"
#include "cli/stop_signal.h"
#include "engine/cover_detector.h"
#include "plan/plan_file.h"
#include "plan/plan_keys.h"
#include "plan/plan_limits.h"
#include "plan/plan_start.h"

namespace zv {

namespace {

// These defaults are what the help shows, through capture_default_str.
struct PlanArguments {
  std::string mode = "template";
  std::string effect = "none";
  std::string format = "avi";
};

struct RunArguments {
  std::string plan;
  std::vector<std::string> clips;
  std::vector<int> rect;
  std::string overlay;
  // -2 marks "no override" because -1 already means the first frame that is not blank.
  int startFrame = -2;  // -2: the plan's
  ClipRunOptions options;
};

// The settings of `zelkova cover`: a cover plan of start values with the
// objects and the detector's settings from the options.
struct CoverArguments {
  std::vector<std::string> clips;
  // Kept as text because --rect may be repeated; rectangleOf checks each one later.
  std::vector<std::string> rects;  // each X,Y,W,H
  std::string effect = "mosaic";
  CoverPlan cover;
  ClipRunOptions options;
};

// The settings of `zelkova stabilize`, with the interactive program's
// defaults but the largest shift: a hand-held camera's shake reaches 6 % of
// the frame's height, which a limit of 5 % would leave partly in.
struct StabilizeArguments {
  std::string clip;
  ClipRunOptions options;
  ZoomRotationPlan settings;
  std::string border = "black";
  bool deinterlace = false;
  int fieldOrder = 0;
};

// These values are set before the options bind to them, so the help shows them as defaults and an
// option left out keeps them.
StabilizeArguments stabilizeDefaults() {
  StabilizeArguments a;
  ZoomRotationPlan& s = a.settings;
  s.featuresPerFrame = 150;
  s.largestShiftPercent = 10;
  s.largestZoomPercent = 3;
  s.largestRotationDegrees = 5.0f;
  s.smoothingFrames = 30;
  s.leastFeatureDistance = 9;
  s.wholeFrame = true;
  return a;
}

// Each subcommand binds these to its own ClipRunOptions, so only the chosen subcommand's copy gets
// filled.
void addCommonOptions(CLI::App& command, ClipRunOptions& o) {
  command.add_option("--out", o.outDir,
                     "folder of the results (one subfolder per clip when several); "
                     "default: beside each clip");
  command.add_option("--report", o.reportPath,
                     "JSON report per clip: frames read, tracked, lost, files written, seconds; "
                     "with several clips the clip's name goes before the extension");
  command.add_flag("--quiet,-q", o.quiet, "no progress and no summary on standard error");
  command.add_flag("--verbose", o.verbose, "the video libraries' own log lines too");
  // An empty value keeps the plan's own format; runOneClip applies a given one.
  command
      .add_option("--format", o.videoFormat,
                  "avi: Motion-JPEG AVI (the plan's choice by default); mp4: H.264 MP4 with the "
                  "clip's audio")
      ->check(CLI::IsMember({"avi", "mp4"}));
  command.add_flag("--fresh-out", o.freshFolderIfTaken,
                   "when files of yours stand where the run writes (image5.bmp, mosaik.avi, "
                   "...), write into a new folder zelkova-N inside the output folder instead of "
                   "refusing");
}

void addPlanCommand(CLI::App& cli, PlanArguments& a) {
  CLI::App* plan = cli.add_subcommand(
      "plan", "print a complete plan of start values, each key with its comment, to edit and run");
  // The allowed values of --mode and --effect are exactly the names in planModeNames and
  // planEffectNames.
  std::vector<std::string> modes, effects;
  for (const PlanModeName& m : planModeNames()) modes.push_back(m.name);
  for (const PlanEffectName& e : planEffectNames()) effects.push_back(e.name);
  plan->add_option("--mode", a.mode, "what the run does")
      ->capture_default_str()
      ->check(CLI::IsMember(modes));
  plan->add_option("--effect", a.effect, "what is done to the object")
      ->capture_default_str()
      ->check(CLI::IsMember(effects));
  plan->add_option("--format", a.format, "the videos: avi or mp4")
      ->capture_default_str()
      ->check(CLI::IsMember({"avi", "mp4"}));
  // Each name is padded to 16 columns before its help text; "mosaic" gets 10 spaces.
  std::string footer = "Modes:\n";
  for (const PlanModeName& m : planModeNames())
    footer += "  " + std::string(m.name) + std::string(16 - std::string(m.name).size(), ' ') +
              m.help + "\n";
  footer += "Effects:\n";
  for (const PlanEffectName& e : planEffectNames())
    footer += "  " + std::string(e.name) + std::string(16 - std::string(e.name).size(), ' ') +
              e.help + "\n";
  plan->footer(footer + "\nExample: zelkova plan --mode template --effect mosaic > plan.toml");
}

void addRunCommand(CLI::App& cli, RunArguments& a) {
  CLI::App* run = cli.add_subcommand("run", "carry out a plan file (run.toml) on each clip");
  run->add_option("PLAN", a.plan, "the plan file an interactive run wrote into its results")
      ->required()
      ->check(CLI::ExistingFile);
  run->add_option("CLIP", a.clips, "the clips to carry it out on")->required();
  // Split at commas into exactly four numbers: "10,20,300,200" gives x, y, width and height, which
  // carryOutRun then checks.
  run->add_option("--rect", a.rect,
                  "the object's rectangle X,Y,W,H in pixels instead of the plan's")
      ->delimiter(',')
      ->expected(4);
  run->add_option("--overlay", a.overlay,
                  "the image laid over the object, in place of the plan's (a plan may name "
                  "only an image in its own folder)")
      ->check(CLI::ExistingFile);
  // The range runs from -1 to 100000000, so the default -2 cannot be given and stands only for the
  // plan's value.
  run->add_option("--start-frame", a.startFrame,
                  "the frame the object's picture is cut from (numbered from 0) instead of the "
                  "plan's; -1: the first frame that is not blank")
      ->check(CLI::Range(-1, 100000000));
  addCommonOptions(*run, a.options);
  run->footer(kExitCodesHelp);
}

void addStabilizeCommand(CLI::App& cli, StabilizeArguments& a) {
  CLI::App* s = cli.add_subcommand(
      "stabilize", "remove camera shake: zoom and rotation stabilization, no plan needed");
  ZoomRotationPlan& z = a.settings;
  s->add_option("CLIP", a.clip, "the clip")->required();
  s->add_option("--smoothing", z.smoothingFrames, "frames on each side of the smoothing window")
      ->capture_default_str()
      ->check(CLI::Range(0, 100000));
  s->add_option("--largest-shift", z.largestShiftPercent,
                "largest shift correction, percent of the frame")
      ->capture_default_str()
      ->check(CLI::Range(0, 100));
  s->add_option("--largest-zoom", z.largestZoomPercent, "largest zoom correction, percent")
      ->capture_default_str()
      ->check(CLI::Range(0, 100));
  s->add_option("--largest-rotation", z.largestRotationDegrees,
                "largest rotation correction, degrees")
      ->capture_default_str()
      ->check(CLI::Range(0.0f, 180.0f));
  s->add_option("--features", z.featuresPerFrame, "features followed per frame")
      ->capture_default_str()
      ->check(CLI::Range(1, 100000));
  s->add_option("--feature-distance", z.leastFeatureDistance,
                "least distance between two features, pixels")
      ->capture_default_str()
      ->check(CLI::Range(1, 10000));
  // "mirror" is renamed to "mirrored" in carryOutStabilize to match the background names.
  s->add_option("--border", a.border, "fill of the uncovered border")
      ->capture_default_str()
      ->check(CLI::IsMember({"black", "white", "frame", "mirror"}));
  s->add_flag("--zoom-to-hide-borders", z.zoomToHideBorders,
              "zoom in just enough that no border shows");
  s->add_flag("--shift-only", z.shiftOnly,
              "correct the shift only; zoom and rotation stay as filmed");
  s->add_flag("--still-camera", z.stillCamera, "hold the picture where the first frame has it");
  s->add_flag("--deinterlace", a.deinterlace, "join the fields before measuring");
  s->add_option("--field-order", a.fieldOrder, "0 top field first, 1 bottom field first")
      ->capture_default_str()
      ->check(CLI::Range(0, 1));
  addCommonOptions(*s, a.options);
  s->footer(std::string("Borders: where a corrected frame leaves the picture a border shows; "
                        "--zoom-to-hide-borders zooms in just enough that none does, --border "
                        "frame or mirror fills it with picture.\n\n") +
            kExitCodesHelp);
}

void addCoverCommand(CLI::App& cli, CoverArguments& a) {
  CLI::App* c = cli.add_subcommand(
      "cover",
      "cover every face (or number plate) on every frame: found by the detector, "
      "followed between its looks, no plan needed");
  CoverPlan& p = a.cover;
  c->add_option("CLIP", a.clips, "the clips")->required();
  c->add_flag("--faces", p.detectFaces, "look for frontal and profile faces");
  c->add_flag("--plates", p.detectPlates, "look for number plates");
  // Each repeat of --rect adds one text to rects.
  c->add_option("--rect", a.rects,
                "an object drawn on the first frame, X,Y,W,H in pixels (may be given again)");
  c->add_option("--effect", a.effect, "how the objects are covered")
      ->capture_default_str()
      ->check(CLI::IsMember({"mosaic", "blur"}));
  c->add_option("--interval", p.detectionInterval,
                "frames between the detector's looks (it also looks on the first frame and on "
                "every shot cut)")
      ->capture_default_str()
      ->check(CLI::Range(1, 100000));
  c->add_option("--confirm", p.confirmFrames,
                "looks of the detector a found object must be found on to be confirmed")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000));
  c->add_option("--smallest", p.smallestSide, "the smallest object looked for, pixels")
      ->capture_default_str()
      ->check(CLI::Range(4, 100000));
  c->add_option("--scan-width", p.scanWidth,
                "the width each frame is shrunk to for the detector, pixels (0: its own)")
      ->capture_default_str()
      ->check(CLI::Range(0, 100000));
  // Each scale step must lie between 1.01 and 2.0.
  c->add_option("--scale-step", p.scaleStep,
                "each scan of the detector looks for objects this much larger")
      ->capture_default_str()
      ->check(CLI::Range(1.01, 2.0));
  c->add_option("--cascades", p.cascadeFolder, "the folder of the detector's cascade files")
      ->capture_default_str();
  addCommonOptions(*c, a.options);
  c->footer(std::string("Each object is followed between the detector's looks and covered on "
                        "every frame; where its tracker loses it, its last place is covered, "
                        "grown by its speed. The video is mosaik.avi (blur.avi with --effect "
                        "blur); track.csv has one line per object and frame.\n\n") +
            kExitCodesHelp);
}

// The mode sets the tracker and zoom-rotation, with effect none; a matching effect name then
// replaces only the effect. Both names were already checked against these lists during parsing.
int printPlan(const PlanArguments& a) {
  PlanStart start;
  for (const PlanModeName& m : planModeNames())
    if (a.mode == m.name) start = {m.mode, m.tracker, PlanEffect::kNone, m.zoomRotation};
  for (const PlanEffectName& e : planEffectNames())
    if (a.effect == e.name) start.effect = e.effect;
  // A refused pairing of mode and effect prints only the reason, and no plan.
  if (const std::string refused = effectRefusal(start); !refused.empty()) {
    std::cerr << "zelkova: " << refused << "\n";
    return kCliBadArguments;
  }
  RunPlan plan = startPlan(start);
  plan.output.videoFormat = a.format == "mp4" ? VideoFormat::kMp4 : VideoFormat::kAvi;
  // Only the plan goes to standard output, flushed, so it can be redirected into a file.
  std::cout << startPlanText(plan) << std::flush;
  return kCliDone;
}

int carryOutRun(RunArguments& a) {
  // Checks run in this order: reading the file, the plan's inputs with the --overlay override, and
  // for cover plans the detector. Only after all of them are the overrides applied.
  const PlanFileRead read = readPlanFile(a.plan);
  if (!read.ok) {
    std::cerr << read.error << "\nzelkova: the plan is refused; nothing was run\n";
    return kCliBadArguments;
  }
  RunPlan plan = read.plan;
  if (const std::string error = checkPlanInputs(plan, a.plan, a.overlay); !error.empty()) {
    std::cerr << a.plan << ": " << error << "\nzelkova: the plan is refused; nothing was run\n";
    return kCliBadArguments;
  }
  if (plan.mode == kCoverObjects)
    if (const std::string error = coverDetectorFault(plan.cover); !error.empty()) {
      std::cerr << a.plan << ": " << error << "\nzelkova: the plan is refused; nothing was run\n";
      return kCliBadArguments;
    }
  // The plan's path goes to the reports, and to prepareFolder, which then leaves the plan file
  // unchanged instead of writing its copy over it.
  a.options.planPath = a.plan;
  if (a.startFrame != -2) plan.object.startFrame = a.startFrame;
  if (!a.rect.empty()) {
    // Refuses negative origins and empty sizes first. The far edges are then checked by
    // subtraction, so the test itself cannot overflow: x 2147483000 with width 1000 exceeds
    // 2147483647 - 2147483000 = 647 and is refused.
    if (a.rect[0] < 0 || a.rect[1] < 0 || a.rect[2] <= 0 || a.rect[3] <= 0) {
      std::cerr << "zelkova: --rect: X and Y must be 0 or more, width and height above 0\n";
      return kCliBadArguments;
    }
    // The rectangle's far edges must be numbers too.
    if (a.rect[2] > std::numeric_limits<int>::max() - a.rect[0] ||
        a.rect[3] > std::numeric_limits<int>::max() - a.rect[1]) {
      std::cerr << "zelkova: --rect: the rectangle reaches beyond any frame\n";
      return kCliBadArguments;
    }
    // Only a rectangle that passes both tests reaches the clips, where it replaces the plan's.
    a.options.objectRect = cv::Rect(a.rect[0], a.rect[1], a.rect[2], a.rect[3]);
  }
  return runClips(plan, a.clips, a.options);
}

// "X,Y,W,H" as a rectangle inside the numbers an int holds; false otherwise.
bool rectangleOf(const std::string& text, cv::Rect& r) {
  // Values are parsed as long long, so x + w cannot overflow int. The trailing %c catches extra
  // text: "1,2,3,4x" or a trailing space gives 5 fields and "1,2,3" gives 3, and both are refused.
  // x 2147483000 with w 700 sums to 2147483700, past 2147483647, and is refused.
  long long x = 0, y = 0, w = 0, h = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%lld,%lld,%lld,%lld%c", &x, &y, &w, &h, &rest) != 4) return false;
  const long long most = std::numeric_limits<int>::max();
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > most || y + h > most) return false;
  r = cv::Rect(int(x), int(y), int(w), int(h));
  return true;
}

int carryOutCover(CoverArguments& a) {
  // A start plan for covering objects; its cover settings are then replaced by those given as
  // options.
  RunPlan plan = startPlan({kCoverObjects, TrackerKind::kTemplate, PlanEffect::kNone, false});
  plan.cover = a.cover;
  plan.cover.effect = a.effect == "blur" ? CoverEffect::kBlur : CoverEffect::kMosaic;
  for (const std::string& text : a.rects) {
    cv::Rect r;
    if (!rectangleOf(text, r)) {
      std::cerr << "zelkova: --rect " << text
                << ": X,Y,W,H with X and Y 0 or more, width and height above 0\n";
      return kCliBadArguments;
    }
    plan.cover.drawnObjects.push_back(r);
  }
  // Refused here, before any clip is read; planForClip makes the same test for plans read from
  // files.
  if (plan.cover.drawnObjects.empty() && !plan.cover.detectFaces && !plan.cover.detectPlates) {
    std::cerr << "zelkova: nothing to cover: give --faces, --plates or --rect X,Y,W,H\n";
    return kCliBadArguments;
  }
  if (const std::string error = coverDetectorFault(plan.cover); !error.empty()) {
    std::cerr << "zelkova: " << error << "\nzelkova: nothing was run\n";
    return kCliBadArguments;
  }
  return runClips(plan, a.clips, a.options);
}

int carryOutStabilize(StabilizeArguments& a) {
  // A plain RunPlan, not a start plan: only the mode, zoom-rotation settings, deinterlacing and
  // background are set here.
  RunPlan plan;
  plan.mode = kStabilizationZoomRotation;
  plan.zoomRotation = true;
  plan.zoomRotationSettings = a.settings;
  plan.input.deinterlace = a.deinterlace;
  // Any value but 1 gives top field first; the option allows only 0 and 1.
  plan.input.fieldOrder = a.fieldOrder == 1 ? FieldOrder::kBottomFirst : FieldOrder::kTopFirst;
  const std::string border = a.border == "mirror" ? "mirrored" : a.border;
  // When no name matches, the background keeps the plan's value.
  for (const auto& [value, name] : backgroundNames())
    if (border == name) plan.output.background = value;
  return runClips(plan, {a.clip}, a.options);
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App cli{
      "Zelkova Vovudi: follows one object through a video, stabilizes, lays images over it "
      "and applies effects. With no arguments the interactive program starts."};
  cli.name("zelkova");
  // ZV_VERSION comes from the build.
  cli.set_version_flag("--version", std::string("zelkova ") + ZV_VERSION);
  // Exactly one subcommand is required; none, or two, is a parse error.
  cli.require_subcommand(1);
  cli.footer(kExitCodesHelp);
  PlanArguments plan;
  RunArguments run;
  StabilizeArguments stabilize = stabilizeDefaults();
  CoverArguments cover;
  addPlanCommand(cli, plan);
  addRunCommand(cli, run);
  addStabilizeCommand(cli, stabilize);
  addCoverCommand(cli, cover);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // cli.exit prints the help, the version or the error. Help and version return 0 and become
    // done; anything else becomes bad arguments.
    const int code = cli.exit(e);
    return code == 0 ? kCliDone : kCliBadArguments;
  }
  if (cli.got_subcommand("plan")) return printPlan(plan);
  // Printing a plan needs neither stop signals nor library logs, so both are set up only after it
  // is ruled out.
  catchStopSignals();
  // Only the parsed subcommand's --verbose can be set; the other structs keep false.
  setLibraryLogs(run.options.verbose || stabilize.options.verbose || cover.options.verbose);
  if (cli.got_subcommand("run")) return carryOutRun(run);
  if (cli.got_subcommand("cover")) return carryOutCover(cover);
  // With exactly one subcommand required and the other three ruled out, this is stabilize.
  return carryOutStabilize(stabilize);
}

}  // namespace zv
