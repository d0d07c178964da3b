/*
 * Builds the view of another player's second set and redraws it from caches that NetClient owns.
 * initView loads the tree, takes the player's name from the opening value, asks the server when
 * the caches don't fit that name, and fills the slots at once from what is cached. After that, two
 * client events drive the redraw: EVENT_PLAYEREQUIP_INFO runs refreshPanel for the slots, and
 * EVENT_PLAYER_INFO runs updateInnerLooks for the look and the text lines. Items are found by
 * position in mOthersItems; wing, guild and job come from the record stored under the name.
 */
#include "src/app/panels/crafting/second_set/PanelWjEquip.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/second_set/second_set_slots.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

// The body picture when the main cloth position is empty or its type has no definition.
constexpr int kBareBody = 2000001;
// Added to the wing level to get the picture number: level 3 draws picture 1003.
constexpr long long kWingBase = 1000;

// An absent position and an entry with a type id of 0 or less both count as empty, so callers test
// one pointer. It points into the client's map and is meant for use at once, not for keeping.
const InfoItem* othersItem(int pos) {
    if (!NetClient) return nullptr;
    auto it = NetClient->mOthersItems.find(pos);
    return it == NetClient->mOthersItems.end() || it->second.mTypeID <= 0 ? nullptr : &it->second;
}

const PlayerEquip* recordOf(const std::string& name) {
    if (!NetClient || name.empty()) return nullptr;
    auto it = NetClient->m_PlayerEquip.find(name);
    return it == NetClient->m_PlayerEquip.end() || !it->second ? nullptr : &*it->second;
}

// A string "pName" at the top level wins even when it is empty; "mParam" is read only if the top
// one is no string. With neither, the name is empty, and initView then sends no request.
std::string viewedName(const plat::Value& extend) {
    const plat::Value& own = extend["pName"];
    if (own.isString()) return own.asString();
    const plat::Value& inner = extend["mParam"]["pName"];
    return inner.isString() ? inner.asString() : "";
}

}  // namespace

plat::NodePtr PanelWjEquip::initView(const plat::Value& extend) {
    mName.clear();
    // Each layer is made anew from its own name, so what it remembers of pictures shown in an
    // earlier tree does not carry over to the new one.
    for (auto* layer : {&mWing, &mBody, &mWeapon}) *layer = avatar::LookLayer(layer->name);
    mRoot = std::dynamic_pointer_cast<plat::Widget>(UILuaLoader::load("uilayout/PanelWjEquip.uif"));
    // A failed binding also clears mRoot, which makes later calls of refreshPanel and
    // updateInnerLooks return at once.
    if (!mRoot || !bindScreen(mRoot, kOpen)) return mRoot = nullptr;
    util::asyncload(mRoot, "bg", "needload/img_check_equip.jpg", false);
    if (auto box = avatar::findNode(mRoot, "box_role")) box->setLocalZOrder(5);
    // Asked before the fill, so no other player's items show meanwhile.
    mName = viewedName(extend);
    // The caches hold the player last asked about: another one's items would show under
    // this name, so a missing record or another target means asking (quietly) again.
    if (NetClient && !mName.empty() && (!recordOf(mName) || NetClient->checkTargetName != mName))
        NetClient->CheckPlayerEquip(mName, true);
    refreshPanel();
    if (NetClient) {
        // The listeners hold the tree weakly, so they don't keep it alive, and they act only while
        // it is still the panel's root. After a second initView, an event that reaches the first
        // tree's listeners changes nothing.
        std::weak_ptr<plat::Widget> weak = mRoot;
        auto current = [this, weak] { return weak.lock() && weak.lock() == mRoot; };
        EventProxy(NetClient, mRoot)
            .addEventListener(EVENT_PLAYEREQUIP_INFO, EventSignal([this, current] {
                                  if (current()) refreshPanel();
                              }))
            .addEventListener(EVENT_PLAYER_INFO, EventSignal([this, current] {
                                  if (current()) updateInnerLooks();
                              }));
    }
    return mRoot;
}

