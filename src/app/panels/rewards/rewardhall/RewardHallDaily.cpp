/*
 * Draws the sign-in page from server replies and sends its presses back as script requests.
 * chosen() asks for the data, and onReply passes the answer on by its childCmd to the handler for
 * the list, one row, the count or the sign-in button. mRows holds the rows as received; fillRow
 * draws from it, so a change goes into mRows first and the cells are refreshed after. Row numbers
 * exchanged with the server start at 1.
 */
#include "src/app/panels/rewards/rewardhall/RewardHallDaily.h"

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/game.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"

namespace app::rewardhall {

using plat::Value;

namespace {

constexpr const char* kSignEffectName = "signEffect";
const plat::Color4B kBlack(0, 0, 0, 255);

// The right edge of a label in its parent's space.
float rightOf(const plat::Node& n) {
    // A label at x 100 with anchor 0.5 and width 60 ends at 100 + 0.5 * 60 = 130.
    return n.getPositionX() + (1 - n.getAnchorPoint().x) * n.getContentSize().width;
}

// Puts the label with its left edge `gap` right of `x`.
void placeAfter(plat::Node& n, float x, float gap) {
    // With x 130, gap 15, anchor 0.5 and width 40 the position becomes 165, which puts the left
    // edge at 145.
    n.setPositionX(x + gap + n.getAnchorPoint().x * n.getContentSize().width);
}

// Every child the screen gave the button; its own images and title stay.
void removeAddedChildren(plat::Button& b) {
    // Collected first and removed afterwards, because removing a child while walking the child
    // list would change the list under the loop. A z-order below 0 marks the button's own parts.
    std::vector<plat::NodePtr> added;
    for (const auto& child : b.getChildren())
        if (child && child->getLocalZOrder() >= 0) added.push_back(child);
    for (const auto& child : added) b.removeChild(child);
}

}  // namespace

std::vector<WidgetNeed> RewardHallDaily::widgets() {
    return {{"box_daily", "ImageView"},
            {"lbl_daily_title", "Text"},
            {"lbl_daily_num", "Text"},
            {"lbl_daily_title_end", "Text"},
            {"btn_daily_sign_in", "Button"},
            {"list_daily", "UITableView"},
            // The row template lives inside the list.
            {"render", "", true},
            {"lbl_daily_title_cell", "", true},
            {"btn_daily_receive", "", true},
            {"lbl_get_state", "", true}};
}

// 0 means not reached and 1 means already claimed. Everything else, including -1, a missing state
// or one that is not a number, is claimable.
RewardHallDaily::RowState RewardHallDaily::rowState(const Value& state) {
    if (state.isNumber() && state.asNumber() == 0) return {false, "未达标", 0x545454};
    if (state.isNumber() && state.asNumber() == 1) return {false, "已领取", 0x18d129};
    return {true, "", 0};
}

plat::WidgetPtr RewardHallDaily::build(const plat::WidgetPtr& box) {
    // Rows of an earlier page are dropped, as the new list has not been loaded with them.
    mRows.clear();
    auto page = load(box, kLayout, -8);
    if (!page) return nullptr;
    util::asyncload(page, "box_daily", "needload/PanelRewardHall/img_ditu.jpg");
    UIRedPoint::addUIPoint(below<plat::Widget>(*page, "btn_daily_sign_in"), [](plat::Widget*, UIRedPoint::TouchType) {
        pushScript(kScript, {{"actionid", "receiveToday"}});
    });
    return page;
}

void RewardHallDaily::chosen() { pushScript(kScript, {{"actionid", "init"}}); }

void RewardHallDaily::onReply(const Value& data) {
    // The handlers below dereference root() without a check of their own and rely on this one.
    if (!root()) return;  // the page was never built
    const std::string child = rewards::text(data["childCmd"]);
    if (child == "updateList") onList(data);
    else if (child == "updateReceive") onCount(data);
    else if (child == "updatereceiveBtn") onSignButton(data);
    else if (child == "updateListBtn") onRowState(data);
}

// Takes a whole new table. If the table can't be read or the list is missing, the former rows stay
// in place.
void RewardHallDaily::onList(const Value& data) {
    auto rows = rewards::rows(data["table"], "reward hall daily rows");
    auto list = below<UITableView>(*root(), "list_daily");
    if (!rows || !list) return;
    mRows = std::move(*rows);
    // With noReplace the list is not reloaded; its visible cells are filled again. fillRow reads
    // mRows at that moment, so they show the new rows, and its range check covers a table that has
    // become shorter.
    if (isTrue(data["noReplace"])) {
        list->updateCellInView();
        return;
    }
    list->reloadData(double(mRows.size()), [this](plat::Widget& cell) { fillRow(cell); });
}

// Changes the state of one row: tag 3 alters mRows[2]. The new state is stored in the row, not
// just drawn, so that the row is still right when its cell is filled again. A reply without a
// state, or with a tag outside the rows, is dropped.
void RewardHallDaily::onRowState(const Value& data) {
    const Value& tag = data["tag"];
    if (data["state"].isNil() || !rewards::number(tag)) return;
    const int i = rewards::intOf(tag);
    if (i < 1 || size_t(i) > mRows.size() || !mRows[size_t(i - 1)].isMap()) return;
    mRows[size_t(i - 1)].set("state", data["state"]);
    if (auto list = below<UITableView>(*root(), "list_daily")) list->updateCellInView();
}

void RewardHallDaily::onCount(const Value& data) {
    auto page = root();
    auto title = below<plat::Text>(*page, "lbl_daily_title");
    auto num = below<plat::Text>(*page, "lbl_daily_num");
    auto end = below<plat::Text>(*page, "lbl_daily_title_end");
    if (!title || !num || !end || !rewards::number(data["receiveNum"])) return;
    num->setString(rewards::numberText(*rewards::number(data["receiveNum"])));
    num->setFontSize(20);
    num->setTextColor(Game::getColor4(0x18d129));
    num->enableOutline(kBlack, 1);
    // Text and font size are set before this point because placement uses the number's width. If
    // the title ends at 200, the number starts at 215; with a width of 24 it ends at 239, and the
    // closing label starts at 254.
    placeAfter(*num, rightOf(*title), kGap);
    placeAfter(*end, rightOf(*num), kGap);
}

void RewardHallDaily::onSignButton(const Value& data) {
    auto button = below<plat::Button>(*root(), "btn_daily_sign_in");
    if (!button) return;
    // A missing receiveBtn counts as 0, which is not signed in and leaves the button pressable.
    const bool signedIn = rewards::number(data["receiveBtn"]).value_or(0) > 0;
    button->loadTextures(signedIn ? "btn_new2" : "btn_qd", "", "", plat::TextureResType::PLIST);
    button->setScale9Enabled(true);
    // The size is set after the frame is loaded, so both pictures fill the same 108 by 45 area,
    // and the effect below is centred from it.
    button->setContentSize({108, 45});
    button->setTitleText(signedIn ? "已签到" : "签到");
    button->setTouchEnabled(!signedIn);
    if (signedIn) {
        button->setTitleColor(Game::getColor(0xffe08b));
        UILuaLoader::attachEffect(button, "outline(7c2b03,1)");
    }
    // Clears the effect of an earlier reply. Without this, effects would stack up, and one would
    // go on playing after the sign-in.
    removeAddedChildren(*button);
    if (signedIn) return;
    auto effect = std::make_shared<plat::Sprite>();
    effect->setName(kSignEffectName);
    const plat::Size size = button->getContentSize();
    effect->setPosition(size.width * 0.47f, size.height * 0.5f);
    effect->setScaleX(1.8f);
    effect->setScaleY(0.7f);
    button->addChild(effect);
    // If the animation is unavailable, the sprite stays without one and the button still works.
    if (auto anim = plat::AnimManager::instance().getPlistAnimate(4, kSignEffect, 4, 5))
        effect->runAction(plat::RepeatForever::create(anim));
}

// Sets the label and button for both claimable and other states, because a cell may be filled
// again with a different row or state and would otherwise keep the old look.
void RewardHallDaily::fillRow(plat::Widget& cell) {
    const int i = UITableView::itemIndexOf(cell);
    if (i < 1 || size_t(i) > mRows.size()) return;
    const Value& row = mRows[size_t(i - 1)];
    if (auto caption = below<plat::Text>(cell, "lbl_daily_title_cell")) {
        caption->setString("累计签到" + rewards::numberText(rewards::number(row["day"]).value_or(0)) + "次");
        caption->setFontSize(22);
        caption->setTextColor(Game::getColor4(0xffd800));
        caption->enableOutline(kBlack, 1);
    }
    const RowState st = rowState(row["state"]);
    auto label = below<plat::Text>(cell, "lbl_get_state");
    if (label) {
        label->setVisible(!st.claimable);
        label->setString(st.label);
        if (!st.claimable) label->setTextColor(Game::getColor4(st.color));
    }
    if (auto claim = below<plat::Button>(cell, "btn_daily_receive")) {
        claim->setTitleText(st.claimable ? "领取奖励" : "");
        claim->setTouchEnabled(st.claimable);
        // Held weakly so that the press handler does not keep the list alive.
        std::weak_ptr<plat::Node> list = root() ? root()->findByName("list_daily") : nullptr;
        UIRedPoint::addUIPoint(claim, [i, list](plat::Widget* sender, UIRedPoint::TouchType) {
            // A press released outside the list's visible part is a drag that left it.
            if (sender)
                if (auto inside = util::hitTest(list, *sender); inside && !*inside) return;
            // A press is dropped above just when hitTest definitely reports a miss; without a
            // result it counts as inside. The index was captured by value, so the request names
            // the row this fill was for.
            pushScript(kScript, {{"actionid", "receiveCumulative"}, {"tag", i}});
        });
    }
    fillAwardCells(cell, row["awards"], true);
}

}  // namespace app::rewardhall
