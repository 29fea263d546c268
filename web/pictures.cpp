// The game's pictures for the web edition: the same XPM files the desktop
// build compiles into its resources, here compiled in as C arrays, and
// read as QImage(":/sprites/NAME.xpm") reads them.

#include <cstring>
#include <map>
#include <string>

#include "web/compat/qt_compat.h"

namespace {

#include "assets/sprites/about.xpm"
#include "assets/sprites/boss.xpm"
#include "assets/sprites/clash1.xpm"
#include "assets/sprites/clash2.xpm"
#include "assets/sprites/elaser.xpm"
#include "assets/sprites/gameov.xpm"
#include "assets/sprites/jidead1.xpm"
#include "assets/sprites/jidead2.xpm"
#include "assets/sprites/laser.xpm"
#include "assets/sprites/my.xpm"
#include "assets/sprites/power.xpm"
#include "assets/sprites/ready.xpm"
#include "assets/sprites/sbos.xpm"
#include "assets/sprites/tam1.xpm"
#include "assets/sprites/tam2.xpm"
#include "assets/sprites/tama.xpm"
#include "assets/sprites/tama2.xpm"
#include "assets/sprites/teki1.xpm"
#include "assets/sprites/teki2.xpm"
#include "assets/sprites/teki3.xpm"
#include "assets/sprites/title.xpm"
#include "assets/sprites/ultim1.xpm"
#include "assets/sprites/ultim2.xpm"
#include "assets/sprites/way.xpm"

// Pairs a sprite's bare name with its XPM array. Both pointers refer to arrays and literals that
// live as long as the program, so an entry owns nothing.
struct Xpm {
    const char* name;
    const char* const* lines;
};

// The names carry no directory or extension, because the QImage constructor adds both when it
// compares. A new sprite needs its include above and a row here.
const Xpm kPictures[] = {
    {"about", about_xpm},   {"boss", boss_xpm},     {"clash1", clash1_xpm},   {"clash2", clash2_xpm},
    {"elaser", elaser_xpm}, {"gameov", gameov_xpm}, {"jidead1", jidead1_xpm}, {"jidead2", jidead2_xpm},
    {"laser", laser_xpm},   {"my", my_xpm},         {"power", power_xpm},     {"ready", ready_xpm},
    {"sbos", sbos_xpm},     {"tam1", tam1_xpm},     {"tam2", tam2_xpm},       {"tama", tama_xpm},
    {"tama2", tama2_xpm},   {"teki1", teki1_xpm},   {"teki2", teki2_xpm},     {"teki3", teki3_xpm},
    {"title", title_xpm},   {"ultim1", ultim1_xpm}, {"ultim2", ultim2_xpm},   {"way", way_xpm},
};

// "#RRGGBB" as an opaque pixel.
QRgb colourOf(const char* text)
{
    // Whatever stands before the first '#' is skipped, so " c #FF8000" gives 0xFFFF8000. A colour
    // given by name, None included, has no '#' and is refused.
    const char* hash = std::strchr(text, '#');
    if (hash == nullptr) {
        qFatal("an XPM colour is not #RRGGBB");
    }
    return 0xFF000000u | static_cast<QRgb>(std::strtoul(hash + 1, nullptr, 16));
}

// The array holds the header, then one line per colour, then one line per pixel row. It carries no
// length of its own, so it must have at least 1 + colours + height lines.
QImage readXpm(const char* const* lines)
{
    int width = 0;
    int height = 0;
    int colours = 0;
    int perPixel = 0;
    // Header fields after the fourth are ignored. A perPixel of 0 would make every palette key the
    // same empty string, so it is refused too.
    if (std::sscanf(lines[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || perPixel < 1) {
        qFatal("an XPM header is bad");
    }
    std::map<std::string, QRgb> palette;
    for (int i = 0; i < colours; ++i) {
        const char* line = lines[1 + i];
        // The colour is searched for only after the key characters, since '#' may itself be a
        // pixel key. If a key is repeated, the later colour wins.
        palette[std::string(line, static_cast<std::size_t>(perPixel))] = colourOf(line + perPixel);
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const char* row = lines[1 + colours + y];
        for (int x = 0; x < width; ++x) {
            // Each pixel takes perPixel characters: with 2 per pixel, x = 3 reads characters 6 and
            // 7 of the row.
            const auto found = palette.find(std::string(row + x * perPixel, static_cast<std::size_t>(perPixel)));
            if (found == palette.end()) {
                qFatal("an XPM pixel has no colour");
            }
            image.setPixel(x, y, found->second);
        }
    }
    return image;
}

}  // namespace

QImage::QImage(const QString& path)
{
    const std::string prefix = ":/sprites/";
    const std::string& p = path.toStdString();
    for (const Xpm& picture : kPictures) {
        // The whole path must match exactly, case included. A path that matches no entry assigns
        // nothing and raises no error.
        if (p == prefix + picture.name + ".xpm") {
            *this = readXpm(picture.lines);
            return;
        }
    }
}
