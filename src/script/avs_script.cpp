#include "script/avs_script.h"

#include "platform/not_built.h"

namespace zv {

void writeScript(AppState& app, Platform& platform) {
  showNotBuiltYet(platform, app.Language, "script writer");
}

}  // namespace zv
