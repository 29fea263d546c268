/*
 * Small value types that carry the drawing from geometry to pixels. A QPainter writes straight
 * into a QImage it does not own, using the font and pen last set, while QFontMetrics takes just
 * the pixel size from a QFont; text in both goes through the glyph table. Rectangles store their
 * edges inclusively, and the union and intersection rules for empty ones rest on that. Pixel
 * access is unchecked, so clipping is the caller's part.
 */
#pragma once
// The few Qt value types the game's drawing (platform/raster, render) uses,
// for the web edition, which has no Qt: rectangles, 32-bit pictures, ASCII
// text, and the window's font from a table of its glyphs as Qt draws them
// on the desktop (web/glyphs). Only what that drawing calls is here, with
// Qt's meaning.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using QRgb = std::uint32_t;

class QPoint {
public:
    constexpr QPoint() = default;
    constexpr QPoint(int x, int y) : x_(x), y_(y) {}
    constexpr int x() const { return x_; }
    constexpr int y() const { return y_; }

private:
    int x_ = 0;
    int y_ = 0;
};

class QSize {
public:
    constexpr QSize() = default;
    constexpr QSize(int w, int h) : w_(w), h_(h) {}
    constexpr int width() const { return w_; }
    constexpr int height() const { return h_; }
    friend constexpr QSize operator*(QSize s, int k) { return {s.w_ * k, s.h_ * k}; }
    friend constexpr bool operator==(QSize, QSize) = default;

private:
    // As in Qt, a default size is invalid, which is not the same as 0 x 0.
    int w_ = -1;
    int h_ = -1;
};

// Qt's rectangle: right() and bottom() are the last column and row inside.
class QRect {
public:
    constexpr QRect() = default;
    // QRect(10, 5, 4, 3) has right 13 and bottom 7. A width of 0 puts right one before left.
    constexpr QRect(int x, int y, int w, int h) : x1_(x), y1_(y), x2_(x + w - 1), y2_(y + h - 1) {}
    constexpr QRect(QPoint topLeft, QSize size) : QRect(topLeft.x(), topLeft.y(), size.width(), size.height()) {}
    constexpr int x() const { return x1_; }
    constexpr int y() const { return y1_; }
    constexpr int left() const { return x1_; }
    constexpr int top() const { return y1_; }
    constexpr int right() const { return x2_; }
    constexpr int bottom() const { return y2_; }
    constexpr int width() const { return x2_ - x1_ + 1; }
    constexpr int height() const { return y2_ - y1_ + 1; }
    constexpr bool isEmpty() const { return x1_ > x2_ || y1_ > y2_; }
    // Null means width and height are both exactly 0, at any position; empty needs only one of
    // them to be 0 or less. QRect(3, 3, 0, 5) is empty but not null.
    constexpr bool isNull() const { return x2_ == x1_ - 1 && y2_ == y1_ - 1; }
    constexpr bool contains(QPoint p) const { return p.x() >= x1_ && p.x() <= x2_ && p.y() >= y1_ && p.y() <= y2_; }
    constexpr QRect translated(int dx, int dy) const { return fromEdges(x1_ + dx, y1_ + dy, x2_ + dx, y2_ + dy); }
    // Each number moves one edge: adjusted(-1, -1, 1, 1) adds a pixel on every side, so the width
    // grows by 2.
    constexpr QRect adjusted(int a, int b, int c, int d) const { return fromEdges(x1_ + a, y1_ + b, x2_ + c, y2_ + d); }
    constexpr QRect intersected(const QRect& o) const
    {
        if (isEmpty() || o.isEmpty()) {
            return {};
        }
        const QRect r =
            fromEdges(std::max(x1_, o.x1_), std::max(y1_, o.y1_), std::min(x2_, o.x2_), std::min(y2_, o.y2_));
        // Rectangles apart give crossed edges: columns 0 to 4 and 10 to 14 give left 10, right 4.
        // Every empty result becomes the default rectangle, so it compares equal to QRect().
        return r.isEmpty() ? QRect() : r;
    }
    constexpr QRect united(const QRect& o) const
    {
        // An empty rectangle adds nothing, so a union can be gathered from QRect() with |=.
        // Without this its corner at 0, 0 would pull the origin in.
        if (isEmpty()) {
            return o;
        }
        if (o.isEmpty()) {
            return *this;
        }
        return fromEdges(std::min(x1_, o.x1_), std::min(y1_, o.y1_), std::max(x2_, o.x2_), std::max(y2_, o.y2_));
    }
    constexpr QRect operator|(const QRect& o) const { return united(o); }
    constexpr QRect& operator|=(const QRect& o) { return *this = united(o); }
    constexpr QSize size() const { return {width(), height()}; }
    // Compares the edges, so two empty rectangles at different places are not equal.
    friend constexpr bool operator==(const QRect&, const QRect&) = default;

private:
    // Takes inclusive edges, unlike the public constructor, which takes a width and a height.
    static constexpr QRect fromEdges(int x1, int y1, int x2, int y2)
    {
        QRect r;
        r.x1_ = x1;
        r.y1_ = y1;
        r.x2_ = x2;
        r.y2_ = y2;
        return r;
    }
    int x1_ = 0;
    int y1_ = 0;
    int x2_ = -1;
    int y2_ = -1;
};

