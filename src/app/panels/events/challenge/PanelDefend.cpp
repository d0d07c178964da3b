/*
 * Shows the floors as a list of rows and the chosen floor's details from the replies to the
 * panel's script requests. Opening resets the choice to floor 1, fills the rows and asks for
 * updatePanel; the reply reaches draw, which fills the detail widgets and then moves the list to
 * the floor it names. A press on a row goes through chooseFloor, which records mFloor and requests
 * that floor. mFloor is the shared state: fillFloor highlights by it, and send puts it into the
 * action requests. Red dots come in a separate reply and stay in mRedDots, from which rows are
 * repainted.
 */
#include "src/app/panels/events/challenge/PanelDefend.h"

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedDot.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/safe_format.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;
using events::find;

constexpr const char* kClaimHalo = "btn_normal_light3";
const plat::Vec2 kBossAt{560, 300};
constexpr int kBossZ = 2;

void setStyle(const std::shared_ptr<plat::Button>& b, bool chosen) {
    if (b) b->setBrightStyle(chosen ? plat::Widget::BrightStyle::HIGHLIGHT : plat::Widget::BrightStyle::NORMAL);
}

// A state field: one of the codes given, else nothing (the widgets stay as they are).
std::optional<int> stateOf(const Value& v, int highest) {
    auto n = events::wholeInt(v);
    return n && *n >= 0 && *n <= highest ? n : std::nullopt;
}

// Floors count from 1, so 0 and 21 both give nothing, as does a value that is no whole number.
// Callers skip such a floor instead of clamping it to a wrong row.
std::optional<int> floorOf(const Value& v) {
    auto n = events::wholeInt(v);
    return n && *n >= 1 && *n <= PanelDefend::kFloors ? n : std::nullopt;
}

// A missing value, or one that is neither text nor number, leaves the label's present text, so a
// partial reply changes just the fields it carries.
void textIfSent(const plat::NodePtr& root, const char* name, const Value& v) {
    if (v.isString() || events::number(v)) events::setText(root, name, events::shown(v));
}

void awardCell(const plat::WidgetPtr& cell, const Value& award) {
    if (!cell) return;
    UIItem::ItemCellParam p;
    p.parent = cell;
    p.typeId = events::wholeInt(award["id"]);
    if (auto count = events::number(award["count"])) p.num = Value(*count);
    UIItem::getItem(p);
}

}  // namespace

// fillFloor reads entry n - 1, so floor 20 takes entry 19: the list must hold at least kFloors
// names, in floor order.
const std::vector<std::string>& PanelDefend::levelNames() {
    static const std::vector<std::string> names = {
        "一重天",   "二重天",   "三重天",   "四重天",   "五重天",   "六重天",   "七重天",
        "八重天",   "九重天",   "十重天",   "十一重天", "十二重天", "十三重天", "十四重天",
        "十五重天", "十六重天", "十七重天", "十八重天", "十九重天", "二十重天"};
    return names;
}

const std::vector<std::string>& PanelDefend::defendRules() {
    static const std::vector<std::string> lines = {
        "<font color=#E7BA52 size=18>玩法说明</font>", "1．守护砚舟从第一关开始挑战",
        "2．成功挑战第一关后才能挑战第二关，依次类推", "3．守护砚舟总计有20关",
        "4．通过特定的关数会开启宝石系统的部位",       "5．首次通关会获得特殊奖励",
        "6．守护砚舟每日有三次挑战机会"};
    return lines;
}

