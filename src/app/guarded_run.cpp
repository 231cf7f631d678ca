/*
 * Runs one function under a catch-all. On an escaping exception it logs the exception's
 * description, closes the windows, does the early clean-up and shows a message, in that order, and
 * returns kExitRunFailed. Each of these steps has its own catch, so a failure in one still lets
 * the later ones run.
 */
#include "app/guarded_run.h"

#include <exception>
#include <iostream>
#include <opencv2/core.hpp>

#include "app/controller.h"
#include "app/exception_text.h"
#include "app/messages.h"
#include "app/working_files.h"

namespace zv {

namespace {

const Message kRunFailed{
    {"The run stopped", "The run stopped because of an error and ends here:\n"},
    {"Der Lauf wurde beendet", "Der Lauf wurde wegen eines Fehlers beendet:\n"}};
// Indexed by Language == 1: index 1 is the German text, and every other language value gets
// English.
const char* const kRunFailedEnd[2] = {
    "\n\nThe files written so far are closed and kept; the working files are removed.",
    "\n\nDie bisher geschriebenen Dateien sind geschlossen und bleiben erhalten; die "
    "Arbeitsdateien werden entfernt."};

// The clean-up of a failed run may meet the same fault; it must not throw.
void cleanUpAfterFailure(const AppState& app, Platform& platform) {
  try {
    finalCleanUp(app.options, app.input, app.storage, platform, RunCompletion::Early);
  } catch (...) {
    std::cerr << "clean-up after the failed run: " << describeCurrentException() << std::endl;
  }
}

void closeWindows(Windows& windows) {
  try {
    windows.destroyAll();
  } catch (...) {
    std::cerr << "closing the windows: " << describeCurrentException() << std::endl;
  }
}

}  // namespace

int runGuarded(AppState& app, Windows& windows, Platform& platform, RunFunction run) {
  std::string failure;
  try {
    // A null run falls back to the full controller; a normal return passes its code through
    // untouched.
    return run ? run(app, windows, platform) : runController(app, windows, platform);
  } catch (...) {
    // Only the text is kept; the recovery runs after the handler has ended.
    failure = describeCurrentException();
  }
  std::cerr << "the run failed: " << failure << std::endl;
  closeWindows(windows);
  cleanUpAfterFailure(app, platform);
  try {
    showMessage(platform, app.options.Language, kRunFailed,
                failure + kRunFailedEnd[app.options.Language == 1]);
  } catch (...) {
    std::cerr << "the message could not be shown: " << describeCurrentException() << std::endl;
  }
  return kExitRunFailed;
}

}  // namespace zv
