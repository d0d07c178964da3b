/*
 * Shows the revive dialog and sends the chosen action to the server, after a tap or when the
 * countdown ends. initView reads the request into mParam, fills the labels and buttons, and starts
 * a one-second action that calls tick. The choices end in choose, which sends the action and asks
 * for the panel to be closed. Once mChosen is set, tick does nothing more.
 */
#include "src/app/panels/items/PanelRelive.h"

#include "platform/core/actions.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/user_config.h"
#include "src/app/world/game_items.h"
#include "src/config.h"

namespace app {

namespace {

using plat::Value;

template <class T>
std::shared_ptr<T> find(const plat::WidgetPtr& root, const char* name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

// Strict on type: a value that is not a number gives nullopt, so callers can tell an absent field
// from a real 0.
std::optional<int> intField(const Value& v) {
    if (!v.isNumber()) return std::nullopt;
    return v.asInt();
}
std::string textField(const Value& v) { return v.isString() ? v.asString() : std::string(); }

void setText(const plat::WidgetPtr& root, const char* name, const std::string& text) {
    if (auto t = find<plat::Text>(root, name)) t->setString(text);
}

constexpr int kLocalOnTimeout = 100;

}  // namespace

ReliveParam ReliveParam::read(const Value& m) {
    ReliveParam p;
    if (!m.isMap()) return p;
    p.time = intField(m["time"]).value_or(0);
    p.reliveflag = intField(m["reliveflag"]);
    p.enemy = textField(m["enemy"]);
    p.map = textField(m["map"]);
    p.x = intField(m["x"]);
    p.y = intField(m["y"]);
    p.btnName1 = textField(m["btnName1"]);
    p.btnName2 = textField(m["btnName2"]);
    p.freeTimes = intField(m["freeTimes"]).value_or(0);
    p.needVcoin = intField(m["needVcoin"]).value_or(0);
    return p;
}

// Static and free of panel state, so a callback can use it without holding the panel. It does not
// set mChosen; the button handlers and tick set the flag before they call it.
void PanelRelive::choose(const std::string& actionid) {
    if (!NetClient) return;
    NetClient->PushLuaTable("gui.PanelRelive.onPanelData", Value(plat::ValueMap{{"actionid", actionid}}).toJson());
    NetClient->dispatchEvent(EVENT_CLOSE_PANEL, plat::ValueMap{{"str", "panel_relive"}});
}

plat::NodePtr PanelRelive::initView(const Value& extend) {
    mParam = ReliveParam::read(extend["mParam"]);
    mChosen = false;
    auto root = UILuaLoader::load("uilayout/PanelRelive.uif");
    if (!root || !bindScreen(root, "panel_relive")) return nullptr;
    mRoot = root;
    if (G_["SwitchEffect"] < 1 && PlayAudio)
        PlayAudio->play(mainAvatarAttr(Const::net_gender).asInt() == Const::SEX_MALE ? Const::SOUND::die_male
                                                                               : Const::SOUND::die_female);
    if (auto enemy = find<plat::Text>(root, "label_enemy")) {
        enemy->setString(mParam.enemy);
        enemy->setTextColor(plat::Color4B(224, 28, 42, 255));
        // The width is read after setString, so that it belongs to the new name and label_2 is
        // placed by it.
        if (auto after = find<plat::Text>(root, "label_2"))
            after->setPositionX(enemy->getContentSize().width);
    }
    setText(root, "labXy", "坐标: " + mParam.map + " " + (mParam.x ? std::to_string(*mParam.x) : "") + "," +
                               (mParam.y ? std::to_string(*mParam.y) : ""));
    auto back = find<plat::Button>(root, "btn_back");
    auto local = find<plat::Button>(root, "btn_local");
    // An empty btnName2 means a one-button dialog: btn_local and the price line are hidden and
    // btn_back moves to the middle, 412 / 2 = 206, instead of 112.
    const bool twoButtons = !mParam.btnName2.empty();
    if (back) {
        back->setTitleText(mParam.btnName1);
        back->setPositionX(twoButtons ? 112 : kDialogWidth / 2);
    }
    if (local) {
        local->setVisible(twoButtons);
        local->setTitleText(mParam.btnName2);
        local->setPositionX(300);
        local->loadTextures("btn_new2", "btn_new2", "", plat::TextureResType::PLIST);
        local->setTitleColor(plat::Color3B(0xF1, 0xE8, 0xD0));
    }
    // The price line belongs to the on-the-spot button and goes with it.
    for (const char* name : {"label_relive_first", "label_relive_second", "label_relive_third"})
        if (auto label = find<plat::Text>(root, name)) label->setVisible(twoButtons);
    // Free revives take precedence over the price: with freeTimes 2 and needVcoin 50 the line
    // reads 免费 2 次 and the 50 is not shown.
    if (mParam.freeTimes > 0) {
        setText(root, "label_relive_first", "免费");
        setText(root, "label_relive_second", std::to_string(mParam.freeTimes));
        setText(root, "label_relive_third", "次");
    } else {
        setText(root, "label_relive_first", "消耗");
        setText(root, "label_relive_second", std::to_string(mParam.needVcoin));
        setText(root, "label_relive_third", "钻石");
    }
    // Settled once while the dialog is built and read by onLocal. A free revive passes whatever
    // the balance; without NetClient nothing else does.
    mAffordable = mParam.freeTimes > 0 || (NetClient && NetClient->mCharacter.mVCoin >= mParam.needVcoin);
    UIRedPoint::addUIPoint(back, [this](plat::Widget*, UIRedPoint::TouchType) {
        // Set first, so a tick that still runs after the close request returns early and no second
        // choice goes out.
        mChosen = true;
        choose("reliveback");
    });
    UIRedPoint::addUIPoint(local, [this](plat::Widget*, UIRedPoint::TouchType) { onLocal(); });
    mLeft = mParam.time;
    if (auto label = find<plat::Text>(root, "time")) {
        label->stopAllActions();
        label->runAction(plat::RepeatForever::create(
            plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create([this] { tick(); }))));
    }
    // The first tick comes at once, so a time of 10 shows 9 from the start and the default choice
    // goes out about nine seconds later.
    tick();
    return root;
}

// When the revive is not affordable, mChosen stays false and the countdown goes on.
// config::PLATFORM_BANSHU then picks between a confirm box, whose callback sends reliveback, and
// the server.showChongzhi request.
void PanelRelive::onLocal() {
    if (mAffordable) {
        mChosen = true;
        choose("relivelocal");
        return;
    }
    if (config::PLATFORM_BANSHU) {
        Value confirm(plat::Callback([](const plat::ValueList&) {
            choose("reliveback");
            return Value();
        }));
        if (NetClient)
            NetClient->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "confirm"},
                                                                     {"lblConfirm", "很抱歉,您钻石不足"},
                                                                     {"btnConfirm", "确定"},
                                                                     {"btnCancel", "取消"},
                                                                     {"confirmCallBack", confirm}});
        return;
    }
    if (NetClient) NetClient->PushLuaTable("server.showChongzhi", "check");
}

void PanelRelive::tick() {
    auto root = mRoot.lock();
    if (!root || mChosen) return;
    // Clamped at 0, so a missing or negative time ends the countdown at the first call instead of
    // counting below zero.
    mLeft = mLeft > 0 ? mLeft - 1 : 0;
    if (mLeft > 0) {
        setText(root, "time", std::to_string(mLeft) + "秒");
        return;
    }
    if (auto label = find<plat::Text>(root, "time")) label->stopAllActions();
    mChosen = true;
    // An absent reliveflag compares unequal to kLocalOnTimeout, so reliveback is the default; only
    // a flag of 100 sends relivelocal_nouse.
    choose(mParam.reliveflag == kLocalOnTimeout ? "relivelocal_nouse" : "reliveback");
}

}  // namespace app
