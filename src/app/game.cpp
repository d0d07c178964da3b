/*
 * Implements the resets of the shared client state, the record of arrived pack files and the
 * stateless helpers for markup, colours and directions. The state falls into two groups with a
 * reset each, and the constructor runs both. setNeedLoadRes must come before markLoadResArrived,
 * which looks paths up in the table it builds. The colour helpers unpack through getColor, and
 * both direction lookups turn an angle from getAngle into one of eight sectors.
 */
#include "src/app/game.h"

#include <cmath>

#include "platform/core/director.h"
#include "platform/native/anim_manager.h"
#include "platform/native/cache_manager.h"
#include "platform/native/sprite_manager.h"
#include "src/app/const.h"
#include "src/app/native_events.h"
#include "src/app/platform_tool.h"
#include "src/app/scene_registry.h"
#include "src/config.h"

namespace app {

Game game;
bool MAIN_IS_IN_GAME = false;

// The constructor of the global game already reaches this through initVar. A function-local static
// is built on first use, so the hooks exist by then whatever the order of static initialisation.
GameHooks& gameHooks() {
    static GameHooks hooks;
    return hooks;
}

namespace {
template <class F, class... A>
void callHook(const F& f, A&&... a) {
    // Calling an empty std::function throws, so a hook that isn't installed is skipped.
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

void Game::initSvrVar() {
    serverIP.clear();
    serverPort = 0;
    zoneId.clear();
    zoneName.clear();
    giftUrl.reset();
    renameUrl.reset();
}

// Replaces the list and its arrival table together, since the table must hold exactly the paths of
// the list. needLoadNum and totalLoadNum are left to the caller.
void Game::setNeedLoadRes(std::vector<plat::DownloadEntry> entries) {
    needLoadRes = std::move(entries);
    loadResArrived.clear();
    loadResArrived.reserve(needLoadRes.size());
    for (const auto& e : needLoadRes) loadResArrived.emplace(e.path, false);
}

bool Game::markLoadResArrived(const std::string& path) {
    auto it = loadResArrived.find(path);
    // An unknown path and a repeated one both give false, so a caller can count on true without
    // checking for duplicates.
    if (it == loadResArrived.end() || it->second) return false;
    it->second = true;
    return true;
}

void Game::initVar() {
    job.clear();
    gender.clear();
    level.clear();
    vip.clear();
    chrName.clear();
    seedName.clear();
    bagFullFlag = wanderFight = panelTradeOpen = isChatOpen = guiding = disEnterButton = false;
    storyIndex = plat::Value();
    needLoadRes.clear();
    loadResArrived.clear();
    needLoadNum = totalLoadNum = 0;
    downLoading = downloadAll = isDownloadAllState = false;
    isGetLoadAwarded = 0;
    isAutoMove = false;
    aimPos.reset();
    isNewFunc = isNewSkill = equipsTipsOn = isStoryLine = isQiangHua = rechargeOn = false;
    callHook(gameHooks().clearJoystickFlag);
}

const plat::NetGhost* Game::GetMainRole() const {
    auto& get = nativeWorldHooks().getMainAvatar;
    return get ? get() : nullptr;
}

// The comparison is inclusive: level 30 satisfies a request for 30. An installed mainRoleLevel
// hook decides alone, and the avatar's attribute is read when there is no such hook.
bool Game::MainRoleLevelHigherThen(int lv) const {
    auto& h = gameHooks();
    if (h.mainRoleLevel) {
        int have = h.mainRoleLevel();
        // The hook reports -1 for no avatar; the first test keeps that from satisfying a zero or
        // negative lv.
        return have >= 0 && have >= lv;
    }
    const plat::NetGhost* avatar = GetMainRole();
    if (!avatar) return false;
    auto have = avatar->NetAttr(Const::net_level).toNumber();
    return have && *have >= lv;
}

// One pass, no backtracking: a tag is a '<' whose next '<' or '>' is a '>'. The bytes
// after a '<' wait until that is known; a '<' that opens no tag leaves them as text.
std::pair<std::string, int> Game::clearHtmlText(const std::string& text) {
    // For "a<b<c>d" the second '<' shows that the first opened no tag, so "b" is kept; "<c>" is
    // then removed and counted, giving "abd" and 1.
    int count = 0;
    std::string clean;
    clean.reserve(text.size());
    size_t open = std::string::npos;  // the '<' that may open a tag
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '<' && c != '>') {
            if (open == std::string::npos) clean += c;
            continue;
        }
        if (open != std::string::npos) {
            if (c == '>') ++count;
            else clean.append(text, open + 1, i - open - 1);
        }
        open = c == '<' ? i : std::string::npos;
    }
    // A '<' still open at the end was no tag: "a<b" gives "ab" and 0.
    if (open != std::string::npos) clean.append(text, open + 1, std::string::npos);
    return {clean, count};
}

// Red sits in the highest of the three bytes: 0xFF8000 gives 255, 128, 0.
plat::Color3B Game::getColor(long long color) {
    auto c = static_cast<uint32_t>(color);
    return {uint8_t((c >> 16) & 0xff), uint8_t((c >> 8) & 0xff), uint8_t(c & 0xff)};
}

plat::Color4B Game::getColor4(long long color) {
    auto c = getColor(color);
    return {c.r, c.g, c.b, 255};
}

Color4F Game::getColor4f(long long color) {
    auto c = getColor(color);
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
}

plat::Color4B Game::c3b_to_c4b(plat::Color3B c, const plat::Value& a) {
    uint8_t alpha = 255;
    // Clamped before the cast, because converting a double outside the target's range is
    // undefined; 300 becomes 255, and 127.9 is cut to 127.
    if (a.isNumber()) alpha = static_cast<uint8_t>(std::clamp(a.asNumber(), 0.0, 255.0));
    return {c.r, c.g, c.b, alpha};
}

double Game::getTime() { return plat::Director::instance().getClock().millis(); }

// Reads 0 until initTime has been set.
double Game::getSkipTime() const { return initTime ? getTime() - *initTime : 0; }

std::optional<double> Game::getAngle(plat::Vec2 from, plat::Vec2 to) {
    double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    if (dx == 0 && dy == 0) return std::nullopt;
    double a;
    if (dx == 0) a = dy > 0 ? 90.0 : 270.0;
    else a = std::atan2(dy, dx) * 180.0 / M_PI;
    a = std::fmod(a, 360.0);
    // atan2 gives negative angles below the x axis; -45 becomes 315, which sectorOf needs for a
    // non-negative index.
    if (a < 0) a += 360.0;
    return a;
}

namespace {
// Sector 0 is centred on +x, counted counter-clockwise in 45 degree steps.
int sectorOf(double a) { return static_cast<int>(std::floor(std::fmod(a + 22.5, 360.0) / 45.0)) % 8; }
}  // namespace

int Game::getLogicDirection(plat::Vec2 from, plat::Vec2 to) {
    using namespace Const;
    // Cell coordinates grow downwards, so 90 degrees means down: from (0,0) to (0,1) the angle is
    // 90, sectorOf gives 2 and the entry is DIR_DOWN. Equal points fall back to DIR_UP.
    static const int bySector[8] = {DIR_RIGHT, DIR_DOWN_RIGHT, DIR_DOWN, DIR_DOWN_LEFT,
                                    DIR_LEFT, DIR_UP_LEFT, DIR_UP, DIR_UP_RIGHT};
    auto a = getAngle(from, to);
    return a ? bySector[sectorOf(*a)] : DIR_UP;
}

int Game::getPixesDirection(plat::Vec2 from, plat::Vec2 to) {
    using namespace Const;
    // The vertical mirror of the table in getLogicDirection, for coordinates with y up: sector 2
    // is DIR_UP here. Equal points fall back to DIR_DOWN.
    static const int bySector[8] = {DIR_RIGHT, DIR_UP_RIGHT, DIR_UP, DIR_UP_LEFT,
                                    DIR_LEFT, DIR_DOWN_LEFT, DIR_DOWN, DIR_DOWN_RIGHT};
    auto a = getAngle(from, to);
    return a ? bySector[sectorOf(*a)] : DIR_DOWN;
}

std::optional<CellPos> Game::getDirectionPoint(int dir, int num, int x, int y) {
    // Indexed by direction, from 0 at y - 1 and on clockwise as seen with y down. Direction 3 with
    // num 2 from (5,5) gives (7,7).
    static const int step[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    if (dir < 0 || dir > 7) return std::nullopt;
    return CellPos{x + step[dir][0] * num, y + step[dir][1] * num};
}

}  // namespace app
