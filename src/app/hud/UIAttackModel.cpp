/*
 * Keeps the switch in step with NetClient->mAttackMode. A tap on a mode button only sends a
 * request; the caption, the guild flag and the lock change when EVENT_ATTACKMODE_CHANGE brings
 * applyCurrentMode round. The row opens from the switch's own touch and closes on a screen touch
 * or in camp mode. One static State, replaced by init, holds weak references, so handlers do
 * nothing once the container is gone.
 */
#include "src/app/hud/UIAttackModel.h"

#include <array>

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/ui/button.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/config.h"

namespace app {

int G_AttackGuild = 0;

namespace UIAttackModel {

namespace {

constexpr int kGuildMode = 103, kCampMode = 105;

// The guild row must carry the same number as kGuildMode, which applyCurrentMode compares with.
// The mode number also serves as the button's tag.
constexpr std::array<Mode, 5> kModes = {{
    {101, "attack_peace", "和平"},
    {102, "attack_team", "队伍"},
    {103, "attack_guild", "帮会"},
    {100, "attack_all", "全体"},
    {kCampMode, "attack_pk", "阵营"},
}};

struct State {
    plat::NodeRef container;
    std::weak_ptr<plat::Button> toggle;
    bool rowShown = false;
    bool latch = false;  // the row was hidden when the current touch on the switch began
};

State& state() {
    static State s;
    return s;
}

plat::WidgetPtr child(const char* name) {
    auto box = state().container.lock();
    return box ? std::dynamic_pointer_cast<plat::Widget>(box->findByName(name)) : nullptr;
}

void showRow(bool shown) {
    for (const Mode& m : kModes)
        if (auto button = child(m.button)) button->setVisible(shown);
    if (auto bg = child("img_attack_switch_bg")) bg->setVisible(shown);
    state().rowShown = shown;
}

// A touch that begins with the row open leaves it alone when it ends, so the hiding done by
// EVENT_SCREEN_TOUCHED is not undone by the same tap.
void onSwitchTouch(plat::Widget*, UIRedPoint::TouchType type) {
    using T = UIRedPoint::TouchType;
    if (type == T::BEGAN) state().latch = !state().rowShown;
    if (type == T::ENDED && state().latch) showRow(true);
}

}  // namespace

const Mode* findMode(int mode) {
    for (const Mode& m : kModes)
        if (m.mode == mode) return &m;
    return nullptr;
}

bool isRowShown() { return state().rowShown; }

// An unknown mode returns early, leaving the caption, the flag and the touch state as they were.
void applyCurrentMode() {
    auto toggle = state().toggle.lock();
    if (!toggle || !NetClient) return;
    const Mode* mode = findMode(NetClient->mAttackMode);
    if (!mode) {
        plat::log::debug("attack mode " + std::to_string(NetClient->mAttackMode) + " is not known; ignored");
        return;
    }
    toggle->setTitleText(mode->caption);
    if (mode->mode == kGuildMode) {
        // Only 0 and 1 are swapped; any other value in the flag is left alone. Going from 101 to
        // 103 sets 1, going back sets 0.
        if (G_AttackGuild == 0) G_AttackGuild = 1;
    } else if (G_AttackGuild == 1) {
        G_AttackGuild = 0;
    }
    toggle->setTouchEnabled(mode->mode != kCampMode && !config::PLATFORM_BANSHU);
    if (mode->mode == kCampMode) showRow(false);
    plat::CCGhostManager::instance().updatePlayerName();
}

// A null container leaves the earlier state untouched; otherwise it is replaced before child() is
// used, since child() searches the stored container.
void init(const plat::WidgetPtr& container) {
    if (!container) return;
    state() = State{};
    state().container = container;
    for (const Mode& m : kModes) {
        auto button = child(m.button);
        if (!button) continue;
        button->setVisible(false);
        button->setTag(m.mode);
        button->setTouchEnabled(true);
        UIRedPoint::addUIPoint(button, [mode = m.mode](plat::Widget*, UIRedPoint::TouchType) {
            if (NetClient) NetClient->ChangeAttackMode(mode);
        });
    }
    auto toggle = std::dynamic_pointer_cast<plat::Button>(child("btn_switch_attack"));
    state().toggle = toggle;
    if (toggle) {
        toggle->setPressedActionEnabled(true);
        toggle->setTouchEnabled(true);
        // The extra argument goes with a handler that tells BEGAN from ENDED; the mode buttons'
        // handlers ignore the touch type.
        UIRedPoint::addUIPoint(toggle, onSwitchTouch, true);
    }
    showRow(false);
    // Repeated here because applyCurrentMode can return before it reaches its own lock.
    if (toggle && config::PLATFORM_BANSHU) toggle->setTouchEnabled(false);
    applyCurrentMode();
    EventProxy proxy(NetClient, container);
    proxy.addEventListener(EVENT_ATTACKMODE_CHANGE, [](const plat::Value&) { applyCurrentMode(); });
    proxy.addEventListener(EVENT_SCREEN_TOUCHED, [](const plat::Value&) { showRow(false); });
    applyCurrentMode();
}

}  // namespace UIAttackModel
}  // namespace app
