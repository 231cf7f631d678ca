// The per-frame track report "track.csv" of a tracking run: what the tracker
// reported for each frame, so that a user can see which frames were lost.
//
// Format: UTF-8 text, fields separated by commas, lines ended by "\n". The
// first line names the columns:
//   frame,x,y,left,top,width,height,state,match_error,mask_area,scale,angle,object
// then one line per frame of the run, in frame order:
//   frame        the frame index (0 = first frame of the clip)
//   x, y         the position the run reported for the frame, in pixels
//   left, top, width, height
//                the object rectangle the tracker measured, in pixels
//   state        "found" (the tracker found the object), "lost" (it did
//                not; the effects cover the last found place, grown), or
//                "held" (lost for longer than the covering limit)
//   match_error  a template tracker's match error (0 = exact), or empty
//   mask_area    a threshold tracker's object pixels, or empty
//   scale        the object's size against the first template (1 = same),
//                where the tracker measures it, or empty
//   angle        the object's turn in degrees, counter-clockwise, where the
//                tracker measures it, or empty
//   object       which object the line is of: a run that follows one object
//                writes 0 on every line; a cover run, which follows several,
//                writes one line per object and frame, numbering the objects
//                from 0 in the order they joined the run
// The object column is the last, so that a reader taking the columns by
// their position reads the older files without it and the newer ones alike;
// the reader here takes both (a line without it is of object 0).
// Numbers are written in the C locale; empty fields stand for "not measured".
#pragma once

#include <fstream>
#include <opencv2/core.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zv {

enum class TrackState { kFound, kLost, kHeld };

struct TrackRow {
  int frame = 0;
  cv::Point reported;
  cv::Rect object;
  TrackState state = TrackState::kFound;
  std::optional<double> matchError;
  std::optional<long long> maskArea;
  std::optional<double> scale;
  std::optional<double> angleDegrees;
  int objectNumber = 0;  // the object column
};

// The first line, without its line end.
std::string trackHeader();

// One row as a line, without its line end.
std::string formatTrackRow(const TrackRow& row);

// One line back into a row; false with a message naming the fault otherwise.
bool parseTrackRow(const std::string& line, TrackRow& row, std::string& error);

// Writes the header on opening and one line per appended row.
class TrackFileWriter {
 public:
  // False when the file cannot be created.
  bool open(const std::string& path);
  void append(const TrackRow& row);
  bool isOpen() const { return out_.is_open(); }
  // False once a row could not be written (a full disk).
  bool good() const { return out_.good(); }

 private:
  std::ofstream out_;
};

// The rows of a track file; nothing and a message naming the file and the
// line when it cannot be read or a line is not a row.
std::optional<std::vector<TrackRow>> readTrackFile(const std::string& path, std::string& error);

}  // namespace zv
