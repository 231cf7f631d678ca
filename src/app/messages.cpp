/*
 * Language 1 picks the German text and any other value the English one, then the two are shown
 * together.
 */
#include "app/messages.h"

namespace zv {

void showMessage(Platform& platform, int language, const Message& message,
                 const std::string& more) {
  const MessageText& m = language == 1 ? message.german : message.english;
  platform.messageBox(m.title, m.text + more);
}

}  // namespace zv
