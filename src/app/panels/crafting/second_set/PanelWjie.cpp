/*
 * Runs two screens from one class, with the Variant deciding layout names, number of slots, sprite
 * places and whether the bars and figures exist. initView builds the frame and a fresh View;
 * onPanelOpen selects a tab, and the tab listener leads through showPage to initPageRole, which
 * builds the role page on first use. From then on the page lives on events: client events redraw
 * bars, attribute rows and look, and a script reply sets the check box. Callbacks hold the View
 * weakly, so they don't prolong its life.
 */
#include "src/app/panels/crafting/second_set/PanelWjie.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/second_set/second_set_slots.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;

// A missing attribute or one that is no number counts as 0, so the bars and the cloth test need no
// check of their own.
double attr(int index) { return avatar::avatarAttr(index).toNumber().value_or(0); }

// Without a client this gives one shared default character, so the attribute rows can be written
// without a null test.
const NetCharacter& ch() {
    static const NetCharacter none;
    return NetClient ? NetClient->mCharacter : none;
}

std::string scaledText(long long v) { return avatar::numText(static_cast<double>(avatar::scaled(v))); }

// A look id from outside becomes part of a file path: a whole number in int range only.
std::optional<int> lookId(const Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.asNumber();
    // The range is tested before the cast because converting a double outside int is undefined. 12
    // passes; 12.5, 3000000000 and NaN give no id. Negative whole numbers in range pass too.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

// `value` and `max` are attribute indices, not amounts; attr reads both at the time of the call.
// The first fill is set without animation, later ones go through animateBar, which accepts the
// null returned here for a layout without the bar.
std::shared_ptr<UILoadingBar> styledBar(const plat::NodePtr& page, const char* name, int value, int max) {
    auto bar = avatar::find<UILoadingBar>(page, name);
    if (!bar) return nullptr;
    bar->setFontSize(14);
    bar->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    bar->setPercent(attr(value), attr(max));
    return bar;
}

void animateBar(const std::shared_ptr<UILoadingBar>& bar, int value, int max) {
    if (bar) bar->setPercentWithAnimation(attr(value), attr(max));
}

// Both look requests go to the same script and differ by action: "wanjie" when the page is built,
// "pbwj" when the check box is pressed.
void requestLook(const char* actionid) { pushScript(PanelWjie::kScript, {{"actionid", actionid}}); }

}  // namespace

// The variants are function statics because each panel, and the factory in the screen registry,
// keeps only a reference to one. A temporary Variant passed to the constructor would leave that
// reference dangling.
const PanelWjie::Variant& PanelWjie::secondSet() {
    static const Variant v{"main_wjie", "PanelWjie", "PanelWjie", 10, true, {356, 290}, 2000001};
    return v;
}

// Two rows means the first two entries of the same slot table. As `full` is false, the bars and
// the power figure stay null and their events are not listened to.
const PanelWjie::Variant& PanelWjie::divineGear() {
    static const Variant v{"main_shenzhuang", "Panelshenzhuang", "Panelshenzhuang", 2, false, {230, 380}, 2000002};
    return v;
}

// A new View at each build cuts off callbacks of the previous one, since they compare their View
// with mView. When loading or binding fails, mView exists but has no tab, so onPanelOpen does
// nothing.
plat::NodePtr PanelWjie::initView(const Value&) {
    mView = std::make_shared<View>();
    auto frame = UILuaLoader::load(std::string("uilayout/") + mVariant.module + ".uif");
    if (!frame || !bindScreen(frame, mVariant.open)) return nullptr;
    mView->frame = std::dynamic_pointer_cast<plat::Widget>(frame);
    if (!mView->frame) return nullptr;
    mView->tab = avatar::find<UITab>(frame, "box_tab");
    if (mView->tab) {
        // The View owns the tab and the tab holds this listener; a strong pointer here would close
        // a circle that keeps all three alive.
        std::weak_ptr<View> weak = mView;
        mView->tab->addTabEventListener([this, weak](plat::Button* button) {
            if (button && weak.lock() == mView) showPage(button->getTag());
        });
    }
    return frame;
}

bool PanelWjie::onPanelOpen(const Value& extend) {
    // A tab the one-tab strip lacks selects nothing: a kept page stays as it was.
    if (mView && mView->tab) mView->tab->setSelectedTab(avatar::requestedTab(extend));
    return true;
}

