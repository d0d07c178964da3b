// The client's command line, window fitting and the window-to-design mapping.
#include <gtest/gtest.h>

#include "platform/sdl/canvas.h"
#include "platform/sdl/desktop_options.h"

using namespace plat;
using namespace plat::sdl;

// Runs each argument list through the parser, in both the "--flag value" and "--flag=value"
// spellings. Accepted lists are compared field by field; refused ones must leave an error text.
TEST(DesktopOptions, FlagsAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        bool headless;
        std::string screenshot;
        int frames;
        // Tells a frame count that was asked for from the default of 1, which the count alone
        // cannot do.
        bool framesGiven = false;
        std::string frameLog = "";
        std::string downloadUrl = "";
    } cases[] = {
        {{}, true, false, "", 1},
        {{"--headless", "--screenshot", "a.png", "--frames", "30"}, true, true, "a.png", 30, true},
        {{"--headless", "--frames", "5"}, true, true, "", 5, true},
        {{"--frame-log", "frames.txt", "--headless"}, true, true, "", 1, false, "frames.txt"},
        {{"--frame-log"}, false, false, "", 1},
        {{"--download-url", "http://127.0.0.1:18131/pack/"}, true, false, "", 1, false, "", "http://127.0.0.1:18131/pack/"},
        {{"--download-url", "pack/"}, false, false, "", 1},
        {{"--writable", "w", "--server", "10.0.0.2:7001", "--backend", "http://h:81/x"}, true, false, "", 1},
        {{"--frames", "0"}, false, false, "", 1},
        {{"--frames", "3x"}, false, false, "", 1},
        {{"--screenshot"}, false, false, "", 1},
        {{"--server", "nohost"}, false, false, "", 1},
        {{"--server", "h:70000"}, false, false, "", 1},
        {{"--backend", "http://:81/"}, false, false, "", 1},
        {{"--unknown"}, false, false, "", 1},
        {{"--screenshot=b.png", "--frames=7"}, true, false, "b.png", 7, true},
        {{"--frame-log=f.txt"}, true, false, "", 1, false, "f.txt"},
        {{"--headless=yes"}, false, false, "", 1},
    };
    for (auto& c : cases) {
        std::string err;
        auto o = parseDesktopOptions(c.args, &err);
        // ASSERT, not EXPECT, because the lines below read through the optional. The first case
        // has no arguments, hence the check before args[0].
        ASSERT_EQ(o.has_value(), c.ok) << (c.args.empty() ? "" : c.args[0]) << " " << err;
        if (!o) {
            EXPECT_FALSE(err.empty());
            continue;
        }
        // These six fields are all that is compared, so the case with --writable, --server and
        // --backend shows only that such values are accepted.
        EXPECT_EQ(o->headless, c.headless);
        EXPECT_EQ(o->screenshot, c.screenshot);
        EXPECT_EQ(o->frames, c.frames);
        EXPECT_EQ(o->framesGiven, c.framesGiven);
        EXPECT_EQ(o->frameLog, c.frameLog);
        EXPECT_EQ(o->downloadUrl, c.downloadUrl);
    }
}

// A refusal names the flag, the value given and what the flag wants.
TEST(DesktopOptions, BadValuesAreNamed) {
    // The whole message is compared, so a change of wording in the parser has to be made here too.
    // A missing value and a bad one give different texts for the same flag, as the two --frames
    // cases show.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--frames=0"}, "--frames needs a number of at least 1, not '0'"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--server", "h:70000"}, "--server needs HOST:PORT with a port 1 to 65535, not 'h:70000'"},
        {{"--backend=http://:81/"}, "--backend needs a URL with a host and a port 1 to 65535, not 'http://:81/'"},
        {{"--bogus"}, "unknown flag --bogus"},
        {{"--paced=1"}, "unexpected value '1'"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(parseDesktopOptions(c.args, &err)) << c.args[0];
        EXPECT_EQ(err, c.error);
    }
}

// A URL without a port takes its scheme's default, 80 for http and 443 for https, and its path is
// dropped. A bare host has no scheme to go by and is refused without a port, as are port 0 and an
// empty host.
TEST(DesktopOptions, HostAndPortOfAddressesAndUrls) {
    struct Case {
        std::string text;
        bool ok;
        std::string host;
        int port;
    } cases[] = {
        {"127.0.0.1:7001", true, "127.0.0.1", 7001}, {"http://login.test:81/hvlogin.php", true, "login.test", 81},
        {"http://login.test/x", true, "login.test", 80}, {"https://secure.test", true, "secure.test", 443},
        {"host", false, "", 0},                          {"host:0", false, "", 0},
        {":7001", false, "", 0},
    };
    for (auto& c : cases) {
        auto r = splitHostPort(c.text);
        ASSERT_EQ(r.has_value(), c.ok) << c.text;
        if (r) {
            EXPECT_EQ(*r, std::make_pair(c.host, c.port)) << c.text;
        }
    }
}

// The smaller of the two ratios scales both sides, capped at 1. For 1400x1000 they are 0.93 and
// 0.83, so the height decides: 1500 * 1000 / 1200 = 1250. An unknown display must not shrink the
// window to nothing.
TEST(DesktopOptions, WindowKeepsTheDesignProportionsAndNeverGrows) {
    struct Case {
        Size usable, expected;
    } cases[] = {
        {{3000, 2000}, {1500, 1200}},  // room enough: the design size
        {{1400, 1000}, {1250, 1000}},  // height limits
        {{750, 1200}, {750, 600}},     // width limits
        {{0, 0}, {1500, 1200}},        // display unknown
    };
    for (auto& c : cases) EXPECT_EQ(fitWindowSize({1500, 1200}, c.usable), c.expected) << c.usable.width;
}

TEST(CanvasMapping, DesignIsYUpAndScaledWithItsLetterbox) {
    // No renderer is needed, as only the coordinate arithmetic is used.
    Canvas canvas(nullptr);
    // A 1000x1000 window showing 1500x1200 scaled by 0.5 with 100 pixels above and below.
    canvas.setMapping(0.5f, 0.5f, 1000, 1000, 125, 200);
    // The picture is 750x600 pixels, from x 125 to 875 and from y 200 to 800. Window y counts
    // down, so design y is (800 - py) / 0.5: the window's centre, 500,500, gives 375 / 0.5 = 750
    // and 300 / 0.5 = 600.
    struct Case {
        float px, py;
        Vec2 design;
    } cases[] = {{125, 800, {0, 0}}, {875, 200, {1500, 1200}}, {500, 500, {750, 600}}};
    for (auto& c : cases) {
        Vec2 d = canvas.toDesign(c.px, c.py);
        EXPECT_FLOAT_EQ(d.x, c.design.x);
        EXPECT_FLOAT_EQ(d.y, c.design.y);
        // Going back must give the starting pixel, which holds the two conversions to being each
        // other's inverse.
        SDL_FPoint back = canvas.toPixels(d);
        EXPECT_FLOAT_EQ(back.x, c.px);
        EXPECT_FLOAT_EQ(back.y, c.py);
    }
}