// Rectangles, kept as given (the drawing builds them sorted and apart).
class QRegion {
public:
    // Copies the rectangles and replaces the former ones. Pointers from begin() and end() do not
    // outlive this call.
    void setRects(const QRect* rects, int count) { rects_.assign(rects, rects + count); }
    const QRect* begin() const { return rects_.data(); }
    const QRect* end() const { return rects_.data() + rects_.size(); }
    bool isEmpty() const { return rects_.empty(); }

private:
    std::vector<QRect> rects_;
};

// Text of the drawing: plain bytes (its texts are ASCII).
class QString {
public:
    QString() = default;
    QString(const char* text) : text_(text) {}  // NOLINT(google-explicit-constructor)
    explicit QString(char c) : text_(1, c) {}
    static QString fromUtf8(const char* text) { return QString(text); }
    static QString fromLatin1(const char* text, int size)
    {
        QString s;
        // Takes exactly size bytes, with no terminator needed. They are not converted to UTF-8, so
        // this suits ASCII only.
        s.text_.assign(text, static_cast<std::size_t>(size));
        return s;
    }
    static QString number(long long value) { return QString(std::to_string(value).c_str()); }
    // The first "%1" replaced.
    QString arg(const QString& value) const
    {
        QString s = *this;
        const auto at = s.text_.find("%1");
        // One place is filled per call, and a text without "%1" comes back unchanged. Higher
        // numbers such as "%2" are not looked for.
        if (at != std::string::npos) {
            s.text_.replace(at, 2, value.text_);
        }
        return s;
    }
    bool isEmpty() const { return text_.empty(); }
    // Counts bytes, not characters: a Japanese kana in UTF-8 counts as 3.
    int size() const { return static_cast<int>(text_.size()); }
    // A reference into this object, valid only while it lives and is not changed.
    const std::string& toStdString() const { return text_; }
    const char* data() const { return text_.c_str(); }
    auto begin() const { return text_.begin(); }
    auto end() const { return text_.end(); }
    friend QString operator+(const QString& a, const QString& b)
    {
        QString s = a;
        s.text_ += b.text_;
        return s;
    }
    friend bool operator==(const QString&, const QString&) = default;

private:
    std::string text_;
};

#define QStringLiteral(text) QString(text)
// The pointer belongs to the text given, so for a temporary it lasts only to the end of the full
// expression.
#define qPrintable(text) ((text).data())
#define Q_INIT_RESOURCE(name) ((void)0)

// Prints the message as it stands, without formatting further arguments. As it never returns,
// lookups with a result can end in it.
[[noreturn]] inline void qFatal(const char* format, ...)
{
    std::fprintf(stderr, "%s\n", format);
    std::abort();
}

