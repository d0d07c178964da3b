/*
 * Draws the wing's state from server replies and sends upgrade requests back. initView loads the
 * layout and routes the replies, each opening asks for fresh data, and the update reply redraws
 * the screen through drawUpdate. The automatic mode is a chain of delayed actions on its own
 * button; it reads the latest reply to learn when to stop. mShownLook and mEffectArmed carry state
 * from one reply to the next, so a changed look ends the automatic mode and the first reply after
 * an opening plays no success effect.
 */
#include "src/app/panels/growth/PanelWing.h"

#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/panels/growth/growth_common.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_time.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;

const plat::Vec2 kLookCentre{23, 23};
constexpr int kTopStage = 13;  // the last stage with a name; past it the next one reads "已满"
// The look must be strictly above this: look 3 shows no countdown, look 4 does.
constexpr int kCountdownFromLook = 3;
constexpr int64_t kResetHour = 6 * 3600, kDay = 24 * 3600;
constexpr const char* kCountdownTag = "祝福值清理倒计时:";

// Stage 1 reads nums[0], so callers must pass 1 or more; stage 0 would wrap to a huge index.
std::string stageName(long long stage) { return Const::nums[size_t(stage - 1)] + "阶"; }

}  // namespace

std::vector<WidgetNeed> PanelWing::widgets() {
    std::vector<WidgetNeed> n;
    for (const char* name : {"panel_wing_bg", "img_wing_view", "img_wing_view2", "level_left", "level_right",
                             "txt_mdc_now", "txt_mac_now", "txt_mmac_now", "txt_mdc_next", "txt_mac_next",
                             "txt_mmac_next", "label_progressbar", "Txt_lingyu", "clean_tip", "panel_close"})
        n.push_back({name, ""});
    n.push_back({"progressBar", "UILoadingBar"});
    for (const char* name : {"btn_upgrade", "btn_upgrade_ato", "btn_usevcoin", "Button_ask"}) n.push_back({name, "Button"});
    return n;
}

// The second line states the 06:00 clearing and the exemption of stages 1 to 3 in words, so it
// must change together with kResetHour and kCountdownFromLook.
Value PanelWing::helpLines() {
    return Value(plat::ValueList{
        "<font color=#E7BA52 size=18>翅膀升阶说明</font>",
        "<font color=#f1e8d0>1.翅膀升阶失败后会产生祝福值,提高下次升阶成功率，</font>",
        "<font color=#ff0000>2.祝福值每天早上6点清空(1、2、3阶翅膀升级祝福值不清零)</font>",
        "<font color=#f1e8d0>3.祝福值越高,翅膀升阶的成功率越高,当祝福值达到满值时,翅膀升阶将100%成功</font>",
    });
}

