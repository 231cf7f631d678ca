// The five click sounds: short soft tones of distinct pitch, so that each
// kind of button can be told apart by ear.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "assets.h"

namespace zv::assets {

namespace {

// Samples per second, used for the sample count, the phase step and the header's rate fields.
constexpr int kRate = 22050;

struct Tone {
  double first;   // Hz
  double second;  // Hz, the pitch the tone glides to
  double seconds;
};

std::vector<int16_t> synthesize(const Tone& tone) {
  // Truncated: 0.07 s gives 1543 samples. Pitch glides linearly from first to second, and the
  // phase is summed step by step so the glide has no jumps.
  const int n = static_cast<int>(tone.seconds * kRate);
  std::vector<int16_t> samples(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double freq = tone.first + (tone.second - tone.first) * t;
    phase += 2.0 * M_PI * freq / kRate;
    // Quick attack, exponential decay, and a soft octave overtone.
    const double envelope = std::min(1.0, i / (0.004 * kRate)) * std::exp(-5.0 * t);
    const double value = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
    // The wave stays under 1.25 in size, so samples stay under 11250, inside the int16 range.
    samples[i] = static_cast<int16_t>(value * envelope * 9000.0);
  }
  return samples;
}

void put32(std::ofstream& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.put(static_cast<char>(v >> (8 * k)));
}

void put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v));
  out.put(static_cast<char>(v >> 8));
}

bool writeWave(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size is the file length minus its first eight bytes: the 36 header bytes after it
  // plus the data.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
  // A failed open leaves the stream failed through every write, so it shows here as false.
  return static_cast<bool>(out);
}

}  // namespace

bool writeSounds(const std::string& dataDir) {
  const Tone tones[5] = {{880.0, 880.0, 0.07},
                         {660.0, 990.0, 0.09},
                         {1046.5, 1046.5, 0.06},
                         {523.25, 392.0, 0.12},
                         {784.0, 1174.7, 0.10}};
  bool ok = true;
  for (int i = 0; i < 5; ++i) {
    // Files am1.wav to am5.wav in table order; a failed file is reported and the rest are still
    // written.
    const std::string path = dataDir + "/am" + std::to_string(i + 1) + ".wav";
    if (!writeWave(path, synthesize(tones[i]))) {
      std::cerr << "could not write " << path << "\n";
      ok = false;
    }
  }
  return ok;
}

}  // namespace zv::assets
