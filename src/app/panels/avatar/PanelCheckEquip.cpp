/*
 * Shows the equipment and figure of another player, read from the client's mOthersItems and
 * m_PlayerEquip tables. initView loads one of two layouts depending on mFull, draws the item cells
 * at once and leaves the figure to the first player-info event. After that an equipment event
 * redraws the cells through refreshPanel, and a player-info event redraws the figure through
 * updateInnerLooks. Four buttons swap the main box for another one; each has a flag that is true
 * while the main box is shown.
 */
#include "platform/ui/image_view.h"
#include "src/app/panels/avatar/PanelCheckEquip.h"

#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/equip_slots.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"

namespace app {

namespace {

const plat::Vec2 kLayerCentre{300, 380};
// Used for the wing layer alone, and only in the full layout.
const plat::Vec2 kFullWingCentre{210, 370};

// One button and the box it swaps with the main one. titleTrue is the caption while the main box
// is shown, so it names what a press will bring up.
struct Switch {
    const char* button;
    const char* titleTrue;
    const char* boxFalse;
};
const Switch kSwitches[] = {
    {"btn_switch_equips", "生肖", "box_vice_equips"},
    {"btn_sx_equips", "符文", "box_sx_equips"},
    {"btn_dj_equips", "星座", "box_dj_equips"},
    {"btn_hz_equips", "魂装", "box_hz_equips"},
};
// updateBox hides whatever is listed here and not chosen, so a box added to kSwitches has to be
// added here as well.
const char* const kBoxes[] = {"box_main_equips", "box_vice_equips", "box_sx_equips", "box_dj_equips", "box_hz_equips"};

// Null stands for no client, no entry and an entry with type id 0 alike. The pointer leads into
// the client's own table; use it at once and do not keep it.
const InfoItem* othersItem(int pos) {
    if (!NetClient) return nullptr;
    auto it = NetClient->mOthersItems.find(pos);
    return it == NetClient->mOthersItems.end() || it->second.mTypeID == 0 ? nullptr : &it->second;
}

// A range test with both ends included, so it depends on the numeric order of the position
// constants.
bool glowsAt(int pos) { return pos >= Const::ITEM_SX_ZHU_POSITION && pos <= Const::ITEM_WEAPON_POSITION; }

}  // namespace

plat::NodePtr PanelCheckEquip::initView(const plat::Value& extend) {
    mShowMainEquips = mShowSxEquips = mShowDjEquips = mShowHzEquips = true;
    // Rebuilt from their names alone, so nothing remembered about the previous root's pictures
    // carries over to the new one.
    for (auto* layer : {&mWing, &mBody, &mHat, &mShield, &mWeapon}) *layer = avatar::LookLayer(layer->name);
    const std::string layout = mFull ? "PanelCheckEquip" : "PanelCheckEquip2";
    mRoot = UILuaLoader::load("uilayout/" + layout + ".uif");
    // Failure also clears mRoot, which makes the redraw methods return early instead of working on
    // an unbound layout.
    if (!mRoot || !bindScreen(mRoot, mFull ? "panel_checkequip" : "panel_checkequip2")) return mRoot = nullptr;
    util::asyncload(mRoot, "bg", "needload/page_role_bg.png", false);
    if (auto box = avatar::findNode(mRoot, "box_role")) box->setLocalZOrder(5);
    refreshPanel();
    if (NetClient) {
        std::weak_ptr<plat::Widget> weak = mRoot;
        // True while the root these listeners were made for is still the one on show; after
        // another initView the old listeners do nothing.
        auto current = [this, weak] { return weak.lock() && weak.lock() == mRoot; };
        EventProxy(NetClient, mRoot)
            .addEventListener(EVENT_PLAYEREQUIP_INFO, [this, current](const plat::Value&) {
                if (current()) refreshPanel();
            })
            .addEventListener(EVENT_PLAYER_INFO, [this, current](const plat::Value&) {
                if (current()) updateInnerLooks();
            });
    }
    // The key updateInnerLooks uses in m_PlayerEquip; a pName that is not a string becomes empty.
    mName = extend["pName"].isString() ? extend["pName"].asString() : "";
    for (const auto& sw : kSwitches) {
        // Copied into the handler, which passes the button's name on so that one method serves all
        // four.
        const std::string name = sw.button;
        if (auto b = avatar::find<plat::Widget>(mRoot, name)) {
            b->setTouchEnabled(true);
            addClickEventListener(b, [this, name](plat::Widget*) { switchBox(name); });
        }
    }
    return mRoot;
}

void PanelCheckEquip::refreshPanel() {
    if (!mRoot) return;
    // Row i fills the widgets "equip_i" and "equip_grayi". rowCount() must not exceed the size of
    // this table, as the index is not checked.
    const auto& rows = avatar::inspectSlots();
    for (int i = 1; i <= rowCount(); ++i) {
        const auto& row = rows[i - 1];
        auto cell = avatar::find<plat::Widget>(mRoot, "equip_" + std::to_string(i));
        auto gray = avatar::find<plat::ImageView>(mRoot, "equip_gray" + std::to_string(i));
        const InfoItem* item = othersItem(row.pos);
        if (cell) {
            UIItem::ItemCellParam p;
            p.parent = cell;
            p.mShowEquipFlag = true;
            p.tipsType = Const::TIPS_TYPE::GENERAL;
            if (item) {
                p.typeId = item->mTypeID;
                p.mLevel = item->mLevel;
                p.mZLevel = item->mZLevel;
                p.compare = true;
                UIItem::getItem(p);
            } else if (auto c = UIItem::cellOf(cell)) {
                UIItem::resetCell(*c);
            }
        }
        if (gray) {
            // The placeholder is the opposite of the item: visible with the slot's empty frame
            // when nothing is worn, hidden otherwise.
            gray->setVisible(!item);
            if (!item) gray->loadTexture(row.emptyFrame, plat::TextureResType::PLIST);
        }
        // Needs a worn item, a slot in the glowing range and a grade already in the cache; without
        // the grade no glow is added in this pass.
        if (cell && item && glowsAt(row.pos))
            if (auto grade = avatar::cachedGrade(item->mTypeID)) avatar::addGlow(cell, 65073, *grade, {33, 32});
    }
    // Every item notice brings the view back to the main box.
    mShowMainEquips = mShowSxEquips = mShowDjEquips = mShowHzEquips = true;
    // With all flags true each pass shows the main box, so the loop's real effect is to give the
    // four buttons their own captions again.
    for (const auto& sw : kSwitches) updateBox(sw.button);
}

// Returns the address so that switchBox can flip the flag and updateBox can read it. An unknown
// name gives null, and both callers then do nothing.
bool* PanelCheckEquip::flagOf(const std::string& button) {
    if (button == "btn_switch_equips") return &mShowMainEquips;
    if (button == "btn_sx_equips") return &mShowSxEquips;
    if (button == "btn_dj_equips") return &mShowDjEquips;
    if (button == "btn_hz_equips") return &mShowHzEquips;
    return nullptr;
}

void PanelCheckEquip::switchBox(const std::string& button) {
    bool* flag = flagOf(button);
    if (!flag) return;
    *flag = !*flag;
    updateBox(button);
}

// Pressing btn_sx_equips on the main box turns its flag false: box_sx_equips is shown and the
// caption becomes 主装. A second press turns it true, bringing back box_main_equips and the caption
// 符文.
void PanelCheckEquip::updateBox(const std::string& button) {
    bool* flag = flagOf(button);
    if (!flag || !mRoot) return;
    for (const auto& sw : kSwitches) {
        if (button != sw.button) continue;
        const std::string shown = *flag ? "box_main_equips" : sw.boxFalse;
        for (const char* box : kBoxes) avatar::setVisible(mRoot, box, shown == box);
        avatar::setText(mRoot, button, *flag ? sw.titleTrue : "主装");
        avatar::setVisible(mRoot, button, true);
    }
}

void PanelCheckEquip::updateInnerLooks() {
    if (!mRoot || !NetClient) return;
    auto it = NetClient->m_PlayerEquip.find(mName);
    // Until the client has an entry for this name nothing is drawn, not even the name label.
    if (it == NetClient->m_PlayerEquip.end() || !it->second) return;
    const PlayerEquip& info = *it->second;
    const plat::Vec2 wingAt = mFull ? kFullWingCentre : kLayerCentre;
    for (auto* layer : {&mWing, &mBody, &mHat, &mShield, &mWeapon})
        avatar::lookSprite(mRoot, layer->name, layer == &mWing ? wingAt : kLayerCentre);
    int wing = info.wingLv + 1000;
    // wingLv 3 gives 1003. The full layout uses that number directly, while the smaller one passes
    // it through mappedWing first.
    if (!mFull) wing = avatar::mappedWing(wing, 70014);
    avatar::showLook(mRoot, mWing, "stateitem/wing/", wing, wingAt);
    const InfoItem* cloth = othersItem(Const::ITEM_CLOTH_POSITION);
    const ItemDef* clothDef = cloth ? NetClient->getItemDefByID(cloth->mTypeID) : nullptr;
    // Worn cloth with a known definition decides the body picture. With no cloth or no definition
    // it falls back on gender, where any value but GENDER_MALE takes the second number.
    const int body = clothDef ? clothDef->mIconID : info.gender == Const::GENDER_MALE ? 10000000 : 10000001;
    avatar::showLook(mRoot, mBody, "stateitem/cloth/", body, kLayerCentre);
    // Hat, shield and weapon remember the item's type id, even while its definition is missing.
    auto wornLayer = [this](avatar::LookLayer& layer, int pos, const std::string& folder) {
        const InfoItem* item = othersItem(pos);
        // An empty slot is passed as nullopt, so it stays distinct from an item whose definition
        // is not there.
        avatar::showWornByType(mRoot, layer, item ? std::optional<int>(item->mTypeID) : std::nullopt, folder,
                               kLayerCentre);
    };
    wornLayer(mHat, Const::ITEM_MIRROR_ARMOUR_POSITION, "stateitem/douli/");
    wornLayer(mShield, Const::ITEM_DUNPAI_POSITION, "stateitem/dunpai/");
    avatar::setText(mRoot, "lbl_role_name", mName);
    avatar::setText(mRoot, "labGuild", info.guild.empty() ? "暂无帮会" : info.guild);
    // Job 0 is drawn as JOB_ZS. If jobFrame gives an empty name, the image keeps the texture it
    // has.
    const std::string job = avatar::jobFrame(info.job == 0 ? Const::JOB_ZS : info.job);
    if (auto img = avatar::find<plat::ImageView>(mRoot, "img_Job"); img && !job.empty())
        img->loadTexture(job, plat::TextureResType::PLIST);
    wornLayer(mWeapon, Const::ITEM_WEAPON_POSITION, "stateitem/weapon/");
}

}  // namespace app