std::vector<WidgetNeed> PanelDefend::widgets() {
    return {{"img_defend_bg", "ImageView"},     {"img_title", ""},
            {"list_tab", "UITableView"},        {"lbl_boss_name", "Text"},
            {"lbl_recommend_fight", "Text"},    {"lbl_fight_recommend", "Text"},
            {"lbl_remian_times", "Text"},       {"lbl_times_remain", "Text"},
            {"btn_challenge", "Button"},        {"img_challenge_mark", ""},
            {"btn_sweep", "Button"},            {"icon_defend_award1", ""},
            {"icon_defend_award2", ""},         {"icon_defend_award3", ""},
            {"icon_defend_award4", ""},         {"icon_first_award", ""},
            {"btn_get_first_award", "Button"},  {"img_first_award_mark", ""},
            {"img_defend_flag", ""},            {"img_equip_icon", "ImageView"},
            {"lbl_defend_rule", "Text"},
            // The floor template is the list's model, outside the tree the binding walks.
            {"render", "", true},               {"btn_tab", "", true}};
}

plat::NodePtr PanelDefend::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    // A failed load or binding leaves before any member is set. The lines below use the widgets
    // they find directly, so the binding has to come first.
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    mList = find<UITableView>(root, "list_tab");
    util::asyncload(root, "img_defend_bg", "needload/img_defend_bg.jpg");
    auto rule = find<plat::Widget>(root, "lbl_defend_rule");
    rule->setTouchEnabled(true);
    plat::ValueList lines;
    for (const auto& line : defendRules()) lines.push_back(Value(line));
    bindHeldHelp(rule, Value(lines), HelpClose::All);
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btn_challenge"),
                           [this](plat::Widget*, UIRedPoint::TouchType) { send("challenge"); });
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btn_sweep"), [this](plat::Widget*, UIRedPoint::TouchType) { send("sweep"); });
    auto claim = find<plat::Widget>(root, "btn_get_first_award");
    UIRedPoint::addUIPoint(claim, [this](plat::Widget*, UIRedPoint::TouchType) { send("firstAward"); });
    util::addHaloToButton(claim, kClaimHalo);
    // The updatePanel reply answers the opening request as well as a row press, so draw has to
    // cope with a floor that is already chosen and with a new one.
    ReplyRouter(root, {"PanelDefend"})
        .on("updatePanel", [this](const Reply& r) { draw(r.data); })
        .on("updateTabRedDot", [this](const Reply& r) { drawRedDots(r.data); });
    return root;
}

bool PanelDefend::onPanelOpen(const Value&) {
    // Both resets must precede reloadData, because fillFloor compares each row with mFloor and
    // stores the matching button in mHighlighted.
    mFloor = 1;
    mHighlighted.reset();
    if (auto list = mList.lock()) list->reloadData(kFloors, [this](plat::Widget& cell) { fillFloor(cell); });
    // No level is sent here; the floor to show comes back in the reply's level field and is
    // applied by goToFloor.
    pushScript(kScript, {{"actionid", "updatePanel"}});
    return true;
}

void PanelDefend::fillFloor(plat::Widget& cell) {
    const int n = UITableView::itemIndexOf(cell);
    auto button = find<plat::Button>(cell.self(), "btn_tab");
    // Row indexes start at 1, like floors, and are checked before one is used to index the names.
    if (n < 1 || n > kFloors || !button) return;
    UILuaLoader::attachEffect(button, "outline(0e0600,1)");
    button->setTitleText(levelNames()[static_cast<size_t>(n - 1)]);
    button->setProp("floor", n);
    // Letting touches through allows a drag that starts on a row's button to reach the list and
    // scroll it.
    button->setSwallowTouches(false);
    // The callback is stored with the button, so capturing a shared pointer to it would make the
    // button keep itself alive.
    std::weak_ptr<plat::Button> weak = button;
    UIRedPoint::addUIPoint(button, [this, weak, n](plat::Widget*, UIRedPoint::TouchType) { chooseFloor(weak.lock(), n, true); });
    setStyle(button, n == mFloor);
    // A row widget may be filled again for a different floor. If it carried the highlight before,
    // the reference is dropped, so that chooseFloor does not go on treating it as the chosen row.
    if (n == mFloor) mHighlighted = button;
    else if (mHighlighted.lock() == button) mHighlighted.reset();
    // The dot is both added and removed here, since a refilled row may still carry one from its
    // earlier content.
    if (mRedDots.count(n)) {
        UIRedDot::addRedPointToTarget(cell.self());
        if (auto dot = cell.findByName("redPoint")) dot->setVisible(true);
    } else {
        cell.removeChildByName("redPoint");
    }
}

