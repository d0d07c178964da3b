// Configuration globals of the client: debug level, design and tile size, default
// font, build switches, the desktop test server list and the frame rate. Desktop and
// phone values differ; loadConfig() sets them once at start-up.
#pragma once

#include <string>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/system_util.h"
#include "platform/core/value.h"

namespace config {

// The local test server's ports: the client's defaults and the test server's are these,
// so both started with their defaults meet.
inline constexpr int TEST_SERVER_GAME_PORT = 7001;
inline constexpr int TEST_SERVER_BACKEND_PORT = 18080;

// Where the desktop build finds its test server and login backend; command-line flags
// and environment variables override the defaults.
struct TestServerSettings {
    std::string serverHost = "127.0.0.1";
    int serverPort = TEST_SERVER_GAME_PORT;
    std::string backendHost = "127.0.0.1";
    int backendPort = TEST_SERVER_BACKEND_PORT;
    // Login backend base address; empty: the origin of the test server's login address.
    std::string loginBackendUrl;
    // What the desktop build sends the login backend in place of the host's key and device.
    std::string testLoginKey, testDeviceId;
};

inline int DEBUG = 0;
inline bool DEBUG_FPS = false;
inline bool DEBUG_MEM = false;
inline bool LOAD_DEPRECATED_API = false;
inline bool LOAD_SHORTCODES_API = true;
inline int CONFIG_SCREEN_WIDTH = 1500, CONFIG_SCREEN_HEIGHT = 1200;
inline int DESIGN_WIDTH = 1500, DESIGN_HEIGHT = 1200;
inline std::string CONFIG_SCREEN_AUTOSCALE = "FIXED_WIDTH";
inline int TILE_WIDTH = 66, TILE_HEIGHT = 44;
inline std::string FONT_NAME = "DFYuan.ttf";
inline bool PLATFORM_BANSHU = false;
inline bool PLATFORM_OSKA_LOGIN = true;
// A test build; unset counts as false.
inline bool PLATFORM_TEST = false;
// The app-store build: the main role binds its avatar on its first update, not on enter.
inline bool PLATFORM_APP_STORE = false;
// The host channel whose review build (version "0.6.3") keeps the statues' plain touch
// boxes: the special touch rectangles are off there.
inline std::string TOUCH_REVIEW_CHANNEL_TAG = "appstore";
inline plat::Value GAME_TEST_SERVERS = plat::Value::list();
inline std::string CONFIG_TEST_IP;
inline std::string CONFIG_TEST_PORT;
inline bool CONFIG_TEST_MODE = false;
inline std::string LOGIN_BACKEND_URL, TEST_LOGIN_KEY, TEST_DEVICE_ID;
inline int CONFIG_FPS = 40;
enum GROUP_TYPE { CLOTH = 0, WEAPON = 1, MOUNT = 2, WING = 3, EFFECT = 4 };

// "FIXED_WIDTH" while the design ratio is at most 1.34, else "FIXED_HEIGHT".
inline std::string get_autoscale() {
    return double(DESIGN_WIDTH) / DESIGN_HEIGHT <= 1.34 ? "FIXED_WIDTH" : "FIXED_HEIGHT";
}

inline void set_fps(int fps) {
    if (fps <= 0) return;
    plat::SystemUtil::instance().setRenderFps(fps);
    CONFIG_FPS = fps;
    plat::Director::instance().setAnimationInterval(1.0 / fps);
}

// The one desktop test server record, in the form the server list reads.
inline plat::Value makeTestServer(const TestServerSettings& s) {
    std::string web = "http://" + s.backendHost + ":" + std::to_string(s.backendPort);
    plat::Value rec = plat::Value::map();
    rec.set("id", 888);
    rec.set("serverId", 1);
    rec.set("name", "修真");
    rec.set("serial", 1);
    rec.set("sequence", 1);
    rec.set("socket", s.serverHost + ":" + std::to_string(s.serverPort));
    rec.set("loginCallback", web + "/hvlogin.php");
    rec.set("renameUrl", web + "/app/rename.php");
    rec.set("giftUrl", web + "/app/actgift.php");
    rec.set("status", 1);
    rec.set("isNew", 2);
    rec.set("isHot", 1);
    rec.set("openDateTime", "2018-01-26 11:00:00");
    rec.set("checkDate", 1);
    return rec;
}

// Sets every global for the desktop (test client) or a phone.
inline void loadConfig(bool desktop, const TestServerSettings& s = {}) {
    DEBUG = desktop ? 1 : 0;
    DEBUG_FPS = desktop;
    DESIGN_WIDTH = CONFIG_SCREEN_WIDTH = 1500;
    DESIGN_HEIGHT = CONFIG_SCREEN_HEIGHT = 1200;
    CONFIG_SCREEN_AUTOSCALE = get_autoscale();
    GAME_TEST_SERVERS = plat::Value::list();
    GAME_TEST_SERVERS.push(makeTestServer(s));
    CONFIG_TEST_MODE = desktop;
    CONFIG_TEST_IP = desktop ? s.serverHost : "";
    CONFIG_TEST_PORT = desktop ? std::to_string(s.serverPort) : "";
    LOGIN_BACKEND_URL = s.loginBackendUrl;
    TEST_LOGIN_KEY = desktop ? s.testLoginKey : "";
    TEST_DEVICE_ID = desktop ? s.testDeviceId : "";
    plat::log::setDebugLevel(DEBUG);
    set_fps(40);
}

}  // namespace config
