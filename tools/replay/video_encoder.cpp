/*
 * Pictures and 16-bit sound go in, and one file with both streams comes out. The constructor
 * chooses container and codecs from the name's ending, sets up both encoders and the converters,
 * and writes the header. addPicture converts colours and sends the picture at once; addSound
 * resamples and queues until a whole encoder frame is there. Both paths end in Streams::encode,
 * which writes the packets that are ready. finish comes last: it empties the resampler, the queue
 * and both encoders before the trailer, and nothing can be added after it.
 */
#include "tools/replay/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QImage>
#include <algorithm>

namespace zekra::replay {

namespace {

// One tick of the video clock is one picture, so a picture's timestamp is its plain number:
// picture 100 is shown at 2 s.
constexpr int kFramesPerSecond = 50;
constexpr int kSoundRate = 44100;

// FFmpeg reports errors as negative numbers. Zero and positive results pass, so calls that return
// a count can be checked too.
void check(int result, const char* what)
{
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw VideoError(std::string(what) + ": " + text);
    }
}

bool endsWith(const std::string& text, const char* end)
{
    // The size test must come first: with a text shorter than the ending the subtraction would
    // wrap around. Case counts, so ".MP4" does not match.
    const std::string e(end);
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

}  // namespace

bool isVideoName(const std::string& path)
{
    return endsWith(path, ".webm") || endsWith(path, ".mp4");
}

// The constructor fills this step by step and may throw between any two steps. The pointers start
// as null, which FFmpeg's free functions accept, so the destructor can clean up a half-built one.
struct VideoEncoder::Streams {
    AVFormatContext* format = nullptr;
    CodecPtr video;
    CodecPtr audio;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVAudioFifo* fifo = nullptr;
    // One frame serves for all pictures; its buffer is allocated once, in the constructor.
    FramePtr picture{av_frame_alloc()};
    FramePtr sound{av_frame_alloc()};
    // Shared by both encoders. Writing a packet takes over its data and leaves it blank for the
    // next one.
    AVPacket* packet = av_packet_alloc();
    std::int64_t pictures = 0;
    std::int64_t samples = 0;  // at the audio encoder's rate
    bool open = false;

    ~Streams()
    {
        // The file handle hangs on the format context, so it is closed before the context is
        // freed.
        if (open) {
            avio_closep(&format->pb);
        }
        av_packet_free(&packet);
        av_audio_fifo_free(fifo);
        swr_free(&resampler);
        sws_freeContext(scaler);
        avformat_free_context(format);
    }

    // Every packet the encoder has ready, into the file.
    void drain(AVCodecContext* codec, AVStream* stream)
    {
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            // Neither is a failure: EAGAIN means the encoder wants more input first, EOF that it
            // is flushed to the end.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
                return;
            }
            check(got, "encoding");
            // The muxer may choose its own time base when it writes the header. WebM counts
            // milliseconds, so picture 3 in fiftieths becomes 60.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer sorts the packets of both streams by time, so pictures and sound need not
            // arrive in strict alternation.
            check(av_interleaved_write_frame(format, packet), "writing");
        }
    }

    void encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame)
    {
        // A null frame starts the flush: the encoder gives out all it still holds and accepts no
        // more frames.
        check(avcodec_send_frame(codec, frame), "encoding");
        drain(codec, stream);
    }

    // Whole encoder frames of sound from the queue; at the end the rest too.
    void encodeSound(bool last)
    {
        const int size = audio->frame_size;
        // Only the last frame may be shorter than the encoder's size. With a size of 960 and 2000
        // samples queued, two frames go out and 80 samples wait for the next call, or leave as a
        // short frame at the end.
        while (av_audio_fifo_size(fifo) >= size || (last && av_audio_fifo_size(fifo) > 0)) {
            const int count = std::min(size, av_audio_fifo_size(fifo));
            // The encoder may still refer to the previous buffer, so each round takes a new one.
            // This also resets the fields, which is why they are set again.
            av_frame_unref(sound.get());
            sound->nb_samples = count;
            sound->format = audio->sample_fmt;
            sound->sample_rate = audio->sample_rate;
            check(av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout), "sound frame");
            check(av_frame_get_buffer(sound.get(), 0), "sound frame");
            av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound->data), count);
            // The timestamp counts samples per channel: frames of 960 get 0, 960, 1920.
            sound->pts = samples;
            samples += count;
            encode(audio.get(), audioStream, sound.get());
        }
    }
};

