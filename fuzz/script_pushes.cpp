// Server-script pushes reach the client's own rows, the HUD and the open screens: any
// body for any type they read must leave them standing, without a crash, a stall or
// unbounded growth. Random type names almost never match, so the first byte picks a type
// the client reads (the consumed table, then the types the HUD and screens route on), the
// second byte the body's form (and, as 0xf0 + n, a screen to open first), and the rest
// builds the body: a value of any shape with the keys those readers look up, written as
// JSON or as the Lua-table text a script server might send by mistake, or taken raw. The
// game scene, its HUD and the screens that read pushes listen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_env.h"
#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/native/native_game_scene.h"
#include "platform/net/byte_array.h"
#include "platform/net/socket_manager.h"
#include "protocol/message_table.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/net/script.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "src/app/world/main_role.h"
#include "tests/support/platform/fake_world.h"

namespace {

namespace w = plat::world;

// The types the HUD parts and screens route EVENT_PUSH_PANEL_DATA on (each compares the
// type itself; there is no table of them to read).
const char* const kScreenTypes[] = {
    "showPassStar", "equippreview", "weiZhiAnDian", "hideWeiZhiAnDian", "showhongbao", "changeQiangHuaLev",
    "PanelOne", "Transfer", "Medicine", "showBossDropItems", "PanelOffline", "PanelBag", "PanelDepot",
    "PanelAvatar", "PanelFashion", "PanelGem", "PanelInnerPower", "PanelZhuanSheng", "PanelSkill", "dartInfo",
    "equipGetButtons", "hidePersonBoss", "setBossNum", "showGrBoss", "showCaiLiao", "showshiwang",
    "showshengwei", "showtxdy", "showyuanshen", "defendInfo", "shaozhuInfo", "custompass", "showjyg",
    "showtjcf", "showyxshacheng", "showshanghaipaiming"};

// Keys the rows and the screens look up in a body.
const char* const kKeys[] = {
    "name", "data", "visible", "info", "type", "vis", "mType", "id", "state", "num", "lv", "func", "x", "y", "ui",
    "str", "skill_type", "second", "pName", "pID", "mode", "mTaskID", "lock", "level", "icon", "extend", "uisort",
    "tips", "tipType", "tipId", "time", "svrPath", "skillType", "skillId", "show", "seq", "pos", "path", "other",
    "mine", "mState", "mParam", "mName", "mFlags", "labLink", "index", "imgindex", "cmd", "channel", "callFunc",
    "allfunc", "allFuncs", "url", "tab", "t", "srcId", "sid", "send", "selected", "result", "rank", "position",
    "passStar", "param", "param_id", "panelName", "opCode", "monId", "key", "job", "hp", "hide", "from", "flag",
    "desp", "dir", "dmg", "condition", "checkBox", "actionid", "buff_id", "buff_level", "stars", "award",
    "buttons", "time_left", "list", "page", "value", "count", "award", "btnAction", "close", "effect_type"};

const char* const kTexts[] = {"", "x", "menu_bag", "main_avatar", "panel_chat", "main_skill", "btn_main_bag",
                              "<font color=#ff0000>红</font>", "event:local_goto_v001_3_4", "0", "-1", "1e300",
                              "中文", "a|b|c", "\xff\xfe", "menu_wing", "extend_newacti"};
const double kNumbers[] = {0, 1, -1, 2, 3, 7, 100, 0.5, -0.5, 2147483647.0, 2147483648.0, -2147483649.0,
                           4294967296.0, 9.3e18, 1e300, -1e308, 1e-320};

template <size_t N>
const char* pick(const char* const (&table)[N], uint8_t b) {
    return table[b % N];
}

// Reads the body's bytes in order; past the end every read is 0.
struct Bytes {
    const uint8_t* data;
    size_t size, pos = 0;
    uint8_t next() { return pos < size ? data[pos++] : 0; }
    bool done() const { return pos >= size; }
};

std::string textOf(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// One value of any shape, as JSON (lua false) or as Lua-table text (lua true).
void value(Bytes& in, int depth, bool lua, std::string& out) {
    const uint8_t op = in.next();
    switch (depth > 3 ? op % 6 : op % 9) {
    case 0: out += lua ? "nil" : "null"; break;
    case 1: out += op & 0x10 ? "true" : "false"; break;
    case 2: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", kNumbers[in.next() % (sizeof kNumbers / sizeof kNumbers[0])]);
        out += buf;
        break;
    }
    case 3: out += std::to_string(int(in.next()) - 8); break;
    case 4: out += textOf(pick(kTexts, in.next())); break;
    case 5: {
        std::string s;
        for (int n = in.next() % 12; n > 0 && !in.done(); --n) s += char(in.next());
        out += textOf(s);
        break;
    }
    case 6:
    case 7: {  // a list
        out += lua ? "{" : "[";
        for (int n = in.next() % 6; n > 0 && !in.done(); --n) {
            value(in, depth + 1, lua, out);
            if (n > 1) out += ",";
        }
        out += lua ? "}" : "]";
        break;
    }
    default: {  // a map with the readers' keys
        out += "{";
        for (int n = in.next() % 7; n > 0 && !in.done(); --n) {
            const char* key = pick(kKeys, in.next());
            out += lua ? std::string(key) + "=" : textOf(key) + ":";
            value(in, depth + 1, lua, out);
            if (n > 1) out += ",";
        }
        out += "}";
        break;
    }
    }
}

const std::vector<std::string>& types() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> t = app::consumedPushTypes();
        t.insert(t.end(), std::begin(kScreenTypes), std::end(kScreenTypes));
        return t;
    }();
    return all;
}

