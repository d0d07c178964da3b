// The festival hall's own pages: cumulative recharge (cz) and spending (xf), whose rows
// are claimable by the reply's total against each row's threshold, and the lucky wheel
// (zp), the wheel of the standalone "福利转盘" on the same script and reply type.
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/activities/celebration/celebration_pages.h"
#include "src/app/panels/activities/celebration/page_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"

namespace app::celebration {

using plat::Value;

namespace {

constexpr int kRowCells = 5;
// Base of the effect ids awardEffect derives for cz awards; the wheel's cells use kPrizeEffect as
// it stands.
constexpr int kBaseEffect = 65073;
constexpr int kPrizeEffect = 65080;
constexpr double kTenDraws = 10;
const char kPrizeEffectName[] = "prizeEffect";

// What tells the two cumulative pages apart: the page key, the words before the threshold, the
// claim request, and two switches for award effects and the green button. Both instances are
// constants, so the row callbacks may keep references to them.
struct Cumulative {
    const char* key;
    const char* title;
    const char* claim;
    bool effects;
    bool greenButton;
};
const Cumulative kCz{"cz", "累计充值", "getljczAward", true, true};
const Cumulative kXf{"xf", "累计消费", "getljxfAward", false, false};

// The cz award's effect: by the definition's quality, only when the definition is held.
void awardEffect(const plat::WidgetPtr& cell, int id) {
    if (!NetClient) return;
    // Looked up with find, so a missing definition is neither requested nor inserted; that award
    // stays without an effect until its row is drawn again.
    auto it = NetClient->mItemDesp.find(id);
    if (it == NetClient->mItemDesp.end()) return;
    const int bg = it->second.mItemBg;
    // A positive mItemBg shifts the id from a level of 3: 5 gives 65073 + 5 - 3 = 65075, while 3
    // gives 65073, the same as 0 or less.
    const int effect = bg > 0 ? kBaseEffect + bg - 3 : kBaseEffect;
    util::addEffect(cell, hall::kEffectSprite, 4, effect, util::EffectPos{33.0f, 32.0f});
}

// Draws one row for the cell callback of updateCumulative. Everything depends on total against the
// row's need and on con, so a cell drawn again is set both ways, shown or hidden, and keeps
// nothing from the row it held before.
void drawRow(Hall& h, const Cumulative& kind, plat::Widget& cell, const Value& row, double total,
             const std::weak_ptr<plat::Widget>& list) {
    kit::setText(cell, "lbl_daily_title_cell", std::string(kind.title) + kit::num(row["need"]) + "钻石");
    const auto awards = kit::capped(row["award"], kRowCells, "cumulative row awards");
    for (int k = 1; k <= kRowCells; ++k) {
        auto box = kit::find<plat::Widget>(cell, "model_item_box_" + std::to_string(k));
        if (!box) continue;
        const bool has = size_t(k) <= awards.size();
        box->setVisible(has);
        if (!has) continue;
        const Value& award = awards[size_t(k - 1)];
        kit::itemCell(box, award);
        // The old effect goes first, whatever the kind: otherwise it would stay on a box whose new
        // award gets none.
        if (auto old = box->getChildByName(hall::kEffectSprite)) box->removeChild(old);
        if (kind.effects) awardEffect(box, rewards::intOf(award["id"]));
    }
    // A need that is no number counts as 0, so a total of 0 already reaches it.
    const bool reached = total >= rewards::number(row["need"]).value_or(0);
    const int con = rewards::intOf(row["con"]);
    // With need 500, a total of 600 and con 0 show the button; 600 and con 1 show the state image
    // as txt_yilingqu; a total of 400 shows txt_weidaicheng whatever con is.
    const bool claimable = reached && con == 0;
    auto state = kit::find<plat::Widget>(cell, "img_daily_state");
    auto claim = kit::find<plat::Button>(cell, "btnLing");
    if (state) {
        state->setVisible(!claimable);
        kit::setFrame(state, reached && con == 1 ? "txt_yilingqu" : "txt_weidaicheng");
    }
    if (!claim) return;
    claim->setVisible(claimable);
    // Set before the early return below, so a row that has just been claimed also loses its halo.
    kit::halo(claim, "btn_normal_light3", claimable);
    if (!claimable) return;
    claim->setBright(true);
    if (kind.greenButton) claim->loadTextureNormal("btn_green", plat::TextureResType::PLIST);
    // The index is copied because row points into the stored rows, which the next reply replaces
    // while the press handler may still be bound.
    const Value index = row["index"];
    const char* request = kind.claim;
    kit::onPressInList(claim, list, [&h, request, index] { h.request(request, {{"index", index}}); });
}

// Looked up afresh on each call, since the page may be gone by the time a reply or the end of a
// spin needs the button. Null when either is missing.
plat::ButtonPtr drawButton(Hall& h) {
    auto page = h.page("zp");
    return page ? kit::find<plat::Button>(page, "btnGet") : nullptr;
}

void enableDraw(Hall& h) {
    if (auto b = drawButton(h)) {
        b->setEnabled(true);
        b->setBright(true);
    }
}

// Sends the draw request, then locks the button if a spin is expected. The count is not lowered
// here; setDraws takes it from the replies. The button comes back through enableDraw, when the
// wheel stops or on "openStartBtn". With ten draws chosen and 7 left, the request still goes out
// but the button stays enabled.
void draw(Hall& h) {
    pushScript(kWheelScript, {{"actionid", "choujiang"}, {"param", Value(h.view.tenDraws)}});
    h.view.claim.drew();
    // With too few draws for what was asked the server starts no spin: the button stays.
    const bool spins = h.view.tenDraws ? h.view.yuTimes >= kTenDraws : h.view.yuTimes > 0;
    if (!spins) return;
    if (auto b = drawButton(h)) {
        b->setEnabled(false);
        b->setBright(false);
    }
}

// Keeps the count that draw() checks in step with the label.
void setDraws(const plat::WidgetPtr& page, Hall& h, const Value& yuTimes) {
    const auto n = rewards::number(yuTimes);
    if (!n) return;  // the label and the count stay
    h.view.yuTimes = *n;
    kit::setText(*page, "labYuTimes", "剩余次数：" + rewards::numberText(*n) + "次");
}

void showPrizes(const plat::WidgetPtr& page, const Value& list) {
    for (const Value& prize : kit::capped(list, WheelSpin::kSectors, "wheel prizes")) {
        // The server's index is turned into a sector number, which names the widget; a prize whose
        // index gives no sector is skipped.
        const auto sector = WheelSpin::sectorOf(prize["index"]);
        if (!sector) continue;
        // The count is fixed at 1, so the cell does not take one from the server's entry.
        kit::itemCell(kit::find<plat::Widget>(page, "icon" + std::to_string(*sector)),
                      Value(plat::ValueMap{{"id", prize["id"]}, {"num", Value(1)}}));
    }
    // One effect per cell, however many prize lists arrive.
    for (int i = 1; i <= WheelSpin::kSectors; ++i)
        if (auto cell = kit::find<plat::Widget>(page, "icon" + std::to_string(i)))
            util::addEffect(cell, kPrizeEffectName, 4, kPrizeEffect, util::EffectPos{23.0f, 23.0f}, std::nullopt, true);
}

}  // namespace

// The held help takes a two-entry list, the title first and the rule line second. A page without
// Button_ask is left alone.
void buildRuleTip(const plat::WidgetPtr& page, const char* title, const char* line) {
    auto ask = kit::find<plat::Widget>(page, "Button_ask");
    if (!ask) return;
    ask->setTouchEnabled(true);
    bindHeldHelp(ask, Value(plat::ValueList{Value(title), Value(line)}), HelpClose::AlertLayer);
}

// Stores the reply in h.view and lets the list draw from there; recharge picks the cz fields,
// otherwise the xf ones.
void updateCumulative(Hall& h, bool recharge, const Value& data) {
    const Cumulative& kind = recharge ? kCz : kXf;
    auto page = h.page(kind.key);
    if (!page) return;
    hall::updateCount(page, data["time"], h.style().count);
    auto list = kit::find<UITableView>(page, "list_daily");
    if (!list) return;
    // References to the hall's own fields, not to locals: the cell callback captures them and can
    // run after this function returns, so h must outlive the list's use of it.
    std::vector<Value>& rows = recharge ? h.view.czRows : h.view.xfRows;
    double& total = recharge ? h.view.czNum : h.view.xfNum;
    rows = kit::capped(data["datas"], kMaxRows, "cumulative rows");
    total = rewards::number(data[recharge ? "cznum" : "xfnum"]).value_or(0);
    // Weak, because the list holds the callback and a shared pointer in it would keep the list
    // alive through itself.
    std::weak_ptr<plat::Widget> weak = list;
    list->reloadData(Value(double(rows.size())), [&h, &kind, &rows, &total, weak](plat::Widget& cell) {
        const int i = UITableView::itemIndexOf(cell);
        // Item indexes start at 1, the vector at 0; an index outside the rows draws nothing.
        if (i < 1 || size_t(i) > rows.size()) return;
        drawRow(h, kind, cell, rows[size_t(i - 1)], total, weak);
    });
}

// Binds the wheel's controls, then asks for its data. The record list is set up before that
// request because an "updateRecord" reply appends to it.
void buildWheel(Hall& h, const plat::WidgetPtr& page) {
    kit::onPress(kit::find<plat::Widget>(page, "btnGet"), [&h] { draw(h); });
    std::weak_ptr<plat::Widget> weakPage = page;
    kit::onClick(kit::find<plat::Widget>(page, "btn_ten"), [&h, weakPage] {
        // The choice lives in h.view, where draw() reads it; the checkbox frame only mirrors it.
        h.view.tenDraws = !h.view.tenDraws;
        if (auto p = weakPage.lock())
            kit::setFrame(kit::find<plat::Widget>(p, "btn_ten"),
                          h.view.tenDraws ? "btn_checkbox_big_sel" : "btn_checkbox_big");
    });
    kit::onClick(kit::find<plat::Widget>(page, "btnChongZhi"), [] { rewards::openPanel("panel_charge"); });
    RecordListStyle records;
    records.width = 236;
    records.height = 30;
    records.fontSize = 18;
    records.cap = kWheelRecords;
    records.untrusted = true;  // other players' names
    h.view.records = RecordList(kit::find<plat::ListView>(page, "worldList"), records);
    pushScript(kWheelScript, {{"actionid", "getPanelData"}});
}

// Routes a wheel reply by its command. Without the zp page the reply is dropped, stored count
// included.
void onWheelReply(Hall& h, const std::string& cmd, const Value& data) {
    auto page = h.page("zp");
    if (!page) return;
    const hall::CountStyle& count = h.style().count;
    if (cmd == "updateRecord") {
        if (data["curWorldRecord"].isList())
            h.view.records.appendAll(RecordList::textsOf(data["curWorldRecord"], kWheelRecords), RecordList::Settle::Scroll);
        setDraws(page, h, data["yuTimes"]);
        hall::updateCount(page, data["time"], count);
    } else if (cmd == "updateShowItems") {
        if (data["dataTable"].isList()) showPrizes(page, data["dataTable"]);
    } else if (cmd == "startRotate") {
        // The callback runs once the wheel has been started, so it looks the page up again.
        // "rotateStop" is sent only if the page is there and the claim answers for it; the button
        // is released in either case.
        h.view.spin->start(kit::find<plat::Node>(page, "boxPoint"), data["index"], [&h] {
            auto shown = h.page("zp");
            if (shown && h.view.claim.answers(*shown)) pushScript(kWheelScript, {{"actionid", "rotateStop"}});
            enableDraw(h);
        });
    } else if (cmd == "updateYuTimes") {
        setDraws(page, h, data["yuTimes"]);
        // Here the time is optional: without it the countdown is not touched.
        if (!data["time"].isNil()) hall::updateCount(page, data["time"], count);
    } else if (cmd == "openStartBtn") {
        enableDraw(h);
    }
}

}  // namespace app::celebration