// Moves the highlight and records the floor. If the button has gone, setStyle does nothing and
// mHighlighted becomes empty, but mFloor still changes and the request still goes out.
void PanelDefend::chooseFloor(const std::shared_ptr<plat::Button>& button, int floor, bool sendIt) {
    mFloor = floor;
    if (auto before = mHighlighted.lock(); before && before != button) setStyle(before, false);
    setStyle(button, true);
    mHighlighted = button;
    // A press passes true to load the floor. goToFloor passes false, as its floor came with data
    // that has just been drawn and asking again would fetch the same floor twice.
    if (sendIt) pushScript(kScript, {{"actionid", "updatePanel"}, {"level", floor}});
}

void PanelDefend::draw(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    textIfSent(root, "lbl_boss_name", data["bossName"]);
    textIfSent(root, "lbl_fight_recommend", data["recommendFight"]);
    textIfSent(root, "lbl_times_remain", data["remainTimes"]);
    textIfSent(root, "lbl_remian_times", data["remainDesp"]);
    drawAwards(data);
    // Without a whole monId the boss on screen stays; the z-order is then simply set again on the
    // node held in mBoss.
    if (auto id = events::wholeInt(data["monId"])) events::playBossLook(root, mBoss, kBossAt, *id);
    if (auto boss = mBoss.lock()) boss->setLocalZOrder(kBossZ);
    drawStates(data);
    drawGemNotice(data);
    goToFloor(data["level"]);
}

void PanelDefend::drawAwards(const Value& data) {
    auto root = mRoot.lock();
    if (data["firstAward"].isMap()) awardCell(find<plat::Widget>(root, "icon_first_award"), data["firstAward"]);
    const Value& total = data["totalAward"];
    if (total.isList() && total.size() > events::kMaxListEntries)
        plat::log::info("PanelDefend: " + std::to_string(total.size()) + " floor rewards, the first four shown");
    // The cells follow the list's length: with two rewards, cells 1 and 2 are filled and 3 and 4
    // hidden. If totalAward is no list, the four cells are hidden, whereas a missing firstAward
    // leaves its cell untouched.
    for (size_t i = 0; i < static_cast<size_t>(kAwards); ++i) {
        auto cell = find<plat::Widget>(root, "icon_defend_award" + std::to_string(i + 1));
        if (!cell) continue;
        const bool has = total.isList() && total.size() > i;
        cell->setVisible(has);
        if (has) awardCell(cell, total[i]);
    }
}

void PanelDefend::drawStates(const Value& data) {
    auto root = mRoot.lock();
    // State 0 hides both widgets, 1 shows the claim button and 2 shows the mark instead. A missing
    // or unknown code, such as 3, keeps what was shown before.
    if (auto first = stateOf(data["firstAwardState"], 2)) {
        events::show(root, "btn_get_first_award", *first == 1);
        events::show(root, "img_first_award_mark", *first == 2);
    }
    // State 0 swaps the button for the mark, 1 shows it bright and 2 shows it dimmed. Dimming
    // changes the look alone: setBright is used and the touch handler stays in place.
    if (auto challenge = stateOf(data["challengeState"], 2)) {
        auto button = find<plat::Button>(root, "btn_challenge");
        button->setVisible(*challenge != 0);
        button->setBright(*challenge != 2);
        events::show(root, "img_challenge_mark", *challenge == 0);
    }
    if (auto sweep = stateOf(data["sweepState"], 1)) find<plat::Button>(root, "btn_sweep")->setBright(*sweep == 1);
}

