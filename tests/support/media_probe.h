// What ffprobe, the prober of Debian's FFmpeg, reads in a video file: the
// tests check the written files as players see them. And a clip with a tone,
// made by Debian's ffmpeg, as a camera's clip with sound.
#pragma once

#include <string>
#include <vector>

namespace zv::test {

struct ProbedStream {
  bool present = false;
  std::string codec;
  std::string frameRate;      // r_frame_rate, as "25/1"
  int frames = 0;             // packets counted, one per frame for video
  double duration = 0.0;      // seconds, from the stream's packets
  std::vector<double> times;  // presentation time of every packet, seconds, in order
};

struct ProbedFile {
  ProbedStream video;
  ProbedStream audio;
};

// Empty streams when the file cannot be read.
ProbedFile probeFile(const std::string& path);

// A clip of `frames` frames of a moving test pattern at `fps`, `size`, with a
// 440 Hz tone in `audioCodec` ("aac", "pcm_s16le", "" for none), in the
// container the name's extension says. False when ffmpeg fails.
bool writeToneClip(const std::string& path, int frames, double fps, int width, int height,
                   const std::string& audioCodec);

}  // namespace zv::test
