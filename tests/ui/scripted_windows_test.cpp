/*
 * Checks that ScriptedWindows replays what a test queues, one entry per waitKey call, sending each
 * pointer entry to the mouse callback registered for its window and returning queued keys. Nothing
 * queued runs before a wait, and by default a wait on an empty queue returns 27 and counts as
 * exhausted. The object also logs window calls, keeps copies of shown images and drops pointer
 * entries for windows without a callback. A close stays reported, and after it no window can be
 * shown or opened.
 */
#include "ui/scripted_windows.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Collects the callbacks' output as strings, so the order and content of deliveries can be
// compared in one assertion.
struct Seen {
  std::vector<std::string> events;
};

// Prefixes with A and keeps the flags, so a test can tell which window's callback ran and with
// what button state.
void recordA(int event, int x, int y, int flags, void* userdata) {
  static_cast<Seen*>(userdata)->events.push_back("A " + std::to_string(event) + " " +
                                                 std::to_string(x) + "," + std::to_string(y) + " " +
                                                 std::to_string(flags));
}

// Leaves out the flags, which makes B lines distinguishable from A lines at a glance.
void recordB(int event, int x, int y, int, void* userdata) {
  static_cast<Seen*>(userdata)->events.push_back("B " + std::to_string(event) + " " +
                                                 std::to_string(x) + "," + std::to_string(y));
}

TEST(ScriptedWindows, DeliversQueuedEventsToTheirWindowsCallbackInsideWaitKeyInOrder) {
  ScriptedWindows w;
  Seen seen;
  w.setMouseCallback("video", recordA, &seen);
  w.setMouseCallback("settings", recordB, &seen);
  w.click("video", 10, 20);
  w.pointer("settings", kMouseMove, 3, 4);
  // No callback is registered for "other", so this entry is dropped and counted rather than
  // delivered.
  w.pointer("other", kLeftDown, 1, 1);
  w.key('x');

  EXPECT_TRUE(seen.events.empty());  // nothing happens before a key wait
  // One click is a single queue entry that reaches the callback as two events, a press with flags
  // 1 and a release with flags 0, both inside this one wait.
  EXPECT_EQ(w.waitKey(10), -1);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"A 1 10,20 1", "A 4 10,20 0"}));
  EXPECT_EQ(w.waitKey(10), -1);
  EXPECT_EQ(seen.events.back(), "B 0 3,4");
  EXPECT_EQ(w.waitKey(10), -1);
  EXPECT_EQ(w.droppedPointers(), 1);
  // The key comes back from the wait that reaches it and fires no callback, so the event count
  // stays at 3.
  EXPECT_EQ(w.waitKey(10), 'x');
  EXPECT_EQ(seen.events.size(), 3u);
  EXPECT_EQ(w.exhaustedWaits(), 0);
  EXPECT_EQ(w.waitKey(10), 27);  // the queue is used up: a key ends the stage
  EXPECT_EQ(w.exhaustedWaits(), 1);
}

TEST(ScriptedWindows, RecordsShownImagesAndWindowCalls) {
  ScriptedWindows w;
  cv::Mat image(4, 5, CV_8UC3, cv::Scalar(1, 2, 3));
  w.show("video", image);
  // The image is changed after show, so the check below proves the stored record does not share
  // pixels with the caller's Mat.
  image.setTo(cv::Scalar(9, 9, 9));  // the record is a copy
  w.move("video", 10, 20);
  EXPECT_TRUE(w.isOpen("video"));
  EXPECT_EQ(w.showCount("video"), 1);
  EXPECT_EQ(w.lastShown("video").at<cv::Vec3b>(0, 0), cv::Vec3b(1, 2, 3));
  w.destroy("video");
  EXPECT_FALSE(w.isOpen("video"));
  // A window that was never shown gives an empty Mat rather than failing.
  EXPECT_TRUE(w.lastShown("none").empty());
  EXPECT_EQ(w.calls(),
            (std::vector<std::string>{"show video", "move video 10 20", "destroy video"}));
}

// Destroying the window removes its callback, so both events of the click are dropped, which is
// why the count is 2 and not 1.
TEST(ScriptedWindows, DestroyedWindowLosesItsCallback) {
  ScriptedWindows w;
  Seen seen;
  w.setMouseCallback("video", recordA, &seen);
  w.destroy("video");
  w.click("video", 1, 1);
  w.waitKey(1);
  EXPECT_TRUE(seen.events.empty());
  EXPECT_EQ(w.droppedPointers(), 2);
}

TEST(ScriptedWindows, AClosedWindowStaysClosedAndTheCloseIsReported) {
  ScriptedWindows w;
  Seen seen;
  const cv::Mat image(4, 4, CV_8UC3, cv::Scalar::all(1));
  w.show("video", image);
  w.show("panel", image);
  w.setMouseCallback("video", recordA, &seen);
  w.closeWindow("unknown");  // a window that is not open cannot be closed
  w.closeWindow("video");
  w.pointer("video", kLeftDown, 1, 1);
  // closeRequested turns true only after the second wait, so the close of "video" takes effect
  // inside a wait, not at the closeWindow call.
  EXPECT_EQ(w.waitKey(1), -1);
  EXPECT_FALSE(w.closeRequested());
  EXPECT_EQ(w.waitKey(1), -1);
  EXPECT_TRUE(w.closeRequested());
  EXPECT_FALSE(w.isOpen("video"));
  // Once a close is reported, show is refused for any window that is not open and logged as
  // "refused show", while windows still open keep showing.
  w.show("video", image);
  w.show("other", image);
  w.show("panel", image);
  EXPECT_FALSE(w.isOpen("video")) << "no window comes back after the close";
  EXPECT_FALSE(w.isOpen("other")) << "and none is opened";
  EXPECT_EQ(w.showCount("panel"), 2) << "an open window still shows";
  w.waitKey(1);
  EXPECT_TRUE(seen.events.empty()) << "the closed window takes no pointer";
  EXPECT_TRUE(w.closeRequested()) << "the close stays reported";
  // Skips the three entries logged before the close, so only the close and the calls after it are
  // compared.
  const std::vector<std::string> calls(w.calls().begin() + 3, w.calls().end());
  EXPECT_EQ(calls, (std::vector<std::string>{"close video", "refused show video",
                                             "refused show other", "show panel"}));
}

}  // namespace
}  // namespace zv