void PanelDefend::drawGemNotice(const Value& data) {
    auto root = mRoot.lock();
    auto flag = find<plat::Widget>(root, "img_defend_flag");
    auto icon = find<plat::ImageView>(root, "img_equip_icon");
    const Value &tips = data["openGemTips"], &iconName = data["openGemIcon"];
    // Both fields must be text; if either is absent the flag and icon are hidden together, so a
    // notice from the previous floor does not linger.
    const bool shown = tips.isString() && iconName.isString();
    flag->setVisible(shown);
    icon->setVisible(shown);
    if (!shown) return;
    // The label is created once and afterwards found by its name under the flag. Without the name
    // set below, each draw would add another label over the last.
    auto label = std::dynamic_pointer_cast<UIRichLabel>(flag->getChildByName("openGemTips"));
    if (!label) {
        UIRichLabelParams p;
        p.size = {80, 50};
        p.space = 5;
        p.outline = {0, 0, 0, 255, 1};
        p.anchor = {0.5f, 1};
        p.name = "openGemTips";
        label = UIRichLabel::create(p);
        label->setName("openGemTips");
        label->setAnchorPoint({0.5f, 1});
        const plat::Size s = flag->getContentSize();
        label->setPosition({s.width / 2, s.height * 0.65f});
        flag->addChild(label);
    }
    label->setRichLabel(events::shown(tips), Value("label"), 14, Value(0xeec557));
    // The icon name comes from the reply, so it is loaded only if it is a plain file name; a
    // refused one leaves the icon's current texture.
    if (isPlainFileName(iconName.asString())) icon->loadTexture(iconName.asString(), plat::TextureResType::PLIST);
    else plat::log::debug("PanelDefend: icon name refused: " + iconName.asString());
}

void PanelDefend::goToFloor(const Value& level) {
    const auto floor = floorOf(level);
    auto list = mList.lock();
    auto root = mRoot.lock();
    if (!floor || !list || !root) return;
    // The list scrolls even when the floor is already chosen, which brings its row back into view;
    // the early return below then skips the highlight change.
    list->autoMoveToIndex(*floor);
    if (*floor == mFloor) return;
    const int target = *floor;
    std::weak_ptr<UITableView> weakList = list;
    // The row is looked up after the delay because the scroll may have to bring it in first. The
    // list is held weakly, and a list, row or button that is missing by then means no choice is
    // made.
    root->runAction(plat::Sequence::create(plat::DelayTime::create(kChooseDelay), plat::CallFunc::create([this, weakList, target] {
        auto l = weakList.lock();
        auto cell = l ? l->getModelByIndex(target) : nullptr;
        if (auto button = cell ? find<plat::Button>(cell, "btn_tab") : nullptr) chooseFloor(button, target, false);
    })));
}

void PanelDefend::drawRedDots(const Value& data) {
    const Value& dots = data["redDots"];
    // Anything but a list keeps the present dots, while an empty list clears them. The reply is a
    // full replacement, not an addition.
    if (!dots.isList()) return;
    mRedDots.clear();
    if (dots.size() > events::kMaxListEntries)
        plat::log::info("PanelDefend: " + std::to_string(dots.size()) + " red dots, the first " +
                        std::to_string(events::kMaxListEntries) + " read");
    // Floors outside 1 to kFloors are dropped and duplicates merge in the set.
    for (size_t i = 0; i < dots.size() && i < events::kMaxListEntries; ++i)
        if (auto floor = floorOf(dots[i])) mRedDots.insert(*floor);
    // Repainting the visible rows is what makes the new set show, since fillFloor is where
    // mRedDots becomes dots.
    if (auto list = mList.lock()) list->updateCellInView();
}

// The floor is read at the moment of the press, so the action applies to the row chosen last.
void PanelDefend::send(const char* action) { pushScript(kScript, {{"actionid", action}, {"level", mFloor}}); }

}  // namespace app
