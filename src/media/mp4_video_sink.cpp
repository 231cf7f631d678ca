/*
 * Encodes BGR frames to H.264 in an MP4 through FFmpeg and interleaves the audio of another file
 * as the video grows. open builds the shared State in order: the muxer, the encoder with its YUV
 * picture and colour converter, then the audio stream (copied as it is, or decoded, resampled,
 * queued and encoded to AAC), and finally the header. Each write converts one frame, stamps it
 * with its frame number, drains the encoder and then copies audio packets up to the new end of the
 * video. close flushes the video encoder, the rest of the audio and the AAC encoder before the
 * trailer. The first failure is printed once and stops all further writing.
 */
#include "media/mp4_video_sink.h"

#include <iostream>
#include <opencv2/core.hpp>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace zv {

namespace {

// Lets a unique_ptr own an input context, closing it with avformat_close_input.
struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
using InputFile = std::unique_ptr<AVFormatContext, FormatCloser>;

struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using Packet = std::unique_ptr<AVPacket, PacketFree>;

// Audio that MP4 cannot hold as it is (PCM, for one), decoded and encoded to
// AAC on its way.
struct AacTranscode {
  AVCodecContext* decoder = nullptr;
  AVCodecContext* encoder = nullptr;
  SwrContext* resampler = nullptr;
  // Converted samples in the encoder's format wait here until a whole encoder frame of them has
  // gathered.
  AVAudioFifo* fifo = nullptr;
  AVFrame* decoded = av_frame_alloc();
  AVFrame* chunk = av_frame_alloc();
  // Reused for every AAC packet the encoder gives back.
  Packet packet{av_packet_alloc()};
  int64_t samples = 0;  // encoded so far: the time stamp of the next chunk

  ~AacTranscode() {
    av_frame_free(&decoded);
    av_frame_free(&chunk);
    av_audio_fifo_free(fifo);
    swr_free(&resampler);
    avcodec_free_context(&decoder);
    avcodec_free_context(&encoder);
  }
};

// The audio stream of the clip, read packet by packet as the video grows.
struct AudioCopy {
  InputFile input;
  // Index of the audio stream in the input; -1 means the output gets no audio, and copyAudio then
  // does nothing.
  int index = -1;
  AVStream* out = nullptr;
  // The input stream's time base, in which the pending packet's pts and dts are counted.
  AVRational timeBase{1, 1};
  int64_t offset = 0;  // in the input's time base: the clip time of the first frame
  // A packet read but not written because it starts at or after the video's current end; it waits
  // for a later write instead of being read again.
  Packet pending{av_packet_alloc()};
  bool havePending = false;
  // The input has no more packets, so later calls copy nothing.
  bool done = false;
  std::unique_ptr<AacTranscode> aac;  // set when the audio is encoded to AAC
};

// Rounds up to even: 5 gives 6, 6 stays 6.
int evenSide(int side) {
  return side + (side & 1);
}

}  // namespace

// Everything of one open file; open makes it anew and close drops it.
struct Mp4VideoSink::State {
  AVFormatContext* output = nullptr;
  AVCodecContext* encoder = nullptr;
  AVStream* video = nullptr;
  AVFrame* picture = nullptr;
  SwsContext* scaler = nullptr;
  Packet packet{av_packet_alloc()};
  AudioCopy audio;
  // The size given to open; write refuses frames of any other size.
  cv::Size size;
  // Padding buffer reused across writes; evenFrame returns a reference into it.
  cv::Mat padded;
  // Frames sent so far, which is also the pts of the next frame.
  int64_t frames = 0;
  // Set once avio_open succeeded: only then are the trailer written and the file handle closed.
  bool fileOpen = false;
  bool failed = false;

  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&picture);
    avcodec_free_context(&encoder);
    // The file handle exists only after avio_open, hence the check before closing it.
    if (output && fileOpen) avio_closep(&output->pb);
    avformat_free_context(output);
  }
};

