// The mystery shop: offers the server refreshes on a timer ("time_fresh" when the count
// to the next refresh runs out) or on demand ("buy_fresh"), each bought once.
#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/activities/celebration/celebration_pages.h"
#include "src/app/panels/activities/celebration/page_kit.h"
#include "src/app/panels/kit/money_kind.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_time.h"

namespace app::celebration {

using plat::Value;

namespace {

constexpr int kRefreshTag = 0x534d;          // the refresh count on "labDesp2"
constexpr double kLatestMoment = 1e13;       // epoch seconds past this are taken as this
const char kMergeZero[] = "00时00分00秒";

long long nowSeconds() { return plat::Director::instance().getClock().wallSeconds(); }

// The rest to a refresh moment, held at 0 (a moment already past shows no negative time).
long long restTo(long long moment) {
    const long long rest = moment - nowSeconds() - 1;
    return std::clamp<long long>(rest, 0, ActivityHall::kMaxSeconds);
}

std::string restText(long long seconds) { return util::setTimeFormat(double(seconds) * 1000, 8).toString(); }

void askRefresh(Hall& h, long long moment) {
    // One "time_fresh" per moment: a server whose moment stays behind the client's clock
    // would otherwise be asked once a second, hidden or not.
    if (h.view.askedFor == moment) return;
    h.view.askedFor = moment;
    pushScript(kMysteryScript, {{"actionid", "time_fresh"}});
}

void refreshCount(Hall& h, const plat::WidgetPtr& page, const Value& time) {
    auto label = kit::find<plat::Text>(page, "labDesp2");
    if (!label) return;
    const auto t = rewards::number(time);
    if (!t || *t <= 0) {
        if (h.style().smsdZeroShowsZero) {
            label->stopAllActionsByTag(kRefreshTag);
            label->setString(kMergeZero);
        }
        return;  // otherwise nothing changes, a running count included
    }
    const long long moment = static_cast<long long>(std::min(std::floor(*t), kLatestMoment));
    label->stopAllActionsByTag(kRefreshTag);
    h.view.refreshAt = moment;
    label->setString(restText(restTo(moment)));
    if (h.view.askedFor == moment) return;  // asked for already: no new count
    std::weak_ptr<plat::Text> weak = label;
    Hall* hall = &h;
    auto tick = plat::CallFunc::create([weak, hall, moment] {
        auto l = weak.lock();
        if (!l) return;
        const long long rest = restTo(moment);
        l->setString(restText(rest));
        if (rest > 0) return;
        l->stopAllActionsByTag(kRefreshTag);
        askRefresh(*hall, moment);
    });
    auto action = plat::RepeatForever::create(plat::Sequence::create(plat::DelayTime::create(1), tick));
    action->setTag(kRefreshTag);
    label->runAction(action);
}

void drawOffer(Hall& h, plat::Widget& cell, const Value& offer, const std::weak_ptr<plat::Widget>& list) {
    const int id = rewards::intOf(offer["id"]);
    UIItem::ItemCellParam p;
    p.parent = kit::find<plat::Widget>(cell, "icon1");
    if (id > 0) p.typeId = id;
    if (auto n = rewards::number(offer["num"])) p.num = Value(double(rewards::intOf(Value(*n))));
    if (p.parent) UIItem::getItem(p);
    // A definition not yet held is asked for; its name comes with EVENT_NOTIFY_GETITEMDESP.
    const ItemDef* def = id > 0 && NetClient ? NetClient->getItemDefByID(id) : nullptr;
    kit::setText(cell, "itemName", def ? def->mName : "");
    kit::setText(cell, "txt_moneynum", kit::num(offer["moneyNum"]));
    // 103 and any kind outside the table show the second diamond icon.
    const std::string icon = moneyIcon(rewards::intOf(offer["money"]));
    kit::setFrame(kit::find<plat::Widget>(cell, "imgMoney"), icon.empty() ? "vcoin_bind" : icon);
    auto buy = kit::find<plat::Button>(cell, "btnLing");
    if (!buy) return;
    const double con = rewards::number(offer["con"]).value_or(0);
    if (h.style().smsdBuyDisabled) {
        buy->setEnabled(con < 1);
        buy->setBright(con < 1);
    } else {
        buy->setBright(con != 1);  // dimmed, still pressable: the server refuses a second purchase
    }
    const Value index = offer["index"];
    kit::onPressInList(buy, list, [index] {
        if (rewards::number(index)) pushScript(kMysteryScript, {{"actionid", "buy_mystery"}, {"param", index}});
    });
}

bool holds(const std::vector<Value>& rows, int id) {
    return std::any_of(rows.begin(), rows.end(), [id](const Value& r) { return rewards::intOf(r["id"]) == id; });
}

}  // namespace

void chooseSmsd(Hall&, const plat::WidgetPtr& page) {
    kit::onPress(kit::find<plat::Widget>(page, "Button_3"), [] { pushScript(kMysteryScript, {{"actionid", "buy_fresh"}}); });
    pushScript(kMysteryScript, {{"actionid", "getPanelData"}});
}

void updateSmsd(Hall& h, const Value& data) {
    auto page = h.page("smsd");
    if (!page) return;
    // Without `timei` the hall countdown runs on as it was.
    if (!data["timei"].isNil()) hall::updateCount(page, data["timei"], h.style().count);
    refreshCount(h, page, data["time"]);
    auto list = kit::find<UITableView>(page, "cityList");
    if (!list) return;
    h.view.offers = kit::capped(data["iteminfo"], kMaxOffers, "mystery offers");
    list->setSliderVisible(false);
    list->setTouchEnabled(true);
    std::weak_ptr<plat::Widget> weak = list;
    list->reloadData(Value(double(h.view.offers.size())), [&h, weak](plat::Widget& cell) {
        const int i = UITableView::itemIndexOf(cell);
        if (i < 1 || size_t(i) > h.view.offers.size()) return;
        drawOffer(h, cell, h.view.offers[size_t(i - 1)], weak);
    });
}

void onDefinition(Hall& h, const Value& event) {
    const int id = rewards::intOf(event["type_id"]);
    if (id <= 0) return;
    if (auto page = h.page("smsd"); page && holds(h.view.offers, id))
        if (auto list = kit::find<UITableView>(page, "cityList")) list->updateCellInView();
    if (auto page = h.page("zhekou"); page && h.style().zhekouNameFromDef && holds(h.view.goods, id))
        if (auto list = kit::find<UITableView>(page, "zkList")) list->updateCellInView();
}

}  // namespace app::celebration
