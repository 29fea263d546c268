// The mix tests hear a minute of play: the disk driver writes a buffer every
// millisecond instead of every 11.6 ms, so the minute takes some five
// seconds, and the game's frames follow the written stream rather than the
// clock. (With no wait at all the driver would run ahead of the frames.)

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/audio/disk_capture.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    zekra::test::DiskCapture::install();
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    const int status = RUN_ALL_TESTS();
    zekra::test::DiskCapture::uninstall();
    return status;
}
