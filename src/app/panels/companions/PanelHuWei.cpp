/*
 * Shows a guardian's values, picture and ten skill slots, and sends the player's requests to
 * upgrade, summon, recall and buy. initView builds and wires the widgets, onPanelOpen asks for the
 * data, and onReply passes each answer to the method for its command. All state sits in mView,
 * which initView replaces as a whole; its widgets are held weakly and locked at each use. A
 * changed name in updateData starts the new-skill popup, and huiState stays set until the icon's
 * flight lands, which alters how updateData colours the slots meanwhile. Each buy dialog is built
 * on its first reply and then shown or hidden.
 */
#include "src/app/panels/companions/PanelHuWei.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/stand_in_names.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/companion_kit.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_items.h"
#include "src/app/world/guardian_pair.h"

namespace app {

namespace {

using plat::Value;

constexpr const char* kPowerFont = "fonts/hwNum.fnt";
constexpr const char* kUpgradeHalo = "btn_normal_light3";
constexpr const char* kBuyHalo = "btn_normal_light12";
// The name under which initBuyExp adds the owned-items label and updateOwnUse finds it again; both
// have to use this constant.
constexpr const char* kOwnLine = "ownLine";
// Orders the layers added to the root: buy dialogs lowest, then the new-skill popup, then the
// fireworks, with the flying icon one step above those.
constexpr int kPopupZ = 50, kDialogZ = 40, kFlyZ = 60;
const plat::Vec2 kFlyStart{300, 321};

// The params key is present in every request; a call without parameters sends an empty map.
void send(const char* action, plat::ValueMap params = {}) {
    pushScript(PanelHuWei::kPath, {{"actionid", action}, {"params", Value(std::move(params))}});
}

template <class T = plat::Widget>
std::shared_ptr<T> at(const plat::NodePtr& root, const std::string& name) {
    return craft::find<T>(root, name);
}

void bindClick(const plat::WidgetPtr& root, const char* name, std::function<void()> action) {
    auto b = at(root, name);
    if (!b) return;
    b->setTouchEnabled(true);
    UIRedPoint::addUIPoint(b, [action = std::move(action)](plat::Widget*, UIRedPoint::TouchType) { action(); });
}

void hideWidget(const std::weak_ptr<plat::Widget>& w) {
    if (auto d = w.lock()) d->setVisible(false);
}

// A dialog that was never built, or is already gone, counts as not shown, so the buy buttons then
// send their request.
bool shownNow(const std::weak_ptr<plat::Widget>& w) {
    auto d = w.lock();
    return d && d->isVisible();
}

// Both values must be numbers; otherwise the bar keeps what it showed before.
void setBar(const plat::NodePtr& root, const char* name, const Value& v, const Value& max) {
    auto bar = at<UILoadingBar>(root, name);
    if (!bar || !v.isNumber() || !max.isNumber()) return;
    bar->setPercent(v.asNumber(), max.asNumber());
}

// An image id from the server: a whole number only (it becomes part of a file name).
std::optional<long long> imageId(const Value& v, const char* part) {
    // A nil id is a normal "no such part" and is not logged, unlike a malformed one.
    if (v.isNil()) return std::nullopt;
    // Below 1e15 a double holds whole numbers exactly and the cast to long long cannot overflow.
    // So 12 passes, while 12.5, NaN and infinity are logged and the part is hidden.
    if (v.isNumber() && std::isfinite(v.asNumber()) && std::floor(v.asNumber()) == v.asNumber() &&
        std::fabs(v.asNumber()) < 1e15)
        return static_cast<long long>(v.asNumber());
    plat::log::info(std::string("guardian: the ") + part + " id is no whole number; that part is hidden");
    return std::nullopt;
}

}  // namespace

// Slot n uses entry n - 1, so the order here has to follow the numbering of the skillBg and
// skillIcon widgets. Each entry gives the icon frame, name, kind and description that the tooltip
// and the popup show.
const std::array<PanelHuWei::Skill, PanelHuWei::kSlots>& PanelHuWei::skillTable() {
    static const std::array<Skill, kSlots> t = {{
        {"hw_skill_1", "雷电术", "主动技能", "雷电术远程攻击"},
        {"hw_skill_2", "增防", "被动技能", "自身防御增加50%"},
        {"hw_skill_3", "增血", "被动技能", "自身血量增加50%"},
        {"hw_skill_4", "增伤", "被动技能", "杀怪伤害增加50%"},
        {"hw_skill_5", "伤害减少", "被动技能", "受到的伤害减少50%"},
        {"hw_skill_6", "灵魂火符", "主动技能", "灵魂火符远程攻击"},
        {"hw_skill_7", "神圣攻击", "被动技能", "无视防御攻击"},
        {"hw_skill_8", "暴击", "被动技能", "10%概率触发暴击"},
        {"hw_skill_9", "守护", "被动技能", "玩家角色受到的伤害减少"},
        {"hw_skill_10", "聚力", "被动技能", "护卫属性的百分比增加到角色身上"},
    }};
    return t;
}

// iconFly takes only the number of entries from this table; its landing point is read from the
// slot's own background widget.
const std::array<plat::Vec2, PanelHuWei::kSlots>& PanelHuWei::flyPos() {
    static const std::array<plat::Vec2, kSlots> p = {
        plat::Vec2{62, 437}, {62, 356}, {62, 276}, {62, 194}, {60, 114},
        {415, 437}, {415, 356}, {415, 276}, {415, 194}, {415, 114}};
    return p;
}

// Returns the rows in the order of the label arrays in updateData, so both must change together. A
// row is empty when one of its values cannot be read: wgmin 10 with wgmax 25 gives "10-25", but
// wgmin alone gives no row rather than half a range.
std::array<std::optional<std::string>, 5> PanelHuWei::statRows(const Value& s) {
    auto one = [&s](const char* k) -> std::optional<std::string> {
        std::string out;
        if (!s.isMap() || !companion::valueText(s[k], out)) return std::nullopt;
        return out;
    };
    auto range = [&one](const char* lo, const char* hi) -> std::optional<std::string> {
        auto a = one(lo), b = one(hi);
        if (!a || !b) return std::nullopt;
        return *a + "-" + *b;
    };
    return {one("maxhp"), range("wgmin", "wgmax"), range("wfmin", "wfmax"), range("mfmin", "mfmax"), one("huixue")};
}

// A slot is active once the stage has reached its number: at stage 3, slot 3 reads as activated,
// while slot 4 names level 4 as its condition.
std::string PanelHuWei::openText(int slot, int stage) {
    return slot <= stage ? "该技能已经成功激活" : "魔娃品阶提升值至" + std::to_string(slot) + "级开启";
}

// An offer is priced in bvcion when that is above zero, otherwise in vcion, and the icon follows
// the same choice so that price and currency agree.
PanelHuWei::BuyRowLook PanelHuWei::buyRowLook(const Value& row) {
    BuyRowLook out;
    const auto bound = craft::count(row["bvcion"]);
    const bool useBound = bound && *bound > 0;
    out.icon = useBound ? "vcoin_bind" : "vcoin";
    out.price = craft::countText(useBound ? row["bvcion"] : row["vcion"]);
    // Only an offer with a numeric con has a limit line. With maxNum 10 and con 3 it ends in
    // "7/10"; a maxNum that cannot be read counts as 0.
    if (row["con"].isNumber()) {
        const long long max = craft::count(row["maxNum"]).value_or(0), con = craft::count(row["con"]).value_or(0);
        out.left = "剩余：" + std::to_string(max - con) + "/" + std::to_string(max);
    }
    return out;
}

std::vector<WidgetNeed> PanelHuWei::widgets() {
    std::vector<WidgetNeed> out;
    for (const char* t : {"curHp", "curGj", "curWf", "curMf", "curHx", "nextHp", "nextGj", "nextWf", "nextMf", "nextHx",
                          "labHwName", "labFailDesp", "labTiaoJian", "labXiaoHao"})
        out.push_back({t, "Text"});
    for (const char* b : {"btnJinJie", "btnZhaoHuan", "btnZhaoHui", "btnBuyExp", "btnBuyDan", "panel_close"})
        out.push_back({b, "Button"});
    out.insert(out.end(), {{"levelBar", "UILoadingBar"}, {"expBar", "UILoadingBar"}, {"img_light", "ImageView"},
                           {"flyIcon", "ImageView"}, {"box_cloth_weap", ""}, {"box_skill_tip", ""}, {"imgBg", "ImageView"},
                           {"skillName", "Text"}, {"skillZb", "Text"}, {"skillDesp", "Text"}, {"skillOpen", "Text"},
                           {"Image_33", ""}, {"Image_3", ""}, {"Image_3_0", ""}, {"Image_3_1", ""}});
    // Slot widgets are numbered from 1, matching the loops that look them up by name.
    for (int i = 1; i <= kSlots; ++i) {
        out.push_back({"skillBg" + std::to_string(i), ""});
        out.push_back({"skillIcon" + std::to_string(i), "ImageView"});
    }
    return out;
}

namespace {
// Both buy dialogs share these parts and differ in the name of their list, which the caller passes
// in.
std::vector<WidgetNeed> dialogWidgets(const char* list) {
    return {{"imgBg", "ImageView"}, {list, "UITableView"}, {"btnback", "Button"}, {"btnChongZhi", "Button"},
            {"lblMoney", "Text"},   {"lblVcoin", "Text"},
            // The row's parts sit in the list's template, which the binding does not walk.
            {"labName", "", true}, {"labPrice", "", true}, {"vcoin", "", true}, {"labYuTimes", "", true},
            {"btnBuy", "", true},  {"icon", "", true}};
}
}  // namespace

std::vector<WidgetNeed> PanelHuWei::expWidgets() {
    auto out = dialogWidgets("listBuyExp");
    out.push_back({"btnUse", "Button"});
    return out;
}

std::vector<WidgetNeed> PanelHuWei::danWidgets() { return dialogWidgets("listBuyDan"); }

std::vector<WidgetNeed> PanelHuWei::popupWidgets() {
    return {{"imgBg", "ImageView"}, {"box_new_skill", ""}, {"skillIcon", "ImageView"}, {"skillName", "Text"}};
}

// Replacing mView drops the old picture ids, name and popup state, so nothing from an earlier view
// affects the new one.
plat::NodePtr PanelHuWei::initView(const Value&) {
    mView = View{};
    auto root = UILuaLoader::load("uilayout/PanelHuWei.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    // Set before initSkillBtns and initBtns run, since both take the root from mView.
    mView.root = root;
    if (AppBus)
        EventProxy(AppBus, root).addEventListener(EVENT_GAME_MONEY_CHANGE, [this](const Value&) { updateGameMoney(); });
    // One handler takes every command of this reply type; onReply does the sorting.
    ReplyRouter(root, {guardian_pair::kReplyType}).onAny([this](const Reply& r) { onReply(r.cmd, r.data); });
    auto power = plat::TextBMFont::create("0", kPowerFont);
    power->setAnchorPoint({0, 0});
    power->setPosition({165, 20});
    root->addChild(power);
    mView.powerNum = power;
    initSkillBtns();
    initBtns();
    util::asyncload(root, "imgBg", "needload/panel_hw_bg.png");
    for (const char* name : {"levelBar", "expBar"})
        if (auto bar = at<UILoadingBar>(root, name)) {
            bar->setPercent(0, 100);
            bar->setFontSize(14);
            bar->enableOutline({0, 0, 0, 255}, 1);
        }
    // The summon button starts hidden and disabled, and stays so until setPair is told that the
    // guardian is not out.
    if (auto summon = at(root, "btnZhaoHuan")) {
        summon->setVisible(false);
        summon->setEnabled(false);
        summon->setTouchEnabled(false);
    }
    if (auto image = at<plat::Node>(root, "Image_33")) image->setScale(0.6f);
    for (const char* name : {"Image_3", "Image_3_0", "Image_3_1"}) craft::show(root, name, true);
    util::addEffect(root, "spriteEffect", 4, kStandEffect, util::EffectPos{330, 120}, std::nullopt, true);
    return root;
}

// Only sends the request; the values appear when the updateHuWei reply reaches updateData.
bool PanelHuWei::onPanelOpen(const Value&) {
    updateGameMoney();
    send("reqPanelData");
    return true;
}

bool PanelHuWei::onPanelClose() {
    send("panelClose");
    return true;
}

void PanelHuWei::onReply(const std::string& cmd, const Value& d) {
    // Goes ahead of the dispatch so that the swap-back armed by tapPair is settled before setPair
    // applies the server's answer.
    if (guardian_pair::setsPair(cmd)) guardian_pair::settle(mView.root.lock());
    if (cmd == "updateHuWei") updateData(d);
    else if (cmd == "huWeiZhaoHuan") setPair(true, true);
    else if (cmd == "huWeiZhaoHui") setPair(false, true);
    else if (cmd == "senderExpData") initBuyExp(d);
    else if (cmd == "senderDanData") initBuyDan(d);
    else if (cmd == "updateBtnHalo") updateBtnHalo(d);
}

// Slots are one-based here; a slot without an icon widget is passed over.
void PanelHuWei::setIconColour(int slot, bool colour) {
    if (auto icon = at<plat::ImageView>(mView.root.lock(), "skillIcon" + std::to_string(slot)))
        icon->getRenderer()->setGrey(!colour);
}

// Applies one full reply. Stat labels whose value is absent keep their text. The slot colours are
// set before the name is compared, because openNewSkill turns the new slot grey again and would
// otherwise be overwritten.
void PanelHuWei::updateData(const Value& d) {
    auto root = mView.root.lock();
    if (!root) return;
    const char* cur[] = {"curHp", "curGj", "curWf", "curMf", "curHx"};
    const char* next[] = {"nextHp", "nextGj", "nextWf", "nextMf", "nextHx"};
    const auto curRows = statRows(d["curData"]), nextRows = statRows(d["nextData"]);
    // Index k pairs a row of statRows with its label in both arrays, which is why their orders
    // must match.
    for (int k = 0; k < 5; ++k) {
        if (curRows[k]) craft::setText(root, cur[k], *curRows[k]);
        if (nextRows[k]) craft::setText(root, next[k], *nextRows[k]);
    }
    if (auto power = mView.powerNum.lock()) {
        std::string text = "0";
        companion::valueText(d["addFightPoint"], text);
        power->setString(text);
    }
    // A failNum of 3 becomes the text "3/10".
    companion::setValue(root, "labFailDesp", d["failNum"].isNumber() ? Value(companion::numberText(d["failNum"].asNumber()) + "/10") : Value(),
                        "10次内必定成功：");
    companion::setValue(root, "labTiaoJian", d["needLevel"].isNumber() ? Value(companion::numberText(d["needLevel"].asNumber()) + "级") : Value(),
                        "魔娃等级达到");
    std::string have, need;
    // Both counts are needed; with one of them unreadable the old "have/need" text remains.
    if (companion::valueText(d["curDanNum"], have) && companion::valueText(d["needDanNum"], need))
        craft::setText(root, "labXiaoHao", have + "/" + need);
    setBar(root, "levelBar", d["curLevel"], d["needLevel"]);
    setBar(root, "expBar", d["curExp"], d["needExp"]);
    companion::setValue(root, "labHwName", d["name"]);

    // Whether skillNum is present at all matters further down, separately from whether it is a
    // usable number.
    const bool hasSkillNum = !d["skillNum"].isNil();
    const double jie = d["curJie"].isNumber() && std::isfinite(d["curJie"].asNumber()) ? d["curJie"].asNumber() : 0;
    // While the popup runs and the reply names no skill, the newest slot is held back. With curJie
    // 4, m is 1 and slots 1 to 3 are coloured while slot 4 stays grey; with no popup running all
    // four are coloured.
    const int m = !hasSkillNum && mView.huiState ? 1 : 0;
    for (int i = 1; i <= kSlots; ++i) {
        craft::show(root, "skillIcon" + std::to_string(i), true);
        setIconColour(i, jie - m >= i);
        // The slot named by skillNum is coloured even above the current stage, unless the popup is
        // still presenting it.
        if (hasSkillNum && d["skillNum"].isNumber() && d["skillNum"].asNumber() == i && !mView.huiState)
            setIconColour(i, true);
    }
    const std::optional<std::string> name = d["name"].isString() ? std::optional<std::string>(d["name"].asString()) : std::nullopt;
    // The first reply only records the name, so opening the screen shows no popup; it takes a
    // different name in a later reply.
    if (mView.huWeiName && name && *mView.huWeiName != *name) {
        const Value& slot = hasSkillNum ? d["skillNum"] : d["curJie"];
        // The clamp keeps the cast within int range, and openNewSkill rejects whatever lies
        // outside 1 to 10. A fraction or a value that is no number becomes 0 and so opens nothing.
        openNewSkill(slot.isNumber() && std::floor(slot.asNumber()) == slot.asNumber() ? static_cast<int>(std::clamp(slot.asNumber(), -1.0, 99.0)) : 0);
    }
    if (name) mView.huWeiName = name;
    updateHuWei(d["weapRes"], d["clothRes"]);
    // Kept for the tooltip's activation text. A reply without a finite curJie leaves the last
    // known stage in place.
    if (d["curJie"].isNumber() && std::isfinite(d["curJie"].asNumber())) mView.hwLevel = static_cast<int>(std::clamp(jie, -1e6, 1e6));
    // State 1 means the guardian is out, and another value means it is not. A reply without a
    // state leaves the buttons alone.
    if (!d["state"].isNil()) setPair(d["state"].isNumber() && d["state"].asNumber() == 1, true);
    if (auto up = at(root, "btnJinJie")) {
        if (companion::flag(d["canUpgrade"])) util::addHaloToButton(up, kUpgradeHalo);
        else util::removeHaloFromButton(up);
    }
    if (companion::flag(d["up"])) {
        // The animation is optional: without it no sprite is created. With it, the sprite removes
        // itself after the last frame, so repeated upgrades do not pile up nodes.
        if (auto anim = plat::AnimManager::instance().getPlistAnimate(4, kFireworks, 4, 0)) {
            auto sprite = plat::Sprite::create();
            sprite->setPosition({473.48f, 499});
            root->addChild(sprite, kFlyZ);
            sprite->runAction(plat::Sequence::create(anim, plat::RemoveSelf::create()));
        }
    }
}

void PanelHuWei::updateHuWei(const Value& weapRes, const Value& clothRes) {
    auto root = mView.root.lock();
    auto box = at<plat::Node>(root, "box_cloth_weap");
    if (!box) return;
    // Creates the sprite on first use and afterwards returns the same one. It starts hidden
    // because it has no texture yet.
    auto part = [&box](std::weak_ptr<plat::Sprite>& slot, plat::Vec2 pos) {
        auto s = slot.lock();
        if (!s) {
            s = plat::Sprite::create();
            s->setPosition(pos);
            s->setVisible(false);
            box->addChild(s);
            slot = s;
        }
        return s;
    };
    auto body = part(mView.body, {95, 200});
    auto weapon = part(mView.weapon, {135, 285});
    auto draw = [this](const plat::SpritePtr& s, std::optional<long long>& current, std::optional<long long> id,
                       const char* folder, bool isBody) {
        // Forgetting the current id as well makes the same picture load again if the server sends
        // it later.
        if (!id) {
            s->setVisible(false);
            current.reset();
            return;
        }
        // Replies often repeat an unchanged id; returning here avoids hiding and reloading a
        // picture already requested.
        if (current == id) return;
        current = id;
        s->setVisible(false);
        if (isBody) ++mView.bodyLoads;
        // Body id 12 gives "stateitem/cloth/12.png".
        const std::string path = std::string("stateitem/") + folder + "/" + std::to_string(*id) + ".png";
        std::weak_ptr<plat::Sprite> weak = s;
        // The load may finish after the screen is gone, so the callback holds the sprite weakly
        // and then does nothing. The sprite is shown only here, once its texture is set.
        asyncload_callback(path, s, [weak](const std::string& p, const plat::TexturePtr&) {
            if (auto sprite = weak.lock()) {
                sprite->setTexture(p);
                sprite->setVisible(true);
            }
        });
    };
    draw(body, mView.curClothId, imageId(clothRes, "body"), "cloth", true);
    draw(weapon, mView.curWeaponId, imageId(weapRes, "weapon"), "weapon", false);
}

// The two buttons exclude each other: out shows the recall button, otherwise the summon button is
// shown and enabled. Replies pass withLight as true; a tap and its swap-back pass false and leave
// the light unchanged.
void PanelHuWei::setPair(bool out, bool withLight) {
    auto root = mView.root.lock();
    craft::show(root, "btnZhaoHui", out);
    if (auto summon = at(root, "btnZhaoHuan")) {
        summon->setVisible(!out);
        summon->setEnabled(!out);
        summon->setTouchEnabled(!out);
    }
    if (withLight) craft::show(root, "img_light", !out);
}

void PanelHuWei::tapPair(bool summon) {
    // Below the needed level only a local notice appears: no request is sent and the buttons do
    // not move.
    if (mainAvatarAttr(Const::net_zslevel).asInt() < kRebirthNeeded) {
        if (NetClient) NetClient->alertLocalMsg(kRebirthNotice, "alert");
        return;
    }
    // The buttons swap at once instead of waiting for the server, while the light changes only
    // with a reply.
    setPair(summon, false);
    send(summon ? "reqZhaoHuan" : "reqZhaoHui");
    // A refusal sends nothing that sets the pair: the swap goes back after the wait.
    guardian_pair::armSwapBack(mView.root.lock(), [this, summon] { setPair(!summon, false); });
}

// A halo goes on a buy button when its value is zero or less and comes off when it is above zero.
// A value that is absent or no number changes nothing.
void PanelHuWei::updateBtnHalo(const Value& d) {
    auto root = mView.root.lock();
    auto apply = [&root](const Value& v, const char* button) {
        std::optional<double> n;
        if (v.isNumber()) n = v.asNumber();
        else if (v.isString() && !v.asString().empty()) {
            // The whole string has to parse: "0" adds the halo, while "3x" is ignored rather than
            // read as 3.
            char* end = nullptr;
            const double d = std::strtod(v.asString().c_str(), &end);
            if (end && *end == '\0') n = d;
        }
        if (!n || !std::isfinite(*n)) return;
        auto b = at(root, button);
        if (*n <= 0) util::addHaloToButton(b, kBuyHalo);
        else util::removeHaloFromButton(b);
    };
    apply(d["haloExp"], "btnBuyExp");
    apply(d["haloDan"], "btnBuyDan");
}

void PanelHuWei::initSkillBtns() {
    auto root = mView.root.lock();
    for (int i = 1; i <= kSlots; ++i) {
        auto bg = at(root, "skillBg" + std::to_string(i));
        if (!bg) continue;
        bg->setTouchEnabled(true);
        // The tip lasts as long as the touch. CANCELED is handled like ENDED, since a touch that
        // is broken off would otherwise leave the tip on screen.
        bg->addTouchEventListener([this, i](plat::Widget* sender, plat::Widget::TouchEventType type) {
            if (type == plat::Widget::TouchEventType::BEGAN && sender) updateSkillInfo(i, *sender);
            else if (type == plat::Widget::TouchEventType::ENDED || type == plat::Widget::TouchEventType::CANCELED)
                craft::show(mView.root.lock(), "box_skill_tip", false);
        });
    }
}

void PanelHuWei::updateSkillInfo(int slot, plat::Widget& bg) {
    auto root = mView.root.lock();
    auto box = at(root, "box_skill_tip");
    if (!box || slot < 1 || slot > kSlots) return;
    const Skill& s = skillTable()[slot - 1];
    if (auto icon = at<plat::ImageView>(box, "skillIcon")) icon->loadTexture(s.icon, plat::TextureResType::PLIST);
    craft::setText(box, "skillName", s.name);
    craft::setText(box, "skillZb", s.kind);
    craft::setText(box, "skillDesp", s.desp);
    // Uses the stage from the last reply; before the first one this is the default of a fresh
    // View.
    craft::setText(box, "skillOpen", openText(slot, mView.hwLevel));
    const plat::Vec2 p = bg.getPosition();
    const plat::Size bs = bg.getContentSize(), size = box->getContentSize();
    // Slots above 5 form the right column, so their tip opens to the left. With a background 60
    // wide and a tip 200 wide, x 415 gives 415 - 30 - 200 = 185, while a left slot at x 62 gives
    // 92.
    const float x = slot > 5 ? p.x - bs.width / 2 - size.width : p.x + bs.width / 2;
    box->setPosition({x, p.y - size.height / 2});
    box->setVisible(true);
}

void PanelHuWei::initBtns() {
    auto root = mView.root.lock();
    bindClick(root, "btnJinJie", [] { send("reqJinJie"); });
    bindClick(root, "btnZhaoHuan", [this] { tapPair(true); });
    bindClick(root, "btnZhaoHui", [this] { tapPair(false); });
    // Hides the other dialog first, so the two are not open together. A second press closes this
    // dialog without a request; otherwise the dialog appears only when the reply arrives.
    bindClick(root, "btnBuyExp", [this] {
        hideWidget(mView.xmlBuyDan);
        if (shownNow(mView.xmlBuyExp)) hideWidget(mView.xmlBuyExp);
        else send("reqBuyExpData");
    });
    bindClick(root, "btnBuyDan", [this] {
        hideWidget(mView.xmlBuyExp);
        if (shownNow(mView.xmlBuyDan)) hideWidget(mView.xmlBuyDan);
        else send("reqBuyDanData");
    });
    // The pulse of half a second out and half a second in runs without end; setPair only switches
    // the widget's visibility.
    if (auto light = at<plat::Node>(root, "img_light"))
        light->runAction(plat::RepeatForever::create(
            plat::Sequence::create(plat::FadeOut::create(0.5f), plat::FadeIn::create(0.5f))));
}

// Presents a newly gained skill. The popup is built once and kept hidden between uses, and slot
// numbers outside 1 to 10 are ignored.
void PanelHuWei::openNewSkill(int slot) {
    auto root = mView.root.lock();
    if (!root || slot < 1 || slot > kSlots) return;
    setIconColour(slot, false);
    // Tells updateData to hold the new slot back while the popup runs. It is taken back when the
    // layout fails to load, since no flight would then land to clear it.
    mView.huiState = true;
    auto pop = mView.xmlNewSkill.lock();
    if (!pop) {
        pop = UILuaLoader::load("uilayout/PanelHuWei_newSkill.uif");
        if (!pop || !bindScreen(pop, "PanelHuWei.newSkill")) {
            mView.huiState = false;
            return;
        }
        pop->setAnchorPoint({0, 0});
        pop->setPosition({0, 0});
        root->addChild(pop, kPopupZ);
        mView.xmlNewSkill = pop;
        // Its full-size background dims the screen behind the box.
        if (auto dim = pop->getChildByName("imgBg")) dim->setProp(plat::kStandInDim, plat::Value(true));
        // A tap on the background or the box skips the wait and starts the flight at once. These
        // handlers are bound only once, so they read popupSlot at tap time instead of capturing
        // the slot of the first opening.
        for (const char* name : {"imgBg", "box_new_skill"})
            bindClick(pop, name, [this] {
                hideWidget(mView.xmlNewSkill);
                iconFly(mView.popupSlot, false);
            });
    }
    pop->setVisible(true);
    const Skill& s = skillTable()[slot - 1];
    craft::setText(pop, "skillName", std::string("【") + s.name + "】");
    if (auto icon = at<plat::ImageView>(pop, "skillIcon")) icon->loadTexture(s.icon, plat::TextureResType::PLIST);
    mView.popupSlot = slot;
    iconFly(slot, true);
}

// Sends the icon from the start point to its slot. The timed form waits kPopupSeconds, hides the
// popup and then flies; the other form flies immediately.
void PanelHuWei::iconFly(int slot, bool timed) {
    auto root = mView.root.lock();
    if (!root || slot < 1 || slot > static_cast<int>(flyPos().size())) return;
    auto icon = at<plat::ImageView>(root, "flyIcon");
    auto target = at(root, "skillBg" + std::to_string(slot));
    if (!icon || !target) return;
    // A tap during the wait calls this a second time; without stopping the timed sequence, both
    // flights would move the same icon.
    icon->stopAllActions();
    icon->setLocalZOrder(kFlyZ + 1);
    icon->setPosition(kFlyStart);
    icon->setVisible(true);
    icon->loadTexture(skillTable()[slot - 1].icon, plat::TextureResType::PLIST);
    // Landing ends the presentation: with huiState cleared, later replies colour the slots by
    // stage again.
    auto land = plat::CallFunc::create([this] {
        hideWidget(mView.xmlNewSkill);
        mView.huiState = false;
    });
    // The target is read when the sequence is created, so the icon flies to where the slot is at
    // that moment.
    auto fly = plat::MoveTo::create(kFlySeconds, target->getPosition());
    if (timed)
        icon->runAction(plat::Sequence::create(plat::DelayTime::create(kPopupSeconds),
                                               plat::CallFunc::create([this] { hideWidget(mView.xmlNewSkill); }), fly, land));
    else
        icon->runAction(plat::Sequence::create(fly, land));
}

// Returns the live dialog, made visible, or builds it and records it in slot. The slot is filled
// only after loading and binding succeed, so a failure returns null and the next reply tries
// again.
plat::WidgetPtr PanelHuWei::buildDialog(const char* layout, const char* row, std::weak_ptr<plat::Widget>& slot) {
    auto root = mView.root.lock();
    if (!root) return nullptr;
    if (auto d = slot.lock()) {
        d->setVisible(true);
        return d;
    }
    auto d = UILuaLoader::load(layout);
    if (!d || !bindScreen(d, row)) return nullptr;
    d->setAnchorPoint({0.5f, 0.5f});
    d->setPosition({234, 280});
    root->addChild(d, kDialogZ);
    slot = d;
    // The close handler belongs to a child of the dialog, and a strong pointer in it would keep
    // the dialog alive for good.
    std::weak_ptr<plat::Widget> weak = d;
    bindClick(d, "btnback", [weak] { hideWidget(weak); });
    if (auto bg = at(d, "imgBg")) bg->setTouchEnabled(true);
    bindClick(d, "btnChongZhi", [] {
        if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", "panel_charge"}});
    });
    return d;
}

void PanelHuWei::initBuyExp(const Value& d) {
    // Has to be read before buildDialog, which fills the slot; afterwards a new dialog could not
    // be told from a reused one, and the button and label would be added twice.
    const bool fresh = !mView.xmlBuyExp.lock();
    auto dialog = buildDialog("uilayout/PanelHuWei_buyExp.uif", "PanelHuWei.buyExp", mView.xmlBuyExp);
    if (!dialog) return;
    if (fresh) {
        bindClick(dialog, "btnUse", [] { send("reqExpDanUse"); });
        UIRichLabelParams p;
        p.size = {350, 20};
        p.space = 3;
        p.name = kOwnLine;
        auto line = UIRichLabel::create(p);
        line->setPosition({30, 435});
        line->setRichLabel("拥有战神经验珠(小)：<font color=#00ff00>0</font>", Value("label"), 16.0f);
        dialog->addChild(line);
    }
    auto rows = npc::entries(d["data"], "guardian experience offers", kMaxBuyRows);
    // A reply without offers keeps the rows already on display, yet still refreshes the money and
    // the owned count.
    if (!rows.empty()) {
        mView.buyExpData = std::move(rows);
        if (auto list = at<UITableView>(dialog, "listBuyExp")) {
            list->reloadData(static_cast<int>(mView.buyExpData.size()), [this](plat::Widget& c) { fillRow(c, true); }, false);
            list->setSliderVisible(false);
        }
    }
    fillMoney(dialog);
    updateOwnUse(d["ownData"]);
}

void PanelHuWei::initBuyDan(const Value& d) {
    auto dialog = buildDialog("uilayout/PanelHuWei_buyDan.uif", "PanelHuWei.buyDan", mView.xmlBuyDan);
    if (!dialog) return;
    // Unlike the experience dialog, this one takes over an empty list too. The rows are stored
    // before reloadData because fillRow reads them from mView.
    mView.buyDanData = npc::entries(d["data"], "guardian pill offers", kMaxBuyRows);
    if (auto list = at<UITableView>(dialog, "listBuyDan")) {
        list->reloadData(static_cast<int>(mView.buyDanData.size()), [this](plat::Widget& c) { fillRow(c, false); }, false);
        list->setSliderVisible(false);
    }
    fillMoney(dialog);
}

void PanelHuWei::updateOwnUse(const Value& own) {
    auto dialog = mView.xmlBuyExp.lock();
    auto line = dialog ? at<UIRichLabel>(dialog, kOwnLine) : nullptr;
    if (!line || !own.isMap()) return;
    std::string name, num;
    // Both texts are needed; with one missing the line keeps its last content.
    if (!companion::valueText(own["itemName"], name) || !companion::valueText(own["num"], num)) return;
    // Plain texts of the server: their brackets must not open tags of their own.
    line->setRichLabel("拥有" + util::escapeMarkup(name) + "：<font color=#00ff00>" + util::escapeMarkup(num) + "</font>",
                       Value("label"), 16.0f);
}

// Fills a cell of either dialog, with exp choosing the stored list and the buy command. The item
// index counts from 1, and one outside the list leaves the cell untouched.
void PanelHuWei::fillRow(plat::Widget& cell, bool exp) {
    const auto& rows = exp ? mView.buyExpData : mView.buyDanData;
    const int n = UITableView::itemIndexOf(cell);
    if (n < 1 || n > static_cast<int>(rows.size())) return;
    const Value row = rows[n - 1];
    auto self = cell.self();
    const BuyRowLook look = buyRowLook(row);
    if (auto icon = at<plat::ImageView>(self, "vcoin")) icon->loadTexture(look.icon, plat::TextureResType::PLIST);
    craft::setText(self, "labPrice", look.price);
    // Set in both directions, so a cell filled again for an offer without a limit does not keep
    // showing an earlier count.
    craft::show(self, "labYuTimes", look.left.has_value());
    if (look.left) craft::setText(self, "labYuTimes", *look.left);
    companion::setValue(self, "labName", row["name"]);
    if (auto icon = at(self, "icon")) {
        UIItem::ItemCellParam p;
        p.parent = icon;
        p.typeId = npc::wholeInt(row["id"]);
        p.num = row["num"].isNumber() ? row["num"] : Value();
        UIItem::getItem(p);
    }
    if (auto buy = at(self, "btnBuy")) {
        buy->setTouchEnabled(true);
        // The captured n is the one-based row, and the server receives that place in the list
        // rather than an item id.
        UIRedPoint::addUIPoint(buy, [exp, n](plat::Widget*, UIRedPoint::TouchType) {
            send(exp ? "reqBuyTheExp" : "reqBuyTheDan", {{"index", n}});
        });
    }
}

// Writes the amounts stored by updateGameMoney, so a dialog built between two money changes still
// starts with the latest known values.
void PanelHuWei::fillMoney(const plat::WidgetPtr& dialog) {
    craft::setText(dialog, "lblVcoin", std::to_string(mView.curVcion));
    craft::setText(dialog, "lblMoney", std::to_string(mView.curMoney));
}

void PanelHuWei::updateGameMoney() {
    const auto& c = NetClient ? NetClient->mCharacter : NetCharacter{};
    mView.curVcion = c.mVCoin;
    mView.curMoney = plat::Value(c.mGameMoney).asInt64();
    // The amounts are stored first because fillMoney reads them from mView. Dialogs not yet built
    // are skipped, and hidden ones are updated as well.
    for (const auto& w : {mView.xmlBuyExp, mView.xmlBuyDan})
        if (auto d = w.lock()) fillMoney(d);
}

}  // namespace app
