// Replays an input script through the desktop host, headless, as the client's --frames
// run with --input does.
#pragma once

#include <string>

#include "platform/sdl/desktop_host.h"
#include "platform/sdl/input_script.h"

namespace plat::sdl::test {

// Steps `frames` frames with `script`; answers the run's exit code (-1: no host).
inline int playScript(const std::string& script, int frames) {
    DesktopOptions o;
    o.headless = true;
    o.frames = frames;
    o.framesGiven = true;
    DesktopHost host(o);
    if (!host.init()) return -1;
    host.setInputScript(parseInputScript(script));
    return host.run();
}

}  // namespace plat::sdl::test
