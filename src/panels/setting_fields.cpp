#include "panels/setting_fields.h"

namespace zv {

SettingField settingField(AppState& a, SettingKey key) {
  using K = SettingKey;
  // clang-format off
  switch (key) {
    case K::kNone: return {};
    case K::kRedMin: return {&a.RedMin};
    case K::kGreenMin: return {&a.GreenMin};
    case K::kBlueMin: return {&a.BlueMin};
    case K::kRedMax: return {&a.RedMax};
    case K::kGreenMax: return {&a.GreenMax};
    case K::kBlueMax: return {&a.BlueMax};
    case K::kPlausibilityLimitA: return {&a.PlausibilityLimitA};
    case K::kPlausibilityLimitB: return {&a.PlausibilityLimitB};
    case K::kPlausibilityPercent: return {&a.PlausibilityPercent};
    case K::kCurrentFrame: return {&a.CurrentFrame};
    case K::kSearchAreaWidth: return {&a.SearchAreaWidth};
    case K::kSearchAreaHeight: return {&a.SearchAreaHeight};
    case K::kSearchAreaLeft: return {&a.SearchAreaLeft};
    case K::kSearchAreaTop: return {&a.SearchAreaTop};
    case K::kMatchAccuracy: return {&a.MatchAccuracy};
    case K::kTemplateMaxWidth: return {&a.TemplateMaxWidth};
    case K::kTemplateMinWidth: return {&a.TemplateMinWidth};
    case K::kTemplateRefreshFrames: return {&a.TemplateRefreshFrames};
    case K::kSampleStep: return {&a.SampleStep};
    case K::kSearchStep: return {&a.SearchStep};
    case K::kRotationSteps: return {&a.RotationSteps};
    case K::kMultiPointParam1: return {&a.MultiPointParam1};
    case K::kMultiPointParam2: return {&a.MultiPointParam2};
    case K::kMultiPointParam3: return {&a.MultiPointParam3};
    case K::kMultiPointParam4: return {&a.MultiPointParam4};
    case K::kStabParam1: return {&a.StabParam1};
    case K::kStabParam2: return {&a.StabParam2};
    case K::kStabParam5: return {&a.StabParam5};
    case K::kStabParam6: return {&a.StabParam6};
    case K::kStabParam7: return {&a.StabParam7};
    case K::kStabParam8: return {&a.StabParam8};
    case K::kStabParam9: return {nullptr, &a.StabParam9};
    case K::kStabParam10: return {&a.StabParam10};
    case K::kStabParam11: return {&a.StabParam11};
    case K::kStabParam12: return {&a.StabParam12};
    case K::kCannyThreshold1: return {&a.CannyThreshold1};
    case K::kCannyThreshold2: return {&a.CannyThreshold2};
    case K::kMosaicGrain: return {&a.MosaicGrain};
    case K::kMagnifyFactor: return {&a.MagnifyFactor};
    case K::kKeyRed: return {&a.KeyRed};
    case K::kKeyGreen: return {&a.KeyGreen};
    case K::kKeyBlue: return {&a.KeyBlue};
    case K::kKeyTolerance: return {&a.KeyTolerance};
    case K::kOverlayOpacity: return {&a.OverlayOpacity};
    case K::kKeyToleranceRed: return {&a.KeyToleranceRed};
    case K::kKeyToleranceGreen: return {&a.KeyToleranceGreen};
    case K::kKeyToleranceBlue: return {&a.KeyToleranceBlue};
    case K::kColorizeGreyRange: return {&a.ColorizeGreyRange};
    case K::kColorizeGreyLevel: return {&a.ColorizeGreyLevel};
    case K::kColorizeParamC: return {&a.ColorizeParamC};
    case K::kColorizeGreyLimit: return {&a.ColorizeGreyLimit};
    case K::kColorModeParamA: return {&a.ColorModeParamA};
    case K::kColorModeParamB: return {&a.ColorModeParamB};
  }
  // clang-format on
  return {};
}

int settingValue(const AppState& app, SettingKey key) {
  // Reading only: the field is not written through.
  const SettingField f = settingField(const_cast<AppState&>(app), key);
  if (f.asInt) return *f.asInt;
  if (f.asFloat) return static_cast<int>(*f.asFloat);
  return 0;
}

void setSetting(AppState& app, SettingKey key, int value) {
  const SettingField f = settingField(app, key);
  if (f.asInt) *f.asInt = value;
  if (f.asFloat) *f.asFloat = static_cast<float>(value);
}

}  // namespace zv
