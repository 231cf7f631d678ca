// The platform layer: message boxes, the open-file and choice dialogs, sounds and file
// requests, in place of the desktop system's own interfaces. A desktop backend
// talks to the real system; a scripted backend answers from queues and records
// every call, so stages run without a display.
#pragma once

#include <string>
#include <vector>

namespace zv {

class Platform {
 public:
  virtual ~Platform() = default;

  // Modal message box without owner, one OK button. Texts are UTF-8.
  virtual void messageBox(const std::string& title, const std::string& text) = 0;
  // Open-file dialog for an existing file; an empty path when cancelled.
  virtual std::string openFileDialog() = 0;
  // Modal choice of one item from a list, the first item preselected. The
  // index of the chosen item, or -1 when the user cancels.
  virtual int chooseItem(const std::string& title, const std::string& prompt,
                         const std::vector<std::string>& items) = 0;
  // Plays a sound file by name ("am1.wav") or one of the system sounds
  // "SystemAsterisk", "SystemDefault", "SystemHand"; never blocks.
  virtual void playSound(const std::string& nameOrAlias) = 0;
  // Hands a file to the application associated with it; the path is one argument.
  virtual void openWithDefaultApp(const std::string& path) = 0;
  // The program runs as a console program; on this desktop there is nothing to minimize.
  virtual void minimizeConsole() {}

  // Deletes one file; false when it did not exist or could not be removed.
  virtual bool deleteFile(const std::string& path);
};

}  // namespace zv
