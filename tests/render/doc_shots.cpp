// Writes the screenshots of the docs folder that the game cannot reach by
// itself yet: a busy play frame with a table full of mixed objects.
//
//   zekra_doc_shots docs/play.png

#include <QFont>
#include <QGuiApplication>
#include <array>
#include <cstdio>

#include "platform/runtime/random.h"
#include "render/frame_drawing.h"
#include "render/render_target.h"
#include "render/stars.h"
#include "tests/render/test_window.h"
#include "platform/raster/font_faces.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace {

using namespace zekra;

// Lays out a fixed scene in the object table, draws three frames of it on a test window and saves
// the window's picture to the path given as argument. The scene table only holds places; main
// copies it into the shared globals, sets score and lives beside it, and then composes, adds the
// stars and presents, in that order, for each frame. The exit code is 2 for a wrong call, 1 when
// saving fails and 0 otherwise.
struct Placed {
    SheetId sheet;
    int x;
    int y;
    bool hit = false;
};

// A scene as a player meets it late in a game.
constexpr std::array kScene = {
    Placed{SheetId::my, 150, 348},       Placed{SheetId::tama, 150, 300},    Placed{SheetId::tama2, 150, 240},
    Placed{SheetId::tama, 150, 180},     Placed{SheetId::boss, 120, 20},     Placed{SheetId::sbos, 30, 60},
    Placed{SheetId::sbos, 260, 90},      Placed{SheetId::teki1, 60, 180},    Placed{SheetId::teki1, 230, 200, true},
    Placed{SheetId::teki2, 20, 250},     Placed{SheetId::teki2, 270, 150},   Placed{SheetId::teki3, 200, 270},
    Placed{SheetId::teki3, 90, 110},     Placed{SheetId::clash1, 180, 150},  Placed{SheetId::clash2, 40, 20},
    Placed{SheetId::ultim1, 100, 290},   Placed{SheetId::ultim2, 220, 320},  Placed{SheetId::way, 130, 270},
    Placed{SheetId::way, 180, 262},      Placed{SheetId::tam1, 70, 230},     Placed{SheetId::tam2, 250, 250},
    Placed{SheetId::tam1, 280, 300},     Placed{SheetId::tam2, 10, 330},     Placed{SheetId::elaser, 110, 180},
    Placed{SheetId::laser, 165, 120},    Placed{SheetId::laser, 171, 100},   Placed{SheetId::power, 40, 300},
    Placed{SheetId::tam1, 150, 130},     Placed{SheetId::tam2, 200, 110},    Placed{SheetId::clash1, 290, 30},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s play.png\n", argv[0]);
        return 2;
    }
    // Qt reads the platform name while the application object is built, so it is set before that.
    // A value the caller already set wins.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    installFontSubstitutions();

    Canvas window;
    test::attachTestWindow(window, QString::fromUtf8("MS 明朝"));

    // Seeded ahead of initStars, so that whatever is drawn from randSeed there comes out the same
    // on every run.
    randSeed = 1995;
    initStars();
    objCount = 0;
    for (const Placed& p : kScene) {
        GameObject obj;
        obj.image = p.sheet;
        obj.x = p.x;
        obj.y = p.y;
        appendObject(obj);
        // The object just appended is the last one, at objCount - 1; its hit mark is set there, in
        // the table itself.
        objects[static_cast<std::size_t>(objCount - 1)].hit = p.hit;
    }
    score = 48730;
    lives = 3;
    // At 0 the ready banner stays out of the picture.
    invincible = 0;
    for (frameNo = 1; frameNo <= 3; ++frameNo) {
        composeFrame();
        drawStars();
        presentFrame();
    }
    return window.surface.image().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
