// The running program holds the render device and writes the shown frame as a screenshot. What it
// shows after 30 frames depends on how fast the build runs (the intro, or the sample exhibit after
// it): the exhibit's picture is compared with its golden by the program's end-to-end test.
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
TEST(ScreenshotTest, TheProgramWritesItsShownFrame)
{
    // One file per run, so that runs side by side never read each other's picture.
    std::filesystem::path const shot = std::filesystem::temp_directory_path() /
                                       ("zk-render-screenshot-" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(shot);
    std::string const command = "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) + "' '" +
                                ZK_GAME_EXECUTABLE + "' --frames 30 --screenshot '" + shot.string() +
                                "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    GoldenPicture picture;
    ASSERT_TRUE(readPng(shot.string(), picture));
    std::filesystem::remove(shot);
    EXPECT_EQ(picture.width, 640u);
    EXPECT_EQ(picture.height, 456u);
    EXPECT_EQ(picture.rgb.size(), 640u * 456u * 3u);
}
} // namespace
