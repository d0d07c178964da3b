// Tracker pushes, chat lines, task changes and item prompts come from the server: any
// body for any routed type must leave the left-centre and left-bottom parts and the
// prompt standing, without a crash, a stall or unbounded growth.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/net/socket_manager.h"
#include "src/app/bus/events.h"
#include "src/app/hud/UILeftBottom.h"
#include "src/app/hud/UILeftCenter.h"
#include "src/app/hud/UIUsageTip.h"
#include "src/app/net/net_client.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UILuaLoader.h"

namespace {

const char* const kTypes[] = {"dartInfo", "equipGetButtons", "hidePersonBoss", "setBossNum", "showGrBoss",
                              "showCaiLiao", "showshiwang", "showshengwei", "showtxdy", "showyuanshen",
                              "defendInfo", "shaozhuInfo", "custompass", "showjyg", "showtjcf",
                              "showyxshacheng", "showshanghaipaiming"};
const char* const kTokens[] = {
    "{", "}", "[", "]", ",", ":", "\"", "1", "0", "-5", "1e300", "-1e308", "2147483648", "true", "null", "\"x\"",
    "\"show\"", "\"hide\"", "\"time\"", "\"time_left\"", "\"second\"", "\"stars\"", "\"award\"", "\"awards\"",
    "\"buttons\"", "\"scoreChart\"", "\"chartTable\"", "\"awardTable\"", "\"dart_hp\"", "\"dart_maxhp\"",
    "\"killmon\"", "\"mon\"", "\"level\"", "\"cmd\"", "\"mainUI\"", "\"id\"", "\"num\"", "\"name\"", "\"score\"",
    "\"statueId\"", "\"remainTime\"", "\"inspireCD\"", "\"updateInspire\"", "\"gen_mon_time\"", "\"call_count\"",
    "\"monTotal\"", "\"countDown\"", "\"isBoss\"", "\"close\"", "\"btnAction\"", "\"func\"", "\"<font>\"",
};

std::string body(const uint8_t* data, size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i) text += kTokens[data[i] % (sizeof kTokens / sizeof kTokens[0])];
    return text;
}

plat::WidgetPtr lc;

// The parts on a scene of their own: a rebuild replaces the scene, so nothing of the
// previous parts (the prompt's layer, their listeners) stays behind.
void build() {
    plat::Director::instance().replaceScene(plat::Scene::create());
    plat::Director::instance().step();
    auto scene = plat::Director::instance().getRunningScene();
    lc = app::UILuaLoader::load("uilayout/LCPart.uif");
    auto lb = app::UILuaLoader::load("uilayout/LBPart.uif");
    if (lc) scene->addChild(lc, 10);
    if (lb) scene->addChild(lb, 12);
    app::UILeftCenter::init_ui(lc);
    app::UILeftBottom::init_ui(lb);
    app::UIUsageTip::init(scene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        plat::log::setDebugLevel(0);
        plat::log::setSink([](std::string_view) {});
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        plat::Director::instance().runWithScene(plat::Scene::create());
        plat::SocketManager::instance().stopSocket();
        app::createNetClient();
        app::installLayoutLoader();
        app::registerAllScreens();
        return true;
    }();
    (void)ready;
    if (size < 2) return 0;
    // Rebuilding the parts costs as much as a few hundred pushes: only for inputs that
    // start with this marker.
    if (!lc || (size > 4 && std::memcmp(data, "\xff\xffRB", 4) == 0)) build();
    const uint8_t op = data[0] % 21;
    const std::string text = data[1] & 1 ? body(data + 2, size - 2) : std::string(reinterpret_cast<const char*>(data + 2), size - 2);
    auto* net = app::NetClient;
    if (op < 17) {
        net->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", kTypes[op]}, {"data", text}});
    } else if (op == 17) {
        auto v = plat::Value::fromJson(text);
        net->dispatchEvent(app::EVENT_CHAT_MSG, {{"msg", v ? *v : plat::Value(text)}});
    } else if (op == 18) {
        app::NetTask t;
        t.mTaskID = 1000 + data[1];
        if (auto v = plat::Value::fromJson(text)) t.mInfo = *v;
        net->mTasks[t.mTaskID] = t;
        net->dispatchEvent(app::EVENT_TASK_CHANGE, {{"cur_id", t.mTaskID}});
    } else if (op == 19) {
        auto v = plat::Value::fromJson(text);
        net->dispatchEvent(app::EVENT_BETTER_ITEM, v && v->isMap() ? v->asMap() : plat::ValueMap{{"mTypeID", data[1]}});
    } else {
        app::UILeftCenter::update();
        app::UILeftCenter::handleChangeMap();
    }
    plat::Director::instance().step(1 + data[1] % 3);
    if (net->mTasks.size() > 64) net->mTasks.clear();
    return 0;
}