// The result runs from 1 to 86400. At 05:00:00 it is 21600 - 18000 = 3600; at 07:00:00 it is 86400
// - 25200 + 21600 = 82800. At exactly 06:00:00 the second branch gives a full day, not zero.
int64_t PanelWing::secondsToReset(const std::tm& local) {
    const int64_t now = int64_t(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec;
    return now < kResetHour ? kResetHour - now : kDay - now + kResetHour;
}

plat::NodePtr PanelWing::initView(const Value&) {
    mInitialised = false;
    mEffectArmed = 0;
    mShownLook.reset();
    mLatest = Value();
    mUseDiamonds = mAuto = false;
    mLook = avatar::LookLayer("img_wing");
    mNextLook = avatar::LookLayer("img_wingr");
    auto root = UILuaLoader::load("uilayout/PanelWing.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    util::asyncload(root, "panel_wing_bg", "needload/img_wing_bg.jpg");
    // Only "update" redraws, but the data of any reply is kept, because autoCycle looks for
    // nostuff in whichever came last.
    ReplyRouter(root, {kReplyType})
        .on("update", [this](const Reply& r) { drawUpdate(r.data); })
        .onAny([this](const Reply& r) { mLatest = r.data; });
    return root;
}

bool PanelWing::onPanelOpen(const Value&) {
    // initView clears the flag, so the controls are bound once for each built view and not again
    // when a cached screen reopens.
    if (!mInitialised) {
        bindControls();
        mInitialised = true;
        mEffectArmed = 0;
    }
    pushScript(kScript, {{"actionid", "panel"}});
    return true;
}

// Disarming the effect makes the first reply of the next opening a plain redraw. Ending the
// automatic mode here keeps its cycle from spending material behind a closed screen.
bool PanelWing::onPanelClose() {
    mEffectArmed = 0;
    setAuto(false);
    return true;
}

void PanelWing::bindControls() {
    auto root = mRoot.lock();
    if (!root) return;
    avatar::onPress(root, "btn_upgrade", [this] { sendUpgrade(); });
    avatar::onPress(root, "btn_usevcoin", [this] {
        mUseDiamonds = !mUseDiamonds;
        if (auto b = avatar::find<plat::Button>(mRoot.lock(), "btn_usevcoin"))
            b->loadTextureNormal(mUseDiamonds ? "btn_checkbox_big_sel" : "btn_checkbox_big", plat::TextureResType::PLIST);
    });
    avatar::onPress(root, "btn_upgrade_ato", [this] {
        setAuto(!mAuto);
        // When the press switched the mode off, this call returns at once, since autoCycle checks
        // mAuto first.
        autoCycle();
    });
    bindHeldHelp(avatar::find<plat::Widget>(root, "Button_ask"), helpLines(), HelpClose::AlertLayer);
    if (auto bar = avatar::find<UILoadingBar>(root, "progressBar")) bar->setLabelVisible(false);
}

// The toggle is read at sending time, so a change during the automatic mode counts from the next
// attempt.
void PanelWing::sendUpgrade() { pushScript(kScript, {{"actionid", "upgrade"}, {"param", mUseDiamonds}}); }

// Turning the mode on only sets the flag and caption; the caller must run autoCycle to start the
// chain.
void PanelWing::setAuto(bool on) {
    mAuto = on;
    auto root = mRoot.lock();
    avatar::setText(root, "btn_upgrade_ato", on ? kAutoOn : kAutoOff);
    // Stopping ends the waiting cycle, or a quick off and on would run two chains.
    if (!on)
        if (auto button = avatar::findNode(root, "btn_upgrade_ato")) button->stopActionByTag(kAutoTag);
}

// Sends first and then tests nostuff, so the value tested comes from a reply received before this
// request. A value of 1 ends the mode; otherwise the next cycle is queued without waiting for an
// answer.
void PanelWing::autoCycle() {
    if (!mAuto) return;
    sendUpgrade();
    // Before any reply there is nothing to read: the next cycle is scheduled.
    if (mLatest["nostuff"].toNumber() == 1.0) {
        setAuto(false);
        return;
    }
    auto button = avatar::findNode(mRoot.lock(), "btn_upgrade_ato");
    if (!button) return;
    auto cycle = plat::Sequence::create(
        {plat::DelayTime::create(kAutoDelay), plat::CallFunc::create([this] { autoCycle(); })});
    // setAuto finds the waiting cycle by this tag, so it must be set before the action runs.
    cycle->setTag(kAutoTag);
    button->runAction(cycle);
}

void PanelWing::drawUpdate(const Value& d) {
    auto root = mRoot.lock();
    if (!root) return;
    const std::optional<double> look = d["wingLv"].toNumber();
    // A missing wingLv is an empty optional and also differs from a shown number, so it stops the
    // mode too.
    if (look != mShownLook) setAuto(false);
    // The check must come before the arming below, or the first reply after an opening could play
    // the effect.
    if (mEffectArmed == 1 && d["isaction"].toNumber() == 1.0) playSuccess();
    mEffectArmed = 1;
    mShownLook = look;
    if (auto l = growth::wholeIn(d["wingLv"], 0, kTopLook)) drawLooks(*l);
    avatar::setVisible(root, "progressBar", true);
    avatar::setVisible(root, "btn_upgrade", true);
    growth::showValue(root, "label_progressbar", d["blessvalue"]);
    const long long bless = growth::int64Of(d["blessvalue"]), full = growth::int64Of(d["maxValue"]);
    avatar::setText(root, "Txt_lingyu",
                    std::to_string(growth::int64Of(d["num_of_lingyu"])) + "/" +
                        std::to_string(growth::int64Of(d["need_num_of_lingyu"])));
    // Bless beyond the maximum fills the bar and no more: 120 of 100 is drawn as 100, while the
    // label keeps showing 120.
    const long long value = std::min(bless, full);
    if (auto bar = avatar::find<UILoadingBar>(root, "progressBar"))
        bar->setPercent(double(std::max(0LL, value)), full > 0 ? double(full) : 0);
    const char* now[] = {"txt_mdc_now", "txt_mac_now", "txt_mmac_now"};
    const char* next[] = {"txt_mdc_next", "txt_mac_next", "txt_mmac_next"};
    const size_t shown[] = {0, 3, 4};
    for (int i = 0; i < 3; ++i) {
        growth::showEntry(root, now[i], d["wingAttr"], shown[i]);
        growth::showEntry(root, next[i], d["nextAttr"], shown[i]);
    }
    drawStages(d["levelName"]);
    auto tip = avatar::find<plat::Widget>(root, "clean_tip");
    if (!tip) return;
    tip->setVisible(false);
    if (look && *look > kCountdownFromLook && value > 0) startCountdown();
}

// Look 5 shows pictures 50005 and 50006. At kTopLook there is no following picture, so the sprite
// left from an earlier look is hidden.
void PanelWing::drawLooks(int look) {
    auto root = mRoot.lock();
    avatar::showLook(avatar::findNode(root, "img_wing_view"), mLook, "stateitem/wing/", kLookBase + look, kLookCentre);
    auto holder = avatar::findNode(root, "img_wing_view2");
    if (look < kTopLook) {
        avatar::showLook(holder, mNextLook, "stateitem/wing/", kLookBase + look + 1, kLookCentre);
        if (auto s = avatar::lookSprite(holder, mNextLook.name, kLookCentre)) s->setScale(1);
    } else if (auto s = avatar::lookSprite(holder, mNextLook.name, kLookCentre)) {
        s->setVisible(false);
    }
}

// levelName counts from zero: 0 gives stage 1 on the left and 2 on the right, -1 gives the trial
// text and stage 1, and 12 gives stage 13 and the full text. Fractions and figures beyond a
// million are dropped before the cast, leaving the old texts.
void PanelWing::drawStages(const Value& levelName) {
    auto root = mRoot.lock();
    const auto n = levelName.toNumber();
    if (!n || !std::isfinite(*n) || std::floor(*n) != *n || std::fabs(*n) > 1e6) return;
    const long long stage = (long long)*n + 1, next = stage + 1;
    if (stage == 0) avatar::setText(root, "level_left", "体验");
    else if (stage >= 1 && stage <= kTopStage) avatar::setText(root, "level_left", stageName(stage));
    if (next >= 1 && next <= kTopStage) avatar::setText(root, "level_right", stageName(next));
    else if (next > kTopStage) avatar::setText(root, "level_right", "已满");
}

void PanelWing::startCountdown() {
    auto tip = avatar::find<plat::Widget>(mRoot.lock(), "clean_tip");
    if (!tip) return;
    auto& clock = plat::Director::instance().getClock();
    auto left = std::make_shared<int64_t>(secondsToReset(clock.localDate(clock.wallSeconds())));
    // The label comes in as an argument; capturing it strongly would make its own action keep it
    // alive.
    auto write = [left](plat::Node* label) {
        if (auto* t = dynamic_cast<plat::Text*>(label)) t->setString(kCountdownTag + util::timeText(double(*left) * 1000));
    };
    tip->setVisible(true);
    write(tip.get());
    tip->stopAllActions();
    // Forever: a cached screen stays hidden for days; the action ends with the label.
    auto tick = plat::CallFuncN::create([left, write](plat::Node* label) {
        // Zero is shown for one second. The tick after it reads the clock again, which starts the
        // next day's count and drops any drift.
        if (--*left < 0) {
            auto& c = plat::Director::instance().getClock();
            *left = secondsToReset(c.localDate(c.wallSeconds()));
        }
        write(label);
    });
    tip->runAction(plat::RepeatForever::create(plat::Sequence::create({plat::DelayTime::create(1), tick})));
}

void PanelWing::playSuccess() {
    auto root = mRoot.lock();
    if (!root) return;
    auto sprite = plat::Sprite::create();
    sprite->setPosition({610, 350});
    root->addChild(sprite);
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, kSuccessEffect, 4, 3);
    // The sprite owns the action, so the callback holds it weakly to avoid a cycle. Without an
    // animation the sequence has only the removal, and the empty sprite does not stay.
    std::weak_ptr<plat::Sprite> weak = sprite;
    auto end = plat::CallFunc::create([weak] {
        if (auto s = weak.lock()) s->removeFromParent();
    });
    if (anim) sprite->runAction(plat::Sequence::create({anim, end}));
    else sprite->runAction(plat::Sequence::create({end}));
}

}  // namespace app
