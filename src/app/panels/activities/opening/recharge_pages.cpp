// The consecutive-recharge page (rows sorted into three fixed tiers, a tier per button)
// and the cumulative-recharge page; both draw the same claim rows.
#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/panels/activities/opening/PanelActivities.h"
#include "src/app/panels/activities/opening/opening_pages.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"

namespace app::opening {

using plat::Value;

namespace {

// Also the range limit for every tier number here: tiers run from 1 to kTiers in button names and
// messages, and from 0 in the arrays.
constexpr int kTiers = 3;
// Matched exactly against a row's needNum, not as lower bounds: 500000 lands in the second tier,
// while 600000 lands in none and is not shown.
constexpr double kTierNeed[kTiers] = {100000, 500000, 1000000};
// How many model_item_box_N widgets drawRow visits in a row; awards past this count are not drawn.
constexpr int kLxczCells = 6;
constexpr int kLeiChongCells = 5;
const plat::Color3B kTierLeft{0xC3, 0xAD, 0x88};
const plat::Color3B kTierChosen{0xFD, 0xDF, 0xAE};

// The values of a row's flag. Any other value hides the claim button and shows the state image
// with whatever texture it already has.
enum Flag { kNotReached = 1, kClaimable = 2, kClaimed = 3 };

// What differs between the two pages' rows. Instances must live as long as the lists, because the
// cell callback and the claim handler keep a reference to the style after drawList returns.
struct RowStyle {
    int cells;
    const char* script;
    const char* claim;
    std::string (*title)(const Value& row);
};

std::string lxczTitle(const Value& row) {
    return "连续" + rewards::numberText(rewards::intOf(row["needDays"])) + "天每日充值" +
           rewards::numberText(rewards::number(row["needNum"]).value_or(0)) + "钻石可领";
}
std::string leiChongTitle(const Value& row) {
    return "累计充值" + rewards::numberText(rewards::number(row["needNum"]).value_or(0)) + "钻石";
}
const RowStyle kLxczRow{kLxczCells, kLxczScript, "reqLxczLing", lxczTitle};
const RowStyle kLeiChongRow{kLeiChongCells, kLeiChongScript, "lingLeiChongData", leiChongTitle};

void drawRow(PanelActivities& h, plat::Widget& cell, const Value& row, const RowStyle& style,
             const std::weak_ptr<plat::Widget>& list) {
    if (auto title = below<plat::Text>(cell, "lbl_daily_title_cell")) {
        title->setString(style.title(row));
        title->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    }
    // Anything but a list counts as zero awards, which hides all the boxes.
    const Value& ids = row["ids"];
    const size_t awards = ids.isList() ? ids.size() : 0;
    // Box names and at1 both count from 1. With six cells and two ids, boxes 1 and 2 are filled
    // and 3 to 6 are hidden.
    for (int k = 1; k <= style.cells; ++k) {
        auto box = below<plat::Widget>(cell, "model_item_box_" + std::to_string(k));
        if (!box) continue;
        const bool has = size_t(k) <= awards;
        // Set both ways, so a box hidden for a short row returns when the cell is drawn again for
        // a longer one.
        box->setVisible(has);
        if (has)
            hall::awardCell(box, rewards::intOf(ids.at1(size_t(k))), double(rewards::intOf(row["nums"].at1(size_t(k)))),
                            rewards::intOf(row["effectRes"].at1(size_t(k))));
    }
    const int flag = rewards::intOf(row["flag"]);
    auto claim = below<plat::Button>(cell, "btnLing");
    auto state = below<plat::ImageView>(cell, "img_daily_state");
    if (claim) {
        claim->setVisible(flag == kClaimable);
        if (flag == kClaimable) util::addHaloToButton(plat::NodeRef(claim), "btn_normal_light3");
        else util::removeHaloFromButton(plat::NodeRef(claim));
        // Taken out of the row because the press comes later, when the vector behind `row` may
        // have been refilled.
        const Value index = row["index"];
        bindInList(claim, list, [&h, index, &style] { h.request(style.script, style.claim, {{"index", index}}); });
    }
    if (state) {
        state->setVisible(flag != kClaimable);
        if (flag == kNotReached) state->loadTexture("img_wwc", plat::TextureResType::PLIST);
        if (flag == kClaimed) state->loadTexture("img_ylq", plat::TextureResType::PLIST);
    }
}

void drawList(PanelActivities& h, const std::shared_ptr<UITableView>& list, const std::vector<Value>& rows,
              const RowStyle& style) {
    if (!list) return;
    // The callback is handed to the list itself, so a strong pointer in it could keep the list
    // alive through its own callback.
    std::weak_ptr<plat::Widget> weak = list;
    const std::vector<Value>* shown = &rows;  // the hall's view holds the rows for as long as the list
    list->reloadData(Value(double(rows.size())), [&h, shown, weak, &style](plat::Widget& cell) {
        const int i = UITableView::itemIndexOf(cell);
        // Item numbers start at 1. The size is read when the cell is drawn, not when the list was
        // loaded, so an index past a shortened vector draws nothing.
        if (i < 1 || size_t(i) > shown->size()) return;
        drawRow(h, cell, (*shown)[size_t(i - 1)], style, weak);
    });
}

}  // namespace

// Moves claimed rows to the end and keeps the order within both groups: flags 3,1,2,3,1 become
// 1,2,1,3,3. It works on its own copy, so the caller's rows stay in their order.
std::vector<Value> claimedLast(std::vector<Value> rows) {
    std::stable_partition(rows.begin(), rows.end(), [](const Value& r) { return rewards::intOf(r["flag"]) != kClaimed; });
    return rows;
}

// Runs `fn` for a press on a button inside a list, provided the list still exists and the hit test
// between list and button succeeds. A hit test without an answer counts as a miss.
void bindInList(const plat::WidgetPtr& button, const std::weak_ptr<plat::Widget>& list, std::function<void()> fn) {
    if (!button) return;
    button->setTouchEnabled(true);
    UIRedPoint::addUIPoint(button, [list, fn = std::move(fn)](plat::Widget* sender, UIRedPoint::TouchType) {
        auto l = list.lock();
        if (!l || !sender || !util::hitTest(plat::NodeRef(l), *sender).value_or(false)) return;
        fn();
    });
}

// `page` must not be null. The handlers keep `h` by reference, so the hall has to outlive the
// buttons; the dots stay hidden until manageLxczData has rows to judge by.
void buildLxRecharge(PanelActivities& h, const plat::WidgetPtr& page) {
    for (int t = 1; t <= kTiers; ++t) {
        auto button = below<plat::Widget>(*page, "btnTab" + std::to_string(t));
        if (!button) continue;
        if (auto dot = below<plat::Widget>(*button, "imgRed")) dot->setVisible(false);
        button->setTouchEnabled(true);
        UIRedPoint::addUIPoint(button, [&h, t](plat::Widget*, UIRedPoint::TouchType) { lxczTier(h, t); });
    }
}

void manageLxczData(PanelActivities& h, const Value& data) {
    auto page = h.page("lxcz");
    if (!page) return;
    std::array<bool, kTiers> dots{};
    // Emptied first, since each message replaces the rows of all tiers instead of adding to them.
    for (auto& tier : h.view.lxczData) tier.clear();
    for (const Value& row : rewards::rows(data["dataTable"], "consecutive recharge rows").value_or(std::vector<Value>{})) {
        // A row without a readable needNum becomes -1, which equals no tier, and is dropped.
        const double need = rewards::number(row["needNum"]).value_or(-1);
        for (int t = 0; t < kTiers; ++t)
            if (need == kTierNeed[t]) {
                h.view.lxczData[size_t(t)].push_back(row);
                dots[size_t(t)] = dots[size_t(t)] || rewards::intOf(row["flag"]) == kClaimable;
            }
    }
    // Has to follow the sorting loop, because lxczTier reads lxczData. A tier outside 1 to 3
    // leaves the current choice and lxczShown alone.
    const int tier = rewards::intOf(data["typedang"]);
    if (tier >= 1 && tier <= kTiers) lxczTier(h, tier);
    hall::updateCount(page, data["time"]);
    // Set both ways from this message's rows: one claimable row at 500000 lights the dot of
    // btnTab2 and clears the other two.
    for (int t = 1; t <= kTiers; ++t)
        if (auto button = below<plat::Widget>(*page, "btnTab" + std::to_string(t)))
            if (auto dot = below<plat::Widget>(*button, "imgRed")) dot->setVisible(dots[size_t(t - 1)]);
}

void lxczTier(PanelActivities& h, int tier) {
    auto page = h.page("lxcz");
    if (!page || tier < 1 || tier > kTiers) return;
    // A copy in claimed-last order, separate from lxczData, so clearing the tiers for a new
    // message does not empty the rows the list is reading.
    h.view.lxczShown = claimedLast(h.view.lxczData[size_t(tier - 1)]);
    drawList(h, below<UITableView>(*page, "listCz"), h.view.lxczShown, kLxczRow);
    auto paint = [&page](int t, bool chosen) {
        auto button = below<plat::Widget>(*page, "btnTab" + std::to_string(t));
        if (!button) return;
        button->setBrightStyle(chosen ? plat::Widget::BrightStyle::HIGHLIGHT : plat::Widget::BrightStyle::NORMAL);
        if (auto caption = below<plat::Text>(*button, "labDesp")) {
            const plat::Color3B c = chosen ? kTierChosen : kTierLeft;
            caption->setTextColor(plat::Color4B(c.r, c.g, c.b, 255));
        }
    };
    // The old button is dimmed before the new one is lit. When the same tier is chosen again both
    // are one button, and the reverse order would leave it dim. Zero means no tier was chosen yet.
    if (h.view.curDangTab) paint(h.view.curDangTab, false);
    paint(tier, true);
    h.view.curDangTab = tier;
}

void updateRechargeData(PanelActivities& h, const Value& data) {
    auto page = h.page("leichong");
    if (!page) return;
    hall::updateCount(page, data["time"]);
    // Stored in the view before drawing, because drawList keeps a pointer to the vector and a
    // local one would be gone when cells are drawn.
    h.view.leiChongRows =
        claimedLast(rewards::rows(data["dataTable"], "cumulative recharge rows").value_or(std::vector<Value>{}));
    drawList(h, below<UITableView>(*page, "list_daily"), h.view.leiChongRows, kLeiChongRow);
}

}  // namespace app::opening
