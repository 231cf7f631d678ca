/*
 * Tells the user on standard output and in a message box that a stage is not built yet and that
 * the run goes on.
 */
#include "platform/not_built.h"

#include <iostream>

namespace zv {

void showNotBuiltYet(Platform& platform, int language, const std::string& stage) {
  std::cout << "not built yet: " << stage << std::endl;
  // Language 1 selects the German text; any other value selects English.
  if (language == 1)
    platform.messageBox("Hinweis", "Dieser Teil des Programms ist noch nicht gebaut: " + stage +
                                       ".\nDer Lauf geht mit dem nächsten Schritt weiter.");
  else
    platform.messageBox("hint", "This part of the program is not built yet: " + stage +
                                    ".\nThe run goes on with its next step.");
}

}  // namespace zv
