/*
 * Fills and shows a stage card and a box card that share one overlay, layerInfo. The stage card
 * takes two steps: openStage readies it and sends getTaskInfo, then fillStage writes the data and
 * reveals the overlay. The box card takes one: showBox fills it, reveals it and keeps the box's
 * index, chapter and kind, which confirmBox later sends back. hide turns off the overlay and both
 * cards but leaves those kept values, which the next showBox overwrites.
 */
#include "src/app/panels/events/challenge/breakup_cards.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/events/challenge/PanelBreakUp.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/safe_format.h"

namespace app {

namespace {

using plat::Value;
using events::find;

constexpr long long kPowerFactor = 10008;

// A sprite frame the server names ("img_bu_" + key): a plain name only.
void serverFrame(const plat::WidgetPtr& w, const std::string& prefix, const Value& key) {
    const std::string name = prefix + events::shown(key);
    // A key of any other type returns quietly and the widget keeps its picture; a malformed name
    // is logged as well.
    if (!key.isString() && !key.isNumber()) return;
    if (!isPlainFileName(name)) {
        plat::log::debug("PanelBreakUp: picture name refused: " + name);
        return;
    }
    events::setFrame(w, name);
}

// The count may be a number or ready-made text and is passed on as sent; any other type leaves
// p.num at its default.
void itemCell(const plat::WidgetPtr& parent, const Value& id, const Value& num) {
    if (!parent) return;
    UIItem::ItemCellParam p;
    p.parent = parent;
    p.typeId = events::wholeInt(id);
    if (events::number(num) || num.isString()) p.num = num;
    UIItem::getItem(p);
}

// Converting a double beyond the range of long long is undefined, so the product is capped first,
// just inside that range. For example, 2.5 gives 25020, while 1e15 would give about 1.0e19 and
// returns 9.2e18. A NaN or infinite product gives 0, and fractions are cut off.
long long saturatedProduct(double v, long long factor) {
    const double product = v * static_cast<double>(factor);
    if (!std::isfinite(product)) return 0;
    if (product >= 9.2e18) return 9200000000000000000LL;
    if (product <= -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(product);
}

}  // namespace

BreakUpCards::BreakUpCards(const plat::WidgetPtr& root) : mRoot(root) {
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btn_first_sure"),
                           [this](plat::Widget*, UIRedPoint::TouchType) { confirmBox(); });
    if (auto overlay = find<plat::Widget>(root, "layerInfo")) {
        overlay->setTouchEnabled(true);
        overlay->setSwallowTouches(true);
        // The cards' mask hides the chapter page on purpose, as a dialog over a screen does.
        overlay->setProp("screenIsDialog", plat::Value(true));
    }
    // The reward row is a fixed display: it has no slider and takes no touches of its own.
    if (auto list = find<UITableView>(root, "firstList")) {
        list->setSliderVisible(false);
        list->setTouchEnabled(false);
    }
    // Starting hidden matters because the overlay swallows touches and would otherwise block the
    // page beneath it.
    hide();
}

// These buttons just hide the cards. A claim is sent from confirmBox alone, so closing a claimable
// box sends nothing.
void BreakUpCards::addCloseButtons() {
    auto root = mRoot.lock();
    for (const char* card : {"layerinfobg", "layerFirstPass"}) {
        auto close = LayerPanel::addButtonClose(find<plat::Widget>(root, card));
        UIRedPoint::addUIPoint(close, [this](plat::Widget*, UIRedPoint::TouchType) { hide(); });
    }
}

// The overlay is not turned on here, so a card opened from the hidden state appears when fillStage
// has data for it. The params are chapter first, then section.
void BreakUpCards::openStage(int chapter, int section) {
    auto root = mRoot.lock();
    events::show(root, "layerFirstPass", false);
    if (auto card = find<plat::Widget>(root, "layerinfobg")) {
        card->setVisible(true);
        card->setTouchEnabled(true);
    }
    pushScript(PanelBreakUp::kScript, {{"actionid", "getTaskInfo"}, {"params", plat::ValueList{Value(chapter), Value(section)}}});
}

void BreakUpCards::fillStage(const Value& config) {
    auto root = mRoot.lock();
    if (!root || !config.isMap()) return;
    events::show(root, "layerInfo", true);
    const auto power = events::number(config["power"]);
    auto holder = find<plat::Widget>(root, "lblinfo_power");
    // The digits are made once and found again by name, so refilling the card changes their text
    // instead of stacking a second set.
    auto digits = std::dynamic_pointer_cast<plat::TextAtlas>(holder->getChildByName("recommendPower"));
    if (!digits) {
        digits = plat::TextAtlas::create("", "fonts/clip_zhandouli_shuzi.png", 16, 20, "0");
        digits->setName("recommendPower");
        digits->setAnchorPoint({0, 0.5f});
        digits->setPosition({0, holder->getContentSize().height / 2});
        holder->addChild(digits);
    }
    // A missing or non-numeric power is shown as 0.
    digits->setString(std::to_string(saturatedProduct(power.value_or(0), kPowerFactor)));
    if (auto level = find<plat::Text>(root, "lblinfo_level")) {
        const auto lv = events::number(config["limitlv"]);
        level->setString(events::shown(config["limitlv"]));
        // Red means the stage's limit is above the player's own level. An equal level is green,
        // and so is a limit that is no number.
        level->setTextColor(lv && *lv > events::ownLevel() ? plat::Color4B{255, 0, 0, 255} : plat::Color4B{0, 255, 0, 255});
    }
    events::setText(root, "lblinfo_num", events::shown(config["ticket"]));
    serverFrame(find<plat::Widget>(root, "imgtaskinfo"), "img_bu_", config["name"]);
    serverFrame(find<plat::Widget>(root, "taskimg"), "img_big_", config["name"]);
    const Value& award = config["award"];
    for (size_t k = 0; k < 2; ++k) {
        // A reward that was not sent becomes an empty Value, so its cell still goes through
        // itemCell, without an id or count.
        const Value entry = award.isList() && award.size() > k ? award[k] : Value();
        itemCell(find<plat::Widget>(root, "awardicon" + std::to_string(k + 1)), entry["id"], entry["num"]);
    }
    if (auto danger = find<plat::Widget>(root, "lblinfo_danger")) {
        const std::string sent = events::shown(config["power"]);
        const auto digitsSent = std::count_if(sent.begin(), sent.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        danger->setPositionX(19.f * static_cast<float>(digitsSent));
        const double own = NetClient ? static_cast<double>(NetClient->mCharacter.mFightPoint) : 0;
        danger->setVisible(power && own < *power);
    }
}

void BreakUpCards::showBox(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    events::show(root, "layerInfo", true);
    events::show(root, "layerFirstPass", true);
    events::show(root, "layerinfobg", false);
    // firstAward wins whenever it is present, even if award was sent too.
    const Value& awards = data["firstAward"].isNil() ? data["award"] : data["firstAward"];
    plat::ValueList rewards;
    if (awards.isList()) {
        if (awards.size() > events::kMaxListEntries)
            plat::log::info("PanelBreakUp: " + std::to_string(awards.size()) + " box rewards, the first " +
                            std::to_string(events::kMaxListEntries) + " shown");
        for (size_t i = 0; i < awards.size() && rewards.size() < events::kMaxListEntries; ++i) rewards.push_back(awards[i]);
    }
    if (auto list = find<UITableView>(root, "firstList")) {
        // Keeps a short row centred: four rewards start at x = 47, and each one fewer moves the
        // start 40 to the right, so two start at 127.
        list->setPositionX(47.f + (4.f - static_cast<float>(rewards.size())) * 40.f);
        // The rewards are captured by value because the list may fill cells after this function's
        // local list is gone. Cell indexes start at 1.
        list->reloadData(static_cast<int>(rewards.size()), [rewards](plat::Widget& cell) {
            const int i = UITableView::itemIndexOf(cell);
            if (i < 1 || static_cast<size_t>(i) > rewards.size()) return;
            const Value& r = rewards[static_cast<size_t>(i - 1)];
            itemCell(find<plat::Widget>(cell.self(), "img_icon"), r["id"], r["num"]);
        });
    }
    mClaims = data["btnState"].truthy();
    mFirst = data["first"];
    // Index and chapter are kept in the form they were sent, but only if they are whole numbers;
    // otherwise they become nil. A nil index also selects the first-pass title below.
    mIndex = events::wholeInt(data["index"]) ? data["index"] : Value();
    mChapter = events::wholeInt(data["chapter"]) ? data["chapter"] : Value();
    if (auto sure = find<plat::Button>(root, "btn_first_sure")) sure->setTitleText(mClaims ? "领取" : "确定");
    events::setText(root, "lbl_first_task_name", data["taskName"].isNil() ? "" : events::shown(data["taskName"]));
    auto title = find<plat::Widget>(root, "img_firstpass_title");
    // A star box has a title picture per index, so index 2 uses img_star_bu2; a first-pass box
    // shares one picture.
    if (!mFirst.truthy() && !mIndex.isNil()) events::setFrame(title, "img_star_bu" + events::shown(mIndex));
    else events::setFrame(title, "img_first_pass_breakup");
}

// The claim's params are index first, then chapter, the reverse of the chapter-first order in
// openStage. The card closes at once without waiting for the reply, and a box that cannot be
// claimed sends nothing.
void BreakUpCards::confirmBox() {
    if (mClaims)
        pushScript(PanelBreakUp::kScript, {{"actionid", mFirst.truthy() ? "getfirstbox" : "getbox"},
                             {"params", plat::ValueList{mIndex, mChapter}}});
    hide();
}

void BreakUpCards::hide() {
    auto root = mRoot.lock();
    for (const char* name : {"layerInfo", "layerinfobg", "layerFirstPass"}) events::show(root, name, false);
}

}  // namespace app
