// What every pointer callback of this folder reaches through its userdata
// pointer: the groups of the record the panels read and edit, and the
// platform that plays the click sounds. The stage that installs a callback
// owns the context for as long as its windows are open.
#pragma once

#include "platform/platform.h"
#include "state/panel_records.h"

namespace zv {

struct PanelContext {
  PanelContext(PanelRecords panelRecords, Platform* soundPlatform)
      : records(panelRecords), platform(soundPlatform) {}
  PanelRecords records;
  Platform* platform = nullptr;
};

// The common start of every panel pointer callback: the context behind the
// userdata, the panel's maxima refreshed (when it has a refresh), HitId from
// the panel's hit map, and on a left release the end of any drag. Returns the
// context while the event still needs handling, null otherwise.
PanelContext* startPanelPointer(void* userdata, void (*refreshMaxima)(PanelRecords),
                                HitMap PanelInteraction::*map, int event, int x, int y);

}  // namespace zv
