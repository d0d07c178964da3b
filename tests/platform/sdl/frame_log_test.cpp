// The frame log long runs are watched through: each line holds the worst frame of its
// own stretch of frames, not of the run so far.
#include "platform/sdl/frame_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/platform/widget_helpers.h"

using plat::sdl::FrameLog;

TEST(FrameLog, EachLineHoldsTheWorstFrameOfItsStretch) {
    const std::string dir = plat::testing::makeTempDir("frame_log");
    const std::string path = dir + "/frames.txt";
    {
        FrameLog log;
        ASSERT_TRUE(log.open(path));
        // 100 frames of 10 ms with a slow one in each of the first two stretches of 40;
        // the last 20 frames make no line yet.
        for (int i = 1; i <= 100; ++i) log.frame(i == 10 ? 0.6 : i == 50 ? 0.03 : i == 90 ? 0.9 : 0.01);
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"40 600", "80 30"}));
    FrameLog nowhere;
    EXPECT_FALSE(nowhere.open(dir + "/no/such/folder/frames.txt"));
    nowhere.frame(1);
    std::filesystem::remove_all(dir);
}
