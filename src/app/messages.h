// Message boxes of the run in both languages.
#pragma once

#include <string>

#include "platform/platform.h"

namespace zv {

struct MessageText {
  const char* title;
  const char* text;
};

struct Message {
  MessageText english;
  MessageText german;
};

// Shows the message in Language (1 German, otherwise English); `more` is
// appended to the text, for a file name or a closing sentence.
void showMessage(Platform& platform, int language, const Message& message,
                 const std::string& more = "");

}  // namespace zv
