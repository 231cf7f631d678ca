#include "platform/desktop_platform.h"

#include <canberra.h>

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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

// Qt's file dialog reads a double quote in its name field as the start of a
// list of quoted names ("a.avi" "b.avi") and has no escape for it, so a file
// whose name holds one could be neither typed nor picked: the dialog looked
// for the pieces between the quotes. Here the field is read whole first: when
// its text holds a quote and names an existing file, typed or picked, that
// file is the answer; every other text goes to Qt as before.
class QuoteSafeFileDialog : public QFileDialog {
 public:
  QuoteSafeFileDialog() {
    // Qt's own dialog, whose name field exists from here on.
    setOption(QFileDialog::DontUseNativeDialog, true);
    nameField_ = findChild<QLineEdit*>("fileNameEdit");
    if (!nameField_) return;
    nameField_->installEventFilter(this);
    // Qt greys the Open button for such a name; it is lit again after Qt's
    // own check of each edit.
    connect(nameField_, &QLineEdit::textChanged, this, [this] { enableOpenForQuotedName(); });
  }

  void accept() override {
    const QString file = quotedExistingFile();
    if (file.isEmpty()) {
      QFileDialog::accept();
      return;
    }
    chosen_ = file;
    QDialog::accept();
  }

  QString chosenFile() const {
    if (!chosen_.isEmpty()) return chosen_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
  }

 protected:
  // Return in the name field reaches accept() even while Qt keeps its Open
  // button grey.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == nameField_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !quotedExistingFile().isEmpty()) {
        accept();
        return true;
      }
    }
    return QFileDialog::eventFilter(watched, event);
  }

 private:
  QString quotedExistingFile() const {
    if (!nameField_) return {};
    const QString text = nameField_->text();
    if (!text.contains('"')) return {};
    const QFileInfo file(QDir::isAbsolutePath(text) ? text : directory().absoluteFilePath(text));
    return file.isFile() ? file.absoluteFilePath() : QString();
  }

  void enableOpenForQuotedName() {
    auto* buttons = findChild<QDialogButtonBox*>("buttonBox");
    QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (open && !quotedExistingFile().isEmpty()) open->setEnabled(true);
  }

  QLineEdit* nameField_ = nullptr;
  QString chosen_;
};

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
  QuoteSafeFileDialog dialog;
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({"All (*)", "Text (*)"});
  if (!suggestedFile_.empty()) dialog.selectFile(QString::fromStdString(suggestedFile_));
  suggestedFile_.clear();
  if (dialog.exec() != QDialog::Accepted) return "";
  return dialog.chosenFile().toStdString();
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
