/*
 * Runs ffprobe and ffmpeg through shell pipes. probeStream first asks ffprobe for a stream's codec
 * and frame rate, then for every packet's time and duration. probeFile does this for the first
 * video stream and the first audio stream. writeToneClip builds an ffmpeg command for a test
 * pattern with an optional sine tone. Every path reaches the shell through quoted.
 */
#include "support/media_probe.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

namespace zv::test {

namespace {

std::string quoted(const std::string& s) {
  std::string q = "'";
  // Each single quote becomes '\'' (close the quote, add an escaped quote, reopen), so a name like
  // it's still reaches the shell as one word.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string output(const std::string& command) {
  std::string text;
  // pclose as the deleter closes the pipe on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) text.append(buffer, n);
  return text;
}

ProbedStream probeStream(const std::string& path, const char* select) {
  ProbedStream s;
  std::istringstream head(output("ffprobe -v error -select_streams " + std::string(select) +
                                 " -show_entries stream=codec_name,r_frame_rate -of csv=p=0 " +
                                 quoted(path)));
  std::string line;
  // No first line means the file has no such stream, so present stays false.
  if (!std::getline(head, line) || line.empty()) return s;
  s.present = true;
  s.codec = line.substr(0, line.find(','));
  s.frameRate = line.substr(line.find(',') + 1);
  std::istringstream packets(output("ffprobe -v error -select_streams " + std::string(select) +
                                    " -show_entries packet=pts_time,duration_time -of csv=p=0 " +
                                    quoted(path)));
  double end = 0.0;
  while (std::getline(packets, line)) {
    double pts = 0.0, duration = 0.0;
    // A line with no readable time is skipped; a missing duration stays 0, so that packet ends at
    // its own time.
    if (std::sscanf(line.c_str(), "%lf,%lf", &pts, &duration) < 1) continue;
    s.times.push_back(pts);
    end = std::max(end, pts + duration);
  }
  std::sort(s.times.begin(), s.times.end());
  s.frames = static_cast<int>(s.times.size());
  // Runs from the earliest time to the latest time plus duration: packets at 0 and 0.04, each
  // lasting 0.04, give 0.08.
  s.duration = s.times.empty() ? 0.0 : end - s.times.front();
  return s;
}

}  // namespace

ProbedFile probeFile(const std::string& path) {
  return {probeStream(path, "v:0"), probeStream(path, "a:0")};
}

bool writeToneClip(const std::string& path, int frames, double fps, int width, int height,
                   const std::string& audioCodec) {
  std::ostringstream c;
  const double seconds = frames / fps;
  c << "ffmpeg -v error -y -f lavfi -i testsrc=size=" << width << "x" << height << ":rate=" << fps;
  if (!audioCodec.empty()) c << " -f lavfi -i sine=frequency=440:sample_rate=48000";
  c << " -frames:v " << frames << " -t " << seconds << " -c:v mjpeg -q:v 3";
  if (!audioCodec.empty()) c << " -c:a " << audioCodec;
  c << " " << quoted(path) << " 2>&1";
  // With -v error and stderr merged into stdout, success means ffmpeg printed nothing; the exit
  // status is not looked at.
  return output(c.str()).empty();
}

}  // namespace zv::test