namespace {

using State = Mp4VideoSink::State;

// Prints only the first failure and returns false, so callers can write return fail(...).
bool fail(State& s, const std::string& what) {
  if (!s.failed) std::cerr << "MP4: " << what << "\n";
  s.failed = true;
  return false;
}

bool openEncoder(State& s, double fps, const Mp4Options& options) {
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
  if (!codec) return fail(s, "this FFmpeg has no H.264 encoder");
  s.encoder = avcodec_alloc_context3(codec);
  // The time base is the inverse of the frame rate, so a frame's number is its pts: 29.97 fps
  // gives 2997/100, and frame 3 lands at 300/2997 s.
  const AVRational rate = av_d2q(fps, 1000000);
  s.encoder->width = evenSide(s.size.width);
  s.encoder->height = evenSide(s.size.height);
  s.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  s.encoder->time_base = av_inv_q(rate);
  s.encoder->framerate = rate;
  // MP4 wants the parameter sets in the stream header; the flag must be set before avcodec_open2.
  if (s.output->oformat->flags & AVFMT_GLOBALHEADER)
    s.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* settings = nullptr;
  av_dict_set(&settings, "preset", options.preset, 0);
  av_dict_set_int(&settings, "crf", options.quality, 0);
  // Options the encoder does not know are left in the dictionary and freed with it.
  const int opened = avcodec_open2(s.encoder, codec, &settings);
  av_dict_free(&settings);
  if (opened < 0) return fail(s, "the H.264 encoder cannot be opened");
  s.video = avformat_new_stream(s.output, nullptr);
  if (!s.video || avcodec_parameters_from_context(s.video->codecpar, s.encoder) < 0)
    return fail(s, "the video stream cannot be made");
  // The muxer may still change the stream's time base when it writes the header, so packets are
  // rescaled on the way out.
  s.video->time_base = s.encoder->time_base;
  s.video->avg_frame_rate = rate;
  return true;
}

// One YUV frame reused for every picture; the converter changes only the pixel format, as
// evenFrame has already padded the frame to the encoder's size.
bool openPicture(State& s) {
  s.picture = av_frame_alloc();
  s.picture->format = AV_PIX_FMT_YUV420P;
  s.picture->width = s.encoder->width;
  s.picture->height = s.encoder->height;
  if (av_frame_get_buffer(s.picture, 0) < 0) return fail(s, "out of memory");
  s.scaler = sws_getContext(s.encoder->width, s.encoder->height, AV_PIX_FMT_BGR24, s.encoder->width,
                            s.encoder->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                            nullptr);
  return s.scaler ? true : fail(s, "the colour conversion cannot be made");
}

// The decoder of the clip's audio, the AAC encoder at its rate and channels,
// and the conversion between their sample formats.
bool openAac(State& s, const AVCodecParameters* par) {
  // aac is set first, so a failure halfway leaves a partial transcoder that its destructor frees;
  // openAudio resets it when this returns false.
  AudioCopy& a = s.audio;
  a.aac = std::make_unique<AacTranscode>();
  AacTranscode& t = *a.aac;
  const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!decoder || !encoder) return false;
  t.decoder = avcodec_alloc_context3(decoder);
  if (avcodec_parameters_to_context(t.decoder, par) < 0 ||
      avcodec_open2(t.decoder, decoder, nullptr) < 0)
    return false;
  t.encoder = avcodec_alloc_context3(encoder);
  // The sample rate stays the same, so the resampler only changes the sample format and the
  // channel layout.
  t.encoder->sample_rate = t.decoder->sample_rate;
  t.encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
  t.encoder->bit_rate = 192000;
  // One tick per sample, so a chunk's pts is the number of samples encoded before it.
  t.encoder->time_base = {1, t.decoder->sample_rate};
  // Keeps the channel count, at least 1, using the default layout for that count.
  av_channel_layout_default(&t.encoder->ch_layout, std::max(1, t.decoder->ch_layout.nb_channels));
  if (s.output->oformat->flags & AVFMT_GLOBALHEADER)
    t.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(t.encoder, encoder, nullptr) < 0) return false;
  if (swr_alloc_set_opts2(&t.resampler, &t.encoder->ch_layout, t.encoder->sample_fmt,
                          t.encoder->sample_rate, &t.decoder->ch_layout, t.decoder->sample_fmt,
                          t.decoder->sample_rate, 0, nullptr) < 0 ||
      swr_init(t.resampler) < 0)
    return false;
  // The queue's first capacity is one encoder frame; writes to it grow it as needed.
  t.fifo = av_audio_fifo_alloc(t.encoder->sample_fmt, t.encoder->ch_layout.nb_channels,
                               t.encoder->frame_size);
  return t.fifo != nullptr;
}

