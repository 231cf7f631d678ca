// The layout tables name settings by key; each key reaches a field of its own.
#include "panels/setting_fields.h"

#include <gtest/gtest.h>

#include <set>

#include "panels/panel_layout.h"

namespace zv {
namespace {

// Each key in kSettingKeys must resolve to exactly one of an int or a float field; the ASSERT_NE
// fails when both pointers or neither is null. No two keys may share a field, since
// std::set::insert reports false for an address already seen.
TEST(SettingFields, EveryKeyReachesAFieldOfItsOwnAndNoneReachesNothing) {
  PanelSettings panels;
  TrackingState tracking;
  const SettingTargets targets{panels, tracking};
  std::set<const void*> fields;
  for (SettingKey key : kSettingKeys) {
    const SettingField f = settingField(targets, key);
    ASSERT_NE(f.asInt == nullptr, f.asFloat == nullptr) << static_cast<int>(key);
    EXPECT_TRUE(fields.insert(f.asInt ? static_cast<void*>(f.asInt) : f.asFloat).second)
        << static_cast<int>(key);
  }
  // kNone resolves to no field; writing 5 through it changes nothing and reading it gives 0.
  const SettingField none = settingField(targets, SettingKey::kNone);
  EXPECT_EQ(none.asInt, nullptr);
  EXPECT_EQ(none.asFloat, nullptr);
  setSetting(targets, SettingKey::kNone, 5);
  EXPECT_EQ(settingValue(targets, SettingKey::kNone), 0);
}

// A float setting stores an int as its float (33 becomes 33.0f) and reads back truncated toward
// zero (12.75 becomes 12); an int setting stores the value as given.
TEST(SettingFields, AFloatSettingTakesTheValueConvertedAndGivesItBackTruncated) {
  PanelSettings panels;
  TrackingState tracking;
  const SettingTargets targets{panels, tracking};
  setSetting(targets, SettingKey::kStabParam9, 33);
  EXPECT_EQ(panels.StabParam9, 33.0f);
  panels.StabParam9 = 12.75f;
  EXPECT_EQ(settingValue(targets, SettingKey::kStabParam9), 12);
  setSetting(targets, SettingKey::kMosaicGrain, 9);
  EXPECT_EQ(panels.MosaicGrain, 9);
}

// Every row of every panel layout that names a setting must name a key that settingField resolves;
// the loop takes panel images as numbered 0 to kPanelImageCount - 1.
TEST(SettingFields, EveryKeyOfTheLayoutRowsIsAmongTheResolvedKeys) {
  const std::set<SettingKey> keys(std::begin(kSettingKeys), std::end(kSettingKeys));
  for (int image = 0; image < kPanelImageCount; ++image) {
    for (const PanelRow& row : panelLayout(static_cast<PanelImage>(image)).rows) {
      if (row.setting == SettingKey::kNone) continue;
      EXPECT_EQ(keys.count(row.setting), 1u) << kPanelImageNames[image] << " " << row.label.en;
    }
  }
}

}  // namespace
}  // namespace zv
