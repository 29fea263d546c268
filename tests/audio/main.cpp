// Every test process writes its audio to a file of its own through SDL's
// disk driver, in a scratch folder that is also its working directory.

#include <gtest/gtest.h>

#include "tests/audio/disk_capture.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    zekra::test::DiskCapture::install();
    const int status = RUN_ALL_TESTS();
    zekra::test::DiskCapture::uninstall();
    return status;
}
