// Command line of the desktop client.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

namespace plat::sdl {

struct DesktopOptions {
    bool headless = false;
    std::string screenshot;  // PNG to write, then exit
    int frames = 1;            // frames stepped; the picture is of the last
    bool framesGiven = false;  // --frames alone: step that many frames, then exit
    std::string writable;    // writable folder; empty: the default
    std::string server;      // HOST:PORT of the game server; empty: the configured one
    std::string backend;     // login backend URL; empty: the configured one
    std::string input;       // input script to replay; empty: none
    bool paced = false;      // stepped frames no faster than the frame rate
    bool outlineNames = false;  // missing images as outlines labelled with their file names
    std::string frameLog;    // file the frame times go to (FrameLog); empty: none
    std::string downloadUrl;  // resource pack address of a test run; empty: none
    bool help = false;
};

// Reads the flags (either form); nullopt with `error` set for an unknown flag or a bad
// value, naming the flag, the value and what it should be.
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string* error);
// One line per flag, in both forms.
const char* desktopUsage();
// Why a path the options name cannot work, before the run: a writable folder that cannot
// be made or written to (the default "writable" too), a picture or frame log in a
// folder that is not there, an input script that cannot be read. Makes the writable
// folder. Nullopt when all can work.
std::optional<std::string> preparePaths(const DesktopOptions& options);

// Host and port of "HOST:PORT" or of a URL ("http://host:port/path"; port 80 or 443
// by scheme when absent); nullopt when there is no host or the port is bad.
std::optional<std::pair<std::string, int>> splitHostPort(const std::string& text);

// Window size for a design area on a display: the largest size of the design's
// proportions that fits the usable area, never larger than the design itself.
Size fitWindowSize(Size design, Size usable);

}  // namespace plat::sdl