void PanelWjEquip::refreshPanel() {
    if (!mRoot) return;
    const auto& slots = crafting::secondSetSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string row = std::to_string(i + 1);
        auto cell = avatar::find<plat::Widget>(mRoot, "equip_" + row);
        auto gray = avatar::find<plat::ImageView>(mRoot, "equip_gray" + row);
        const InfoItem* item = othersItem(slots[i].pos);
        if (cell) {
            UIItem::ItemCellParam p;
            p.parent = cell;
            // An empty position still goes through getItem, with the parameter's default type, so
            // the cell is handled on each refresh and not just when it holds an item.
            if (item) {
                p.typeId = item->mTypeID;
                p.mLevel = item->mLevel;
                p.mZLevel = item->mZLevel;
                p.tipsType = Const::TIPS_TYPE::GENERAL;
                p.compare = true;
            }
            UIItem::getItem(p);
        }
        if (!gray) continue;
        // The gray picture is the reverse of the item: shown for an empty slot, hidden for a
        // filled one. Its texture is loaded only when it will be seen.
        gray->setVisible(!item);
        if (!item) gray->loadTexture(slots[i].emptyImage, plat::TextureResType::PLIST);
    }
    updateBoxEquips();
}

void PanelWjEquip::updateBoxEquips() { avatar::setVisible(mRoot, "box_main_equips", true); }

void PanelWjEquip::updateInnerLooks() {
    if (!mRoot || !NetClient) return;
    const PlayerEquip* info = recordOf(mName);
    // Made in drawing order, back to front, below the slot box.
    for (auto* layer : {&mWing, &mBody, &mWeapon}) avatar::lookSprite(mRoot, layer->name, kLookAt);
    if (info) {
        // The level becomes part of a file path: a sum outside int loads nothing.
        const long long wing = static_cast<long long>(info->wingLv) + kWingBase;
        // The sum is made in long long, so a level near the int limit can't wrap before this test.
        // The highest level that passes is 2147482647, which gives exactly 2147483647.
        if (wing <= std::numeric_limits<int>::max())
            avatar::showLook(mRoot, mWing, "stateitem/wing/", static_cast<int>(wing), kLookAt);
        else
            plat::log::debug("panel_wjequip: wing level out of range ignored");
    }
    // The main set's cloth and weapon draw the look, as the player is seen in the world.
    const InfoItem* cloth = othersItem(Const::ITEM_CLOTH_POSITION);
    const ItemDef* clothDef = cloth ? NetClient->getItemDefByID(cloth->mTypeID) : nullptr;
    avatar::showLook(mRoot, mBody, "stateitem/cloth/", clothDef ? clothDef->mIconID : kBareBody, kLookAt);
    const InfoItem* weapon = othersItem(Const::ITEM_WEAPON_POSITION);
    avatar::showWornByType(mRoot, mWeapon, weapon ? std::optional<int>(weapon->mTypeID) : std::nullopt,
                           "stateitem/weapon/", kLookAt);
    if (!mName.empty()) avatar::setText(mRoot, "lbl_role_name", mName);
    avatar::setText(mRoot, "labGuild", info && !info->guild.empty() ? info->guild : "暂无帮会");
    // A missing record and job 0 both fall back to JOB_ZS. If no frame name comes back, the
    // picture in the layout stays.
    const std::string job = avatar::jobFrame(info && info->job != 0 ? info->job : Const::JOB_ZS);
    if (auto img = avatar::find<plat::ImageView>(mRoot, "img_Job"); img && !job.empty())
        img->loadTexture(job, plat::TextureResType::PLIST);
}

const avatar::LookLayer* PanelWjEquip::layer(const std::string& name) const {
    for (const avatar::LookLayer* l : {&mWing, &mBody, &mWeapon})
        if (l->name == name) return l;
    return nullptr;
}

}  // namespace app
