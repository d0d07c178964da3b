/*
 * Supplies the attribute and box tables of the role page and builds, fills and refreshes the page
 * itself. `initPageRole` loads the layout, binds the switches, draws everything once and then
 * subscribes to the change events, whose handlers redraw just the part concerned. Current figures
 * are read from the client's character and the avatar attributes at each redraw, while box flags,
 * bars, digits and doll layers live in `mView->role`. The attribute rows and `fillEquipCells` are
 * written to serve the extra equipment page too, which passes its own arguments.
 */
#include "platform/ui/image_view.h"
#include "src/app/panels/avatar/page_role.h"

#include "platform/ui/button.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/PanelAvatar.h"
#include "src/app/panels/avatar/equip_slots.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/util_widget.h"

namespace app {

namespace avatar {

namespace {

// Before a client exists the rows read a default character, so they can be evaluated at any time
// without a null check.
const NetCharacter& ch() {
    static const NetCharacter none;
    return NetClient ? NetClient->mCharacter : none;
}

std::string figure(long long v, bool scaledRows) { return numText(static_cast<double>(scaledRows ? scaled(v) : v)); }
std::string range(long long lo, long long hi) { return numText(double(lo)) + " - " + numText(double(hi)); }

// An unset or empty guild name gives the placeholder text. It must not be empty, because an empty
// string tells `updateRoleAttributes` to skip the row.
std::string guildText() {
    const plat::Value g = avatarAttr(Const::net_guild_name);
    return g.isString() && !g.asString().empty() ? g.asString() : "暂无帮会";
}

}  // namespace

// The table is built once, but its functions read the character when called, so each redraw gets
// current values. They capture nothing, which lets them convert to the plain function pointer in
// AttributeRow. The flag picks the form: with it, attack and defence rows show the scaled maximum;
// without it, the unscaled "low - high" range. An empty result means that the row is not written
// in that form, as for the guild with the flag and the drop rate without it.
const std::vector<AttributeRow>& roleAttributeRows() {
    static const std::vector<AttributeRow> rows = {
        {"lbl_guild_name", [](bool s) { return s ? std::string() : guildText(); }},
        {"lbl_dc", [](bool s) { return s ? figure(ch().mMaxDC, true) : range(ch().mDC, ch().mMaxDC); }},
        {"lbl_mc", [](bool s) { return s ? figure(ch().mMaxMC, true) : range(ch().mMC, ch().mMaxMC); }},
        {"lbl_sc", [](bool s) { return s ? figure(ch().mMaxSC, true) : range(ch().mSC, ch().mMaxSC); }},
        {"lbl_ac", [](bool s) { return s ? figure(ch().mMaxAC, true) : range(ch().mAC, ch().mMaxAC); }},
        {"lbl_mac", [](bool s) { return s ? figure(ch().mMaxMAC, true) : range(ch().mMAC, ch().mMaxMAC); }},
        {"lbl_accuracy", [](bool) { return figure(ch().mAccuracy, false); }},
        {"lbl_dodge", [](bool) { return figure(ch().mDodge, false); }},
        {"labSSSH", [](bool s) { return figure(ch().holyDam, s); }},
        {"lbl_crit_prob", [](bool) { return hundredthsPercent(ch().critProb); }},
        {"lbl_crit_point", [](bool s) { return figure(ch().critPoint, s); }},
        {"lbl_tenacity", [](bool) { return figure(ch().tenacity, false); }},
        {"lbl_luck", [](bool s) { return figure(ch().mLuck, s); }},
        {"lbl_pkvalue", [](bool) { return numText(avatarAttr(Const::net_pkvalue).toNumber().value_or(0)); }},
        {"lbl_drop_prob", [](bool s) { return s ? numText(ch().mDropProb) + "%" : std::string(); }},
    };
    return rows;
}

// The title names the box that the next press brings, not the one on show: while the first flag is
// true the main box is visible and the button offers the other one. In the remaining rows true
// stands for the special box and false for the main one.
const std::vector<BoxSwitch>& roleBoxSwitches() {
    static const std::vector<BoxSwitch> rows = {
        {"btn_switch_equips", "生肖", "主装", "box_main_equips", "box_vice_equips", false},
        {"btn_sx_equips", "主装", "符文", "box_sx_equips", "box_main_equips", false},
        {"btn_dj_equips", "主装", "星座", "box_dj_equips", "box_main_equips", true},
        {"btn_hz_equips", "主装", "魂装", "box_hz_equips", "box_main_equips", true},
    };
    return rows;
}

// `showOnlyBox` hides just what is listed here, so a box that a switch can show must also be in
// this list or it would stay visible under the next one.
const std::vector<std::string>& roleBoxes() {
    static const std::vector<std::string> boxes = {"box_main_equips", "box_vice_equips", "box_sx_equips",
                                                   "box_dj_equips", "box_hz_equips"};
    return boxes;
}

}  // namespace avatar

namespace {

const plat::Vec2 kDollCentre{750, 430};
constexpr int kBoxRebirthLevel = 5;

double attr(int index) { return avatar::avatarAttr(index).toNumber().value_or(0); }

// Sets the value at once, for the first drawing; later changes go through `animateBar`. A layout
// without the bar gives null, which `animateBar` accepts.
std::shared_ptr<UILoadingBar> styledBar(const plat::NodePtr& page, const char* name, double value, double max) {
    auto bar = avatar::find<UILoadingBar>(page, name);
    if (!bar) return nullptr;
    bar->setFontSize(14);
    bar->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    bar->setPercent(value, max);
    return bar;
}

void animateBar(const std::shared_ptr<UILoadingBar>& bar, double value, double max) {
    if (bar) bar->setPercentWithAnimation(value, max);
}

// Gives a pointer into the page state so that the caller can flip the flag in place. A new row in
// `roleBoxSwitches` needs a case here too: for an unknown button the null result makes
// `switchRoleBox` return without doing anything.
bool* roleFlag(RolePageState& s, const std::string& button) {
    if (button == "btn_switch_equips") return &s.mShowMainEquips;
    if (button == "btn_sx_equips") return &s.mShowSxEquips;
    if (button == "btn_dj_equips") return &s.mShowDjEquips;
    if (button == "btn_hz_equips") return &s.mShowHzEquips;
    return nullptr;
}

void showOnlyBox(const plat::NodePtr& page, const std::string& shown) {
    for (const auto& box : avatar::roleBoxes()) avatar::setVisible(page, box, box == shown);
}

}  // namespace

void PanelAvatar::initPageRole() {
    auto page = loadPage("role", "PanelAvatar_role");
    if (!page) return;
    auto& s = mView->role;
    util::asyncload(page, "page_role_bg", "needload/page_role_bg.png", false);
    avatar::writeNameAndJob(page);
    s.powerNum = avatar::makeFightDigits(avatar::findNode(page, "Image_2"));
    for (const auto& sw : avatar::roleBoxSwitches()) {
        // Copied to a string so that the handler owns the name it passes on.
        const std::string name = sw.button;
        avatar::onPress(page, name, [this, name] { switchRoleBox(name); });
    }
    if (auto box = avatar::findNode(page, "box_role")) box->setLocalZOrder(4);
    // The main box first: flag true, title "生肖".
    s.mShowMainEquips = false;
    // The call inverts the flag, which is why it was set to false just before. It finds the page
    // by name, so it has to come after `loadPage`.
    switchRoleBox("btn_switch_equips");
    avatar::setFightDigits(s.powerNum, avatar::fightPointFigure());
    s.barHp = styledBar(page, "bar_hp", attr(Const::net_hp), attr(Const::net_maxhp));
    s.barMp = styledBar(page, "bar_mp", attr(Const::net_mp), attr(Const::net_maxmp));
    s.barPower = styledBar(page, "bar_power", attr(Const::net_power), attr(Const::net_maxpower));
    updateRoleAttributes(page, true);
    updateInnerLooks();
    // The predicate accepts all rows, so any worn item with a known grade can glow here.
    fillEquipCells(page, avatar::kRoleGlowBase, {33, 32}, [](int) { return true; });
    avatar::onPress(page, "btn_strength", [] {
        if (NetClient) NetClient->dispatchEvent(EVENT_OPEN_PANEL, plat::ValueMap{{"str", "extend_strengthen"}});
    });
    // The attribute listener is stored with the page, so it holds the page weakly and checks it on
    // each event.
    std::weak_ptr<plat::Widget> weakPage = page;
    listen(page, EVENT_SELF_HPMP_CHANGE, [this] {
        animateBar(mView->role.barHp, attr(Const::net_hp), attr(Const::net_maxhp));
        animateBar(mView->role.barMp, attr(Const::net_mp), attr(Const::net_maxmp));
    });
    listen(page, EVENT_ATTRIBUTE_CHANGE, [this, weakPage] {
        if (auto p = weakPage.lock()) updateRoleAttributes(p, true);
    });
    listen(page, EVENT_AVATAR_CHANGE, [this](const plat::Value&) { updateInnerLooks(); });
    listen(page, EVENT_INNERPOWER_CHANGE, [this] {
        animateBar(mView->role.barPower, attr(Const::net_power), attr(Const::net_maxpower));
        // This event refreshes the fight point as well as the power bar.
        avatar::setFightDigits(mView->role.powerNum, avatar::fightPointFigure());
    });
}

// Each switch has its own flag, and a press leaves the flags and titles of the others alone,
// although the one box shown is shared by all of them.
void PanelAvatar::switchRoleBox(const std::string& button) {
    auto page = pageRoot("role");
    bool* flag = roleFlag(mView->role, button);
    if (!page || !flag) return;
    for (const auto& sw : avatar::roleBoxSwitches()) {
        if (button != sw.button) continue;
        // The gate applies only on the way to true. At rebirth level 4 a press on btn_dj_equips
        // gives the notice and changes nothing, at level 5 it opens the box, and the way back to
        // the main box is open at any level.
        const bool next = !*flag;
        // A refused press changes neither the flag nor the title.
        if (next && sw.gated && attr(Const::net_zslevel) < kBoxRebirthLevel) {
            avatar::notice("转生达到5级，开启此功能！");
            return;
        }
        *flag = next;
        avatar::setText(page, button, next ? sw.titleTrue : sw.titleFalse);
        avatar::setVisible(page, button, true);
        showOnlyBox(page, next ? sw.boxTrue : sw.boxFalse);
    }
}

void PanelAvatar::updateRoleAttributes(const plat::NodePtr& page, bool scaledRows) {
    for (const auto& row : avatar::roleAttributeRows()) {
        const std::string text = row.value(scaledRows);
        // Skipping keeps whatever text the layout has, instead of blanking the label.
        if (text.empty()) continue;
        avatar::setText(page, row.label, text);
    }
}

void PanelAvatar::fillEquipCells(const plat::NodePtr& page, int glowBase, plat::Vec2 glowCentre,
                                 const std::function<bool(int row)>& glowRow) {
    const auto& rows = avatar::equipInfo();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Cells are numbered from 1 while the table starts at 0, so rows[0] fills equip_1. A
        // layout holds just some of the cells; numbers it lacks are passed over, so one table
        // serves several pages.
        const int row = static_cast<int>(i) + 1;
        auto cell = avatar::find<plat::Widget>(page, "equip_" + std::to_string(row));
        if (!cell) continue;
        UIItem::ItemCellParam p;
        p.parent = cell;
        p.pos = rows[i].pos;
        p.mShowEquipFlag = true;
        p.tipsType = Const::TIPS_TYPE::GENERAL;
        UIItem::getItem(p);
        // The item is placed before this test, so rows without a glow still show what is worn.
        if (!glowRow(row) || !NetClient) continue;
        const NetItem* worn = NetClient->getNetItem(rows[i].pos);
        if (!worn) continue;
        // An item whose grade is not in the cache gets no glow in this pass.
        if (auto grade = avatar::cachedGrade(worn->mTypeID)) avatar::addGlow(cell, glowBase, *grade, glowCentre);
    }
}

