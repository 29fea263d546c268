/*
 * Writes an animated GIF, holding back the latest frame until a different one shows how long it
 * lasts. When that happens, the held frame is compared with what the movie shows, cut to the
 * changed box, turned into indices and queued. The caller's thread does all this, while the
 * queue's thread alone writes to giflib between the header and the close. A failed write therefore
 * surfaces at a later add() or in finish(), which has to be called for the last frame to be
 * written.
 */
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
// This is 32767 frames of 2. A picture held for longer goes on as another frame.
constexpr int kLongestDelay = 65534;  // a GIF delay is 16 bits; kept even
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

// A table of `colours` with one free entry after them for transparency.
ColourMap makeMap(const std::vector<Colour>& colours)
{
    // giflib makes tables only in powers of two. Three colours and the free entry give 4; four
    // colours need 5 entries and give 8. Entries left over stay black.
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
    // Each row is scanned inwards from both ends, and the box grows to hold what is found. If only
    // the pixels (3,2) and (7,5) differ, the result runs from column 3 to 7 and from row 2 to 5: 5
    // by 4 pixels, as QRect counts both corners in.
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
        // Needs no bound: the scan from the left found a differing pixel, so this one stops there
        // at the latest.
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
// Rare (a play frame has a few dozen colours), so it makes its own tables.
ColourMap reduced(const QRect& box, const std::vector<Colour>& colours, std::vector<GifPixelType>& pixels)
{
    const auto n = static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(box.height());
    std::vector<GifByteType> red(n);
    std::vector<GifByteType> green(n);
    std::vector<GifByteType> blue(n);
    for (std::size_t i = 0; i < n; ++i) {
        red[i] = static_cast<GifByteType>(colours[i] >> 16);
        green[i] = static_cast<GifByteType>(colours[i] >> 8);
        blue[i] = static_cast<GifByteType>(colours[i]);
    }
    // giflib takes the wanted size here and may store a smaller one. The table is made with 256
    // entries regardless, and those not used stay black.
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
    // Index 255 at most is then left for transparency, which takes the entry after the last
    // colour.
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
    // Selects GIF89a, the version that has the extension blocks used for looping, delays and
    // transparency.
    EGifSetGifVersion(gif_, true);
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    colours_.resize(pixels);
    changed_.resize(pixels);
    paletteSize_ = palette.size();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // The indices must match the entries makeMap() lays out in palette order, so the palette's
        // colours have to be distinct.
        paletteIndex_.add(palette[i] & kColourBits);
    }
    const ColourMap map = makeMap(palette);
    check(EGifPutScreenDesc(gif_, width, height, 8, 0, map.get()), "screen");
    // Played in a loop, as shared animations are.
    static constexpr std::array<GifByteType, 11> kNetscape = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The sub-block's number, 1, then a 16-bit repeat count, where 0 means without end.
    static constexpr std::array<GifByteType, 3> kLoopForever = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "loop");
    check(EGifPutExtensionBlock(gif_, kNetscape.size(), kNetscape.data()), "loop");
    check(EGifPutExtensionBlock(gif_, kLoopForever.size(), kLoopForever.data()), "loop");
    check(EGifPutExtensionTrailer(gif_), "loop");
    // Started last, so that the header is complete before the thread can write anything.
    queue_ = std::make_unique<GifFrameQueue>([this](GifFrame& frame) { putFrame(frame); }, pixels);
}

