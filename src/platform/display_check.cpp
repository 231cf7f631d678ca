/*
 * Tests the X display with one short connection before any window opens, returning why it fails.
 */
#include "platform/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace zv {

std::string displayProblem() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // Another backend is named, so there is nothing to test; an unset or empty variable counts as
  // X11.
  if (platform && *platform && std::string(platform).rfind("xcb", 0) != 0) return {};
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "no display is set (DISPLAY is empty)";
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return std::string("the display ") + display + " cannot be reached";
  return {};
}

}  // namespace zv