void PanelAvatar::updateInnerLooks() {
    auto page = pageRoot("role");
    if (!page || !NetClient) return;
    auto& s = mView->role;
    // Made in drawing order, back to front.
    for (auto* layer : {&s.wing, &s.role, &s.weapon, &s.douli, &s.zuoshoudun}) avatar::lookSprite(page, layer->name, kDollCentre);
    // A mapped wing of 0 means there is none to draw, so the layer is cleared and no picture from
    // an earlier look remains.
    const int wing = avatar::mappedWing(avatar::intOf(avatar::avatarAttr(Const::net_wing)), 70015);
    if (wing == 0) avatar::clearLook(page, s.wing, kDollCentre);
    else avatar::showLook(page, s.wing, "stateitem/wing/", wing, kDollCentre);
    const ItemDef* cloth = NetClient->getItemDefByPos(Const::ITEM_CLOTH_POSITION);
    // With no clothes worn the body layer shows a bare figure chosen by gender, so unlike the
    // other layers it is never cleared.
    const int bare = avatar::intOf(avatar::avatarAttr(Const::net_gender)) == Const::GENDER_MALE ? 10000000 : 10000001;
    avatar::showLook(page, s.role, "stateitem/cloth/", cloth ? cloth->mIconID : bare, kDollCentre);
    const std::pair<avatar::LookLayer*, std::pair<int, const char*>> worn[] = {
        {&s.weapon, {Const::ITEM_WEAPON_POSITION, "stateitem/weapon/"}},
        {&s.douli, {Const::ITEM_MIRROR_ARMOUR_POSITION, "stateitem/douli/"}},
        {&s.zuoshoudun, {Const::ITEM_DUNPAI_POSITION, "stateitem/dunpai/"}},
    };
    // Each slot is either shown or cleared, so taking an item off removes its picture at the next
    // avatar change.
    for (const auto& [layer, where] : worn) {
        const ItemDef* def = NetClient->getItemDefByPos(where.first);
        if (def) avatar::showLook(page, *layer, where.second, def->mIconID, kDollCentre);
        else avatar::clearLook(page, *layer, kDollCentre);
    }
}

}  // namespace app