// The clip's audio stream as a stream of the output: copied when MP4 holds
// it as it is, encoded to AAC otherwise.
void openAudio(State& s, const Mp4Options& options) {
  // Every early return leaves index at -1, so the video is written without sound.
  if (options.audioSource.empty()) return;
  AVFormatContext* input = nullptr;
  if (avformat_open_input(&input, options.audioSource.c_str(), nullptr, nullptr) < 0) return;
  AudioCopy& a = s.audio;
  a.input.reset(input);
  if (avformat_find_stream_info(input, nullptr) < 0) return;
  a.index = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (a.index < 0) return;
  const AVCodecParameters* par = input->streams[a.index]->codecpar;
  a.timeBase = input->streams[a.index]->time_base;
  // avformat_query_codec answers 1 when the MP4 muxer can store this codec unchanged.
  const bool asItIs =
      avformat_query_codec(s.output->oformat, par->codec_id, FF_COMPLIANCE_NORMAL) == 1;
  if (!asItIs && !openAac(s, par)) {
    std::cerr << "MP4: the clip's audio (" << avcodec_get_name(par->codec_id)
              << ") cannot be put into an MP4; the video has no sound\n";
    a.aac.reset();
    a.index = -1;
    return;
  }
  a.out = avformat_new_stream(s.output, nullptr);
  const bool made =
      a.out && (asItIs ? avcodec_parameters_copy(a.out->codecpar, par)
                       : avcodec_parameters_from_context(a.out->codecpar, a.aac->encoder)) >= 0;
  if (!made) {
    a.index = -1;
    return;
  }
  // Clears the input container's codec tag so that the MP4 muxer picks its own.
  a.out->codecpar->codec_tag = 0;
  a.out->time_base = asItIs ? a.timeBase : a.aac->encoder->time_base;
  const AVStream* in = input->streams[a.index];
  const int64_t start = in->start_time == AV_NOPTS_VALUE ? 0 : in->start_time;
  // Offset = the stream's start plus audioStart in the input's time base: start 0, audioStart 2.5
  // s and time base 1/48000 give 120000.
  a.offset = start + av_rescale_q(static_cast<int64_t>(options.audioStart * AV_TIME_BASE),
                                  AV_TIME_BASE_Q, a.timeBase);
}

bool writePacket(State& s, AVPacket* packet) {
  // Interleaving lets the muxer order audio and video packets by time.
  if (av_interleaved_write_frame(s.output, packet) < 0)
    return fail(s, "the file cannot be written");
  return true;
}

// Writes the AAC packets the encoder has ready.
bool drainAac(State& s) {
  // EAGAIN means the encoder needs more samples and EOF means it is fully flushed; both end the
  // loop without error.
  AacTranscode& t = *s.audio.aac;
  while (true) {
    const int got = avcodec_receive_packet(t.encoder, t.packet.get());
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (got < 0) return fail(s, "the audio cannot be encoded");
    av_packet_rescale_ts(t.packet.get(), t.encoder->time_base, s.audio.out->time_base);
    t.packet->stream_index = s.audio.out->index;
    if (!writePacket(s, t.packet.get())) return false;
  }
}

// Encodes the chunks of the queue into packets and writes them; at the end
// also the last, shorter chunk and what the encoder holds back.
bool encodeAac(State& s, bool end) {
  // The AAC encoder takes chunks of exactly frame_size samples, except the last one. With 1024 and
  // 2500 queued, two chunks go and 452 stay; at the end those 452 go as a third chunk.
  AacTranscode& t = *s.audio.aac;
  const int size = t.encoder->frame_size;
  while (av_audio_fifo_size(t.fifo) >= size || (end && av_audio_fifo_size(t.fifo) > 0)) {
    // Leaves the chunk without buffers, as av_frame_get_buffer needs, and clears the layout, which
    // is why it is copied again.
    av_frame_unref(t.chunk);
    t.chunk->nb_samples = std::min(size, av_audio_fifo_size(t.fifo));
    t.chunk->format = t.encoder->sample_fmt;
    t.chunk->sample_rate = t.encoder->sample_rate;
    if (av_channel_layout_copy(&t.chunk->ch_layout, &t.encoder->ch_layout) < 0 ||
        av_frame_get_buffer(t.chunk, 0) < 0 ||
        av_audio_fifo_read(t.fifo, reinterpret_cast<void**>(t.chunk->data), t.chunk->nb_samples) <
            0)
      return fail(s, "the audio cannot be encoded");
    // pts runs 0, 1024, 2048 and so on, counted in samples.
    t.chunk->pts = t.samples;
    t.samples += t.chunk->nb_samples;
    if (avcodec_send_frame(t.encoder, t.chunk) < 0) return fail(s, "the audio cannot be encoded");
    if (!drainAac(s)) return false;
  }
  // The encoder is flushed, and drained, only when the end-of-stream frame was accepted.
  if (end && avcodec_send_frame(t.encoder, nullptr) >= 0) return drainAac(s);
  return true;
}

