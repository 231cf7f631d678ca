// Pointer callbacks of the settings panels. Each refreshes its rows' maxima,
// looks the pointer up in its hit map (HitId), and changes slider values,
// knob columns or switches; none of them draws. The next redraw of the panel
// shows the change and commits the values into the settings.
// userdata is a PanelContext (panels/panel_context.h).
#pragma once

namespace zv {

// "settings" of the threshold, edge, block-matcher, multi-point and
// stabilization modes, and "settings 3" of the workshop (SettingsMap).
void onSettingsPanelMouse(int event, int x, int y, int flags, void* userdata);

// The template panel (TemplateMap). It writes the template settings itself;
// the panel's redraw only shows them.
void onTemplatePanelMouse(int event, int x, int y, int flags, void* userdata);

// The effect and colour panels: "grain size", "magnify object", "color
// settings", "colorize settings", "overlay settings" (ColorPanelMap), with
// their mini sliders and buttons.
void onColorPanelMouse(int event, int x, int y, int flags, void* userdata);

}  // namespace zv
