/*
 * Writes AVI files through the handle functions (createAvi, setAviVideoCompression, addAviFrame,
 * addAviJpegFrame, closeAvi) and through AviFile, then reads each file back three ways: with the
 * test's RIFF parser for headers, chunks and indexes, with OpenCV's VideoCapture for decoded
 * pixels, and with an ffprobe summary. A parameterised suite covers uncompressed, grey and
 * Motion-JPEG streams and JPEG frames handed to an uncompressed stream. Other tests lower the
 * writer's riffLimit or fileLimit fields to force further RIFF parts or a full disk. The rest
 * cover refused inputs, a cancelled compression choice, an empty file, how a frame period becomes
 * scale and rate, and reading a JPEG's size from its frame header.
 */
#include "media/avi_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "media/jpeg_header.h"
#include "support/avi_file_reader.h"
#include "support/synthetic_clip.h"
#include "support/temp_dir.h"

namespace zv {
namespace {

// Positions in aviCompressionChoices(); the cases expect position 0 to give the "DIB " handler and
// position 1 "MJPG".
constexpr int kUncompressedChoice = 0;
constexpr int kMotionJpegChoice = 1;

// Frame k of a test video: texture shifted by k with the frame number on it.
cv::Mat testFrame(cv::Size size, int k) {
  // The background is 64 pixels wider than the frame, so the crop at x = k % 64 always fits; for k
  // = 70 it starts at x = 6.
  const cv::Mat background = test::texture({size.width + 64, size.height}, 5);
  cv::Mat frame = background(cv::Rect(k % 64, 0, size.width, size.height)).clone();
  // The number drawn in red makes each frame differ from its neighbours by more than the shift,
  // which the PSNR checks rely on to tell frames apart.
  cv::putText(frame, std::to_string(k), {4, size.height / 2}, cv::FONT_HERSHEY_SIMPLEX, 0.8,
              cv::Scalar(0, 0, 255), 2);
  return frame;
}

// With no params OpenCV's default JPEG quality is used.
std::vector<uint8_t> jpegOf(const cv::Mat& image, std::vector<int> params = {}) {
  std::vector<uint8_t> bytes;
  cv::imencode(".jpg", image, bytes, params);
  return bytes;
}

// Reads until the capture reports no more frames; each frame is cloned because the capture may
// reuse one buffer for the next read.
std::vector<cv::Mat> readAllFrames(const std::string& path) {
  std::vector<cv::Mat> frames;
  cv::VideoCapture capture(path);
  cv::Mat frame;
  while (capture.read(frame)) frames.push_back(frame.clone());
  return frames;
}

double psnr(const cv::Mat& a, const cv::Mat& b) {
  return cv::PSNR(a, b);
}

// Players fill in the halved color resolution of JPEG pictures in their own
// way; the brightness of every pixel is what they agree on.
double lumaPsnr(const cv::Mat& a, const cv::Mat& b) {
  // Both inputs must be three-channel BGR for these conversions.
  cv::Mat ga, gb;
  cv::cvtColor(a, ga, cv::COLOR_BGR2GRAY);
  cv::cvtColor(b, gb, cv::COLOR_BGR2GRAY);
  return cv::PSNR(ga, gb);
}

// The compression at `choice` of the offered ones.
AviCompressionOptions chosenAt(int choice) {
  // Only the handler of the offered choice is passed on; the index is not checked, so callers must
  // pass 0 or more, as writeCaseVideo does with its choice >= 0 test.
  return {aviCompressionChoices()[choice].handler};
}

// One way of filling a video: how its frames reach the writer.
struct WriteCase {
  std::string name;
  int choice;  // the compression chosen, of aviCompressionChoices(); -1 none chosen
  // The pictures are turned into single-channel grey before they reach the writer.
  bool grey;
  // Frames go in as JPEG bytes through addAviJpegFrame instead of as bitmaps, and no compression
  // is chosen.
  bool jpegFrames;
  // The stream handler and the format's compression the file should carry; an empty compression
  // means uncompressed.
  std::string handler, compression;
  // Expected bits per pixel in the format: grey gives 8 only when uncompressed; grey through
  // Motion JPEG gives 24.
  int bitCount;
  // "00db" is expected for uncompressed chunks and "00dc" for compressed ones; ffprobeCodec is the
  // codec name ffprobe should report.
  std::string chunkId, ffprobeCodec;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

class AviWriteThenRead : public testing::TestWithParam<WriteCase> {};

// Writes 12 frames of 96 x 64 at 25 frames per second the way the case says.
// Returns the pictures that went in.
std::vector<cv::Mat> writeCaseVideo(const WriteCase& c, const std::string& path,
                                    std::vector<std::vector<uint8_t>>& jpegs) {
  // The second argument is the frame period in milliseconds: 40 ms gives 25 frames per second.
  std::unique_ptr<AviWriter> w = createAvi(path, 40.0);
  // EXPECT rather than ASSERT, since ASSERT macros cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(w);
  std::vector<cv::Mat> pictures;
  for (int k = 0; k < 12; ++k) {
    cv::Mat picture = testFrame({96, 64}, k);
    if (c.grey) cv::cvtColor(picture, picture, cv::COLOR_BGR2GRAY);
    pictures.push_back(picture);
    // The encoded bytes are kept in jpegs so the test can later compare the chunks with them or
    // decode them.
    if (c.jpegFrames) {
      jpegs.push_back(jpegOf(picture, {cv::IMWRITE_JPEG_QUALITY, 80}));
      EXPECT_EQ(addAviJpegFrame(w.get(), jpegs.back()), kAviOk);
      continue;
    }
    // The bitmap's bits are what an uncompressed chunk is expected to hold byte for byte.
    const std::optional<Bitmap> bitmap = dibSectionFromImage(picture);
    // Compression is chosen once, before the first frame and with that frame's format; cases with
    // choice -1 never call it and expect the writer's uncompressed default.
    if (k == 0 && c.choice >= 0) {
      EXPECT_EQ(setAviVideoCompression(w.get(), &*bitmap, chosenAt(c.choice)), kAviOk);
    }
    EXPECT_EQ(addAviFrame(w.get(), &*bitmap), kAviOk);
  }
  // closeAvi takes the owning pointer and empties it, which the next line checks.
  EXPECT_EQ(closeAvi(w), kAviOk);
  EXPECT_FALSE(w);
  return pictures;
}

TEST_P(AviWriteThenRead, HeadersFramesAndIndexReadBack) {
  const WriteCase& c = GetParam();
  test::TempDir dir;
  const std::string path = dir.file("out.avi");
  std::vector<std::vector<uint8_t>> jpegs;
  const std::vector<cv::Mat> pictures = writeCaseVideo(c, path, jpegs);

  const test::ParsedAvi avi = test::parseAviFile(path);
  ASSERT_TRUE(avi.riffValid) << avi.problem;
  EXPECT_EQ(avi.problem, "");
  // 40 ms per frame is 40000 microseconds in the main header.
  EXPECT_EQ(avi.microSecPerFrame, 40000u);
  EXPECT_EQ(avi.totalFrames, 12u);
  EXPECT_EQ(avi.streams, 1u);
  EXPECT_EQ(avi.width, 96u);
  EXPECT_EQ(avi.height, 64u);
  EXPECT_EQ(avi.streamType, "vids");
  EXPECT_EQ(avi.handler, c.handler);
  // Scale 40 over rate 1000 gives 1000 / 40 = 25 frames per second.
  EXPECT_EQ(avi.scale, 40u);
  EXPECT_EQ(avi.rate, 1000u);
  EXPECT_EQ(avi.length, 12u);
  EXPECT_EQ(avi.formatWidth, 96);
  EXPECT_EQ(avi.formatHeight, 64);
  EXPECT_EQ(avi.bitCount, c.bitCount);
  EXPECT_EQ(avi.compression, c.compression);
  // Only uncompressed grey carries a palette, of 256 entries; colour and Motion-JPEG formats carry
  // none.
  EXPECT_EQ(avi.colors.size(), c.compression.empty() && c.grey ? 256u : 0u);
  EXPECT_EQ(avi.colorsUsed, avi.colors.size());

  ASSERT_EQ(avi.frames.size(), 12u);
  ASSERT_EQ(avi.index.size(), 12u);
  for (size_t k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(avi.frames[k].id, c.chunkId);
    // The suggested buffer size must be at least every chunk's size.
    EXPECT_GE(avi.suggestedBufferSize, avi.frames[k].data.size());
    EXPECT_EQ(avi.index[k].id, c.chunkId);
    // Every entry of the old-style index marks a key frame.
    EXPECT_EQ(avi.index[k].flags, kIndexKeyFrame);
    // The old-style index counts offsets from the movi list's type field, so adding moviTypeOffset
    // gives the chunk's place in the file.
    EXPECT_EQ(avi.index[k].offset + avi.moviTypeOffset, avi.frames[k].offset);
    EXPECT_EQ(avi.index[k].size, avi.frames[k].data.size());
    // What went in: the picture, or the picture as its JPEG file decodes.
    const cv::Mat stored =
        c.jpegFrames ? cv::imdecode(jpegs[k], cv::IMREAD_UNCHANGED) : pictures[k];
    if (c.compression.empty()) {
      // For JPEG input to an uncompressed stream, stored is the decoded JPEG, so the chunk holds
      // the bits of that decoded picture.
      EXPECT_EQ(avi.frames[k].data, dibSectionFromImage(stored)->bits);
    } else if (c.jpegFrames) {
      EXPECT_EQ(avi.frames[k].data, jpegs[k]);  // the bytes as they came
    } else {
      // The writer's own JPEG chunk is decoded with the stored picture's channel count, so PSNR
      // compares like with like.
      const cv::Mat chunk = cv::imdecode(
          avi.frames[k].data, stored.channels() == 1 ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR);
      EXPECT_GT(psnr(chunk, stored), 23.0);  // this frame's picture, not its neighbour's
    }
  }

  // A player decodes every frame: exact pixels for bitmaps, close ones for JPEG.
  const std::vector<cv::Mat> decoded = readAllFrames(path);
  ASSERT_EQ(decoded.size(), 12u);
  // A second capture is opened only to read the frame rate.
  cv::VideoCapture capture(path);
  EXPECT_DOUBLE_EQ(capture.get(cv::CAP_PROP_FPS), 25.0);
  for (size_t k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    // For compressed streams the expected picture is what the chunk itself decodes to, so JPEG
    // loss is not charged to the player.
    cv::Mat expected = cv::imdecode(avi.frames[k].data, cv::IMREAD_COLOR);
    if (c.compression.empty())
      expected = c.jpegFrames ? cv::imdecode(jpegs[k], cv::IMREAD_COLOR) : pictures[k];
    // Captures deliver three channels, so grey expectations are expanded to BGR.
    if (expected.channels() == 1) cv::cvtColor(expected, expected, cv::COLOR_GRAY2BGR);
    ASSERT_EQ(decoded[k].size(), expected.size());
    if (c.compression.empty()) {
      // A zero maximum difference means every pixel is exact.
      EXPECT_EQ(cv::norm(decoded[k], expected, cv::NORM_INF), 0.0);
    } else {
      // 40 dB on brightness only, since players may fill in JPEG colour differently.
      EXPECT_GT(lumaPsnr(decoded[k], expected), 40.0);
    }
  }

  // The summary reads codec, width, height, frame rate and frame count, ending with "|", as the
  // expectation shows.
  const std::string probe = test::ffprobeSummary(path);
  ASSERT_FALSE(probe.empty()) << "ffprobe did not run";
  EXPECT_EQ(probe, c.ffprobeCodec + ",96,64,25/1,12|");
}

// JpegIntoUncompressed expects JPEG input to a writer without a chosen compression to be stored as
// raw "00db" bitmaps.
INSTANTIATE_TEST_SUITE_P(Codecs, AviWriteThenRead,
                         testing::Values(WriteCase{"UncompressedWithoutChoice", -1, false, false,
                                                   "DIB ", "", 24, "00db", "rawvideo"},
                                         WriteCase{"UncompressedChosen", kUncompressedChoice, false,
                                                   false, "DIB ", "", 24, "00db", "rawvideo"},
                                         WriteCase{"GreyUncompressed", -1, true, false, "DIB ", "",
                                                   8, "00db", "rawvideo"},
                                         WriteCase{"MotionJpegChosen", kMotionJpegChoice, false,
                                                   false, "MJPG", "MJPG", 24, "00dc", "mjpeg"},
                                         WriteCase{"GreyMotionJpeg", kMotionJpegChoice, true, false,
                                                   "MJPG", "MJPG", 24, "00dc", "mjpeg"},
                                         WriteCase{"JpegIntoUncompressed", -1, false, true, "DIB ",
                                                   "", 24, "00db", "rawvideo"}),
                         [](const testing::TestParamInfo<WriteCase>& info) {
                           // The case name becomes part of the test name, so it must contain only
                           // letters, digits and underscores.
                           return info.param.name;
                         });

// Motion-JPEG frames handed over as JPEG files go in byte for byte.
TEST(AviWriter, JpegFramesPassThroughIntoMotionJpeg) {
  test::TempDir dir;
  const std::string path = dir.file("pass.avi");
  AviFile file;
  // AviFile takes the frame size, the frame rate in frames per second and the codec when opened.
  ASSERT_TRUE(file.open(path, {96, 64}, 25.0, AviCodec::MotionJpeg));
  std::vector<std::vector<uint8_t>> jpegs;
  for (int k = 0; k < 5; ++k) {
    // Qualities 60 to 80 in steps of 5 give each frame different bytes.
    jpegs.push_back(jpegOf(testFrame({96, 64}, k), {cv::IMWRITE_JPEG_QUALITY, 60 + 5 * k}));
    EXPECT_TRUE(file.addJpegFrame(jpegs.back()));
  }
  // A progressive picture is a JPEG too; one of another size is refused.
  EXPECT_TRUE(file.addJpegFrame(jpegOf(testFrame({96, 64}, 5), {cv::IMWRITE_JPEG_PROGRESSIVE, 1})));
  // Refused because it is 64 x 64 while the file was opened at 96 x 64.
  EXPECT_FALSE(file.addJpegFrame(jpegOf(testFrame({64, 64}, 0))));
  // The refused frame is not counted: five baseline frames plus the progressive one make 6.
  EXPECT_EQ(file.framesWritten(), 6);
  // close reports false once any frame was refused, yet the file is still finished, as the checks
  // below show.
  EXPECT_FALSE(file.close());  // one frame did not go in

  const test::ParsedAvi avi = test::parseAviFile(path);
  ASSERT_EQ(avi.frames.size(), 6u);
  // Only the first five are compared byte for byte; the progressive picture's bytes were not kept.
  for (size_t k = 0; k < jpegs.size(); ++k) EXPECT_EQ(avi.frames[k].data, jpegs[k]);
  EXPECT_EQ(readAllFrames(path).size(), 6u);
  EXPECT_EQ(test::ffprobeSummary(path), "mjpeg,96,64,25/1,6|");
}

TEST(AviWriter, SimpleWriterKeepsItsFrameRateAndPixels) {
  test::TempDir dir;
  const std::string path = dir.file("simple.avi");
  AviFile file;
  // 29.97 frames per second is stored as rate 2997 over scale 100.
  ASSERT_TRUE(file.open(path, {50, 30}, 29.97, AviCodec::Uncompressed));
  std::vector<cv::Mat> pictures;
  for (int k = 0; k < 4; ++k) {
    pictures.push_back(testFrame({50, 30}, k));  // rows of 150 bytes, padded to 152
    EXPECT_TRUE(file.addFrame(pictures.back()));
  }
  // A 52-pixel-wide frame and a frame of float pixels are both refused.
  EXPECT_FALSE(file.addFrame(testFrame({52, 30}, 0)));
  EXPECT_FALSE(file.addFrame(cv::Mat(30, 50, CV_32FC3, cv::Scalar::all(0))));
  EXPECT_FALSE(file.close());

  const test::ParsedAvi avi = test::parseAviFile(path);
  EXPECT_EQ(avi.scale, 100u);
  EXPECT_EQ(avi.rate, 2997u);
  const std::vector<cv::Mat> decoded = readAllFrames(path);
  ASSERT_EQ(decoded.size(), 4u);
  // Decoded frames match exactly, so the row padding is dropped on reading.
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(cv::norm(decoded[k], pictures[k], cv::NORM_INF), 0.0);
  EXPECT_EQ(test::ffprobeSummary(path), "rawvideo,50,30,2997/100,4|");

  AviFile good;
  // A file with no refused frame closes with true.
  ASSERT_TRUE(good.open(dir.file("good.avi"), {50, 30}, 25.0, AviCodec::MotionJpeg));
  EXPECT_TRUE(good.addFrame(pictures[0]));
  EXPECT_TRUE(good.close());
  // A frame rate of zero makes open fail.
  EXPECT_FALSE(good.open(dir.file("bad.avi"), {50, 30}, 0.0, AviCodec::MotionJpeg));
}

// The stream's rate is 1000 frames per trunc(framePeriod) milliseconds.
TEST(AviWriter, FramePeriodGivesScaleAndRate) {
  struct Case {
    double framePeriod;
    uint32_t scale;
  };
  // 0.5 ms truncates to 0 yet the scale stays 1, and the infinite period from dividing by zero is
  // held at 3600000.
  const Case cases[] = {
      {40.0, 40}, {1000.0 / 29.97, 33},   {33.37, 33}, {41.9999, 41}, {1000.0, 1000},
      {0.5, 1},   {1000.0 / 0.0, 3600000}};
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framePeriod);
    const std::string path = dir.file("period.avi");
    std::unique_ptr<AviWriter> w = createAvi(path, c.framePeriod);
    const std::optional<Bitmap> b = dibSectionFromImage(testFrame({16, 16}, 0));
    ASSERT_EQ(addAviFrame(w.get(), &*b), kAviOk);
    ASSERT_EQ(closeAvi(w), kAviOk);
    const test::ParsedAvi avi = test::parseAviFile(path);
    EXPECT_EQ(avi.scale, c.scale);
    EXPECT_EQ(avi.rate, 1000u);
    // The main header's period is derived from the truncated scale: 33.37 ms gives 33000
    // microseconds, not 33370.
    EXPECT_EQ(avi.microSecPerFrame, 1000 * c.scale);
  }
  // 29.97 frames per second play at 1000 / 33 = 30.3.
  const std::string path = dir.file("ntsc.avi");
  std::unique_ptr<AviWriter> w = createAvi(path, 1000.0 / 29.97);
  const std::optional<Bitmap> b = dibSectionFromImage(testFrame({16, 16}, 0));
  ASSERT_EQ(addAviFrame(w.get(), &*b), kAviOk);
  ASSERT_EQ(closeAvi(w), kAviOk);
  EXPECT_NEAR(cv::VideoCapture(path).get(cv::CAP_PROP_FPS), 1000.0 / 33.0, 1e-6);
}

TEST(AviWriter, RefusedInputsWriteNothing) {
  test::TempDir dir;
  const cv::Mat picture = testFrame({40, 30}, 1);
  // The writer takes only bitmaps like dib; the device bitmap is refused with kAviErrBadParam.
  const Bitmap device = deviceBitmapFromImage(picture);
  const std::optional<Bitmap> dib = dibSectionFromImage(picture);
  const std::optional<Bitmap> other = dibSectionFromImage(testFrame({42, 30}, 1));
  // Starts with "BM" rather than the JPEG start marker FF D8.
  const std::vector<uint8_t> notJpeg = {'B', 'M', 0, 0, 0, 0};

  std::unique_ptr<AviWriter> w = createAvi(dir.file("r.avi"), 40.0);
  EXPECT_EQ(addAviFrame(w.get(), &device), kAviErrBadParam);
  EXPECT_EQ(setAviVideoCompression(w.get(), &device, chosenAt(0)), kAviErrBadParam);
  EXPECT_EQ(addAviFrame(w.get(), nullptr), kAviErrBadParam);
  EXPECT_EQ(addAviJpegFrame(w.get(), notJpeg), kAviErrBadParam);
  // Refused inputs leave the writer as it was: no frame counted and not marked failed.
  EXPECT_EQ(w->nextFrame, 0u);
  EXPECT_FALSE(w->failed);
  // The writer still takes a proper frame, and then refuses one of another size.
  EXPECT_EQ(addAviFrame(w.get(), &*dib), kAviOk);
  // The first frame fixed the size at 40 x 30, so a 42 x 30 frame is refused.
  EXPECT_EQ(addAviFrame(w.get(), &*other), kAviErrBadParam);
  // Once a frame is in, the compression can no longer be chosen.
  EXPECT_EQ(setAviVideoCompression(w.get(), &*dib, chosenAt(0)), kAviErrCompressor);
  EXPECT_EQ(closeAvi(w), kAviOk);
  EXPECT_EQ(test::parseAviFile(dir.file("r.avi")).frames.size(), 1u);

  // Without a writer every operation says so.
  EXPECT_EQ(addAviFrame(nullptr, &*dib), kAviErrBadHandle);
  EXPECT_EQ(addAviJpegFrame(nullptr, jpegOf(picture)), kAviErrBadHandle);
  EXPECT_EQ(setAviVideoCompression(nullptr, &*dib, chosenAt(0)), kAviErrBadHandle);
  // w was emptied by the closeAvi above, so closing again reports a bad handle.
  EXPECT_EQ(closeAvi(w), kAviErrBadHandle);
  // createAvi gives no writer when the folder does not exist.
  EXPECT_FALSE(createAvi(dir.file("missing/dir/x.avi"), 40.0));
}

TEST(AviWriter, CancelledChoiceFailsEveryLaterFrame) {
  test::TempDir dir;
  const std::string path = dir.file("cancel.avi");
  std::unique_ptr<AviWriter> w = createAvi(path, 40.0);
  const std::optional<Bitmap> b = dibSectionFromImage(testFrame({40, 30}, 0));
  // Default options, with no handler, stand for a cancelled choice.
  const AviCompressionOptions cancelled;
  EXPECT_EQ(setAviVideoCompression(w.get(), &*b, cancelled), kAviErrUserAbort);
  // After the cancel the writer has failed, and every later call returns kAviErrError.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(addAviFrame(w.get(), &*b), kAviErrError);
  EXPECT_EQ(addAviJpegFrame(w.get(), jpegOf(testFrame({40, 30}, 0))), kAviErrError);
  EXPECT_EQ(setAviVideoCompression(w.get(), &*b, chosenAt(0)), kAviErrError);
  // Closing still succeeds and leaves a file with its stream header, zero frames and an index.
  EXPECT_EQ(closeAvi(w), kAviOk);

  const test::ParsedAvi avi = test::parseAviFile(path);
  ASSERT_TRUE(avi.riffValid) << avi.problem;
  EXPECT_EQ(avi.streams, 1u);
  EXPECT_EQ(avi.totalFrames, 0u);
  EXPECT_TRUE(avi.frames.empty());
  EXPECT_TRUE(avi.hasIndex);
}

TEST(AviWriter, NoFrameAtAllStillClosesAWellFormedFile) {
  test::TempDir dir;
  const std::string path = dir.file("empty.avi");
  std::unique_ptr<AviWriter> w = createAvi(path, 40.0);
  EXPECT_EQ(closeAvi(w), kAviOk);
  const test::ParsedAvi avi = test::parseAviFile(path);
  EXPECT_TRUE(avi.riffValid) << avi.problem;
  // No frame ever fixed a format, so no stream header is written.
  EXPECT_EQ(avi.streams, 0u);
  EXPECT_TRUE(avi.hasIndex);
}

// Past the file's size limit (a full disk) the frame is refused, the writer
// fails, and the file stays playable with the frames before.
TEST(AviWriter, SizeLimitKeepsAPlayableFile) {
  test::TempDir dir;
  const std::string path = dir.file("limit.avi");
  std::unique_ptr<AviWriter> w = createAvi(path, 40.0);
  const std::optional<Bitmap> b = dibSectionFromImage(testFrame({40, 30}, 0));
  // A layout with one stream in the frames' format, used only to measure the header bytes.
  AviLayout withStream;
  withStream.hasStream = true;
  withStream.format = b->info;
  // Header block plus the two indexes sized for zero entries: the file's size before any frame.
  const int64_t headerBytes =
      aviHeaderBlock(withStream).size() + aviStandardIndexChunkBytes(0) + aviIndexChunkBytes(0);
  const int64_t frameBytes = 8 + b->info.sizeImage + 8 + 16;  // chunk, ix00 and idx1 entries
  w->fileLimit = headerBytes + 3 * frameBytes;  // room for the headers and three frames
  for (int k = 0; k < 3; ++k) EXPECT_EQ(addAviFrame(w.get(), &*b), kAviOk);
  // The fourth frame would pass the limit, so it is refused with a write error and the writer is
  // marked failed.
  EXPECT_EQ(addAviFrame(w.get(), &*b), kAviErrFileWrite);
  EXPECT_TRUE(w->failed);
  // Once failed, even a frame that would fit is answered with kAviErrError.
  EXPECT_EQ(addAviFrame(w.get(), &*b), kAviErrError);
  EXPECT_EQ(closeAvi(w), kAviOk);
  // The file never grows past the limit that was set.
  EXPECT_LE(std::filesystem::file_size(path), static_cast<uint64_t>(headerBytes + 3 * frameBytes));
  EXPECT_EQ(test::parseAviFile(path).frames.size(), 3u);
  EXPECT_EQ(readAllFrames(path).size(), 3u);
  EXPECT_EQ(test::ffprobeSummary(path), "rawvideo,40,30,25/1,3|");
}

// With a small RIFF size limit the writer goes on in further RIFF parts:
// every frame is in the file, every index points at it, and players read
// every frame back in order.
class AviRiffParts : public testing::TestWithParam<int> {};

TEST_P(AviRiffParts, EveryFrameOfEveryPartReadsBack) {
  const int choice = GetParam();
  const bool motionJpeg = choice == kMotionJpegChoice;
  test::TempDir dir;
  const std::string path = dir.file("parts.avi");
  std::unique_ptr<AviWriter> w = createAvi(path, 40.0);
  // Motion-JPEG frames are much smaller than the 96 x 64 x 3 = 18432-byte bitmaps, so they need a
  // smaller limit to still fill at least three parts.
  w->riffLimit = motionJpeg ? 24 * 1024 : 64 * 1024;
  const int frames = 40;
  std::vector<cv::Mat> pictures;
  for (int k = 0; k < frames; ++k) {
    pictures.push_back(testFrame({96, 64}, k));
    const std::optional<Bitmap> bitmap = dibSectionFromImage(pictures.back());
    if (k == 0) {
      ASSERT_EQ(setAviVideoCompression(w.get(), &*bitmap, chosenAt(choice)), kAviOk);
    }
    ASSERT_EQ(addAviFrame(w.get(), &*bitmap), kAviOk) << k;
  }
  ASSERT_EQ(closeAvi(w), kAviOk);

  const test::ParsedAvi avi = test::parseAviFile(path);
  ASSERT_TRUE(avi.riffValid) << avi.problem;
  // Several parts are only readable through the OpenDML header and indexes checked next.
  EXPECT_GE(avi.riffParts, 3);
  EXPECT_TRUE(avi.hasOdml);
  EXPECT_EQ(avi.odmlTotalFrames, static_cast<uint32_t>(frames));
  EXPECT_EQ(avi.length, static_cast<uint32_t>(frames));
  // The main header and the old-style index cover only the first part, so both hold fewer than 40
  // frames.
  EXPECT_EQ(avi.totalFrames, avi.index.size());  // the main header counts the first part
  EXPECT_LT(avi.index.size(), static_cast<size_t>(frames));
  ASSERT_EQ(avi.frames.size(), static_cast<size_t>(frames));
  EXPECT_EQ(avi.superIndexChunkId, motionJpeg ? "00dc" : "00db");
  // One super index entry per part, each pointing at that part's standard index.
  ASSERT_EQ(avi.superIndex.size(), static_cast<size_t>(avi.riffParts));
  uint32_t listed = 0;
  for (size_t p = 0; p < avi.superIndex.size(); ++p) {
    EXPECT_EQ(avi.superIndex[p].offset, avi.standardIndexOffsets[p]);
    // The parts' durations must add up to all 40 frames.
    listed += avi.superIndex[p].duration;
  }
  EXPECT_EQ(listed, static_cast<uint32_t>(frames));
  ASSERT_EQ(avi.standardEntries.size(), static_cast<size_t>(frames));
  for (int k = 0; k < frames; ++k) {
    SCOPED_TRACE(k);
    // Standard index entries point past the 8-byte chunk header, straight at the frame data.
    EXPECT_EQ(avi.standardEntries[k].dataOffset, avi.frames[k].offset + 8);
    EXPECT_EQ(avi.standardEntries[k].size, avi.frames[k].data.size());
    if (!motionJpeg) {
      EXPECT_EQ(avi.frames[k].data, dibSectionFromImage(pictures[k])->bits);
    }
  }
  // The old-style index lists the first part's frames only, in file order.
  for (size_t k = 0; k < avi.index.size(); ++k) {
    EXPECT_EQ(avi.index[k].offset + avi.moviTypeOffset, avi.frames[k].offset);
  }

  const std::vector<cv::Mat> decoded = readAllFrames(path);
  ASSERT_EQ(decoded.size(), static_cast<size_t>(frames));
  for (int k = 0; k < frames; ++k) {
    SCOPED_TRACE(k);
    if (motionJpeg) {
      EXPECT_GT(lumaPsnr(decoded[k], pictures[k]), 30.0);  // this frame, not a neighbour
    } else {
      EXPECT_EQ(cv::norm(decoded[k], pictures[k], cv::NORM_INF), 0.0);
    }
  }
  // Players must count the frames of every part, not just the first.
  EXPECT_EQ(cv::VideoCapture(path).get(cv::CAP_PROP_FRAME_COUNT), frames);
  EXPECT_EQ(test::ffprobeSummary(path),
            std::string(motionJpeg ? "mjpeg" : "rawvideo") + ",96,64,25/1,40|");
}

INSTANTIATE_TEST_SUITE_P(Codecs, AviRiffParts,
                         testing::Values(kUncompressedChoice, kMotionJpegChoice),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == kMotionJpegChoice ? "MotionJpeg" : "Uncompressed";
                         });