// Decodes one packet of the clip's audio into the queue of the encoder's
// sample format.
bool transcodePacket(State& s, AVPacket* packet) {
  AacTranscode& t = *s.audio.aac;
  if (avcodec_send_packet(t.decoder, packet) < 0) return true;  // a damaged packet is skipped
  while (avcodec_receive_frame(t.decoder, t.decoded) >= 0) {
    uint8_t** converted = nullptr;
    const int channels = t.encoder->ch_layout.nb_channels;
    // An upper bound on the output that includes the samples the resampler holds back.
    const int most = swr_get_out_samples(t.resampler, t.decoded->nb_samples);
    if (av_samples_alloc_array_and_samples(&converted, nullptr, channels, most,
                                           t.encoder->sample_fmt, 0) < 0)
      return fail(s, "out of memory");
    const int got =
        swr_convert(t.resampler, converted, most,
                    const_cast<const uint8_t**>(t.decoded->extended_data), t.decoded->nb_samples);
    // Counts as queued only when every converted sample went into the queue.
    const bool queued =
        got >= 0 && av_audio_fifo_write(t.fifo, reinterpret_cast<void**>(converted), got) >= got;
    // Frees both the sample buffer and the pointer array made by
    // av_samples_alloc_array_and_samples.
    av_freep(&converted[0]);
    av_freep(&converted);
    av_frame_unref(t.decoded);
    if (!queued) return fail(s, "the audio cannot be converted");
  }
  // Encodes only whole chunks; the remainder stays queued for the next packet or the final flush.
  return encodeAac(s, false);
}

// Copies the audio packets that start before `until` (in the video's time
// base) into the output.
bool copyAudio(State& s, int64_t until) {
  AudioCopy& a = s.audio;
  if (a.index < 0 || a.done) return true;
  // until is a frame count in the encoder's time base. At 25 fps, until 50 is 2 s, which in
  // 1/48000 is 96000, plus the offset.
  const int64_t end = av_rescale_q(until, s.encoder->time_base, a.timeBase) + a.offset;
  while (true) {
    if (!a.havePending) {
      if (av_read_frame(a.input.get(), a.pending.get()) < 0) {
        a.done = true;
        return true;
      }
      if (a.pending->stream_index != a.index) {
        av_packet_unref(a.pending.get());
        continue;
      }
      a.havePending = true;
    }
    AVPacket* p = a.pending.get();
    // Uses pts, or dts when pts is missing.
    const int64_t time = p->pts != AV_NOPTS_VALUE ? p->pts : p->dts;
    if (time >= end) return true;
    a.havePending = false;
    // A packet that straddles the offset is kept.
    if (time + p->duration <= a.offset) {  // wholly before the first frame
      av_packet_unref(p);
      continue;
    }
    // Transcoded audio is stamped by its sample count, so its input time stamps need no shifting.
    if (a.aac) {
      const bool ok = transcodePacket(s, p);
      av_packet_unref(p);
      if (!ok) return false;
      continue;
    }
    // Shifts the clip time of the first frame to time 0 of the output.
    if (p->pts != AV_NOPTS_VALUE) p->pts -= a.offset;
    if (p->dts != AV_NOPTS_VALUE) p->dts -= a.offset;
    av_packet_rescale_ts(p, a.timeBase, a.out->time_base);
    p->stream_index = a.out->index;
    // The byte position in the input means nothing in the output.
    p->pos = -1;
    if (!writePacket(s, p)) return false;
  }
}