GifMovie::~GifMovie()
{
    // The thread uses gif_, so it must have ended before the file is closed.
    queue_.reset();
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
    if (frame.width() != width_ || frame.height() != height_) {
        throw GifError("a frame of another size than the movie's");
    }
    const QImage picture = frame.convertToFormat(QImage::Format_RGB32);
    if (hasPending_) {
        if (pendingDelay_ + kFrameDelay <= kLongestDelay && pending_ == picture) {
            pendingDelay_ += kFrameDelay;
            return;
        }
        // write() may alter pending_ to the reduced colours the movie will show, so the swap has
        // to come after it.
        write(pending_, pendingDelay_);
        // What was pending is shown now: its buffer takes the next frame.
        std::swap(shown_, pending_);
        hasShown_ = true;
    }
    if (pending_.isNull()) {
        pending_ = QImage(width_, height_, QImage::Format_RGB32);
    }
    // Copies the pixels rather than keeping picture, which may share its data with the caller's
    // image; this also reuses the buffer.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(pending_.scanLine(y), picture.constScanLine(y), static_cast<std::size_t>(width_) * sizeof(QRgb));
    }
    hasPending_ = true;
    pendingDelay_ = kFrameDelay;
}

void GifMovie::finish()
{
    if (gif_ == nullptr) {
        return;
    }
    if (hasPending_) {
        write(pending_, pendingDelay_);
        hasPending_ = false;
    }
    // All queued frames must be in the file before it is closed, and this is the last chance to
    // hear of a failed put.
    queue_->drain();
    int error = 0;
    const int status = EGifCloseFile(gif_, &error);
    // Cleared before the status is looked at, so that neither the destructor nor a second finish()
    // closes the file again.
    gif_ = nullptr;
    if (status != GIF_OK) {
        throw GifError("cannot write " + path_ + ": " + GifErrorString(error));
    }
}

void GifMovie::write(const QImage& frame, int delay)
{
    GifFrame& next = queue_->next();
    // The first frame is whole; later ones only where they changed, with
    // the rest of their rectangle transparent.
    const bool first = !hasShown_;
    next.box = first ? frame.rect() : changedBox(shown_, frame);
    if (next.box.isEmpty()) {
        // Happens when a picture outlasts the longest delay: nothing differs, but the delay needs
        // an image to belong to. Its one pixel comes out transparent.
        next.box = QRect(0, 0, 1, 1);  // a frame that only waits
    }
    next.delay = delay;
    takeBox(frame, next.box, first);
    chooseTable(next);
    // Has to be done before push(), after which the thread owns the frame and frees its table.
    if (next.transparent == NO_TRANSPARENT_COLOR) {
        noteShown(next);
    }
    queue_->push();
    ++written_;
}

void GifMovie::takeBox(const QImage& frame, const QRect& box, bool first)
{
    const int w = box.width();
    count_ = static_cast<std::size_t>(w) * static_cast<std::size_t>(box.height());
    for (int y = 0; y < box.height(); ++y) {
        const QRgb* now = reinterpret_cast<const QRgb*>(frame.constScanLine(box.top() + y)) + box.left();
        const QRgb* before =
            first ? nullptr : reinterpret_cast<const QRgb*>(shown_.constScanLine(box.top() + y)) + box.left();
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            colours_[i] = now[x] & kColourBits;
            changed_[i] = first || colours_[i] != (before[x] & kColourBits);
        }
    }
}

bool GifMovie::indexIn(const ColourIndex& table, std::size_t transparent, GifFrame& into) const
{
    std::vector<GifPixelType>& pixels = into.pixels;
    // Colours here are masked to 24 bits, so this value matches none of them and the first pixel
    // is looked up. After that, a run of one colour costs a single lookup.
    Colour last = ~Colour{0};
    int lastIndex = -1;
    const auto see = [&](Colour c) {
        if (c != last) {
            last = c;
            lastIndex = table.find(c);
        }
        return lastIndex;
    };
    const auto clear = static_cast<GifPixelType>(transparent);
    GifPixelType previous = clear;
    const std::size_t n = count_;
    // With red as 0, green as 1 and 2 as transparent, the pixels red changed, red unchanged, green
    // unchanged, green changed become 0, 0, 2, 1. An unchanged colour missing from the table gives
    // -1, which equals no index, so it stays transparent.
    for (std::size_t i = 0; i < n; ++i) {
        if (changed_[i]) {
            const int index = see(colours_[i]);
            if (index < 0) {
                return false;
            }
            pixels[i] = static_cast<GifPixelType>(index);
        } else {
            // Unchanged: transparent, or its own colour where that carries
            // on the run before it (longer runs pack smaller).
            pixels[i] = previous != clear && see(colours_[i]) == previous ? previous : clear;
        }
        previous = pixels[i];
    }
    return true;
}

