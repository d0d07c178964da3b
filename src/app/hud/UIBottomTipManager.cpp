/*
 * Works directly on the list in NetClient and keeps only a call counter and the equipment screen's
 * flag itself. update leads to pass, which settles entries that have waited long enough; closing
 * the screen settles the rest without a wait. Item changes remove entries that no longer match the
 * bag. Settled entries leave the list whether or not they were worn.
 */
#include "src/app/hud/UIBottomTipManager.h"

#include "platform/core/director.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/item_seams.h"

namespace app::UIBottomTipManager {

namespace {

constexpr const char kWornNotice[] = "自动为您穿戴更好装备！";

struct State {
    int counter = 0;
    bool equipScreenOpen = false;
};

State& state() {
    static State s;
    return s;
}

// Points into NetClient's own store, so edits through it are lasting. Null means there is no list.
plat::Value* pending() {
    if (!NetClient || !NetClient->tipsMsg.isMap() || !NetClient->tipsMsg.has(kPendingKey)) return nullptr;
    plat::Value& list = NetClient->tipsQueue(kPendingKey);
    return list.isList() ? &list : nullptr;
}

bool hasPending() {
    plat::Value* list = pending();
    return list && list->size() > 0;
}

// Wears the entry when it is still better; answers whether it was worn.
bool wearIfBetter(const plat::Value& entry) {
    if (!entry.isMap() || !entry["itempos"].isNumber() || !entry["typeid"].isNumber()) return false;
    const int pos = entry["itempos"].asInt(), type = entry["typeid"].asInt();
    // Asked again at the moment of wearing, since the bag or the worn gear may have changed after
    // the entry was queued.
    if (!item_seams::check_better_item(pos)) return false;
    item_seams::BagUseItem(pos, type, 1);
    return true;
}

void tellWorn() {
    if (NetClient) NetClient->alertLocalMsg(kWornNotice, "alert");
}

void pass() {
    plat::Value* list = pending();
    if (!list) return;
    const double now = static_cast<double>(plat::Director::instance().getClock().wallSeconds());
    bool worn = false;
    plat::ValueList kept;
    for (const auto& entry : list->asList()) {
        const plat::Value& made = entry["time"];
        // An entry without a readable time has no age to wait out: it is settled now.
        if (made.isNumber() && now - made.asNumber() <= kWaitSeconds) {
            kept.push_back(entry);
            continue;
        }
        // The call stands first on purpose: with worn in front, the short circuit would skip every
        // entry after the first one worn. The same holds in equipScreen.
        worn = wearIfBetter(entry) || worn;
    }
    list->asList() = std::move(kept);
    if (worn) tellWorn();
}

// Drops entries whose slot and old type both match the change, as the item they named has been
// replaced. Entries without numeric fields stay for pass to settle.
void itemChanged(const plat::Value& event) {
    plat::Value* list = pending();
    if (!list) return;
    const plat::Value &pos = event["pos"], &oldType = event["oldType"];
    if (!pos.isNumber() || !oldType.isNumber()) return;
    plat::ValueList& entries = list->asList();
    std::erase_if(entries, [&](const plat::Value& e) {
        return e["itempos"].isNumber() && e["typeid"].isNumber() && e["itempos"].asInt() == pos.asInt() &&
               e["typeid"].asInt() == oldType.asInt();
    });
}

void equipScreen(const plat::Value& event) {
    auto& s = state();
    s.equipScreenOpen = event["opened"].truthy();
    if (s.equipScreenOpen || !hasPending()) return;
    plat::Value* list = pending();
    bool worn = false;
    for (const auto& entry : list->asList()) worn = wearIfBetter(entry) || worn;
    list->asList().clear();
    // Only a wear is worth telling: closing the screen with nothing better says nothing.
    if (worn) tellWorn();
}

}  // namespace

void init(const plat::NodePtr& root) {
    state() = State{};
    if (!root || !AppBus) return;
    EventProxy proxy(AppBus, root);
    proxy.addEventListener(EVENT_ITEM_CHANGE, [](const plat::Value& e) { itemChanged(e); });
    proxy.addEventListener(EVENT_PANEL_EQUIP_STATE, [](const plat::Value& e) { equipScreen(e); });
}

void update() {
    auto& s = state();
    // The counter stands still while the screen is open or nothing waits, and is not reset. Paused
    // at 7, it needs three more calls for the next pass.
    if (s.equipScreenOpen || !hasPending()) return;
    if (++s.counter < kCallsPerPass) return;
    s.counter = 0;
    pass();
}

}  // namespace app::UIBottomTipManager