// Takes the encoded packets out of the encoder and writes them.
bool drainEncoder(State& s) {
  // Rescales from the frame-number time base to the stream's, which the muxer may have changed.
  while (true) {
    const int got = avcodec_receive_packet(s.encoder, s.packet.get());
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (got < 0) return fail(s, "a frame cannot be encoded");
    av_packet_rescale_ts(s.packet.get(), s.encoder->time_base, s.video->time_base);
    s.packet->stream_index = s.video->index;
    if (!writePacket(s, s.packet.get())) return false;
  }
}

// The frame at the encoder's size: odd sides grown by repeating the edge.
const cv::Mat& evenFrame(State& s, const cv::Mat& frame) {
  // Pads only the bottom and right, by 0 or 1 pixel: 641x479 becomes 642x480.
  if (frame.cols == s.encoder->width && frame.rows == s.encoder->height) return frame;
  cv::copyMakeBorder(frame, s.padded, 0, s.encoder->height - frame.rows, 0,
                     s.encoder->width - frame.cols, cv::BORDER_REPLICATE);
  return s.padded;
}

}  // namespace

Mp4VideoSink::Mp4VideoSink(Mp4Options options) : options_(std::move(options)) {}

// Finishes the file if the caller did not close it.
Mp4VideoSink::~Mp4VideoSink() {
  close();
}

bool Mp4VideoSink::open(const std::string& path, double fps, cv::Size size) {
  // Each open starts from a fresh State.
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.size = size;
  if (fps <= 0.0 || size.width <= 0 || size.height <= 0)
    return fail(s, "a video needs a size and a frame rate");
  if (avformat_alloc_output_context2(&s.output, nullptr, "mp4", path.c_str()) < 0)
    return fail(s, "the MP4 muxer is missing");
  // The streams must all exist before the header is written. Audio that cannot be added does not
  // make open fail.
  if (!openEncoder(s, fps, options_) || !openPicture(s)) return false;
  openAudio(s, options_);
  if (avio_open(&s.output->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
    return fail(s, path + " cannot be written");
  s.fileOpen = true;
  if (avformat_write_header(s.output, nullptr) < 0) return fail(s, path + " cannot be written");
  return true;
}

bool Mp4VideoSink::write(const cv::Mat& frame) {
  // Refuses frames after a failure or when open did not get as far as the file.
  if (!state_ || state_->failed || !state_->fileOpen) return false;
  State& s = *state_;
  if (frame.size() != s.size || frame.type() != CV_8UC3) return false;
  // The encoder may still hold the previous picture's buffers; this gives the frame buffers of its
  // own before they are overwritten.
  if (av_frame_make_writable(s.picture) < 0) return fail(s, "out of memory");
  const cv::Mat& even = evenFrame(s, frame);
  const uint8_t* source[1] = {even.data};
  const int stride[1] = {static_cast<int>(even.step)};
  sws_scale(s.scaler, source, stride, 0, even.rows, s.picture->data, s.picture->linesize);
  // Frames are numbered 0, 1, 2 and so on.
  s.picture->pts = s.frames++;
  if (avcodec_send_frame(s.encoder, s.picture) < 0) return fail(s, "a frame cannot be encoded");
  // After frame n, frames is n+1, the time at which the next frame starts, and audio is copied up
  // to that time.
  return drainEncoder(s) && copyAudio(s, s.frames);
}

void Mp4VideoSink::close() {
  if (!state_) return;
  State& s = *state_;
  if (s.fileOpen) {
    // Order: flush video, copy the remaining audio up to the same end, then flush the AAC queue
    // and encoder. The trailer is written even after a failure.
    if (!s.failed && avcodec_send_frame(s.encoder, nullptr) >= 0) drainEncoder(s);
    if (!s.failed) copyAudio(s, s.frames);
    if (!s.failed && s.audio.aac && s.audio.index >= 0) encodeAac(s, true);
    if (av_write_trailer(s.output) < 0) fail(s, "the file cannot be finished");
  }
  // Keeps the outcome after the state is dropped, so good() still answers.
  failed_ = failed_ || s.failed;
  state_.reset();
}

bool Mp4VideoSink::good() const {
  return !failed_ && (!state_ || !state_->failed);
}

}  // namespace zv