// A frame larger than a whole RIFF part fits nowhere: it is refused and the
// file keeps the frames before.
TEST(AviWriter, FrameLargerThanAPartIsRefused) {
  test::TempDir dir;
  const std::string path = dir.file("big.avi");
  std::unique_ptr<AviWriter> w = createAvi(path, 40.0);
  // A 16 x 16 bitmap of 768 bytes fits easily in an 8 KiB part.
  w->riffLimit = 8 * 1024;
  const std::optional<Bitmap> small = dibSectionFromImage(testFrame({16, 16}, 0));
  ASSERT_EQ(addAviFrame(w.get(), &*small), kAviOk);
  ASSERT_EQ(addAviFrame(w.get(), &*small), kAviOk);
  // big is the same picture as small; the lowered limit on the next line is what makes it too
  // large.
  const std::optional<Bitmap> big = dibSectionFromImage(testFrame({16, 16}, 0));
  w->riffLimit = 700;  // now not even an empty part holds a frame
  // A frame no part can hold is refused with a write error rather than starting a new part.
  EXPECT_EQ(addAviFrame(w.get(), &*big), kAviErrFileWrite);
  EXPECT_EQ(closeAvi(w), kAviOk);
  const test::ParsedAvi avi = test::parseAviFile(path);
  EXPECT_TRUE(avi.riffValid) << avi.problem;
  // The two earlier frames stay in a valid, playable file.
  EXPECT_EQ(avi.frames.size(), 2u);
  EXPECT_EQ(readAllFrames(path).size(), 2u);
}

TEST(JpegHeader, FrameSizeFromTheFrameHeader) {
  // Odd sizes show that the exact width and height are read, not a size rounded to JPEG blocks.
  const cv::Mat picture = testFrame({33, 17}, 0);
  const std::vector<uint8_t> baseline = jpegOf(picture);
  const std::vector<uint8_t> progressive = jpegOf(picture, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
  // The first 30 bytes end before the frame header that carries the size.
  std::vector<uint8_t> cutBeforeFrameHeader(baseline.begin(), baseline.begin() + 30);
  std::vector<uint8_t> notJpeg = baseline;
  // Byte 1 becomes 0xD9, so the data starts with the end-of-image marker FF D9 instead of the
  // start marker FF D8.
  notJpeg[1] = 0xD9;
  EXPECT_EQ(jpegFrameSize(baseline), cv::Size(33, 17));
  EXPECT_EQ(jpegFrameSize(progressive), cv::Size(33, 17));
  EXPECT_EQ(jpegFrameSize(cutBeforeFrameHeader), std::nullopt);
  EXPECT_EQ(jpegFrameSize(notJpeg), std::nullopt);
  EXPECT_EQ(jpegFrameSize({}), std::nullopt);
}

}  // namespace
}  // namespace zv
