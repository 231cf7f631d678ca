// The cryptography window's actions that talk to the user: choosing a key
// image and loading the preset files.
#pragma once

#include "platform/platform.h"
#include "state/panel_records.h"

namespace zv {

// Asks for a picture, takes its blue values (resized to 640 x 512) as the key
// in GridB and writes them to pass2.bin in WorkDir. A cancelled dialog, or a
// file that is not a picture, keeps the key and writes nothing (the latter is
// said in a message). True when the key changed.
bool chooseKeyImage(PanelRecords records, Platform& platform);

// loadPreset, with a message when a file is damaged or foreign.
bool loadPresetReporting(PanelRecords records, Platform& platform);

}  // namespace zv
