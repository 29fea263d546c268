// The picture tests build the game's windows, so they run with the real
// application object on the offscreen platform and the game's faces.

#include <gtest/gtest.h>

#include "platform/raster/font_faces.h"
#include "platform/toolkit/application.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    zekra::toolkit::Application app(argc, argv);
    zekra::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
