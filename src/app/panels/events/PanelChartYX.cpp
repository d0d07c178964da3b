/*
 * Draws a final ranking with the player's own place and runs a countdown that ends in one server
 * callback. Each opening reads its request from "mParam", fills the rows, stores the callback and
 * only then starts the count. The count running out, the back button and a close from elsewhere
 * all reach sendCallback. The mSent flag, cleared by draw, lets only the first of them through.
 */
#include "src/app/panels/events/PanelChartYX.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_text.h"

namespace app {

namespace {

using plat::Value;
using events::find;

// Marks the countdown action so that it can be stopped without touching other actions on the
// label.
constexpr int kCountdownTag = 0x7978;

// Splits 0xRRGGBB into bytes with full opacity: 0xffd800 becomes 255, 216, 0.
plat::Color4B colour(uint32_t rgb) {
    return {uint8_t(rgb >> 16), uint8_t((rgb >> 8) & 0xff), uint8_t(rgb & 0xff), 255};
}

// A negative count is shown as 00:00.
std::string countText(int seconds) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "00:%02d", std::max(seconds, 0));
    return buf;
}

}  // namespace

std::vector<WidgetNeed> PanelChartYX::widgets() {
    return {{"title", "ImageView"}, {"list_chart", "UITableView"}, {"lbl_selfRank", "Text"}, {"Text_worldLv", "Text"},
            {"Text_time", "Text"},  {"btn_back", "Button"},        {"render", "", true},     {"img_rank", "", true},
            {"Text_list1", "", true}, {"Text_list5", "", true}};
}

plat::NodePtr PanelChartYX::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btn_back"), [this](plat::Widget*, UIRedPoint::TouchType) { finish(); });
    return root;
}

bool PanelChartYX::onPanelOpen(const Value& extend) {
    // At every opening: a kept screen is built once, and each event end starts a count.
    stopTracker();
    const Value& param = extend["mParam"];
    // A request that is no map is drawn as an empty one: no rows, "未入榜", the default count and no
    // callback.
    draw(param.isMap() ? param : Value::map());
    return true;
}

bool PanelChartYX::onPanelClose() {
    // The action is stopped here too, since a close from elsewhere does not pass through finish()
    // and the kept label would go on counting.
    if (auto label = find<plat::Node>(mRoot.lock(), "Text_time")) label->stopActionByTag(kCountdownTag);
    sendCallback();
    return true;
}

void PanelChartYX::draw(const Value& param) {
    auto root = mRoot.lock();
    mRows.clear();
    const Value& chart = param["scoreChart"];
    if (chart.isList()) {
        if (chart.size() > kMaxRows)
            plat::log::info("PanelChartYX: " + std::to_string(chart.size()) + " ranking rows, the first " +
                            std::to_string(kMaxRows) + " shown");
        for (size_t i = 0; i < chart.size() && mRows.size() < kMaxRows; ++i) {
            const Value& e = chart[i];
            if (!e.isMap()) {
                // The rank shown is the row's position, so a bad entry keeps its place as a blank
                // row. Dropping it would move each later player up by one.
                mRows.push_back({});
                continue;
            }
            mRows.push_back({events::shown(e["name"]), events::shown(e["level"]), util::getJobName(e["job"]).value_or(""),
                             events::shown(e["score"])});
        }
    }
    if (auto list = find<UITableView>(root, "list_chart"))
        list->reloadData(static_cast<int>(mRows.size()), [this](plat::Widget& cell) { fillRow(cell); });
    const auto rank = events::wholeInt(param["mychart"]);
    // A rank that is missing, not whole, zero or negative reads as not ranked.
    events::setText(root, "lbl_selfRank", rank && *rank > 0 ? std::to_string(*rank) : "未入榜");
    if (param.has("score")) events::setText(root, "Text_worldLv", events::shown(param["score"]));
    mCallFunc = param["callFunc"].isString() ? param["callFunc"].asString() : "";
    mBook = util::encode(param["book"]);
    // Cleared after the new callback and its argument are stored and before the count starts, so
    // that a tick cannot send the previous opening's callback.
    mSent = false;
    startCountdown(param["time"]);
}

void PanelChartYX::fillRow(plat::Widget& cell) {
    const int n = UITableView::itemIndexOf(cell);
    if (n < 1 || static_cast<size_t>(n) > mRows.size()) return;
    const Row& row = mRows[static_cast<size_t>(n - 1)];
    auto self = cell.self();
    const plat::Color4B c = colour(n == 1 ? kFirstRowColour : kRowColour);
    const std::string texts[] = {std::to_string(n), row.name, row.level, row.job, row.score};
    for (int k = 0; k < 5; ++k) {
        auto t = find<plat::Text>(self, "Text_list" + std::to_string(k + 1));
        if (!t) continue;
        t->setString(texts[k]);
        t->setTextColor(c);
    }
    // Ranks 1 to 3 show a picture, "chart_1" to "chart_3", and the others their number. Both are
    // set each time because a cell may have held another row before.
    events::show(self, "Text_list1", n > 3);
    if (auto image = find<plat::ImageView>(self, "img_rank")) {
        image->setVisible(n <= 3);
        if (n <= 3) image->loadTexture("chart_" + std::to_string(n), plat::TextureResType::PLIST);
    }
}

void PanelChartYX::startCountdown(const Value& seconds) {
    auto label = find<plat::Node>(mRoot.lock(), "Text_time");
    if (!label) return;
    const auto n = events::number(seconds);
    // Limited as a double before the cast, since converting a number too large for int is
    // undefined. 7200 gives 3600, -5 gives 0, and a missing time gives 60.
    mLeft = n ? static_cast<int>(std::clamp(*n, 0.0, double(kMaxSeconds))) : kDefaultSeconds;
    label->stopActionByTag(kCountdownTag);
    // The tick comes before the delay, so a count of 60 first shows 00:59 and reaches 00:00 some
    // 59 seconds later. A count of 0 finishes on its first tick.
    auto run = plat::RepeatForever::create(
        plat::Sequence::create({plat::CallFunc::create([this] { tick(); }), plat::DelayTime::create(1)}));
    run->setTag(kCountdownTag);
    label->runAction(run);
}

void PanelChartYX::tick() {
    --mLeft;
    events::setText(mRoot.lock(), "Text_time", countText(mLeft));
    if (mLeft <= 0) finish();
}

// The callback goes out before the close is requested. If the close then runs onPanelClose, its
// own sendCallback finds mSent set and does nothing.
void PanelChartYX::finish() {
    if (auto label = find<plat::Node>(mRoot.lock(), "Text_time")) label->stopActionByTag(kCountdownTag);
    sendCallback();
    events::closePanel(kOpen);
}

void PanelChartYX::sendCallback() {
    if (mSent) return;
    // mSent is already set at this point, so a callback skipped for want of a path or a connection
    // is not tried again for this opening.
    mSent = true;
    // A path that is no text sends nothing; the screen still closes.
    if (mCallFunc.empty() || !NetClient) return;
    NetClient->PushLuaTable(mCallFunc, mBook);
}

// The HUD event tracker's own count would go on beside this one.
void PanelChartYX::stopTracker() {
    // The hook may be unset, and the tracker may not be on the HUD; in either case there is no
    // label and nothing to stop.
    auto& part = gameHooks().leftCenterPart;
    plat::NodePtr hud = part ? part() : nullptr;
    auto tracker = find(hud, "yxbiqiLayer");
    auto label = find(tracker, "lbllefttime");
    if (!label) return;
    label->stopAllActions();
    events::setText(tracker, "lbllefttime", "");
}

}  // namespace app