namespace {

// The context comes back unopened, so that the caller can set its parameters before avcodec_open2.
CodecPtr openCodec(const char* name, AVFormatContext* format)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (codec == nullptr) {
        throw VideoError(std::string("no ") + name + " encoder in this FFmpeg");
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    // Containers such as MP4 keep the codec's headers once in the file header, not in the stream.
    // The encoder must know this before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) {
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    return context;
}

}  // namespace

VideoEncoder::VideoEncoder(const std::string& path, int width, int height, bool lossless)
    : streams_(std::make_unique<Streams>())
{
    // The encoders' notes are no news for the tool's user; errors are told.
    av_log_set_level(AV_LOG_ERROR);
    Streams& s = *streams_;
    const bool webm = endsWith(path, ".webm");
    // Without this test any name not ending in .webm would be taken for MP4.
    if (!isVideoName(path)) {
        throw VideoError("a video is a .webm or an .mp4 file: " + path);
    }
    if (lossless && !webm) {
        throw VideoError("--lossless writes WebM only: " + path);
    }
    check(avformat_alloc_output_context2(&s.format, nullptr, webm ? "webm" : "mp4", path.c_str()), path.c_str());

    s.video = openCodec(webm ? "libvpx-vp9" : "libx264", s.format);
    AVCodecContext& v = *s.video;
    v.width = width;
    v.height = height;
    v.time_base = AVRational{1, kFramesPerSecond};
    v.framerate = AVRational{kFramesPerSecond, 1};
    v.gop_size = kFramesPerSecond * 5;
    // GBRP keeps every pixel's colour as given. YUV420P stores colour at half the width and
    // height, so libx264 needs both to be even.
    v.pix_fmt = lossless ? AV_PIX_FMT_GBRP : AV_PIX_FMT_YUV420P;
    v.thread_count = 1;  // one core: the figure is per core
    if (webm) {
        av_opt_set_int(v.priv_data, "lossless", lossless ? 1 : 0, 0);
        av_opt_set_int(v.priv_data, "deadline", 2 /* realtime */, 0);
        av_opt_set_int(v.priv_data, "cpu-used", 8, 0);
        av_opt_set_int(v.priv_data, "row-mt", 0, 0);
        // In VP9 a bit rate of 0 makes crf alone decide the quality; the context's default rate
        // would act as a limit.
        if (!lossless) {
            av_opt_set_int(v.priv_data, "crf", 32, 0);
            v.bit_rate = 0;
        }
    } else {
        av_opt_set(v.priv_data, "preset", "veryfast", 0);
        av_opt_set(v.priv_data, "crf", "20", 0);
    }
    // Private options and fields must be set by now. Opening also produces the codec headers that
    // the stream's parameters copy below.
    check(avcodec_open2(&v, v.codec, nullptr), "opening the video encoder");
    s.videoStream = avformat_new_stream(s.format, nullptr);
    s.videoStream->time_base = v.time_base;
    s.videoStream->avg_frame_rate = v.framerate;
    check(avcodec_parameters_from_context(s.videoStream->codecpar, &v), "video stream");

    s.audio = openCodec(webm ? "libopus" : "aac", s.format);
    AVCodecContext& a = *s.audio;
    a.sample_rate = webm ? 48000 : kSoundRate;  // Opus has no 44100
    // Each encoder's own layout: libopus takes interleaved floats, aac one plane per channel. The
    // resampler, the queue and the sound frames all follow this format.
    a.sample_fmt = webm ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_FLTP;
    a.bit_rate = 128000;
    av_channel_layout_default(&a.ch_layout, 2);
    a.time_base = AVRational{1, a.sample_rate};
    check(avcodec_open2(&a, a.codec, nullptr), "opening the sound encoder");
    s.audioStream = avformat_new_stream(s.format, nullptr);
    s.audioStream->time_base = a.time_base;
    check(avcodec_parameters_from_context(s.audioStream->codecpar, &a), "sound stream");

    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    check(swr_alloc_set_opts2(&s.resampler, &a.ch_layout, a.sample_fmt, a.sample_rate, &stereo, AV_SAMPLE_FMT_S16,
                              kSoundRate, 0, nullptr),
          "resampler");
    check(swr_init(s.resampler), "resampler");
    // The frame size is known only once the encoder is open. The queue's size is just a start, as
    // writing enlarges it when needed.
    s.fifo = av_audio_fifo_alloc(a.sample_fmt, 2, a.frame_size > 0 ? a.frame_size * 4 : 4096);
    // Zero means the encoder takes any length, but encodeSound needs a positive size for its loop
    // to end.
    if (a.frame_size == 0) {
        a.frame_size = 1024;
    }

    // Whole blocks stay whole: no filtering between pixels.
    s.scaler =
        sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, v.pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    if (s.scaler == nullptr) {
        throw VideoError("no colour conversion for the video");
    }
    s.picture->format = v.pix_fmt;
    s.picture->width = width;
    s.picture->height = height;
    check(av_frame_get_buffer(s.picture.get(), 0), "picture");

    // The file is created only after the codecs and converters are ready, so a failure among them
    // leaves an existing file untouched.
    check(avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE), ("cannot write " + path).c_str());
    // Set before the header is written, so that the destructor closes the file if that fails.
    s.open = true;
    check(avformat_write_header(s.format, nullptr), "writing");
}

