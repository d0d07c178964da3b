// The race page the four races share (rank rows with today's countdown, milestone rows
// with stock and claim, the rank-list popup) and the seven-day recharge ranking.
#include <algorithm>
#include <cmath>

#include "platform/core/director.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/panels/activities/opening/PanelActivities.h"
#include "src/app/panels/activities/opening/opening_pages.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"

namespace app::opening {

using plat::Value;

namespace {

constexpr int kRankAwards = 2;
constexpr int kMingAwards = 3;
constexpr int kRankNames = 5;
constexpr int kSevenAwards = 4;
const plat::Color4B kBlack(0, 0, 0, 255);
const plat::Color3B kUnlimited{0x18, 0xD1, 0x29};

// The values of a milestone row's `ling`. Any other number shows neither the claim button nor a
// flag.
enum Ling { kClaimable = 1, kNotMet = 2, kClaimed = 3 };

const hall::CountStyle kRankCount{false, std::nullopt, "", 2, "已结束"};

double nowMs() { return plat::Director::instance().getClock().millis(); }

// A label that is absent or not a Text is skipped. Leaving `outline` false does not remove an
// outline set earlier.
void setText(const plat::Node& parent, const std::string& name, const std::string& text, bool outline = false) {
    if (auto label = below<plat::Text>(parent, name)) {
        label->setString(text);
        if (outline) label->enableOutline(kBlack, 1);
    }
}

void showRankBox(const plat::WidgetPtr& page, bool show) {
    if (auto box = below<plat::Widget>(*page, "rankBox")) box->setVisible(show);
}

// Fills one rank row from the view state, not from a copy, so initJinJiList has to store the rows
// and the clock before it reloads the list.
void fillRankRow(PanelActivities& h, plat::Widget& cell, const std::weak_ptr<plat::Widget>& list) {
    const auto& rows = h.view.rankRows;
    const int i = UITableView::itemIndexOf(cell);
    if (i < 1 || size_t(i) > rows.size()) return;
    const Value& row = rows[size_t(i - 1)];
    setText(cell, "labRank", rewards::text(row["name"]), true);
    for (int k = 1; k <= kRankAwards; ++k)
        hall::awardCell(below<plat::Widget>(cell, "icon" + std::to_string(k)), row["award"].at1(size_t(k)));
    // Works as a toggle: an open popup is closed without a request, and a closed one is not opened
    // here but by updateRankInfo when the names arrive. The page is looked up at the press because
    // the callback keeps only the hall.
    bindInList(below<plat::Widget>(cell, "btnSee"), list, [&h] {
        auto page = h.page("dengji");
        if (!page) return;
        auto box = below<plat::Widget>(*page, "rankBox");
        if (box && box->isVisible()) {
            box->setVisible(false);
            return;
        }
        // jinJiIndex is the race chosen last, which can differ from the race of the drawn rows
        // until its reply comes.
        h.request(kRaceScript, "reqRankInfo", {{"index", h.view.jinJiIndex}});
    });
    // A row filled later (scrolled into view) counts on from the reply, not from its start.
    const double elapsed = std::max(0.0, (nowMs() - h.view.rankDrawnAtMs) / 1000);
    // With a rankTime of 3600 and a row filled 90.5 seconds after the reply, the count starts at
    // 3600 - 90 = 3510. Rounding down keeps whole seconds, and the lower bound of 0 keeps the
    // count from starting above the server's value.
    hall::runCount(below<plat::Widget>(cell, "labCount"), Value(h.view.rankTime - std::floor(elapsed)), kRankCount);
}

void fillMingRow(PanelActivities& h, plat::Widget& cell, const std::weak_ptr<plat::Widget>& list) {
    const auto& rows = h.view.mingRows;
    const int i = UITableView::itemIndexOf(cell);
    // Taken from the reply that supplied the rows, not from the chosen tab, so the texts, picture
    // and claim request all fit the rows on screen. An unknown key, such as the empty one after a
    // reset, leaves the cell alone.
    const Race* race = raceOfKey(h.view.raceKey);
    if (i < 1 || size_t(i) > rows.size() || !race) return;
    const Value& row = rows[size_t(i - 1)];
    if (auto target = milestoneTarget(*race, row)) setText(cell, "labLevel", *target, true);
    if (auto icon = below<plat::ImageView>(cell, "imgIcon")) {
        // A race with a prefix has one picture for each step: "wing" with a needLev of 5 gives
        // "wing5". The level race has an empty prefix and uses one picture throughout.
        const std::string frame = race->frame[0] ? race->frame + rewards::numberText(rewards::intOf(row["needLev"]))
                                                 : "img_level_icon";
        icon->loadTexture(frame, plat::TextureResType::PLIST);
    }
    for (int k = 1; k <= kMingAwards; ++k)
        hall::awardCell(below<plat::Widget>(cell, "icon" + std::to_string(k)), row["award"].at1(size_t(k)));
    if (auto stock = below<plat::Text>(cell, "labYuNum")) {
        // The label shows what is left out of the total: allNum 100 and lingNum 30 give "70/100".
        // Without a numeric allNum the stock is unlimited. Both branches set the colour, so a
        // label that was green before turns white again.
        if (auto all = rewards::number(row["allNum"])) {
            const double left = *all - rewards::number(row["lingNum"]).value_or(0);
            stock->setString(rewards::numberText(left) + "/" + rewards::numberText(*all));
            stock->setTextColor(plat::Color4B(255, 255, 255, 255));
        } else {
            stock->setString("不限");
            stock->setTextColor(plat::Color4B(kUnlimited.r, kUnlimited.g, kUnlimited.b, 255));
        }
        stock->enableOutline(kBlack, 1);
    }
    if (row["ling"].isNil()) return;  // the row keeps what the place showed before
    auto claim = below<plat::Widget>(cell, "btnLing");
    auto flag = below<plat::ImageView>(cell, "imgFlag");
    // Both are hidden first, so that the steps below show at most one of them and nothing remains
    // from an earlier state.
    if (claim) claim->setVisible(false);
    if (flag) flag->setVisible(false);
    const int ling = rewards::intOf(row["ling"]);
    if ((ling == kNotMet || ling == kClaimed) && flag) {
        flag->loadTexture(ling == kNotMet ? "img_wwc" : "img_ylq", plat::TextureResType::PLIST);
        flag->setVisible(true);
    }
    if (ling == kClaimable && claim) {
        claim->setVisible(true);
        // The claim goes to the race whose reply drew the row, whatever tab is chosen now.
        const Value index = row["index"];
        // `index` was copied because the next reply replaces mingRows, which `row` refers to,
        // while the button can be pressed later. The action needs no copy: it points at a literal
        // in the static race table.
        const char* action = race->claim;
        bindInList(claim, list, [&h, index, action] { h.request(kRaceScript, action, {{"index", index}}); });
    }
}

}  // namespace

const std::array<Race, 4>& races() {
    // Static because pointers and references to its entries are kept: by the choice steps, the
    // reply routes and the claim buttons. The request and reply names are matched as exact text,
    // so their spelling must stay as it is.
    static const std::array<Race, 4> all = {{
        {"dengji", 1, "reqLevelJingJi", "updateLevelJingJi", "reqLevelAwrads", ""},
        {"shenyi", 2, "reqShenYiJingJi", "updateShenYiJingJi", "reqShenYiAwrads", "wing"},
        {"longxin", 3, "reqLongXinJingJi", "updateLongXinJingJi", "reqLongXinAwrads", "longzhu"},
        {"langya", 4, "reqLangYaJingJi", "updateLangYaJingJi", "reqLangYaAwrads", "langya"},
    }};
    return all;
}

// Compares text, not addresses. The result is null for a key that is no race, and callers have to
// test for it.
const Race* raceOfKey(const std::string& key) {
    for (const auto& r : races())
        if (key == r.key) return &r;
    return nullptr;
}

const Race* raceOfReply(const std::string& cmd) {
    for (const auto& r : races())
        if (cmd == r.reply) return &r;
    return nullptr;
}

// Races other than the level race show their step: needLev 5 gives "5阶". In the level race needLev
// goes first, so 80 gives "80级"; only when it is not positive does needZLev count, where 2 gives
// "2转". If neither is positive there is no text and the caller leaves the label alone.
std::optional<std::string> milestoneTarget(const Race& race, const Value& row) {
    const int lev = rewards::intOf(row["needLev"]);
    if (race.number != 1) return rewards::numberText(lev) + "阶";
    if (lev > 0) return rewards::numberText(lev) + "级";
    const int zlev = rewards::intOf(row["needZLev"]);
    if (zlev > 0) return rewards::numberText(zlev) + "转";
    return std::nullopt;
}

void buildJingJi(PanelActivities&, const plat::WidgetPtr& page) {
    if (auto close = below<plat::Widget>(*page, "btnCloseRank")) {
        close->setTouchEnabled(true);
        // The button lies below the page and holds this callback, so a strong pointer to the page
        // would form a cycle and keep both alive.
        std::weak_ptr<plat::Widget> weak = page;
        UIRedPoint::addUIPoint(close, [weak](plat::Widget*, UIRedPoint::TouchType) {
            if (auto p = weak.lock()) showRankBox(p, false);
        });
    }
    if (auto box = below<plat::Widget>(*page, "rankBox")) {
        box->setTouchEnabled(true);  // the popup takes the touches that fall on it
        box->setLocalZOrder(20);     // over the lists' cells
        // A popup over the page: what it hides it hides on purpose.
        box->setProp("screenIsDialog", plat::Value(true));
        // Hidden until updateRankInfo has names to show.
        box->setVisible(false);
    }
    for (const char* name : {"rankList", "mingList"})
        if (auto list = below<UITableView>(*page, name)) list->setSliderVisible(false);
}

// Runs at each choice of a race tab. The popup is closed because its names belong to the race
// shown before. The rows of the earlier race stay until the reply reaches initJinJiList.
void chooseJingJi(PanelActivities& h, const plat::WidgetPtr& page, const Race& race) {
    h.view.curTabName = race.key;
    showRankBox(page, false);
    setText(*page, "labMuBiao", race.number == 1 ? "目标等级" : "目标阶数");
    h.request(kRaceScript, race.request, {});
    // Follows the chosen tab, whereas raceKey follows the drawn reply. Keep the two apart: rank
    // lists are asked for by the first, claims are sent by the second.
    h.view.jinJiIndex = race.number;
}

// Stores a race reply in the view and redraws both lists from it. The handlers of the four races
// look their common page up under the one key "dengji", whichever race is meant.
void initJinJiList(PanelActivities& h, const Race& race, const Value& data) {
    auto page = h.page("dengji");
    if (!page) return;
    h.view.raceKey = race.key;
    h.view.rankRows = rewards::rows(data["rankTable"], "race rank rows").value_or(std::vector<Value>{});
    h.view.mingRows = rewards::rows(data["mingTable"], "race milestone rows").value_or(std::vector<Value>{});
    h.view.rankTime = rewards::number(data["todaytime"]).value_or(0);
    // The moment rankTime was valid. fillRankRow subtracts the time passed since then, so the two
    // must be set together and before the reload.
    h.view.rankDrawnAtMs = nowMs();
    if (auto list = below<UITableView>(*page, "rankList")) {
        list->setSliderVisible(false);
        // The list keeps the fill callback, so the callback holds the list weakly to avoid a
        // cycle. The rows hand it on to bindInList for their buttons.
        std::weak_ptr<plat::Widget> weak = list;
        list->reloadData(Value(double(h.view.rankRows.size())), [&h, weak](plat::Widget& cell) { fillRankRow(h, cell, weak); });
    }
    if (auto list = below<UITableView>(*page, "mingList")) {
        list->setSliderVisible(false);
        std::weak_ptr<plat::Widget> weak = list;
        list->reloadData(Value(double(h.view.mingRows.size())),
                         [&h, weak](plat::Widget& cell) { fillMingRow(h, cell, weak); });
    }
    // A reply whose text fields are not strings leaves the labels as they stand.
    if (data["actTime"].isString()) setText(*page, "labTimeDesp", data["actTime"].asString());
    if (data["actDesp"].isString()) setText(*page, "labDesp", data["actDesp"].asString());
}

// Answers the request sent by a row's btnSee. The labels are written first and the popup shown
// last, so it never opens on old names. A place whose name comes out empty gets the placeholder
// text.
void updateRankInfo(PanelActivities& h, const Value& data) {
    auto page = h.page("dengji");
    if (!page) return;
    for (int k = 1; k <= kRankNames; ++k) {
        const std::string name = rewards::text(data["rankTable"].at1(size_t(k)));
        setText(*page, "labRank" + std::to_string(k), name.empty() ? "虚位以待" : name);
    }
    showRankBox(page, true);
}

// The request is sent once as the page is built; the hall's record gives this page no choice step,
// so returning to the tab does not ask again.
void buildSevenDay(PanelActivities&, const plat::WidgetPtr&) {
    pushScript(kSevenScript, {{"actionid", "updataSevenDay"}});
}

// Rows are kept in the view because the list's callback reads them whenever it fills a cell, which
// may be after this reply is gone.
void updataSevenDay(PanelActivities& h, const Value& data) {
    auto page = h.page("sevenDay");
    if (!page) return;
    h.view.sevenRows = rewards::rows(data["awards"], "seven-day ranks").value_or(std::vector<Value>{});
    if (auto list = below<UITableView>(*page, "list_rank"))
        list->reloadData(Value(double(h.view.sevenRows.size())), [&h](plat::Widget& cell) {
            const int i = UITableView::itemIndexOf(cell);
            if (i < 1 || size_t(i) > h.view.sevenRows.size()) return;
            const Value& row = h.view.sevenRows[size_t(i - 1)];
            // The row's place in the list is its rank: the first cell loads "seven_Num_1". The
            // server's order therefore decides the ranks shown.
            if (auto rank = below<plat::ImageView>(cell, "img_rank"))
                rank->loadTexture("seven_Num_" + std::to_string(i), plat::TextureResType::PLIST);
            const Value& awards = row["awards"];
            // At most four awards are drawn, and a value that is not a list draws none.
            const size_t n = awards.isList() ? std::min<size_t>(awards.size(), kSevenAwards) : 0;
            for (size_t k = 1; k <= n; ++k) {
                auto box = below<plat::Widget>(cell, "icon1_" + std::to_string(k));
                if (!box) continue;
                const Value& award = awards.at1(k);
                // An award without a numeric id hides its box, so the item is built only from a
                // usable id.
                const bool present = award.isMap() && rewards::number(award["id"]);
                box->setVisible(present);
                if (present) UIItem::getItemOfType(box, rewards::intOf(award["id"]), Value(double(rewards::intOf(award["num"]))));
            }
            const std::string name = rewards::text(row["name"]);
            if (auto label = below<plat::Text>(cell, "labName1")) {
                label->setVisible(!name.empty());
                label->setString(name);
            }
            // Takes the place of the name label when nobody holds the rank; one of the two shows.
            if (auto none = below<plat::Widget>(cell, "img1")) none->setVisible(name.empty());
        });
    // Only a positive rank counts as placed: 3 gives "第3名", while 0 or less gives the text for an
    // unranked player.
    const int rank = rewards::intOf(data["myRank"]);
    setText(*page, "labMyRank", rank > 0 ? "第" + std::to_string(rank) + "名" : "未上榜");
    setText(*page, "labName1_0_0_1", "充值满20万钻石");
    setText(*page, "labMyXiaoFei", rewards::numberText(rewards::number(data["curXiaoFei"]).value_or(0)));
    hall::updateCount(page, data["time"]);
}

}  // namespace app::opening