// Pages in tab order: role, fashion, innerPower, reborn, gem. Only the role page has a
// builder on this screen; the strip's one tab reaches nothing else.
void PanelWjie::showPage(int tab) {
    if (!mView || tab != 1) return;
    // The page is built once per View. If building fails, page stays null and the next selection
    // of the tab tries again.
    if (!mView->page) initPageRole();
    if (mView->page) mView->page->setVisible(true);
}

void PanelWjie::initPageRole() {
    auto& v = *mView;
    auto loaded = UILuaLoader::load(std::string("uilayout/") + mVariant.module + "_role.uif");
    // This name must match the ".role" row that screens.cpp registers for the same module.
    if (!loaded || !bindScreen(loaded, std::string(mVariant.module) + ".role")) return;
    auto page = std::dynamic_pointer_cast<plat::Widget>(loaded);
    if (!page) return;
    // Lower-left corner on the frame's lower-left corner.
    const plat::Size size = page->getContentSize();
    const plat::Vec2 anchor = page->getAnchorPoint();
    // The position is that of the anchor point: an 800 by 600 page anchored at (0.5, 0.5) goes to
    // (400, 300), which puts its corner at (0, 0).
    page->setPosition({anchor.x * size.width, anchor.y * size.height});
    v.frame->addChild(page);
    // Set before the calls below, because writeAttributes, evaluateLook and listen all return
    // without effect while the View has no page.
    v.page = page;
    if (mVariant.full) {
        util::asyncload(page, "page_role_bg", "needload/page_role_bg2.png", false);
        avatar::writeNameAndJob(page);
        v.powerNum = avatar::makeFightDigits(avatar::findNode(page, "Image_2"));
        if (v.powerNum) v.powerNum->setPosition({100, 25});
    }
    avatar::setVisible(page, "box_main_equips", true);
    requestLook("wanjie");
    if (mVariant.full) {
        avatar::setFightDigits(v.powerNum, avatar::fightPointFigure());
        v.barHp = styledBar(page, "bar_hp", Const::net_hp, Const::net_maxhp);
        v.barMp = styledBar(page, "bar_mp", Const::net_mp, Const::net_maxmp);
        v.barPower = styledBar(page, "bar_power", Const::net_power, Const::net_maxpower);
        writeAttributes();
    }
    evaluateLook();
    const auto& slots = crafting::secondSetSlots();
    for (int row = 1; row <= mVariant.rows; ++row) {
        auto cell = avatar::find<plat::Widget>(page, "equip_" + std::to_string(row));
        if (!cell) continue;
        UIItem::ItemCellParam p;
        p.parent = cell;
        // Rows count from 1 and the table from 0, so row 1 takes slots[0]. The index is not
        // checked: a variant's `rows` must not exceed the table's size. The cell is given a
        // position here, not an item's type and levels.
        p.pos = slots[row - 1].pos;
        p.mShowEquipFlag = true;
        p.tipsType = Const::TIPS_TYPE::GENERAL;
        UIItem::getItem(p);
    }
    if (mVariant.full) {
        listen(EVENT_SELF_HPMP_CHANGE, [this] { animateBars(true); });
        listen(EVENT_ATTRIBUTE_CHANGE, [this] { writeAttributes(); });
    }
    listen(EVENT_AVATAR_CHANGE, [this] { evaluateLook(); });
    if (mVariant.full) listen(EVENT_INNERPOWER_CHANGE, [this] { animateBars(false); });
    std::weak_ptr<View> weak = mView;
    // This handler works on the View it was made for and does not touch the panel. Each reply
    // replaces the whole preview. A "wj" above 0 ticks the box; 0, a missing value or a non-number
    // unticks it.
    ReplyRouter(page, {mVariant.replyType}).on("getWjieonPreview", [weak](const Reply& r) {
        auto view = weak.lock();
        if (!view) return;
        view->preview = r.data["Data"];
        const Value& wj = r.data["wj"];
        const bool ticked = wj.isNumber() && wj.asNumber() > 0;
        if (auto box = avatar::find<plat::Button>(view->page, "btn_only_career"))
            box->loadTextureNormal(ticked ? "btn_checkbox_big_sel" : "btn_checkbox_big", plat::TextureResType::PLIST);
    });
    // The box changes its picture only through the reply.
    avatar::onPress(page, "btn_only_career", [] { requestLook("pbwj"); });
}

// Call this only once the page exists, otherwise nothing is registered and no error shows. `fn`
// may use mView freely, as it runs only while the View it was registered for is the current one.
void PanelWjie::listen(const std::string& event, std::function<void()> fn) {
    if (!NetClient || !mView || !mView->page) return;
    std::weak_ptr<View> weak = mView;
    EventProxy(NetClient, mView->page).addEventListener(event, EventSignal([this, weak, fn = std::move(fn)] {
        if (weak.lock() == mView) fn();
    }));
}