// Streams is complete only in this file, so the destructor must be defined here. Without finish
// the file is closed but gets no trailer.
VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::addPicture(const QImage& picture)
{
    Streams& s = *streams_;
    // The scaler reads BGRA bytes, which is how both formats lie in memory on a little-endian
    // machine.
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    // The encoder may still hold the last picture's buffer; in that case this gives the frame a
    // buffer of its own.
    check(av_frame_make_writable(s.picture.get()), "picture");
    const std::uint8_t* source[] = {rgb.constBits()};
    const int stride[] = {static_cast<int>(rgb.bytesPerLine())};
    sws_scale(s.scaler, source, stride, 0, rgb.height(), s.picture->data, s.picture->linesize);
    s.picture->pts = s.pictures++;
    s.encode(s.video.get(), s.videoStream, s.picture.get());
}

void VideoEncoder::addSound(const std::int16_t* frames, int count)
{
    Streams& s = *streams_;
    // An upper bound that includes what the resampler held back earlier. For 882 frames in, a
    // fiftieth of a second, about 960 come out at 48000 Hz; swr_convert tells the true number.
    const int room = swr_get_out_samples(s.resampler, count);
    FramePtr converted(av_frame_alloc());
    converted->nb_samples = room;
    converted->format = s.audio->sample_fmt;
    converted->sample_rate = s.audio->sample_rate;
    check(av_channel_layout_copy(&converted->ch_layout, &s.audio->ch_layout), "sound");
    check(av_frame_get_buffer(converted.get(), 0), "sound");
    const auto* in = reinterpret_cast<const std::uint8_t*>(frames);
    const int got = swr_convert(s.resampler, converted->data, room, &in, count);
    check(got, "resampling");
    check(av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(converted->data), got), "sound");
    s.encodeSound(false);
}

void VideoEncoder::finish()
{
    Streams& s = *streams_;
    // What the resampler still holds, then the last short frame.
    const int room = swr_get_out_samples(s.resampler, 0);
    if (room > 0) {
        FramePtr rest(av_frame_alloc());
        rest->nb_samples = room;
        rest->format = s.audio->sample_fmt;
        check(av_channel_layout_copy(&rest->ch_layout, &s.audio->ch_layout), "sound");
        check(av_frame_get_buffer(rest.get(), 0), "sound");
        // Null input makes the resampler give out its held tail.
        const int got = swr_convert(s.resampler, rest->data, room, nullptr, 0);
        if (got > 0) {
            av_audio_fifo_write(s.fifo, reinterpret_cast<void**>(rest->data), got);
        }
    }
    // The queue must be empty before the sound encoder gets its null frame.
    s.encodeSound(true);
    s.encode(s.video.get(), s.videoStream, nullptr);
    s.encode(s.audio.get(), s.audioStream, nullptr);
    // Also writes the packets the muxer still holds back for sorting, so it must follow both
    // flushes.
    check(av_write_trailer(s.format), "writing");
    // Cleared first, so that the destructor does not close again when closing reports an error.
    s.open = false;
    check(avio_closep(&s.format->pb), "closing the video");
}

}  // namespace zekra::replay
