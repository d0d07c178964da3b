#include "tests/support/fuzz_game.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "platform/core/file_utils.h"
#include "platform/net/socket_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/touch_dispatcher.h"
#include "src/app/bus/events.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/app/net/script.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/scenes/scene_game.h"
#include "src/app/startup/module_reload.h"
#include "src/app/startup/screen_list.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/world/main_role.h"

namespace test {

namespace w = plat::world;

namespace {

const char* const kListenedTypes[] = {
    "showPassStar", "equippreview", "weiZhiAnDian", "hideWeiZhiAnDian", "showhongbao", "changeQiangHuaLev",
    "PanelOne", "Transfer", "Medicine", "showBossDropItems", "PanelOffline", "PanelBag", "PanelDepot",
    "PanelAvatar", "PanelFashion", "PanelGem", "PanelInnerPower", "PanelZhuanSheng", "PanelSkill", "dartInfo",
    "equipGetButtons", "hidePersonBoss", "setBossNum", "showGrBoss", "showCaiLiao", "showshiwang",
    "showshengwei", "showtxdy", "showyuanshen", "defendInfo", "shaozhuInfo", "custompass", "showjyg",
    "showtjcf", "showyxshacheng", "showshanghaipaiming"};

// The screens that listen without a router, by the type they read: open name and the
// open parameters of their page (see FuzzGame::open).
const std::pair<const char*, std::pair<const char*, uint8_t>> kListeners[] = {
    {"PanelDepot", {"panel_depot", 0}},      {"PanelBag", {"menu_bag", 0}},
    {"PanelInnerPower", {"main_avatar", 5}}, {"PanelAvatar", {"main_avatar", 9}},
    {"PanelFashion", {"main_avatar", 9}},    {"PanelZhuanSheng", {"main_avatar", 13}},
    {"PanelGem", {"main_avatar", 17}},       {"PanelSkill", {"main_skill", 6}}};

}  // namespace

const std::vector<std::string>& listenedPushTypes() {
    static const std::vector<std::string> types(std::begin(kListenedTypes), std::end(kListenedTypes));
    return types;
}

FuzzGame::FuzzGame(plat::test::HeadlessEnv& env) : mEnv(env) {
    plat::SocketManager::instance().stopSocket();
    app::createNetClient();
    plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    app::installLayoutLoader();
    app::registerAllScreens();
    mWorld.enterMap("v001", plat::test::FakeWorld::openGrid(60, 60));
    mWorld.enterSelf(1, 20, 20, {{w::net_hp, 100}, {w::net_maxhp, 100}, {w::net_level, 60}});
    app::NetClient->mNetMap.mMapID = plat::Value("v001");
    app::loadSceneGameModule();
    app::createMainRole();
    enterGame();

    for (const auto& [name, row] : app::panel_all())
        if (row->module) mPanels.push_back(name);
    for (const auto& t : app::UITipsManager::tipsConfig()) mTips.push_back(t.key);
    sweep();

    // The table's order decides which type a seed's first byte names: the fixed lists
    // first, the routers' types after them in name order.
    mTypes = app::consumedPushTypes();
    const auto& listened = listenedPushTypes();
    mTypes.insert(mTypes.end(), listened.begin(), listened.end());
    std::set<std::string> known(mTypes.begin(), mTypes.end());
    for (const auto& [t, cmds] : app::ReplyRouter::subscriptions()) {
        if (known.insert(t).second) mTypes.push_back(t);
        mCmds[t].assign(cmds.begin(), cmds.end());
    }
    readWords();
}

const std::vector<std::string>& FuzzGame::cmdsOf(const std::string& type) const {
    static const std::vector<std::string> none;
    auto it = mCmds.find(type);
    return it == mCmds.end() ? none : it->second;
}

namespace {

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every identifier-like literal that follows `open` and ends with `close`.
void literalsAfter(const std::string& text, const std::string& open, char close, std::set<std::string>& out) {
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        size_t end = at + open.size();
        while (end < text.size() && wordChar(text[end])) ++end;
        if (end > at + open.size() && end < text.size() && text[end] == '"' && end + 1 < text.size() &&
            text[end + 1] == close)
            out.insert(text.substr(at + open.size(), end - at - open.size()));
    }
}

// The keys and compared texts of one source file.
void wordsOf(const std::filesystem::path& file, std::set<std::string>& keys, std::set<std::string>& texts) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    literalsAfter(text, "[\"", ']', keys);
    for (char close : {')', ' ', ';'}) literalsAfter(text, "== \"", close, texts);
}

}  // namespace