// True moves the health and mana bars; false moves the power bar and rewrites the fight power,
// which therefore follows EVENT_INNERPOWER_CHANGE and not the attribute event.
void PanelWjie::animateBars(bool hpmp) {
    auto& v = *mView;
    if (hpmp) {
        animateBar(v.barHp, Const::net_hp, Const::net_maxhp);
        animateBar(v.barMp, Const::net_mp, Const::net_maxmp);
        return;
    }
    animateBar(v.barPower, Const::net_power, Const::net_maxpower);
    avatar::setFightDigits(v.powerNum, avatar::fightPointFigure());
}

void PanelWjie::writeAttributes() {
    auto page = rolePage();
    if (!page) return;
    const Value guild = avatar::avatarAttr(Const::net_guild_name);
    avatar::setText(page, "lbl_guild_name", guild.isString() && !guild.asString().empty() ? guild.asString() : "暂无帮会");
    const std::pair<const char*, long long> rows[] = {
        {"lbl_dc", ch().mMaxDC}, {"lbl_mc", ch().mMaxMC},   {"lbl_sc", ch().mMaxSC},
        {"lbl_ac", ch().mMaxAC}, {"lbl_mac", ch().mMaxMAC},
    };
    for (const auto& [label, value] : rows) avatar::setText(page, label, scaledText(value));
    avatar::setText(page, "lbl_dodge", avatar::hundredthsPercent(ch().xishou_pres));
}

// Only a changed id loads a picture, so the many avatar-change events of other
// entities cost nothing while the own look stays.
void PanelWjie::evaluateLook() {
    auto page = rolePage();
    if (!page || !NetClient) return;
    auto& v = *mView;
    const Value wingAttr = avatar::avatarAttr(Const::net_wing);
    const std::optional<int> wing = lookId(wingAttr);
    // The cloth needs both the avatar's cloth attribute above 0 and a definition at its position.
    // With the attribute at 0 the second set draws body 2000001 even if a cloth is worn there. The
    // weapon depends on its position alone.
    const ItemDef* cloth = attr(Const::net_cloth) > 0 ? NetClient->getItemDefByPos(Const::ITEM_FS_CLOTH_POSITION) : nullptr;
    const int body = cloth ? cloth->mIconID : mVariant.bareBody;
    const ItemDef* weaponDef = NetClient->getItemDefByPos(Const::ITEM_FS_WEAPON_POSITION);
    const int weaponIcon = weaponDef ? weaponDef->mIconID : 0;
    const bool weaponSame = weaponDef ? v.weapon.lastId == weaponIcon : !v.weapon.lastId;
    // The usual case: nothing of the own look changed, and no sprite is even looked up.
    const bool wingSame = wingAttr.isNil() ? !v.wing.lastId : (!wing || v.wing.lastId == wing);
    // The wing has three cases: nil asks for an empty layer, a valid id is compared with the last
    // one, and an unusable value such as 12.5 counts as unchanged, so the drawn wing stays. `made`
    // is false on the first run, which forces the sprites to be created whatever the ids are.
    if (v.made && wingSame && v.body.lastId == body && weaponSame) return;
    // Made in drawing order, back to front.
    avatar::lookSprite(page, v.wing.name, kWingAt);
    avatar::lookSprite(page, v.body.name, mVariant.bodyAt);
    avatar::lookSprite(page, v.weapon.name, mVariant.bodyAt);
    v.made = true;
    if (wingAttr.isNil()) avatar::clearLook(page, v.wing, kWingAt);
    else if (wing) avatar::showLook(page, v.wing, "stateitem/wing/", *wing, kWingAt);
    else plat::log::debug(std::string(mVariant.module) + ": wing look that is no whole number ignored");
    avatar::showLook(page, v.body, "stateitem/cloth/", body, mVariant.bodyAt);
    if (weaponDef) avatar::showLook(page, v.weapon, "stateitem/weapon/", weaponIcon, mVariant.bodyAt);
    else avatar::clearLook(page, v.weapon, mVariant.bodyAt);
}

// Null before the first initView or for an unknown name. The pointer leads into the current View
// and must not be kept across a rebuild.
const avatar::LookLayer* PanelWjie::layer(const std::string& name) const {
    if (!mView) return nullptr;
    for (const avatar::LookLayer* l : {&mView->wing, &mView->body, &mView->weapon})
        if (l->name == name) return l;
    return nullptr;
}

}  // namespace app
