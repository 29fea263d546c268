// Widget tests run with the real application object on the offscreen
// platform, with the game's font substitutions.

#include <gtest/gtest.h>

#include "platform/toolkit/application.h"
#include "platform/raster/font_faces.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    zekra::toolkit::Application app(argc, argv);
    zekra::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
