// The window layer: every stage shows images and takes pointer input through
// this interface, never through highgui directly, so that a scripted backend
// can drive the same stages without a display.
#pragma once

#include <opencv2/core.hpp>
#include <string>

namespace zv {

// Pointer event codes and flags as the window system delivers them.
enum PointerEvent : int {
  kMouseMove = 0,
  kLeftDown = 1,
  kRightDown = 2,
  kMiddleDown = 3,
  kLeftUp = 4,
  kRightUp = 5,
  kMiddleUp = 6,
};
enum PointerFlag : int {
  kFlagLeftButton = 1,
  kFlagRightButton = 2,
  kFlagCtrl = 8,
  kFlagShift = 16
};

using MouseCallback = void (*)(int event, int x, int y, int flags, void* userdata);

class Windows {
 public:
  virtual ~Windows() = default;
  // Shows an image; the window is created by its first show.
  virtual void show(const std::string& title, const cv::Mat& image) = 0;
  // Waits up to ms milliseconds for a key; pointer callbacks run inside.
  // Returns the key code, or -1 when no key was pressed.
  virtual int waitKey(int ms) = 0;
  virtual void setMouseCallback(const std::string& title, MouseCallback callback,
                                void* userdata) = 0;
  virtual void move(const std::string& title, int x, int y) = 0;
  virtual void destroy(const std::string& title) = 0;
  virtual void destroyAll() = 0;
  // True once the user closed one of the open windows with the window
  // manager; it stays true. From then on a show creates no window, so a
  // closed window never comes back: the stage on screen ends (a set-up
  // stage abandons the run, the run's loop stops as at a key).
  virtual bool closeRequested() const = 0;
};

}  // namespace zv
