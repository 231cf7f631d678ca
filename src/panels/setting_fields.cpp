/*
 * Resolves a setting key to a pointer into the settings records, either an int or a float field,
 * and reads or writes a setting through that pointer by key. Panels commit row values and copy
 * settings back into rows through settingValue and setSetting, so each key a layout row names must
 * have its case here.
 */
#include "panels/setting_fields.h"

namespace zv {

// Both pointers stay null for kNone and for any value not in the switch, and the readers and
// writers below treat such a field as absent.
SettingField settingField(const SettingTargets& a, SettingKey key) {
  using K = SettingKey;
  // clang-format off
  switch (key) {
    case K::kNone: return {};
    case K::kRedMin: return {&a.panels.RedMin};
    case K::kGreenMin: return {&a.panels.GreenMin};
    case K::kBlueMin: return {&a.panels.BlueMin};
    case K::kRedMax: return {&a.panels.RedMax};
    case K::kGreenMax: return {&a.panels.GreenMax};
    case K::kBlueMax: return {&a.panels.BlueMax};
    case K::kPlausibilityLimitA: return {&a.panels.PlausibilityLimitA};
    case K::kPlausibilityLimitB: return {&a.panels.PlausibilityLimitB};
    case K::kPlausibilityPercent: return {&a.panels.PlausibilityPercent};
    case K::kCurrentFrame: return {&a.tracking.CurrentFrame};
    case K::kSearchAreaWidth: return {&a.tracking.SearchAreaWidth};
    case K::kSearchAreaHeight: return {&a.tracking.SearchAreaHeight};
    case K::kSearchAreaLeft: return {&a.tracking.SearchAreaLeft};
    case K::kSearchAreaTop: return {&a.tracking.SearchAreaTop};
    case K::kMatchAccuracy: return {&a.tracking.MatchAccuracy};
    case K::kTemplateMaxWidth: return {&a.tracking.TemplateMaxWidth};
    case K::kTemplateMinWidth: return {&a.tracking.TemplateMinWidth};
    case K::kTemplateRefreshFrames: return {&a.tracking.TemplateRefreshFrames};
    case K::kSampleStep: return {&a.panels.SampleStep};
    case K::kSearchStep: return {&a.panels.SearchStep};
    case K::kRotationSteps: return {&a.panels.RotationSteps};
    case K::kMultiPointParam1: return {&a.panels.MultiPointParam1};
    case K::kMultiPointParam2: return {&a.panels.MultiPointParam2};
    case K::kMultiPointParam3: return {&a.panels.MultiPointParam3};
    case K::kMultiPointParam4: return {&a.panels.MultiPointParam4};
    case K::kStabParam1: return {&a.panels.StabParam1};
    case K::kStabParam2: return {&a.panels.StabParam2};
    case K::kStabParam5: return {&a.panels.StabParam5};
    case K::kStabParam6: return {&a.panels.StabParam6};
    case K::kStabParam7: return {&a.panels.StabParam7};
    case K::kStabParam8: return {&a.panels.StabParam8};
    // StabParam9 is the only float field in this table. It fills the second slot, asFloat, and
    // leaves asInt null.
    case K::kStabParam9: return {nullptr, &a.panels.StabParam9};
    case K::kStabParam10: return {&a.panels.StabParam10};
    case K::kStabParam11: return {&a.panels.StabParam11};
    case K::kStabParam12: return {&a.panels.StabParam12};
    case K::kCannyThreshold1: return {&a.panels.CannyThreshold1};
    case K::kCannyThreshold2: return {&a.panels.CannyThreshold2};
    case K::kMosaicGrain: return {&a.panels.MosaicGrain};
    case K::kMagnifyFactor: return {&a.panels.MagnifyFactor};
    case K::kKeyRed: return {&a.panels.KeyRed};
    case K::kKeyGreen: return {&a.panels.KeyGreen};
    case K::kKeyBlue: return {&a.panels.KeyBlue};
    case K::kKeyTolerance: return {&a.panels.KeyTolerance};
    case K::kOverlayOpacity: return {&a.panels.OverlayOpacity};
    case K::kKeyToleranceRed: return {&a.panels.KeyToleranceRed};
    case K::kKeyToleranceGreen: return {&a.panels.KeyToleranceGreen};
    case K::kKeyToleranceBlue: return {&a.panels.KeyToleranceBlue};
    case K::kColorizeGreyRange: return {&a.panels.ColorizeGreyRange};
    case K::kColorizeGreyLevel: return {&a.panels.ColorizeGreyLevel};
    case K::kColorizeParamC: return {&a.panels.ColorizeParamC};
    case K::kColorizeGreyLimit: return {&a.panels.ColorizeGreyLimit};
    case K::kColorModeParamA: return {&a.panels.ColorModeParamA};
    case K::kColorModeParamB: return {&a.panels.ColorModeParamB};
  }
  // clang-format on
  return {};
}

int settingValue(const SettingTargets& targets, SettingKey key) {
  const SettingField f = settingField(targets, key);
  // An int comes back as it is. A float is truncated toward zero, so 2.7 reads as 2 and -2.7 as
  // -2. An absent field reads as 0.
  if (f.asInt) return *f.asInt;
  if (f.asFloat) return static_cast<int>(*f.asFloat);
  return 0;
}

void setSetting(const SettingTargets& targets, SettingKey key, int value) {
  const SettingField f = settingField(targets, key);
  // Only the slot that is set gets written, so an absent field makes the call do nothing. A float
  // holds the int exactly only up to 2^24 in magnitude.
  if (f.asInt) *f.asInt = value;
  if (f.asFloat) *f.asFloat = static_cast<float>(value);
}

}  // namespace zv
