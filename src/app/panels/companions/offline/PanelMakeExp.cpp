#include "src/app/panels/companions/offline/PanelMakeExp.h"

#include <cmath>
#include <string>

#include "platform/core/actions.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_time.h"

namespace app {

namespace {

using plat::Value;

constexpr int kCountdownTag = 6107;

void send(const char* text) {
    if (NetClient) NetClient->PushLuaTable(PanelMakeExp::kScript, text);
}

// A figure as the number it is; a field that is neither a number nor a text leaves the
// label as it was.
void showFigure(const plat::NodePtr& root, const char* name, const Value& v) {
    if (v.isNumber()) craft::setText(root, name, v.toString());
    else if (v.isString()) craft::setText(root, name, v.asString());
}

}  // namespace

std::vector<WidgetNeed> PanelMakeExp::widgets() {
    return {{"labelexp", "Text"}, {"labLev", "Text"},          {"labVcion", "Text"},
            {"lab_times", "Text"}, {"lbl_time", "Text"},        {"btnGet", "Button"},
            {"imageLeft", "ImageView"}, {"imageRight", "ImageView"}};
}

plat::NodePtr PanelMakeExp::initView(const Value&) {
    mTime = 0;
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    send("getPanelData");
    if (auto b = craft::find<plat::Widget>(root, "btnGet")) {
        b->setTouchEnabled(true);
        UIRedPoint::addUIPoint(b, [](plat::Widget*, UIRedPoint::TouchType) { send("getMakeExp"); });
    }
    ReplyRouter(root, {kReplyType}).onAny([this](const Reply& r) { updatePanelData(r.data); });
    for (const char* name : {"imageLeft", "imageRight"})
        if (auto flag = craft::find<plat::Node>(root, name)) flag->setScale(kFlagScale);
    return root;
}

bool PanelMakeExp::onPanelOpen(const Value&) {
    send("getPanelData");
    return true;
}

void PanelMakeExp::updatePanelData(const Value& data) {
    auto root = mRoot.lock();
    showFigure(root, "labelexp", data["exp"]);
    showFigure(root, "labVcion", data["vcion"]);
    showFigure(root, "labLev", data["upLev"]);
    showFigure(root, "lab_times", data["times"]);
    // Only a number is a time; anything else, like 0 or less, leaves the countdown be.
    const Value& time = data["time"];
    if (!time.isNumber() || !std::isfinite(time.asNumber()) || time.asNumber() <= 0) return;
    auto label = craft::find<plat::Text>(root, "lbl_time");
    if (!label) return;
    label->stopActionByTag(kCountdownTag);
    mTime = time.asNumber();
    auto tick = plat::RepeatForever::create(
        plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create([this] { countdownTick(); })));
    tick->setTag(kCountdownTag);
    label->runAction(tick);
}

void PanelMakeExp::countdownTick() {
    auto label = craft::find<plat::Text>(mRoot.lock(), "lbl_time");
    if (!label) return;
    mTime -= 1000;
    // Whole hours, so a day and more reads as such; the end reads zero, not one second.
    label->setString(util::setTimeFormatWholeHours(mTime > 0 ? mTime : 0).toString());
    if (mTime <= 0) label->stopActionByTag(kCountdownTag);
}

}  // namespace app
