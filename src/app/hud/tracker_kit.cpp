/*
 * Shared helpers for tracker panels: reading pushed JSON, updating named widgets, formatting
 * times, running per-second updates and sending actions. A push body goes through decodeObject,
 * and the typed readers then tolerate a null value or a field of the wrong type, so panels can
 * read before checking. Widget helpers look nodes up by name under a root and do nothing when the
 * lookup finds none.
 */
#include "src/app/hud/tracker_kit.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/net_ghost.h"
#include "platform/ui/loading_bar.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_time.h"

namespace app::tracker {

// Malformed JSON and valid JSON that is not an object both end as a null Value, which the readers
// below accept.
plat::Value decodeObject(const std::string& raw, const std::string& type) {
    auto v = plat::Value::fromJson(raw);
    if (v && v->isMap()) return *v;
    plat::log::debug("tracker: push " + type + " without a JSON object body ignored");
    return {};
}

std::optional<double> num(const plat::Value& data, const char* key) {
    if (!data.isMap()) return std::nullopt;
    return data[key].toNumber();
}

std::optional<int> integer(const plat::Value& data, const char* key) {
    auto n = num(data, key);
    if (!n) return std::nullopt;
    return plat::Value(*n).asInt();
}

// Numbers are converted to text, but booleans, lists and maps count as absent.
std::optional<std::string> text(const plat::Value& data, const char* key) {
    if (!data.isMap()) return std::nullopt;
    const auto& v = data[key];
    if (v.isString() || v.isNumber()) return v.toString();
    return std::nullopt;
}

// Returns a reference into data, or to a shared null value when the field is not a list. The
// caller must keep data alive while using the result.
const plat::Value& list(const plat::Value& data, const char* key) {
    static const plat::Value nil;
    if (!data.isMap() || !data[key].isList()) return nil;
    return data[key];
}

const plat::Value& record(const plat::Value& data, const char* key) {
    static const plat::Value nil;
    if (!data.isMap() || !data[key].isMap()) return nil;
    return data[key];
}

// Accepts a flag sent either as true or as the number 1; a number such as 2 is not a yes.
bool isOne(const plat::Value& data, const char* key) {
    if (!data.isMap()) return false;
    const auto& v = data[key];
    return (v.isBool() && v.asBool()) || (v.toNumber() && *v.toNumber() == 1);
}

void show(const plat::NodePtr& root, const std::string& name, bool visible) {
    if (auto w = find<plat::Node>(root, name)) w->setVisible(visible);
}

// A Text of that name wins; only without one is the name tried as a Button and its title set.
void setText(const plat::NodePtr& root, const std::string& name, const std::string& value) {
    if (auto t = find<plat::Text>(root, name)) t->setString(value);
    else if (auto b = find<plat::Button>(root, name)) b->setTitleText(value);
}

void setTitle(const plat::NodePtr& root, const std::string& name, const std::string& value) {
    if (auto b = find<plat::Button>(root, name)) b->setTitleText(value);
}

std::string textOf(const plat::NodePtr& root, const std::string& name) {
    if (auto t = find<plat::Text>(root, name)) return t->getString();
    if (auto b = find<plat::Button>(root, name)) return b->getTitleText();
    return {};
}

plat::Value ownAttr(int index) {
    if (auto* avatar = plat::CCGhostManager::instance().getMainAvatar()) return avatar->NetAttr(index);
    // Before the world is drawn the native net client already holds the own entity.
    auto* ghost = plat::NetCC::instance().getMainGhost();
    // With neither an avatar nor a ghost the result is a null Value, so callers must allow for an
    // attribute that is not there yet.
    return ghost ? ghost->NetAttr(index) : plat::Value();
}

int64_t now() { return plat::Director::instance().getClock().wallSeconds(); }

namespace {
// Two digits at least; the formats here are fixed, the numbers are whole seconds.
std::string twoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

// Whole hours are dropped: 3725 seconds gives "02:05". Negative input gives "00:00".
std::string minSec(long long seconds) {
    seconds = std::max(0LL, seconds);
    return twoDigits((seconds % 3600) / 60) + ":" + twoDigits(seconds % 60);
}

// Hours wrap at 24, so 90061 seconds, a day and an hour more, gives "01:01:01".
std::string hourMinSec(long long seconds) {
    seconds = std::max(0LL, seconds);
    return twoDigits((seconds / 3600) % 24) + ":" + twoDigits((seconds % 3600) / 60) + ":" + twoDigits(seconds % 60);
}

// Both the starting count and the values passed to step are held at 0 or above, so step needs no
// check for negative time.
void countDown(const plat::NodePtr& node, long long count, std::function<void(int)> step) {
    if (!node) return;
    util::runCountDown(node, plat::Value(std::max(0LL, count)),
                       [step = std::move(step)](plat::Node*, int remaining) { step(std::max(0, remaining)); });
}

void everySecond(const plat::NodePtr& node, std::function<bool()> step) {
    if (!node) return;
    // Clears all actions on the node, not just an earlier ticker, so a node used here should not
    // carry other animations.
    node->stopAllActions();
    plat::Node* raw = node.get();
    // The action captures a plain pointer because a shared one would let the repeating action keep
    // its own node alive. The delay comes first in the sequence, so step first runs after one
    // second; returning false ends the ticker.
    auto tick = plat::CallFunc::create([raw, step = std::move(step)] {
        if (!step()) raw->stopAllActions();
    });
    node->runAction(plat::RepeatForever::create(plat::Sequence::create(plat::DelayTime::create(1), tick)));
}

std::shared_ptr<plat::Text> barLabel(const plat::NodePtr& bar) {
    if (auto ui = std::dynamic_pointer_cast<UILoadingBar>(bar)) return std::dynamic_pointer_cast<plat::Text>(ui->getLabel());
    if (!bar) return nullptr;
    // The label is found again by its name, so repeated calls reuse one child instead of stacking
    // new ones.
    if (auto t = std::dynamic_pointer_cast<plat::Text>(bar->getChildByName("barLabel"))) return t;
    auto t = plat::Text::create("", "", 14);
    t->setName("barLabel");
    t->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    bar->addChild(t, 1);
    return t;
}

void setBar(const plat::NodePtr& bar, double value, double max, float labelFontSize) {
    if (auto ui = std::dynamic_pointer_cast<UILoadingBar>(bar)) {
        // Its label shows the two numbers; a maximum of 0 or below would divide by it.
        ui->setPercent(value, max > 0 ? max : 1);
        // The call above may have filled the bar against the substitute maximum of 1; this empties
        // it.
        if (max <= 0) ui->setPercent(0, 1);
        if (labelFontSize > 0) ui->setFontSize(labelFontSize);
        return;
    }
    auto loading = std::dynamic_pointer_cast<plat::LoadingBar>(bar);
    if (!loading) return;
    // 30 of 120 gives 25 percent. Only the fill is clamped: 150 of 100 fills the bar but the label
    // still reads both numbers as given.
    const double percent = max > 0 ? std::clamp(value * 100 / max, 0.0, 100.0) : 0;
    loading->setPercent(static_cast<float>(percent));
    auto label = barLabel(bar);
    label->setString(plat::formatNumber(value) + "/" + plat::formatNumber(max));
    if (labelFontSize > 0) label->setFontSize(labelFontSize);
}

void onClick(const plat::WidgetPtr& widget, std::function<void(plat::Widget*)> handler) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    // The touch type is dropped, so handlers learn only which widget sent the event.
    UIRedPoint::addUIPoint(widget, [handler = std::move(handler)](plat::Widget* sender, UIRedPoint::TouchType) {
        if (handler) handler(sender);
    });
}

void sendAction(const std::string& path, const std::string& actionid, std::optional<plat::Value> params) {
    if (!NetClient || path.empty()) return;
    plat::Value body = plat::Value::map();
    body.set("actionid", actionid);
    // Without params the key is left out of the body altogether rather than sent as null.
    if (params) body.set("params", *params);
    NetClient->PushLuaTable(path, body.toJson());
}

}  // namespace app::tracker
