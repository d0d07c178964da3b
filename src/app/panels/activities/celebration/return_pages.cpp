// The spending (or recharge) ranking, the two return pages and the siege days.
#include <cstring>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/panels/activities/celebration/celebration_pages.h"
#include "src/app/panels/activities/celebration/page_kit.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UITableView.h"

namespace app::celebration {

using plat::Value;

namespace {

// Four rows take 332 of the 368, while a fifth would need 415, so scrolling starts at five.
constexpr size_t kReturnRowsInView = 4;  // the list is 368 high, rows 83
constexpr size_t kSiegeAwards = 2;

// Compares the text, not the pointer. Any key other than "langya" is handled as longxin throughout
// the return pages.
bool isLangya(const char* key) { return std::strcmp(key, "langya") == 0; }

// Both members point to string literals, so they stay valid after the temporary from returnKind is
// gone.
struct ReturnKind {
    const char* banner;
    const char* claim;
};
ReturnKind returnKind(const char* key) {
    return isLangya(key) ? ReturnKind{"img_langya", "reqLangYaAwards"} : ReturnKind{"img_longxin", "reqLongXinAwards"};
}

// Called from chooseReturn or, where the style has returnHintOnReply, from updateReturn, so the
// banner and hint are set at one of the two moments.
void setHint(Hall& h, const char* key, const plat::WidgetPtr& page) {
    const Style& s = h.style();
    kit::setFrame(kit::find<plat::Widget>(page, "imgTitleBg"), returnKind(key).banner);
    kit::setText(*page, s.hintWidget, isLangya(key) ? s.langyaHint : s.longxinHint);
}

// Draws one row for updateReturn, with allUse as the player's total against the row's useNum. i is
// the position from 1 that the claim request sends.
void drawReturnRow(Hall& h, const char* key, plat::Widget& cell, const Value& row, int i, double allUse,
                   const std::weak_ptr<plat::Widget>& list) {
    const Style& s = h.style();
    kit::setText(cell, "labDesp", std::string(s.returnVerb) + rewards::text(row["name"]) + "x" + kit::num(row["useNum"]));
    const auto awards = kit::capped(row["awards"], 1, "return row awards");
    // A row without awards passes an empty value, which clears whatever the cell showed before.
    kit::itemCell(kit::find<plat::Widget>(cell, "icon1"), awards.empty() ? Value() : awards[0]);
    auto claim = kit::find<plat::Button>(cell, "btnLing");
    const bool claimed = rewards::number(row["ling"]).value_or(0) > 0;
    kit::show(cell, "imgYLQ", claimed);
    if (!claim) return;
    claim->setVisible(!claimed);
    // With useNum 300 and allUse 200 the row is not reached: no halo, and under returnGate the
    // button is disabled. Without the gate it can still be pressed, and the request leaves the
    // decision to the server.
    const bool reached = allUse >= rewards::number(row["useNum"]).value_or(0);
    kit::halo(claim, "btn_normal_light3", !claimed && reached);
    if (s.returnGate) {
        claim->setEnabled(claimed || reached);
        claim->setBright(claimed || reached);
    }
    // Taken out as a plain pointer, so the handler depends on neither key nor the temporary
    // struct.
    const char* request = returnKind(key).claim;
    kit::onPressInList(claim, list, [&h, request, i] { h.request(request, {{"index", i}}); });
}

}  // namespace

// The place in the list is the rank, and it builds the widget names: the third award of the second
// place goes into "icon2_3", its name into "labName2".
void updateXiaoFei(Hall& h, const char* key, const Value& data) {
    auto page = h.page(key);
    if (!page) return;
    const Style& s = h.style();
    hall::updateCount(page, data["time"], s.count);
    const auto places = kit::capped(data["awards"], kMaxPlaces, "ranking places");
    for (size_t p = 1; p <= places.size(); ++p) {
        const Value& place = places[p - 1];
        const std::string n = std::to_string(p);
        // The number of cells for each place comes from the style; awards past it are dropped with
        // a log line.
        const auto awards = kit::capped(place["awards"], s.xiaofeiCells, "ranking place awards");
        for (size_t a = 1; a <= awards.size(); ++a)
            if (auto cell = kit::find<plat::Widget>(page, "icon" + n + "_" + std::to_string(a))) {
                cell->setVisible(true);
                kit::itemCell(cell, awards[a - 1]);
            }
        // An empty name marks a place nobody holds: the label is hidden and the place's image
        // shown instead. The two swap back when a name arrives.
        const std::string name = rewards::text(place["name"]);
        auto label = kit::find<plat::Text>(page, "labName" + n);
        if (label) {
            label->setString(name);
            label->setVisible(!name.empty());
        }
        kit::show(*page, "img" + n, name.empty());
    }
    // A rank that is missing, 0 or negative reads as unranked; 3 gives "第3名".
    const double rank = rewards::number(data["myRank"]).value_or(0);
    kit::setText(*page, "labMyRank", rank > 0 ? "第" + rewards::numberText(rank) + "名" : "未上榜");
    kit::setText(*page, "labMyXiaoFei", s.xiaofeiCaption + kit::num(data["curXiaoFei"]));
    // Set only where the style supplies a text; otherwise the label keeps its own.
    if (s.xiaofeiThreshold) kit::setText(*page, "labName1_0_0_1", s.xiaofeiThreshold);
}

// Runs when the page is chosen and asks for fresh data each time; updateReturn draws the reply.
void chooseReturn(Hall& h, const char* key, const plat::WidgetPtr& page) {
    if (!h.style().returnHintOnReply) setHint(h, key, page);
    h.request(isLangya(key) ? "updateLangYaData" : "updateLongXinData");
}

void updateReturn(Hall& h, const char* key, const Value& data) {
    auto page = h.page(key);
    if (!page) return;
    const Style& s = h.style();
    hall::updateCount(page, data["time"], s.count);
    if (s.returnHintOnReply) {
        setHint(h, key, page);
        kit::setText(*page, "labDesp2", "获取数量");
    }
    auto list = kit::find<UITableView>(page, "awardsList");
    if (!list) return;
    // Each return page has its own rows and total in h.view, so a reply for one leaves the other's
    // list intact. The cell callback holds references to them.
    std::vector<Value>& rows = isLangya(key) ? h.view.langyaRows : h.view.longxinRows;
    double& allUse = isLangya(key) ? h.view.langyaUse : h.view.longxinUse;
    rows = kit::capped(data["dataTable"], kMaxRows, "return rows");
    allUse = rewards::number(data["allUse"]).value_or(0);
    list->setSliderVisible(isLangya(key) ? s.langyaSlider : s.longxinSlider);
    // Rows past the fourth are reachable: the list scrolls when it holds more than fit.
    list->setTouchEnabled(s.alwaysScroll || rows.size() > kReturnRowsInView);
    std::weak_ptr<plat::Widget> weak = list;
    // key is captured as a bare pointer, so it must point to text that outlives the list's
    // callback, such as a literal.
    list->reloadData(Value(double(rows.size())), [&h, key, &rows, &allUse, weak](plat::Widget& cell) {
        const int i = UITableView::itemIndexOf(cell);
        if (i < 1 || size_t(i) > rows.size()) return;
        drawReturnRow(h, key, cell, rows[size_t(i - 1)], i, allUse, weak);
    });
}

// Draws the siege days, one row each with up to two awards. The style decides whether a day can be
// claimed here or is only shown.
void updateSczb(Hall& h, const Value& data) {
    auto page = h.page("sczb");
    if (!page) return;
    hall::updateCount(page, data["time"], h.style().count);
    auto list = kit::find<UITableView>(page, "cityList");
    if (!list) return;
    h.view.siegeDays = kit::capped(data["dataTable"], kMaxRows, "siege days");
    list->setSliderVisible(false);
    // This list never scrolls, whatever the number of days.
    list->setTouchEnabled(false);
    std::weak_ptr<plat::Widget> weak = list;
    list->reloadData(Value(double(h.view.siegeDays.size())), [&h, weak](plat::Widget& cell) {
        const int i = UITableView::itemIndexOf(cell);
        if (i < 1 || size_t(i) > h.view.siegeDays.size()) return;
        const Value& day = h.view.siegeDays[size_t(i - 1)];
        const auto awards = kit::capped(day["awards"], kSiegeAwards, "siege day awards");
        for (size_t a = 1; a <= awards.size(); ++a)
            kit::itemCell(kit::find<plat::Widget>(cell, "icon" + std::to_string(a)), awards[a - 1]);
        kit::setText(cell, "itemName", "合区第" + kit::num(day["mergeDay"]) + "天");
        auto claim = kit::find<plat::Widget>(cell, "btnLing");
        // Read for each cell as it is drawn; the return below also means that no claim handler is
        // bound on a page that only shows the days.
        if (!h.style().sczbClaims) {
            // The merge hall's days only show: the awards go by mail to the castle lord.
            if (claim) claim->setVisible(false);
            kit::show(cell, "imgYLQ", false);
            return;
        }
        // A day counts as claimed once ling is above 0; the stamp and the button then swap places.
        const bool claimed = rewards::number(day["ling"]).value_or(0) > 0;
        kit::show(cell, "imgYLQ", claimed);
        if (!claim) return;
        claim->setVisible(!claimed);
        // i is the row's position from 1, not the mergeDay shown in its title.
        kit::onPressInList(claim, weak, [&h, i] { h.request("reqSczbAwards", {{"index", i}}); });
    });
}

}  // namespace app::celebration