// The movie's table when it has every changed colour, else one of the
// frame's own, cut down to 256 colours (none transparent) where it has more.
void GifMovie::chooseTable(GifFrame& frame)
{
    frame.map.reset();
    // The index just past the palette, which makeMap() left free.
    frame.transparent = static_cast<int>(paletteSize_);
    if (indexIn(paletteIndex_, paletteSize_, frame)) {
        return;
    }
    localIndex_.clear();
    bool fits = true;
    for (std::size_t i = 0; i < count_ && fits; ++i) {
        // Only changed colours count, as unchanged pixels can be transparent.
        fits = !changed_[i] || localIndex_.add(colours_[i]) >= 0;
    }
    // The index accepts 256 colours, but one of the 256 entries is needed for transparency, so
    // exactly 256 go to the reduction. The pass below overwrites whatever the failed one left in
    // the pixels, and cannot fail, since every changed colour was just added.
    if (fits && localIndex_.colours().size() <= 255) {
        frame.transparent = static_cast<int>(localIndex_.colours().size());
        indexIn(localIndex_, localIndex_.colours().size(), frame);
        frame.map = makeMap(localIndex_.colours());
    } else {
        frame.transparent = NO_TRANSPARENT_COLOR;
        // Takes every colour of the box, changed or not, because without a transparent index each
        // pixel is drawn anew.
        frame.map = reduced(frame.box, colours_, frame.pixels);
    }
}

void GifMovie::noteShown(const GifFrame& frame)
{
    // What the movie now shows there is the reduced picture.
    const QRect& box = frame.box;
    const int w = box.width();
    for (int y = 0; y < box.height(); ++y) {
        // pending_ is the frame being written and becomes shown_ next. Without this the next
        // comparison would be against the exact colours, and pixels the reduction altered could be
        // taken for unchanged.
        auto* row = reinterpret_cast<QRgb*>(pending_.scanLine(box.top() + y)) + box.left();
        for (int x = 0; x < w; ++x) {
            const GifColorType& e = frame.map->Colors[frame.pixels[static_cast<std::size_t>(y * w + x)]];
            row[x] = qRgb(e.Red, e.Green, e.Blue);
        }
    }
}

void GifMovie::putFrame(GifFrame& frame)
{
    GraphicsControlBlock control{};
    // The picture before stays in place, which is what lets transparent pixels and everything
    // outside the box show it.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = frame.delay;
    control.TransparentColor = frame.transparent;
    std::array<GifByteType, 4> extension{};
    const auto length = EGifGCBToExtension(&control, extension.data());
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension.data()), "timing");
    // giflib 5.2.1 forgets, without freeing it, the table of the frame
    // before when a frame comes without one of its own.
    if (!frame.map && gif_->Image.ColorMap != nullptr) {
        GifFreeMapObject(gif_->Image.ColorMap);
        gif_->Image.ColorMap = nullptr;
    }
    const QRect& box = frame.box;
    const int w = box.width();
    check(EGifPutImageDesc(gif_, box.left(), box.top(), w, box.height(), false, frame.map.get()), "frame");
    for (int y = 0; y < box.height(); ++y) {
        // Rows lie packed at the box's width, not the movie's, though the buffer has room for a
        // whole frame.
        check(EGifPutLine(gif_, frame.pixels.data() + static_cast<std::ptrdiff_t>(y) * w, w), "frame");
    }
}

}  // namespace zekra::replay
