/*
 * Ties each slot button to a worn position and asks for confirmation before the refine request is
 * sent. The slot table drives everything: its order gives the index that pressSlot takes, and its
 * rows supply the button, the position and the name in the question. The level and scroll id come
 * from the open request, are stored by remember and are read at each press. Nothing is sent until
 * the confirm callback runs.
 */
#include "src/app/panels/crafting/forge/PanelQuickAddEquip.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/widget.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/widget_patches.h"

namespace app {

namespace {

// A whole number from the open request; anything else is no level or id.
std::optional<int> wholeOf(const plat::Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double n = v.asNumber();
    // The 2e9 limit keeps the cast inside int, whose largest value is 2147483647. So 3.0 gives 3,
    // while 2.5, NaN and 3e9 give nothing.
    if (!std::isfinite(n) || std::floor(n) != n || std::fabs(n) > 2e9) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

const std::vector<PanelQuickAddEquip::Slot>& PanelQuickAddEquip::slots() {
    using namespace Const;
    // The shield has no button: the layout's free cell stays empty.
    static const std::vector<Slot> rows = {
        {"Button_1", ITEM_WEAPON_POSITION, "武器"},          {"Button_2", ITEM_CLOTH_POSITION, "衣服"},
        {"Button_3", ITEM_HAT_POSITION, "头盔"},             {"Button_4", ITEM_NICKLACE_POSITION, "项链"},
        {"Button_5", ITEM_BELT_POSITION, "腰带"},            {"Button_6", ITEM_BOOT_POSITION, "鞋子"},
        {"Button_7", ITEM_GLOVE1_POSITION, "左手套"},        {"Button_8", ITEM_GLOVE2_POSITION, "右手套"},
        {"Button_9", ITEM_RING1_POSITION, "左戒指"},         {"Button_10", ITEM_RING2_POSITION, "右戒指"},
        {"Button_11", ITEM_MIRROR_ARMOUR_POSITION, "护心镜"}, {"Button_12", ITEM_DRAGON_BONE_POSITION, "龙骨"},
        {"Button_13", ITEM_FACE_CLOTH_POSITION, "面巾"},     {"Button_14", ITEM_CATILLA_POSITION, "虎符"},
        {nullptr, ITEM_DUNPAI_POSITION, "盾牌"},
    };
    return rows;
}

// Rows with a null button are left out, so this list is shorter than slots() and its indexes must
// not be used for pressSlot.
std::vector<const char*> PanelQuickAddEquip::widgets() {
    std::vector<const char*> out;
    for (const Slot& s : slots())
        if (s.button) out.push_back(s.button);
    return out;
}

plat::NodePtr PanelQuickAddEquip::initView(const plat::Value& extend) {
    remember(extend);
    auto root = UILuaLoader::load("uilayout/PanelQuickAddEquip.uif");
    if (!root || !bindScreen(root, "panel_quickAddEquip")) return nullptr;
    for (size_t i = 0; i < slots().size(); ++i) {
        if (!slots()[i].button) continue;
        auto button = std::dynamic_pointer_cast<plat::Widget>(root->findByName(slots()[i].button));
        if (!button) continue;
        button->setTouchEnabled(true);
        // The loop counts from 0 and pressSlot from 1. Button_3 is row 2 here, calls pressSlot(3),
        // and that reads slots()[2] again, the hat.
        addClickEventListener(button, [this, i](plat::Widget*) { pressSlot(i + 1); });
    }
    return root;
}

// The request is read here as well as in initView, so opening a panel that is already built picks
// up the new scroll.
bool PanelQuickAddEquip::onPanelOpen(const plat::Value& extend) {
    remember(extend);
    return true;
}

// Both fields are overwritten every time. A request without a usable level or id therefore clears
// the previous scroll, and pressSlot then stops before asking.
void PanelQuickAddEquip::remember(const plat::Value& extend) {
    mLevel = wholeOf(extend["value"]);
    mScrollId = wholeOf(extend["id"]);
}

void PanelQuickAddEquip::pressSlot(size_t index) {
    if (index < 1 || index > slots().size() || !NetClient) return;
    const Slot& slot = slots()[index - 1];
    // The slot must hold a piece whose definition can be found; otherwise the player gets a notice
    // and no question is asked.
    if (!NetClient->getItemDefByPos(slot.pos)) {
        NetClient->alertLocalMsg("该部位没有装备道具", "alert");
        return;
    }
    if (!mLevel || !mScrollId) {
        // Opened by name alone (the server's open push): there is no scroll to spend.
        plat::log::debug("panel_quickAddEquip: opened without a scroll level and id, nothing sent");
        return;
    }
    // The values are copied so that the confirmation sends what the question showed, even if
    // remember has stored another scroll meanwhile. The callback does not use the panel itself, so
    // it can outlive it.
    const int pos = slot.pos, level = *mLevel, id = *mScrollId;
    plat::Callback confirm = [pos, level, id](const plat::ValueList&) {
        pushScript(kPath, {{"actionid", "quickXilian"}, {"pos", pos}, {"nextlevel", level}, {"id", id}});
        return plat::Value();
    };
    // For the hat and level 5 the question reads "确认将头盔洗炼5级吗？".
    NetClient->dispatchEvent(EVENT_SHOW_TIPS,
                             plat::ValueMap{{"str", "confirm"},
                                            {"lblConfirm", std::string("确认将") + slot.name + "洗炼" +
                                                               std::to_string(level) + "级吗？"},
                                            {"btnConfirm", "确认"},
                                            {"btnCancel", "取消"},
                                            {"confirmCallBack", plat::Value(confirm)}});
}

}  // namespace app
