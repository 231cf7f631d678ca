// Start-screen options by name, so that test tables can state a state as
// "RunMode=2 BlockMatcherOn=1" and check that every option not named kept
// its value.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "state/app_state.h"

namespace zv::test {
// Hand-aligned tables.
// clang-format off

// An option of the start screen's options, or (screen) of the screen itself.
struct StartField {
  const char* name;
  int StartOptions::*i = nullptr;
  float StartOptions::*f = nullptr;
  std::string StartOptions::*s = nullptr;
  int StartScreenState::*screen = nullptr;
  // An option held as an enumeration (or a pair of them), read and set by
  // its number.
  int (*get)(const StartOptions&) = nullptr;
  void (*set)(StartOptions&, int) = nullptr;
};

#define ZV_INT(n) StartField{#n, &StartOptions::n, nullptr, nullptr}
#define ZV_SCREEN(n) StartField{#n, nullptr, nullptr, nullptr, &StartScreenState::n}
#define ZV_ENUM(n) StartField{#n, nullptr, nullptr, nullptr, nullptr, \
    [](const StartOptions& o) { return static_cast<int>(o.n); }, \
    [](StartOptions& o, int v) { o.n = static_cast<decltype(StartOptions::n)>(v); }}

// The zoom search and the overlay's size source as the one number the rows
// are written in (0 to 5); a pair no row sets (both on) reads -1.
inline StartField zoomModeField() {
  return StartField{"ZoomMode", nullptr, nullptr, nullptr, nullptr,
      [](const StartOptions& o) { return zoomModeNumber(o.ZoomSearchKind, o.OverlaySize); },
      [](StartOptions& o, int v) {
        const SizeFollowing following = sizeFollowingOfNumber(v);
        o.ZoomSearchKind = following.zoom;
        o.OverlaySize = following.overlay;
      }};
}

inline const std::vector<StartField>& startFields() {
  static const std::vector<StartField> fields{
      ZV_INT(RunMode), ZV_INT(Language), ZV_INT(OverlayOn), ZV_INT(OverlayFixedSize),
      zoomModeField(), ZV_INT(ZoomSearchOn), ZV_INT(BlockMatcherOn), ZV_INT(SearchLimitOn),
      ZV_INT(FixedTemplateOn), ZV_INT(MosaicOn), ZV_ENUM(MagnifyMode), ZV_INT(MagnifyVariant),
      ZV_INT(EmphasizeOn), ZV_INT(ColorizeOn), ZV_INT(ZoomRotationOn), ZV_INT(ResultVideoOn),
      ZV_INT(UseAviFileWriter), ZV_INT(OpenScriptAtEnd), ZV_INT(LostCoverOn), ZV_INT(Mpeg2InputOn), ZV_INT(Deinterlace),
      ZV_ENUM(FieldOrder), ZV_INT(SecondVideoOn), ZV_INT(StillImageInput), ZV_INT(ScriptBackground),
      ZV_INT(MultiPointVariant), ZV_INT(WorkshopColorPanelOn), ZV_INT(WorkshopOverlayPanelOn),
      ZV_INT(WorkshopOptionA), ZV_INT(WorkshopOptionB), ZV_INT(ReliefMode), ZV_INT(AdaptiveStepOn),
      ZV_INT(StepFloorOn), ZV_INT(LineSearchOn), ZV_INT(BrightObjectOn), ZV_INT(SlopeMassOn),
      ZV_INT(SlopeMassExtraOn), ZV_INT(StabInvertOn), ZV_INT(EnlargedCanvasOn),
      ZV_INT(FixedAreaEffectOn), ZV_SCREEN(MenuGroup), ZV_SCREEN(RedrawStart), ZV_SCREEN(StartRequested),
      ZV_SCREEN(HiddenClickStep), ZV_INT(FrameMarkOn), ZV_INT(FrameMarkCross), ZV_INT(StabSwitch3),
      ZV_INT(StabSwitch4), ZV_INT(StabSwitch5), ZV_INT(ColorModeOptionA), ZV_INT(ColorModeOptionB),
      StartField{"ZoomMax", nullptr, &StartOptions::ZoomMax, nullptr},
      StartField{"ZoomMin", nullptr, &StartOptions::ZoomMin, nullptr},
      StartField{"BackgroundClipName", nullptr, nullptr, &StartOptions::BackgroundClipName},
  };
  return fields;
}
#undef ZV_INT
#undef ZV_SCREEN
#undef ZV_ENUM

inline std::string floatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

inline std::string fieldText(const AppState& app, const StartField& f) {
  if (f.i) return std::to_string(app.options.*(f.i));
  if (f.screen) return std::to_string(app.startScreen.*(f.screen));
  if (f.get) return std::to_string(f.get(app.options));
  if (f.f) return floatText(app.options.*(f.f));
  return app.options.*(f.s);
}

inline const StartField* findField(const std::string& name) {
  for (const StartField& f : startFields())
    if (name == f.name) return &f;
  ADD_FAILURE() << "unknown field " << name;
  return nullptr;
}

// "A=1 B=2" as pairs of field and value text, values normalised.
inline std::vector<std::pair<const StartField*, std::string>> parseFields(const std::string& text) {
  std::vector<std::pair<const StartField*, std::string>> out;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    const auto eq = item.find('=');
    const StartField* f = findField(item.substr(0, eq));
    if (!f || eq == std::string::npos) continue;
    std::string value = item.substr(eq + 1);
    if (f->i || f->screen || f->get) value = std::to_string(std::stoi(value));
    if (f->f) value = floatText(std::stof(value));
    out.emplace_back(f, value);
  }
  return out;
}

inline void setFields(AppState& app, const std::string& text) {
  for (const auto& [f, value] : parseFields(text)) {
    if (f->i) app.options.*(f->i) = std::stoi(value);
    if (f->screen) app.startScreen.*(f->screen) = std::stoi(value);
    if (f->set) f->set(app.options, std::stoi(value));
    if (f->f) app.options.*(f->f) = std::stof(value);
    if (f->s) app.options.*(f->s) = value;
  }
}

using FieldSnapshot = std::map<std::string, std::string>;

inline FieldSnapshot snapshotFields(const AppState& app) {
  FieldSnapshot s;
  for (const StartField& f : startFields()) s[f.name] = fieldText(app, f);
  return s;
}

// Puts every start-screen option back to its value in `values`, so that one
// AppState (large: it holds the pixel grids) serves a whole table of cases.
inline void restoreFields(AppState& app, const FieldSnapshot& values) {
  for (const StartField& f : startFields()) setFields(app, std::string(f.name) + "=" + values.at(f.name));
}

// Every field named in `changed` holds its value; every other field holds
// what it held in `before`.
inline void expectFields(const AppState& app, const FieldSnapshot& before,
                         const std::string& changed) {
  FieldSnapshot expected = before;
  for (const auto& [f, value] : parseFields(changed)) expected[f->name] = value;
  for (const StartField& f : startFields())
    EXPECT_EQ(fieldText(app, f), expected[f.name]) << "field " << f.name;
}

// clang-format on
}  // namespace zv::test
