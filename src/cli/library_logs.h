// The command line's console holds its own lines only: the log output of the
// video libraries (OpenCV's, FFmpeg's decoders and encoders) is silenced
// unless --verbose asks for it. Clips are opened by the FFmpeg back-end, never
// by GStreamer, whose failed attempts on a missing or odd file print lines of
// their own before the program can say what is wrong.
#pragma once

namespace zv {

// Call before the first clip is opened.
void setLibraryLogs(bool verbose);

}  // namespace zv
