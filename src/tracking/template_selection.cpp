/*
 * Template selection only shows a notice that it is not built yet.
 */
#include "tracking/template_selection.h"

#include "platform/not_built.h"

namespace zv {

void runTemplateSelection(AppState& app, Windows&, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "template selection");
}

}  // namespace zv
