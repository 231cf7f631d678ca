#include "platform/desktop_platform.h"

#include <canberra.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>
#include <filesystem>
#include <iostream>

namespace zv {

namespace {

// Without a sound device the sound system only prints errors; stay silent then.
bool soundDeviceExists() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && std::filesystem::exists(std::string(runtime) + "/pulse/native", ec);
}

const char* systemSoundEvent(const std::string& alias) {
  if (alias == "SystemAsterisk") return "dialog-information";
  if (alias == "SystemDefault") return "bell";
  if (alias == "SystemHand") return "dialog-error";
  return nullptr;
}

}  // namespace

DesktopPlatform::~DesktopPlatform() {
  if (sound_) ca_context_destroy(sound_);
}

void DesktopPlatform::messageBox(const std::string& title, const std::string& text) {
  std::cout << text << std::endl;
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
}

std::string DesktopPlatform::openFileDialog() {
  QFileDialog dialog;
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({"All (*)", "Text (*)"});
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!suggestedFile_.empty()) dialog.selectFile(QString::fromStdString(suggestedFile_));
  suggestedFile_.clear();
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  return dialog.selectedFiles().first().toStdString();
}

int DesktopPlatform::chooseItem(const std::string& title, const std::string& prompt,
                                const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  bool ok = false;
  const QString chosen = QInputDialog::getItem(nullptr, QString::fromStdString(title),
                                               QString::fromStdString(prompt), list, 0, false, &ok);
  return ok ? list.indexOf(chosen) : -1;
}

void DesktopPlatform::playSound(const std::string& nameOrAlias) {
  if (!soundTried_) {
    soundTried_ = true;
    if (soundDeviceExists() && ca_context_create(&sound_) != CA_SUCCESS) sound_ = nullptr;
  }
  if (!sound_) return;
  if (const char* event = systemSoundEvent(nameOrAlias)) {
    ca_context_play(sound_, 0, CA_PROP_EVENT_ID, event, nullptr);
    return;
  }
  const std::string path =
      QDir::current().absoluteFilePath(QString::fromStdString(nameOrAlias)).toStdString();
  ca_context_play(sound_, 0, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr);
}

void DesktopPlatform::openWithDefaultApp(const std::string& path) {
  const QString absolute = QDir::current().absoluteFilePath(QString::fromStdString(path));
  if (!QFileInfo::exists(absolute)) {
    std::cout << "The file '" << path << "' could not be found." << std::endl;
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)))
    std::cout << "No application could open '" << path << "'." << std::endl;
}

}  // namespace zv