void FuzzGame::readWords() {
    namespace fs = std::filesystem;
    std::set<std::string> keys, texts;
    const fs::path root = fs::path(SOURCE_ROOT) / "src/app";
    for (const char* dir : {"panels", "hud", "tips", "net", "scenes"}) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root / dir, ec); !ec && it != fs::end(it); it.increment(ec))
            if (it->path().extension() == ".cpp") wordsOf(it->path(), keys, texts);
    }
    for (const auto& [t, cmds] : mCmds) texts.insert(cmds.begin(), cmds.end());
    mKeys.assign(keys.begin(), keys.end());
    mTexts.assign(texts.begin(), texts.end());
    // A type's own keys: those of the folders of the sources that route it (a screen's
    // pages sit beside it).
    for (const auto& [t, files] : app::ReplyRouter::declaringFiles()) {
        std::set<std::string> own, compared;
        for (const auto& f : files) {
            const std::string at = f.substr(std::min(f.find("src/app/"), f.size()));
            std::error_code ec;
            for (const auto& e : fs::directory_iterator((fs::path(SOURCE_ROOT) / at).parent_path(), ec))
                if (e.path().extension() == ".cpp") wordsOf(e.path(), own, compared);
        }
        mTypeKeys[t].assign(own.begin(), own.end());
        auto& cmds = mTypeTexts[t];
        cmds = cmdsOf(t);
        for (const auto& c : compared)
            if (std::find(cmds.begin(), cmds.end(), c) == cmds.end()) cmds.push_back(c);
    }
}

const std::vector<std::string>& FuzzGame::cmdTextsOf(const std::string& type) const {
    auto it = mTypeTexts.find(type);
    return it == mTypeTexts.end() ? cmdsOf(type) : it->second;
}

const std::vector<std::string>& FuzzGame::keysOf(const std::string& type) const {
    auto it = mTypeKeys.find(type);
    return it == mTypeKeys.end() || it->second.empty() ? mKeys : it->second;
}

void FuzzGame::sweep() {
    // Each screen without parameters and on each of its first pages: a page may build a
    // router of its own. The first opening that subscribes a type owns it.
    auto owned = [this](const std::string& name, uint8_t params, bool tips) {
        for (const auto& [t, cmds] : app::ReplyRouter::subscriptions())
            mOwners.try_emplace(t, Owner{name, params, tips});
    };
    owned("", 0, false);  // the HUD's own routers: always listening
    for (const auto& name : mPanels) {
        for (uint8_t params : {0, 1, 5, 9, 13, 17, 21}) {
            open(name, params);
            owned(name, params, false);
        }
        reset();
    }
    for (const auto& name : mTips) {
        open(name, 0, true);
        owned(name, 0, true);
        reset();
    }
    for (const auto& [type, screen] : kListeners) mOwners.try_emplace(type, Owner{screen.first, screen.second, false});
}

void FuzzGame::openOwner(const std::string& type) {
    auto it = mOwners.find(type);
    if (it != mOwners.end() && !it->second.name.empty()) open(it->second.name, it->second.params, it->second.tips);
}

void FuzzGame::open(uint8_t which, uint8_t params, bool tips) {
    const auto& names = tips ? mTips : mPanels;
    if (!names.empty()) open(names[which % names.size()], params, tips);
}

void FuzzGame::open(const std::string& name, uint8_t params, bool tips) {
    plat::ValueMap request;
    request["str"] = name;
    // The parameters the openers pass: a page (tab) and an entry (index) of the screen.
    const int page = 1 + (params >> 2) % 6;
    if (params & 1) request["tab"] = page;
    if (params & 2) request["index"] = page;
    app::NetClient->dispatchEvent(tips ? app::EVENT_SHOW_TIPS : app::EVENT_OPEN_PANEL, std::move(request));
    mEnv.step(2);
}

