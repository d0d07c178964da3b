/*
 * Tracks the longest frame of each block and writes it out when the block is full; frames before a
 * successful open are not counted.
 */
#include "platform/sdl/frame_log.h"

#include <algorithm>

namespace plat::sdl {

bool FrameLog::open(const std::string& path) {
    mOut.open(path, std::ios::out | std::ios::trunc);
    return mOut.is_open();
}

void FrameLog::frame(double seconds) {
    if (!mOut.is_open()) return;
    mWorst = std::max(mWorst, seconds);
    if (++mFrames % kFramesPerLine != 0) return;
    mOut << mFrames << ' ' << mWorst * 1000 << std::endl;
    mWorst = 0;
}

}  // namespace plat::sdl