// The 32 bits are kept as given, the top byte included, and reach the pixels unchanged.
class QColor {
public:
    static QColor fromRgb(QRgb rgb)
    {
        QColor c;
        c.rgb_ = rgb;
        return c;
    }
    QRgb rgb() const { return rgb_; }

private:
    QRgb rgb_ = 0xFF000000u;
};

// A 32-bit picture, 0xffRRGGBB per pixel, rows one after the other.
class QImage {
public:
    enum Format { Format_Invalid, Format_RGB32 };

    QImage() = default;
    // Pixels start as 0, top byte too, until they are filled or drawn. The format is not kept, as
    // there is just one layout.
    QImage(int width, int height, Format) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}
    QImage(QSize size, Format format) : QImage(size.width(), size.height(), format) {}
    // ":/sprites/NAME.xpm": one of the game's pictures (web/pictures.cpp).
    explicit QImage(const QString& path);

    bool isNull() const { return pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    QSize size() const { return {width_, height_}; }
    int bytesPerLine() const { return width_ * 4; }
    // The bytes follow the machine's order: on a little-endian one blue, green, red, then the top
    // byte.
    std::uint8_t* bits() { return reinterpret_cast<std::uint8_t*>(pixels_.data()); }
    const std::uint8_t* bits() const { return constBits(); }
    const std::uint8_t* constBits() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    std::uint8_t* scanLine(int y) { return bits() + std::size_t(y) * bytesPerLine(); }
    const std::uint8_t* constScanLine(int y) const { return constBits() + std::size_t(y) * bytesPerLine(); }
    // Neither this nor setPixel checks its position: x beyond the width would land in another row.
    // Callers clip first, as QPainter does.
    QRgb pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void setPixel(int x, int y, QRgb c) { pixels_[std::size_t(y) * width_ + x] = c; }
    void fill(QRgb colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }
    QImage convertToFormat(Format) const { return *this; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<QRgb> pixels_;
};

// The window's font: the face by name with its size and style; its glyphs
// come from the table of the one face the game draws with.
class QFont {
public:
    enum StyleStrategy { PreferDefault, NoAntialias };

    QFont() = default;
    explicit QFont(const QString& family) : family_(family) {}
    void setItalic(bool italic) { italic_ = italic; }
    void setStyleStrategy(StyleStrategy s) { strategy_ = s; }
    void setPixelSize(int size) { pixelSize_ = size; }
    int pixelSize() const { return pixelSize_; }
    // Compares family, italic and strategy as well, though the glyph table is chosen by none of
    // them.
    friend bool operator==(const QFont&, const QFont&) = default;

private:
    QString family_;
    bool italic_ = false;
    StyleStrategy strategy_ = PreferDefault;
    // drawText accepts only kGlyphPixelSize, so a font must have that size before text is drawn
    // with it.
    int pixelSize_ = 12;
};

class QFontMetrics {
public:
    // Copies the size, so a later change to the font does not reach these metrics.
    explicit QFontMetrics(const QFont& font) : size_(font.pixelSize()) {}
    int ascent() const;
    int descent() const;
    int height() const;
    int maxWidth() const;
    int horizontalAdvance(const QString& text) const;

private:
    int size_;
};

class QPainter {
public:
    // The picture is borrowed and must outlive the painter. Drawing is written at once, so there
    // is nothing to flush at the end.
    explicit QPainter(QImage* picture) : picture_(picture) {}
    void scale(double sx, double sy);
    void setFont(const QFont& font) { font_ = font; }
    void setPen(const QColor& colour) { pen_ = colour.rgb(); }
    void fillRect(const QRect& rect, const QColor& colour);
    // Glyphs with their baseline at y and the first one's origin at x.
    void drawText(int x, int y, const QString& text);

private:
    QImage* picture_;
    QFont font_;
    QRgb pen_ = 0xFF000000u;
};
