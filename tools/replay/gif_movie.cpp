#include "tools/replay/gif_movie.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace zekra::replay {

namespace {

constexpr int kFrameDelay = 2;        // hundredths of a second: 50 frames a second
constexpr int kLongestDelay = 65534;  // a GIF delay is 16 bits; kept even
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// A table of `colours` with one free entry after them for transparency.
ColourMap makeMap(const std::vector<Colour>& colours)
{
    int size = 2;
    while (size < static_cast<int>(colours.size()) + 1) {
        size *= 2;
    }
    std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i) {
        entries[i] = GifColorType{static_cast<GifByteType>(colours[i] >> 16), static_cast<GifByteType>(colours[i] >> 8),
                                  static_cast<GifByteType>(colours[i])};
    }
    return ColourMap(GifMakeMapObject(size, entries.data()));
}

// The smallest rectangle holding every pixel in which the two differ.
QRect changedBox(const QImage& a, const QImage& b)
{
    const int width = a.width();
    const int height = a.height();
    int left = width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        int first = 0;
        while (first < width && ((pa[first] ^ pb[first]) & kColourBits) == 0) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        int last = width - 1;
        while (((pa[last] ^ pb[last]) & kColourBits) == 0) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0) {
            top = y;
        }
        bottom = y;
    }
    if (top < 0) {
        return {};
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The box's colours cut down to a table of 256 by giflib's own reduction;
// `pixels` becomes the indices.
ColourMap reduced(const QRect& box, const std::vector<Colour>& colours, std::vector<GifPixelType>& pixels)
{
    std::vector<GifByteType> red(colours.size());
    std::vector<GifByteType> green(colours.size());
    std::vector<GifByteType> blue(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        red[i] = static_cast<GifByteType>(colours[i] >> 16);
        green[i] = static_cast<GifByteType>(colours[i] >> 8);
        blue[i] = static_cast<GifByteType>(colours[i]);
    }
    int size = 256;
    std::vector<GifColorType> entries(256);
    if (GifQuantizeBuffer(static_cast<unsigned>(box.width()), static_cast<unsigned>(box.height()), &size, red.data(),
                          green.data(), blue.data(), pixels.data(), entries.data()) != GIF_OK) {
        throw GifError("cannot reduce a frame's colours");
    }
    return ColourMap(GifMakeMapObject(256, entries.data()));
}

}  // namespace

GifMovie::GifMovie(const std::string& path, int width, int height, const std::vector<Colour>& palette)
    : path_(path), width_(width), height_(height)
{
    if (palette.size() > 255) {
        throw GifError("a movie's colour table holds at most 255 colours");
    }
    // Made as any file the user writes, under the umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw GifError("cannot write " + path + ": " + std::strerror(errno));
    }
    int error = 0;
    gif_ = EGifOpenFileHandle(fd, &error);
    if (gif_ == nullptr) {
        ::close(fd);
        throw GifError("cannot write " + path + ": " + GifErrorString(error));
    }
    EGifSetGifVersion(gif_, true);
    paletteSize_ = palette.size();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        paletteIndex_.emplace(palette[i] & kColourBits, static_cast<std::uint8_t>(i));
    }
    const ColourMap map = makeMap(palette);
    check(EGifPutScreenDesc(gif_, width, height, 8, 0, map.get()), "screen");
    // Played in a loop, as shared animations are.
    static constexpr std::array<GifByteType, 11> kNetscape = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr std::array<GifByteType, 3> kLoopForever = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "loop");
    check(EGifPutExtensionBlock(gif_, kNetscape.size(), kNetscape.data()), "loop");
    check(EGifPutExtensionBlock(gif_, kLoopForever.size(), kLoopForever.data()), "loop");
    check(EGifPutExtensionTrailer(gif_), "loop");
}

