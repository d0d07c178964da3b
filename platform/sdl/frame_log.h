// How long the client's frames take, for long runs watched from outside: every
// kFramesPerLine frames one line with the frames so far and the longest of those in
// milliseconds ("400 12.5"), written at once so that a reader sees it while the run goes on.
#pragma once

#include <fstream>
#include <string>

namespace plat::sdl {

class FrameLog {
public:
    static constexpr int kFramesPerLine = 40;

    // False when the file cannot be written; the log then stays closed.
    bool open(const std::string& path);
    bool isOpen() const { return mOut.is_open(); }
    // One frame's work, in seconds (without the wait that paces it).
    void frame(double seconds);

private:
    std::ofstream mOut;
    long long mFrames = 0;
    double mWorst = 0;
};

}  // namespace plat::sdl
