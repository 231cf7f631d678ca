// The template panel writes its settings directly.
#include "panels/drag_machine.h"
#include "panels/panel_context.h"
#include "panels/panel_layout.h"
#include "panels/panel_maxima.h"
#include "panels/panel_mouse.h"
#include "panels/setting_fields.h"
#include "panels/template_rows.h"
#include "state/panel_records.h"
#include "ui/windows.h"

namespace zv {

// Rows 2 to 5, 7 and 8 use the single-precision slider formulas; rows 1, 6 and 9 use the integer
// ones.
bool templateRowSinglePrecision(int row) {
  return (row >= 2 && row <= 5) || row == 7 || row == 8;
}

int templateRowValueFromX(const RowGeometry& geometry, int row, int x, int max) {
  return templateRowSinglePrecision(row) ? sliderValueFromXSingle(geometry, x, float(max))
                                         : sliderValueFromX(geometry, x, max);
}

int templateRowKnob(const RowGeometry& geometry, int row, int value, int max) {
  return templateRowSinglePrecision(row) ? sliderKnobFromValueSingle(geometry, value, float(max))
                                         : sliderKnobFromValue(geometry, value, max);
}

namespace {

class TemplateRowActions : public SliderRowActions {
 public:
  explicit TemplateRowActions(PanelRecords records) : records_(records) {}

  // Nine rows numbered from 1; geometry and row records are indexed by row - 1.
  int rowCount() const override { return 9; }
  const RowGeometry& geometry(int row) const override {
    return rowGeometry(records_.interaction.TemplateGroup, row - 1);
  }
  void setFromX(int row, int x) override {
    store(row, templateRowValueFromX(geometry(row), row, x,
                                     records_.interaction.TemplateGroup.rows[row - 1].max));
  }
  // At 0 the setting stays and false is returned, so the value never goes below zero by stepping.
  bool stepDown(int row) override {
    if (setting(row) < 1) return false;
    store(row, setting(row) - 1);
    return true;
  }
  bool stepUp(int row) override {
    const int max = records_.interaction.TemplateGroup.rows[row - 1].max;
    // Single-precision rows compare value and maximum as floats, the others as ints.
    const bool below =
        templateRowSinglePrecision(row) ? float(max) > float(setting(row)) : setting(row) < max;
    if (!below) return false;
    store(row, setting(row) + 1);
    return true;
  }

 private:
  // The reference is reached through the panel layout's setting id for the row, resolved against
  // the targets of these records, so writing through it changes the setting itself.
  int& setting(int row) {
    return *settingField(settingTargets(records_), panelLayout(kPanelTemp).rows[row - 1].setting)
                .asInt;
  }

  // The setting and the row that shows it, with the knob at the new value.
  void store(int row, int value) {
    // Setting, row value and knob position are written together so the drawn knob and the stored
    // setting agree.
    SliderRow& r = records_.interaction.TemplateGroup.rows[row - 1];
    setting(row) = value;
    r.value = value;
    r.knobX = templateRowKnob(geometry(row), row, value, r.max);
  }

  PanelRecords records_;
};

}  // namespace

void onTemplatePanelMouse(int event, int x, int y, int flags, void* userdata) {
  // A null context drops the event; otherwise the row machine gets the drag state and hit id of
  // the same records it writes to.
  PanelContext* context = startPanelPointer(userdata, refreshTemplateMaxima,
                                            &PanelInteraction::TemplateMap, event, x, y);
  if (context == nullptr) return;
  PanelRecords records = context->records;
  TemplateRowActions rows(records);
  applyRowPointer(records.interaction.DragState, event, x, flags, records.interaction.HitId, rows);
}

}  // namespace zv