GifMovie::~GifMovie()
{
    if (gif_ != nullptr) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

void GifMovie::check(int status, const char* what)
{
    if (status != GIF_OK) {
        throw GifError("cannot write " + path_ + " (" + what + "): " + GifErrorString(gif_->Error));
    }
}

void GifMovie::add(const QImage& frame)
{
    const QImage picture = frame.convertToFormat(QImage::Format_RGB32);
    if (picture.width() != width_ || picture.height() != height_) {
        throw GifError("a frame of another size than the movie's");
    }
    if (!pending_.isNull()) {
        if (pendingDelay_ + kFrameDelay <= kLongestDelay && pending_ == picture) {
            pendingDelay_ += kFrameDelay;
            return;
        }
        write(pending_, pendingDelay_);
    }
    pending_ = picture;
    pendingDelay_ = kFrameDelay;
}

void GifMovie::finish()
{
    if (gif_ == nullptr) {
        return;
    }
    if (!pending_.isNull()) {
        write(pending_, pendingDelay_);
        pending_ = QImage();
    }
    int error = 0;
    const int status = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    if (status != GIF_OK) {
        throw GifError("cannot write " + path_ + ": " + GifErrorString(error));
    }
}

void GifMovie::write(const QImage& frame, int delay)
{
    // The first frame is whole; later ones only where they changed, with
    // the rest of their rectangle transparent.
    const bool first = shown_.isNull();
    QRect box = first ? frame.rect() : changedBox(shown_, frame);
    if (box.isEmpty()) {
        box = QRect(0, 0, 1, 1);  // a frame that only waits
    }
    const int w = box.width();
    const int h = box.height();
    const auto n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

    // The box's colours, and which of them changed.
    std::vector<Colour> colours(n);
    std::vector<std::uint8_t> changed(n);
    for (int y = 0; y < h; ++y) {
        const QRgb* now = reinterpret_cast<const QRgb*>(frame.constScanLine(box.top() + y)) + box.left();
        const QRgb* before =
            first ? nullptr : reinterpret_cast<const QRgb*>(shown_.constScanLine(box.top() + y)) + box.left();
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            colours[i] = now[x] & kColourBits;
            changed[i] = first || colours[i] != (before[x] & kColourBits);
        }
    }

    // The movie's table when it has every changed colour, else one of the
    // frame's own, cut down to 255 colours where it has more.
    std::vector<GifPixelType> pixels(n);
    const auto indexIn = [&](const std::unordered_map<std::uint32_t, std::uint8_t>& table,
                             std::size_t transparentIndex) {
        Colour last = ~Colour{0};
        int lastIndex = -1;
        const auto see = [&](Colour c) {
            if (c != last) {
                const auto found = table.find(c);
                last = c;
                lastIndex = found == table.end() ? -1 : found->second;
            }
            return lastIndex;
        };
        const auto clear = static_cast<GifPixelType>(transparentIndex);
        GifPixelType previous = clear;
        for (std::size_t i = 0; i < n; ++i) {
            if (changed[i]) {
                const int index = see(colours[i]);
                if (index < 0) {
                    return false;
                }
                pixels[i] = static_cast<GifPixelType>(index);
            } else {
                // Unchanged: transparent, or its own colour where that
                // carries on the run before it (longer runs pack smaller).
                pixels[i] = previous != clear && see(colours[i]) == previous ? previous : clear;
            }
            previous = pixels[i];
        }
        return true;
    };
    ColourMap table;
    int transparent = static_cast<int>(paletteSize_);
    if (!indexIn(paletteIndex_, paletteSize_)) {
        std::unordered_map<std::uint32_t, std::uint8_t> localIndex;
        std::vector<Colour> localColours;
        for (std::size_t i = 0; i < n && localColours.size() < 256; ++i) {
            if (changed[i] && localIndex.emplace(colours[i], static_cast<std::uint8_t>(localColours.size())).second) {
                localColours.push_back(colours[i]);
            }
        }
        if (localColours.size() <= 255) {
            transparent = static_cast<int>(localColours.size());
            indexIn(localIndex, localColours.size());
            table = makeMap(localColours);
        } else {
            transparent = NO_TRANSPARENT_COLOR;
            table = reduced(box, colours, pixels);
        }
    }
    if (transparent == NO_TRANSPARENT_COLOR) {
        // What the movie now shows there is the reduced picture.
        QImage shown = frame.copy();
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(shown.scanLine(box.top() + y)) + box.left();
            for (int x = 0; x < w; ++x) {
                const GifColorType& e = table->Colors[pixels[static_cast<std::size_t>(y * w + x)]];
                row[x] = qRgb(e.Red, e.Green, e.Blue);
            }
        }
        shown_ = shown;
    } else {
        shown_ = frame;
    }

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent;
    std::array<GifByteType, 4> extension{};
    const auto length = EGifGCBToExtension(&control, extension.data());
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension.data()), "timing");
    // giflib 5.2.1 forgets, without freeing it, the table of the frame
    // before when a frame comes without one of its own.
    if (!table && gif_->Image.ColorMap != nullptr) {
        GifFreeMapObject(gif_->Image.ColorMap);
        gif_->Image.ColorMap = nullptr;
    }
    check(EGifPutImageDesc(gif_, box.left(), box.top(), w, h, false, table.get()), "frame");
    for (int y = 0; y < h; ++y) {
        check(EGifPutLine(gif_, pixels.data() + static_cast<std::ptrdiff_t>(y) * w, w), "frame");
    }
    ++written_;
}

}  // namespace zekra::replay
