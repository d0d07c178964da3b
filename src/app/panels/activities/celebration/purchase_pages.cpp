// The purchase and login pages: ruishou and doubleexp (a countdown), chongzhi (a recharge
// reward with its four-state claim area), login, lottery (a showcase leading to the
// treasure hunt) and zhekou (discounted goods with their limits).
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/activities/celebration/celebration_pages.h"
#include "src/app/panels/activities/celebration/page_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITableView.h"

namespace app::celebration {

using plat::Value;

namespace {

constexpr int kChongZhiCells = 6;
constexpr int kLoginCells = 5;
constexpr int kLotteryCells = 4;
// Sets when updateZheKou lets the row scroll: 3 goods stay fixed, 4 scroll.
constexpr size_t kGoodsInView = 3;  // the goods row is 650 wide: three in full
constexpr double kMaxDigits = 1e15;

// Cells 1 to n: shown and filled from the list's entries, hidden past its end.
void fillCells(const plat::WidgetPtr& page, int n, const Value& list, const char* what) {
    // Capped at the number of cells, so entries past n are dropped with a log line. With n 6 and
    // two awards, icon1 and icon2 are filled and icon3 to icon6 hidden.
    const auto awards = kit::capped(list, size_t(n), what);
    for (int k = 1; k <= n; ++k) {
        auto cell = kit::find<plat::Widget>(page, "icon" + std::to_string(k));
        if (!cell) continue;
        const bool has = size_t(k) <= awards.size();
        cell->setVisible(has);
        if (has) kit::itemCell(cell, awards[size_t(k - 1)]);
    }
}

// Draws one discounted good for the list callback of updateZheKou. i is its position in the list
// from 1, and that is what the purchase request carries, not the good's id.
void drawGood(Hall& h, plat::Widget& cell, const Value& good, int i, const std::weak_ptr<plat::Widget>& list) {
    const Style& s = h.style();
    if (s.zhekouNameFromDef) {
        const int id = rewards::intOf(good["id"]);
        // Until the definition is held the name stays as it was; onDefinition redraws the visible
        // cells when it arrives.
        if (const ItemDef* def = id > 0 && NetClient ? NetClient->getItemDefByID(id) : nullptr)
            kit::setText(cell, "itemName", def->mName);
    } else if (good["name"].isString()) {
        kit::setText(cell, "itemName", good["name"].asString());
    }
    // A currency without a unit leaves the label untouched.
    if (auto price = originalPrice(good)) kit::setText(cell, "labYuan", *price);
    kit::setText(cell, "labPrice", kit::num(good["price"]));
    auto buy = kit::find<plat::Button>(cell, "btnBuy");
    if (buy) {
        UILuaLoader::attachEffect(buy, "outline(0e0600,1)");
        kit::onPressInList(buy, list, [&h, i] { h.request("reqQiangGouGoods", {{"index", i}}); });
    }
    // A yuNum that is missing or no number counts as 0: the buy button is hidden and imgYSQ shown
    // in its place.
    const bool left = rewards::number(good["yuNum"]).value_or(0) > 0;
    if (buy) buy->setVisible(left);
    kit::show(cell, "imgYSQ", !left);
    UIItem::ItemCellParam p;
    p.parent = kit::find<plat::Widget>(cell, "icon");
    // Without a positive id the type stays unset, but the item cell is still asked for.
    if (rewards::intOf(good["id"]) > 0) p.typeId = rewards::intOf(good["id"]);
    p.num = Value(1);
    if (p.parent) UIItem::getItem(p);
    // The digits are created once per cell and given the name this lookup uses, so a cell drawn
    // again reuses them instead of stacking a second set.
    auto digits = kit::find<plat::TextAtlas>(cell, "yuNum");
    if (!digits) {
        digits = plat::TextAtlas::create("", "fonts/zk_num.png", int(s.digitGlyph.width), int(s.digitGlyph.height), "0");
        digits->setName("yuNum");
        digits->setAnchorPoint({0, 0});
        digits->setPosition(s.digitAt);
        cell.addChild(digits, 5);
    }
    digits->setString(digitsOf(good["num"]));
}

}  // namespace

// Only kinds 102 and 103 have a unit. Kind 102 with a pricey of 300 gives "原价：300钻石"; other kinds
// give nullopt, which drawGood takes as no change.
std::optional<std::string> originalPrice(const Value& good) {
    const int kind = rewards::intOf(good["moneyType"]);
    const char* unit = kind == 102 ? "钻石" : kind == 103 ? "绑元" : nullptr;
    if (!unit) return std::nullopt;
    return "原价：" + kit::num(good["pricey"]) + unit;
}

// Lets through whole numbers from 0 up to, but not including, kMaxDigits, for the digit atlas. 12
// gives "12"; -1, 2.5 and text that is no number give an empty string.
std::string digitsOf(const Value& v) {
    const auto n = rewards::number(v);
    if (!n || *n < 0 || *n != std::floor(*n) || *n >= kMaxDigits) return "";
    return rewards::numberText(*n);
}

void buildRuiShou(Hall& h, const plat::WidgetPtr& page) {
    kit::onClick(kit::find<plat::Widget>(page, "btnVcion"), [&h] { h.request("reqRuiShowGo"); });
    // Asked once, when the page is built, unless the style asks on every choice; asking here as
    // well would then send the request twice.
    if (!h.style().askEveryChoice) h.request("updateRsCount");
}

void buildChongZhi(Hall& h, const plat::WidgetPtr& page) {
    // "openCharge" goes without `params`: the server opens the recharge screen itself.
    kit::onClick(kit::find<plat::Widget>(page, "btnChongZhi"),
                 [&h] { pushScript(h.config().script, {{"actionid", "openCharge"}}); });
    kit::onClick(kit::find<plat::Widget>(page, "btnLing"), [&h] { h.request("lingRechargeAwards"); });
}

void buildLogin(Hall& h, const plat::WidgetPtr& page) {
    kit::onClick(kit::find<plat::Widget>(page, "btnLing"), [&h] { h.request("lingLoginAwards"); });
}

void buildLottery(Hall& h, const plat::WidgetPtr& page) {
    kit::onClick(kit::find<plat::Widget>(page, "btnLottery"), [] { rewards::openPanel("extend_lottory"); });
    // The same rule as in buildRuiShou: the build asks only where choosing the page does not.
    if (!h.style().askEveryChoice) h.request("updateLotteryData");
}

// For pages whose reply carries nothing to draw but the countdown.
void onlyCount(Hall& h, const char* key, const Value& data) {
    if (auto page = h.page(key)) hall::updateCount(page, data["time"], h.style().count);
}

// Fills the awards, then turns ling into one of four states: 0 shows the recharge button, 1 the
// claim button with its halo, 2 the stamp, and 3 none of them.
void updateChongZhi(Hall& h, const Value& data) {
    auto page = h.page("chongzhi");
    if (!page) return;
    hall::updateCount(page, data["time"], h.style().count);
    fillCells(page, kChongZhiCells, data["awards"], "recharge awards");
    auto charge = kit::find<plat::Widget>(page, "btnChongZhi");
    auto claim = kit::find<plat::Widget>(page, "btnLing");
    auto stamp = kit::find<plat::Widget>(page, "imgYLQ");
    // The halo comes off first and returns only in state 1, so the other states need no removal of
    // their own.
    kit::halo(claim, h.style().chongzhiHalo, false);
    const auto ling = rewards::number(data["ling"]);
    // Checked before the cast, so a fraction such as 1.5 is rejected rather than cut down to state
    // 1.
    if (!ling || *ling < 0 || *ling > 3 || *ling != std::floor(*ling)) return;  // left as it was
    const int state = int(*ling);
    if (charge) charge->setVisible(state == 0);
    if (claim) claim->setVisible(state == 1);
    if (stamp) stamp->setVisible(state == 2);
    if (state == 1) kit::halo(claim, h.style().chongzhiHalo, true);
}

// Unlike the recharge page this one has two states: ling above 0 means claimed, and a missing ling
// reads as not claimed.
void updateLogin(Hall& h, const Value& data) {
    auto page = h.page("login");
    if (!page) return;
    hall::updateCount(page, data["time"], h.style().count);
    fillCells(page, kLoginCells, data["awards"], "login awards");
    auto claim = kit::find<plat::Widget>(page, "btnLing");
    const bool claimed = rewards::number(data["ling"]).value_or(0) > 0;
    if (claim) claim->setVisible(!claimed);
    kit::show(*page, "imgYLQ", claimed);
    // Called for both outcomes, so the halo goes once the reward is claimed; styles without
    // loginHalo never light it.
    kit::halo(claim, "btn_normal_light9", !claimed && h.style().loginHalo);
}

void updateLottery(Hall& h, const Value& data) {
    auto page = h.page("lottery");
    if (!page) return;
    hall::updateCount(page, data["time"], h.style().count);
    fillCells(page, kLotteryCells, data["equips"], "lottery prizes");
}

// Stores the goods in h.view before reloading, since the cell callback reads them from there, as
// do the redraws onDefinition triggers.
void updateZheKou(Hall& h, const Value& data) {
    auto page = h.page("zhekou");
    if (!page) return;
    hall::updateCount(page, data["time"], h.style().count);
    auto list = kit::find<UITableView>(page, "zkList");
    if (!list) return;
    h.view.goods = kit::capped(data["goods"], kMaxGoods, "flash-sale goods");
    list->setSliderVisible(false);
    // Goods past the third are reachable: the row scrolls when it holds more than fit.
    list->setTouchEnabled(h.view.goods.size() > kGoodsInView);
    std::weak_ptr<plat::Widget> weak = list;
    list->reloadData(Value(double(h.view.goods.size())), [&h, weak](plat::Widget& cell) {
        const int i = UITableView::itemIndexOf(cell);
        // The bounds are checked against the goods held now, which may be fewer than when the cell
        // was made.
        if (i < 1 || size_t(i) > h.view.goods.size()) return;
        drawGood(h, cell, h.view.goods[size_t(i - 1)], i, weak);
    });
}

}  // namespace app::celebration
