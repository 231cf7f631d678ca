/*
 * Answers each dialog from its queue, in the order the answers were queued, and appends every call
 * to the public record vectors, so a test can read back what a stage asked for.
 */
#include "platform/scripted_platform.h"

namespace zv {

void ScriptedPlatform::messageBox(const std::string& title, const std::string& text) {
  messages.push_back({title, text});
}

std::string ScriptedPlatform::openFileDialog() {
  ++fileDialogs;
  if (fileAnswers_.empty()) return "";  // an unanswered dialog counts as cancelled
  std::string answer = fileAnswers_.front();
  fileAnswers_.pop_front();
  return answer;
}

int ScriptedPlatform::chooseItem(const std::string& title, const std::string& prompt,
                                 const std::vector<std::string>& items) {
  int answer = -1;  // an unanswered dialog counts as cancelled
  if (!choiceAnswers_.empty()) {
    answer = choiceAnswers_.front();
    choiceAnswers_.pop_front();
  }
  // An index past the end of the list counts as a cancel, so a queued 5 for three items is
  // recorded and returned as -1.
  if (answer >= static_cast<int>(items.size())) answer = -1;
  choices.push_back({title, prompt, items, answer});
  return answer;
}

void ScriptedPlatform::playSound(const std::string& nameOrAlias) {
  sounds.push_back(nameOrAlias);
}

void ScriptedPlatform::openWithDefaultApp(const std::string& path) {
  opened.push_back(path);
}

bool ScriptedPlatform::deleteFile(const std::string& path) {
  deletions.push_back(path);
  return Platform::deleteFile(path);
}

}  // namespace zv