void FuzzGame::enterGame() {
    mScene = plat::test::FakeWorld::gameScene();
    mEnv.director().runWithScene(mScene);
    mEnv.step(30);  // the HUD's build chain
}

std::string fuzzName(const uint8_t* data, size_t size, size_t& used) {
    size_t n = 0;
    while (n < size && data[n]) ++n;
    used = n < size ? n + 1 : n;
    return std::string(reinterpret_cast<const char*>(data), n);
}

size_t FuzzGame::openScreens(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t k = data[0];
    if (k == 0xff) {
        size_t used = 0;
        open(fuzzName(data + 1, size - 1, used), 0);
        return 1 + used;
    }
    size_t pos = 1;
    for (int n = k & 3; n > 0 && pos < size; --n) open(data[pos++], k >> 3);
    if ((k & 4) && pos < size) open(data[pos++], 0, true);
    return pos;
}

size_t FuzzGame::pushType(const uint8_t* data, size_t size, std::string& type) const {
    if (size == 0 || mTypes.empty()) return 0;
    if (data[0] != 0xff) {
        type = mTypes[data[0] % mTypes.size()];
        return 1;
    }
    size_t used = 0;
    type = fuzzName(data + 1, size - 1, used);
    return 1 + used;
}

namespace {

// The shown widget named `name` below `node`, depth first.
plat::Widget* shownNamed(const plat::Node& node, const std::string& name) {
    for (const auto& c : node.getChildren()) {
        if (!c->isVisible()) continue;
        auto* w = dynamic_cast<plat::Widget*>(c.get());
        if (w && w->getName() == name) return w;
        if (auto* found = shownNamed(*c, name)) return found;
    }
    return nullptr;
}

// The shown buttons below `node` that take touches, in tree order.
void shownButtons(const plat::Node& node, std::vector<plat::Widget*>& out) {
    for (const auto& c : node.getChildren()) {
        if (!c->isVisible()) continue;
        if (auto* b = dynamic_cast<plat::Button*>(c.get()); b && b->isTouchEnabled()) out.push_back(b);
        shownButtons(*c, out);
    }
}

}  // namespace

bool FuzzGame::tap(const std::string& name, uint8_t which) {
    plat::Widget* target = nullptr;
    if (!name.empty()) {
        if (auto running = mEnv.director().getRunningScene()) target = shownNamed(*running, name);
    } else if (auto* panels = app::LayerPanel::current()) {
        std::vector<plat::Widget*> buttons;
        shownButtons(*panels, buttons);
        if (!buttons.empty()) target = buttons[which % buttons.size()];
    }
    if (!target) return false;
    const plat::Size size = target->getContentSize();
    const plat::Vec2 at = target->convertToWorldSpace(plat::Vec2(size.width / 2, size.height / 2));
    auto& touches = plat::TouchDispatcher::instance();
    touches.queueTouch(plat::TouchPhase::Began, 1, at);
    mEnv.step(1);
    touches.queueTouch(plat::TouchPhase::Ended, 1, at);
    mEnv.step(1);
    return true;
}

void FuzzGame::reset() {
    // A message may send the player back to the login; the next input finds the game again.
    if (mEnv.director().getRunningScene() != mScene) enterGame();
    if (auto* panels = app::LayerPanel::current()) {
        panels->closeAll();
        // A screen may refuse to close until the server agrees (the idling screen while it
        // idles): a fresh game then, or it would sit over every later input.
        if (!panels->stack().empty()) enterGame();
    }
    // A dialog may queue another as it closes; the queue is capped, so is this loop.
    for (size_t n = 0; n <= app::UITipsManager::kQueueCap && app::UITipsManager::queueSize() > 0; ++n)
        app::UITipsManager::handleHideTips(plat::ValueMap{{"str", app::UITipsManager::frontKey()}});
    mEnv.step(1);
}

void FuzzGame::step(int frames) { mEnv.step(frames); }

}  // namespace test
