// The smallest rectangle the set-up stages take. Every step after them works
// on the clicked rectangle with even sides (the tracking modes even an odd
// side down, the reference area drops its last odd column or row), so a
// rectangle must be at least two pixels wide and high; a narrower one would
// leave an empty template, area or result frame.
#pragma once

#include "platform/platform.h"
#include "state/panel_interaction.h"

namespace zv {

inline constexpr int kSmallestRectangleSide = 2;

// A complete rectangle narrower or lower than the smallest side.
bool rectangleTooSmall(const PanelInteraction& interaction);

// At a confirming key: when the complete rectangle is too small, says so in
// the current language, clears the rectangle and returns true, so that the
// stage stays open for a new one (a further key then finds no rectangle,
// as if none had been drawn).
bool refuseSmallRectangle(PanelInteraction& interaction, int language, Platform& platform);

}  // namespace zv