struct Game {
    plat::test::HeadlessEnv& env = fuzzenv::quietEnv();
    plat::test::FakeWorld world;
    std::shared_ptr<plat::NativeGameScene> scene;

    Game() {
        plat::SocketManager::instance().stopSocket();
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::installLayoutLoader();
        app::registerAllScreens();
        world.enterMap("v001", plat::test::FakeWorld::openGrid(60, 60));
        world.enterSelf(1, 20, 20, {{w::net_hp, 100}, {w::net_maxhp, 100}, {w::net_level, 60}});
        app::NetClient->mNetMap.mMapID = plat::Value("v001");
        app::loadSceneGameModule();
        app::createMainRole();
        scene = plat::test::FakeWorld::gameScene();
        env.director().runWithScene(scene);
        env.step(30);  // the HUD's build chain
        openScreen(7);
    }

    // The screens that read pushes. They cannot all be open at once (an avatar page closes
    // the depot, the skill screen the avatar), so an input may open one of them: `which`
    // picks it, 7 opens each in turn.
    void openScreen(int which) {
        static const std::pair<const char*, plat::ValueMap> kOpens[] = {
            {"panel_depot", {}},           {"menu_bag", {}},              {"main_avatar", {{"tab", 2}}},
            {"main_avatar", {{"tab", 3}}}, {"main_avatar", {{"tab", 4}}}, {"main_avatar", {{"tab", 5}}},
            {"main_skill", {{"index", 2}}}};
        for (int i = 0; i < 7; ++i) {
            if (which != 7 && which != i) continue;
            plat::ValueMap request = kOpens[i].second;
            request["str"] = kOpens[i].first;
            app::NetClient->dispatchEvent(app::EVENT_OPEN_PANEL, std::move(request));
            env.step(2);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game& game = *new Game;
    if (size < 2) return 0;
    const std::string& type = types()[data[0] % types().size()];
    const uint8_t form = data[1];
    if ((form & 0xf0) == 0xf0) game.openScreen(form & 7);
    Bytes in{data + 2, size - 2};
    std::string body;
    if ((form & 3) == 3) body.assign(reinterpret_cast<const char*>(in.data), in.size);
    else value(in, 0, (form & 3) == 2, body);

    plat::ByteArray msg;
    msg.writeShort(plat::msg::cNotifyPushLuaTable);
    msg.writeString(type);
    const int flag = form & 4 ? 1 : 0;  // packed now and then
    msg.writeInt(flag);
    if (flag) msg.writeStringByZip(body);
    else msg.writeString(body);
    msg.rewind();
    app::NetClient->ParseMsg(msg);
    game.env.step(1 + (form >> 4) % 4);
    return 0;
}
