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

constexpr int kFrameDelay = 2;         // hundredths of a second: 50 frames a second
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

inline Colour at(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & kColourBits;
}

// The smallest rectangle holding every pixel in which the two differ.
QRect changedBox(const QImage& a, const QImage& b)
{
    int left = a.width();
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        int first = 0;
        while (first < a.width() && ((pa[first] ^ pb[first]) & kColourBits) == 0) {
            ++first;
        }
        if (first == a.width()) {
            continue;
        }
        int last = a.width() - 1;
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
        if (pendingDelay_ + kFrameDelay <= kLongestDelay && changedBox(pending_, picture).isEmpty()) {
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
    const auto changed = [&](int x, int y) { return first || at(frame, x, y) != at(shown_, x, y); };

    // The movie's table when it has every changed colour, else one of the
    // frame's own, cut down to 255 colours where it has more.
    std::unordered_map<std::uint32_t, std::uint8_t> localIndex;
    std::vector<Colour> localColours;
    bool ownTable = false;
    for (int y = box.top(); y <= box.bottom() && !ownTable; ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (changed(x, y) && !paletteIndex_.contains(at(frame, x, y))) {
                ownTable = true;
                break;
            }
        }
    }
    const auto& index = ownTable ? localIndex : paletteIndex_;
    bool quantised = false;
    if (ownTable) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const Colour c = at(frame, x, y);
                if (changed(x, y) && !localIndex.contains(c) && localColours.size() < 256) {
                    localIndex.emplace(c, static_cast<std::uint8_t>(localColours.size()));
                    localColours.push_back(c);
                }
            }
        }
        quantised = localColours.size() > 255;
    }

    const int w = box.width();
    const int h = box.height();
    std::vector<GifPixelType> pixels(static_cast<std::size_t>(w * h));
    ColourMap table;
    int transparent = NO_TRANSPARENT_COLOR;
    if (quantised) {
        std::vector<GifByteType> red(pixels.size());
        std::vector<GifByteType> green(pixels.size());
        std::vector<GifByteType> blue(pixels.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Colour c = at(frame, box.left() + x, box.top() + y);
                const auto i = static_cast<std::size_t>(y * w + x);
                red[i] = static_cast<GifByteType>(c >> 16);
                green[i] = static_cast<GifByteType>(c >> 8);
                blue[i] = static_cast<GifByteType>(c);
            }
        }
        int size = 256;
        std::vector<GifColorType> entries(256);
        if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &size, red.data(), green.data(),
                              blue.data(), pixels.data(), entries.data()) != GIF_OK) {
            throw GifError("cannot reduce a frame's colours");
        }
        table = ColourMap(GifMakeMapObject(256, entries.data()));
        // What the movie now shows there is the reduced picture.
        QImage reduced = frame.copy();
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(reduced.scanLine(box.top() + y));
            for (int x = 0; x < w; ++x) {
                const GifColorType& e = entries[pixels[static_cast<std::size_t>(y * w + x)]];
                row[box.left() + x] = qRgb(e.Red, e.Green, e.Blue);
            }
        }
        shown_ = reduced;
    } else {
        transparent = static_cast<int>(ownTable ? localColours.size() : paletteSize_);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int fx = box.left() + x;
                const int fy = box.top() + y;
                pixels[static_cast<std::size_t>(y * w + x)] =
                    changed(fx, fy) ? index.at(at(frame, fx, fy)) : static_cast<GifPixelType>(transparent);
            }
        }
        if (ownTable) {
            table = makeMap(localColours);
        }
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
