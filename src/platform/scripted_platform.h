// Platform backend for tests and batch runs: dialog answers come from a
// queue, every request is recorded. File requests act on the real files.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zv {

struct RecordedMessage {
  std::string title;
  std::string text;
};

struct RecordedChoice {
  std::string title;
  std::string prompt;
  std::vector<std::string> items;
  int answer = -1;
};

class ScriptedPlatform : public Platform {
 public:
  void queueFileAnswer(const std::string& path) { fileAnswers_.push_back(path); }
  // The index the next choice dialog answers; -1 cancels it.
  void queueChoice(int index) { choiceAnswers_.push_back(index); }

  void messageBox(const std::string& title, const std::string& text) override;
  std::string openFileDialog() override;
  int chooseItem(const std::string& title, const std::string& prompt,
                 const std::vector<std::string>& items) override;
  void playSound(const std::string& nameOrAlias) override;
  void openWithDefaultApp(const std::string& path) override;
  void minimizeConsole() override { ++minimizeCount; }
  bool deleteFile(const std::string& path) override;

  std::vector<RecordedMessage> messages;
  std::vector<std::string> sounds;
  std::vector<std::string> opened;
  std::vector<RecordedChoice> choices;
  std::vector<std::string> deletions;  // the paths of deleteFile
  int fileDialogs = 0;
  int minimizeCount = 0;

 private:
  std::deque<std::string> fileAnswers_;
  std::deque<int> choiceAnswers_;
};

}  // namespace zv
