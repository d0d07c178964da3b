/*
 * Runs a horizontal strip of login days and a detail area for the selected day. build asks for the
 * data, onList stores it in mDays and gives the days their cells, and select draws one day's
 * awards and claim button. Day numbers start at 1 throughout, so day d is entry d - 1 of both
 * mDays and mCells. A state of -1 means claimable and 1 means received. mSelected is the day a
 * claim is sent for, while mHighlighted is the day whose cell is marked, with 0 for none.
 */
#include "src/app/panels/rewards/rewardhall/RewardHallFifteen.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/scroll_view.h"
#include "src/app/game.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"

namespace app::rewardhall {

using plat::Value;

namespace {

constexpr uint32_t kCaption = 0xfddfae, kCaptionSelected = 0xFF681E;

void setFrame(const std::shared_ptr<plat::ImageView>& image, const std::string& frame) {
    if (image) image->loadTexture(frame, plat::TextureResType::PLIST);
}

// The day's icon takes touches and hands them on, so a drag over a day scrolls the strip.
void passToStrip(const plat::Widget& cell) {
    auto icon = std::dynamic_pointer_cast<plat::Widget>(cell.findByName("btn_icon"));
    if (!icon) return;
    // All three settings are needed: the icon must receive its own press, yet neither swallow the
    // touch nor keep it from its parents, or the strip could not be dragged there.
    icon->setTouchEnabled(true);
    icon->setSwallowTouches(false);
    icon->setPropagateTouchEvents(true);
}

}  // namespace

std::vector<WidgetNeed> RewardHallFifteen::widgets() {
    return {{"box_fifteen", "ImageView"},   {"list_fifteen", "ScrollView"},   {"img_bar", "ImageView"},
            {"img_bar_left", "ImageView"},  {"img_bar_right", "ImageView"},   {"model_cell_1", ""},
            {"lbl_day_num", "Text"},        {"imgFifteenSelect", "ImageView"}, {"icon_bg", "ImageView"},
            {"btn_icon", "Button"},         {"img_award_state", "ImageView"}, {"icon_name", "ImageView"},
            {"img_receive_logo", "ImageView"}, {"img_receive_state", "ImageView"}, {"btn_receive", "Button"},
            {"img_sign_in_num", "ImageView"}, {"model_item_box_1", ""},        {"model_item_box_5", ""}};
}

// Turns a kind into the part of the frame names that the icon, its caption and the detail title
// share. Only whole numbers from 1 to kDays pass, so 2.5 or 0 gives nothing and callers leave
// their pictures alone. The array is sized by kDays: raising it without adding keys would leave
// null entries to be made into strings.
std::optional<std::string> RewardHallFifteen::kindKey(const Value& aType) {
    static const std::array<const char*, kDays> keys = {"jineng",   "yumao",  "nuzhi",  "yuanbao", "jinzhuan",
                                                        "lianhun",  "shizhuang", "jingyan", "baoshi", "neigong",
                                                        "longxin",  "yupei",  "langya", "hudun",   "nuzhi"};
    if (!rewards::number(aType) || aType.asNumber() != double(rewards::intOf(aType))) return std::nullopt;
    const int kind = rewards::intOf(aType);
    if (kind < 1 || kind > kDays) return std::nullopt;
    return keys[size_t(kind - 1)];
}

// Maps a day to a scroll position. Day 1 gives 0, day 3 gives 22, day 10 gives 93, and days from
// 11 on give 100. The clamp comes first, so the index can't go below 0.
float RewardHallFifteen::scrollPercent(int day) {
    static const std::array<float, 10> percents = {0, 12, 22, 32, 42, 52, 62, 72, 82, 93};
    day = std::clamp(day, 1, kDays);
    return day <= int(percents.size()) ? percents[size_t(day - 1)] : 100;
}

std::string RewardHallFifteen::dayCaption(int day) { return "第" + util::numberToChinese(Value(day)) + "天"; }

plat::WidgetPtr RewardHallFifteen::build(const plat::WidgetPtr& box) {
    mDays.clear();
    mCells.clear();
    mNumber.reset();
    mSelected = 1;
    // 0 matches no cell, so the first select has no earlier highlight to remove.
    mHighlighted = 0;
    auto page = load(box, kLayout);
    if (!page) return nullptr;
    util::asyncload(page, "box_fifteen", "needload/PanelRewardHall/tab_fifteen_bg.jpg");
    auto strip = below<plat::ScrollView>(*page, "list_fifteen");
    strip->setDirection(plat::ScrollView::Direction::HORIZONTAL);
    strip->setContentSize({695, 168});
    strip->setInnerContainerSize({670, 168});
    strip->setTouchEnabled(true);
    strip->setClippingEnabled(true);
    auto model = below<plat::Widget>(*page, "model_cell_1");
    // The layout's own cell is day 1 and also the model the other days are cloned from. It stays
    // hidden until fillCell shows it with data.
    model->setVisible(false);
    passToStrip(*model);
    mCells.push_back(model);
    UIRedPoint::addUIPoint(below<plat::Widget>(*page, "btn_receive"), [this](plat::Widget*, UIRedPoint::TouchType) {
        // mSelected is read at the moment of the press, so one handler serves whichever day is
        // selected then.
        pushScript(kScript, {{"actionid", "receive"}, {"tag", mSelected}});
    });
    pushScript(kScript, {{"actionid", "init"}});
    return page;
}

void RewardHallFifteen::onReply(const Value& data) {
    if (!root()) return;  // the page was never built
    const std::string child = rewards::text(data["childCmd"]);
    if (child == "updateList") onList(data);
    else if (child == "updateListOnce") onDayState(data);
}

// Null covers a day below 1, a day without a slot and a cell that no longer exists, so callers
// need one check.
plat::WidgetPtr RewardHallFifteen::cellOf(int day) {
    if (day < 1) return nullptr;
    if (size_t(day) <= mCells.size()) return mCells[size_t(day - 1)].lock();
    return nullptr;
}

// Takes the whole table of days. Cells are created for days that lack one and reused on later
// replies; surplus cells are hidden, not removed. An unreadable table changes nothing.
void RewardHallFifteen::onList(const Value& data) {
    auto days = rewards::rows(data["table"], "reward hall fifteen days");
    if (!days) return;
    if (days->size() > size_t(kDays)) {
        plat::log::info("reward hall: " + std::to_string(days->size()) + " login days, the first " +
                        std::to_string(kDays) + " drawn");
        days->resize(size_t(kDays));
    }
    mDays = std::move(*days);
    auto model = cellOf(1);
    auto bar = below<plat::Widget>(*root(), "img_bar");
    if (!model || !bar) return;
    const int n = int(mDays.size());
    for (int d = 2; d <= n; ++d) {
        // Day 1 is the model itself, which is why the loop starts at 2; a day that still has its
        // cell is not cloned again.
        if (cellOf(d)) continue;
        auto cell = model->clone();
        cell->setName("model_cell_" + std::to_string(d));
        cell->setAnchorPoint({0.5f, 0.5f});
        passToStrip(*cell);
        // Cells stand kCellStep apart, counted from the model: day 4 is three steps to its right.
        cell->setPosition(model->getPositionX() + float(d - 1) * kCellStep, model->getPositionY());
        bar->addChild(cell);
        mCells.resize(size_t(d));
        mCells[size_t(d - 1)] = cell;
    }
    for (int d = 1; d <= int(mCells.size()); ++d) {
        auto cell = cellOf(d);
        if (!cell) continue;
        if (d > n) {
            cell->setVisible(false);
            continue;
        }
        fillCell(d);
        const Value& state = mDays[size_t(d - 1)]["state"];
        // The halo has to be added after fillCell, which takes it off.
        if (auto bg = cell->findByName("icon_bg"); bg && state.isNumber() && state.asNumber() == -1)
            util::addHaloToButton(bg, kHalo);
    }
    // The cells are already hidden at this point. Going on with no days would give the clamp below
    // an upper bound smaller than its lower one.
    if (n == 0) return;
    // The strip gets its inner width before the jump, since the jump is a percentage of it.
    sizeBar(n);
    // select ignores a day without an entry, so jumpNum is held to the days received: 9 with 7
    // days selects day 7, and a missing jumpNum selects day 1.
    const int jump = std::clamp(rewards::intOf(data["jumpNum"], 1), 1, n);
    if (auto strip = below<plat::ScrollView>(*root(), "list_fifteen"))
        strip->jumpToPercentHorizontal(scrollPercent(rewards::intOf(data["jumpNum"], 1)));
    select(jump);
}

void RewardHallFifteen::sizeBar(int days) {
    auto page = root();
    auto model = cellOf(1);
    auto bar = below<plat::Widget>(*page, "img_bar");
    auto left = below<plat::Widget>(*page, "img_bar_left");
    auto right = below<plat::Widget>(*page, "img_bar_right");
    auto strip = below<plat::ScrollView>(*page, "list_fifteen");
    if (!model || !bar || !left || !right || !strip) return;
    // The model's x serves as the margin at both ends. With 15 cells of width 100 and x 50 the bar
    // is 14 * 100 + 100 = 1500 long; if the bar starts at 10, the strip's inner width becomes
    // 1520.
    const float length = float(days - 1) * model->getContentSize().width + 2 * model->getPositionX();
    bar->setContentSize({length, left->getContentSize().height});
    right->setPositionX(bar->getPositionX() + length);
    strip->setInnerContainerSize({2 * bar->getPositionX() + length, strip->getInnerContainerSize().height});
}

// Updates one day, for example tag 5 in mDays[4], then redraws its cell and makes it the selected
// day. The state must be stored before the two calls, because both read it from mDays.
void RewardHallFifteen::onDayState(const Value& data) {
    const Value& tag = data["tag"];
    if (data["state"].isNil() || !rewards::number(tag)) return;
    const int d = rewards::intOf(tag);
    if (d < 1 || size_t(d) > mDays.size() || !mDays[size_t(d - 1)].isMap()) return;
    mDays[size_t(d - 1)].set("state", data["state"]);
    fillCell(d);
    select(d);
}

// Draws a day's cell from mDays. cellOf returns null for days below 1, so the index is in range
// once both checks have passed.
void RewardHallFifteen::fillCell(int day) {
    auto cell = cellOf(day);
    if (!cell || size_t(day) > mDays.size()) return;
    const Value& entry = mDays[size_t(day - 1)];
    if (auto caption = below<plat::Text>(*cell, "lbl_day_num")) caption->setString(dayCaption(day));
    if (auto key = kindKey(entry["aType"])) {
        setFrame(below<plat::ImageView>(*cell, "icon_name"), "lbl_" + *key);
        if (auto icon = below<plat::Button>(*cell, "btn_icon"))
            icon->loadTextures("icon_" + *key, "icon_" + *key, "", plat::TextureResType::PLIST);
    }
    std::weak_ptr<plat::Node> strip = root() ? root()->findByName("list_fifteen") : nullptr;
    UIRedPoint::addUIPoint(below<plat::Widget>(*cell, "btn_icon"), [this, day, strip](plat::Widget* sender, UIRedPoint::TouchType) {
        // A press released outside the strip's visible part is a drag that left it.
        if (sender)
            if (auto inside = util::hitTest(strip, *sender); inside && !*inside) return;
        // Reached unless hitTest definitely places the release outside the strip; no result counts
        // as inside.
        select(day);
    });
    const Value& state = entry["state"];
    if (auto stamp = cell->findByName("img_award_state")) stamp->setVisible(state.isNumber() && state.asNumber() == 1);
    highlight(day, day == mHighlighted);  // a clone may carry the highlight of the cell it copies
    cell->setVisible(true);
    // Removed on every fill, so a day that was claimed, or a clone of a cell with a halo, doesn't
    // keep it. onList adds it back for claimable days.
    if (auto bg = cell->findByName("icon_bg")) util::removeHaloFromButton(bg);
}

// Does nothing for a day without a cell, which lets select pass 0 when no day was highlighted
// before.
void RewardHallFifteen::highlight(int day, bool on) {
    auto cell = cellOf(day);
    if (!cell) return;
    if (auto frame = cell->findByName("imgFifteenSelect")) frame->setVisible(on);
    if (auto caption = below<plat::Text>(*cell, "lbl_day_num"))
        caption->setTextColor(Game::getColor4(on ? kCaptionSelected : kCaption));
}

// Makes a day the current one and fills the detail area. mSelected changes here, so the claim
// button acts on the day whose awards are shown.
void RewardHallFifteen::select(int day) {
    auto page = root();
    if (!page || day < 1 || size_t(day) > mDays.size()) return;
    mSelected = day;
    const Value& entry = mDays[size_t(day - 1)];
    if (auto key = kindKey(entry["aType"])) setFrame(below<plat::ImageView>(*page, "img_receive_logo"), "txt_" + *key);
    // The layout's picture of the number gives way to a bitmap-font label, which is created on the
    // first selection and reused afterwards.
    if (auto sign = page->findByName("img_sign_in_num")) sign->setVisible(false);
    auto number = mNumber.lock();
    if (!number) {
        number = plat::TextBMFont::create("", kNumberFont);
        number->setName(kNumberLabel);
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(120, 315);
        page->addChild(number);
        mNumber = number;
    }
    number->setString(std::to_string(day));
    // The old mark is removed before mHighlighted moves on, as that field is the sole record of
    // which cell has it.
    if (mHighlighted != day) highlight(mHighlighted, false);
    mHighlighted = day;
    highlight(day, true);
    fillAwardCells(*page, entry["awards"], false);
    const Value& state = entry["state"];
    const bool claimable = state.isNumber() && state.asNumber() == -1;
    // States from 0 up choose their own picture, such as img_daily_1 for 1. For -1 the picture is
    // left unchanged and the claim button is shown.
    if (state.isNumber() && state.asNumber() >= 0)
        setFrame(below<plat::ImageView>(*page, "img_receive_state"), "img_daily_" + rewards::numberText(rewards::intOf(state)));
    if (auto claim = below<plat::Button>(*page, "btn_receive")) {
        claim->setVisible(claimable);
        claim->setTouchEnabled(claimable);
    }
}

}  // namespace app::rewardhall
