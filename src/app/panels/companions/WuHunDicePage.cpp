/*
 * Runs the six-dice game as a loop of script requests and replies: a button sends an action, and
 * `onReply` turns the server's command into a drawing step. `startRoll` only animates, and asks
 * for the result after a delay; the faces arrive with a later reply, where `takeFaces` must store
 * them before `endRandom` stops the animation and draws them. `mFaces` and `mSixCount` carry the
 * last result between replies: they decide which dice a re-roll leaves still and whether a claim
 * needs a confirmation. The widget tree owns the page and the roll sprites; this object holds them
 * weakly and looks child widgets up by name.
 */
#include "src/app/panels/companions/WuHunDicePage.h"

#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/random.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/companions/companion_kit.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;

// `kRerollHalo` marks the free re-roll and a claim with six sixes; `kRollHalo` marks the roll
// button and the war-soul button.
constexpr const char* kRerollHalo = "btn_normal_light3";
constexpr const char* kRollHalo = "btn_normal_light9";
constexpr float kPageX = 464, kPageY = 284.5f;

std::string dieName(const char* prefix, int die) { return prefix + std::to_string(die); }

// A face from the server: 1 to 6; anything else is no face (0).
int faceOf(const Value& v) {
    // Tests for a finite number first, so a string "6" or a NaN gives 0. A fraction gives 0 as
    // well: 3.5 differs from its floor 3, while 4.0 passes and becomes 4.
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return 0;
    const double d = v.asNumber();
    return d >= 1 && d <= 6 && std::floor(d) == d ? static_cast<int>(d) : 0;
}

bool above0(const Value& v) { return v.isNumber() && v.asNumber() > 0; }

void send(const char* action) { pushScript(WuHunDicePage::kPath, {{"actionid", action}}); }

void setImage(const plat::NodePtr& root, const std::string& name, const std::string& frame) {
    if (auto image = craft::find<plat::ImageView>(root, name)) image->loadTexture(frame, plat::TextureResType::PLIST);
}

}  // namespace

// Two rows of three, indexed by die - 1. The points are in the screen's space, not the page's,
// because `startAction` adds the sprites to the screen.
const std::array<plat::Vec2, WuHunDicePage::kDice>& WuHunDicePage::rollPositions() {
    static const std::array<plat::Vec2, kDice> at = {
        plat::Vec2{350, 165}, {410, 155}, {470, 165}, {350, 115}, {410, 105}, {470, 115}};
    return at;
}

Value WuHunDicePage::ruleLines() {
    return Value(plat::ValueList{
        "<font color=#E7BA52 size=18>规则说明：</font>",
        "<font color=#f1e8d0>1、摇摇乐每天可摇取2次</font>",
        "<font color=#f1e8d0>2、摇摇乐每天可免费改运10次</font>",
        "<font color=#f1e8d0>3、免费改运次数用完之后，可以消耗元宝继续改运</font>",
        "<font color=#f1e8d0>4、单个骰子摇到6点之后才能获得奖励</font>",
        "<font color=#f1e8d0>5、摇到6点的骰子个数越多，获得的奖励越丰厚</font>",
        "<font color=#f1e8d0>6、摇摇乐每天24：00整重置，请及时领取奖励</font>",
    });
}

std::vector<WidgetNeed> WuHunDicePage::widgets() {
    std::vector<WidgetNeed> out = {{"yaoyaoleBg", "ImageView"}, {"btnShaiZi", "Button"}, {"btnWuHun", "Button"},
                                   {"labDesp", "Text"},         {"imgZiH", "ImageView"},   {"box_yaoshai", ""},
                                   {"shaiBg", "ImageView"},     {"imgTitle", "ImageView"}, {"btnLing", "Button"},
                                   {"btnGaiYun", "Button"},     {"labGetWuHun", "Text"},   {"Panel_10", ""},
                                   {"labSzNum", "Text"},        {"labYunNum", "Text"},     {"labWuHun", "Text"}};
    for (int i = 1; i <= kDice; ++i) {
        out.push_back({dieName("imgSe", i), "ImageView"});
        out.push_back({dieName("imgAct", i), "ImageView"});
    }
    return out;
}

WuHunDicePage::WuHunDicePage(const plat::WidgetPtr& screenRoot, std::function<void()> selectWarSoul)
    : mScreen(screenRoot), mSelectWarSoul(std::move(selectWarSoul)) {}

plat::SpritePtr WuHunDicePage::rollSprite(int die) const {
    return die >= 1 && die <= kDice ? mRollSprites[die - 1].lock() : nullptr;
}

// A failed load or binding returns before `mRoot` is set, so the next call builds again. Once
// built, a call only resets the view and asks for the counts.
plat::WidgetPtr WuHunDicePage::initYaoYaoLe() {
    auto page = root();
    if (!page) {
        auto screen = mScreen.lock();
        page = screen ? UILuaLoader::load("uilayout/PanelWuHun_yaoyaole.uif") : nullptr;
        if (!page || !bindScreen(page, kRow)) return nullptr;
        page->setAnchorPoint({0.5f, 0.5f});
        page->setPosition({kPageX, kPageY});
        screen->addChild(page);
        mRoot = page;
        util::asyncload(page, "yaoyaoleBg", "needload/panel_rrl_bg.jpg");
        util::asyncload(page, "shaiBg", "needload/img_shaizi_bg.png", true);
        // The handlers of the claim, war-soul and re-roll buttons capture `this`, so this object
        // has to live as long as those buttons can be pressed.
        const std::pair<const char*, std::function<void()>> buttons[] = {
            {"btnShaiZi", [] { send("reqStartYao"); }},
            {"btnLing", [this] { claim(); }},
            {"btnWuHun", [this] { if (mSelectWarSoul) mSelectWarSoul(); }},
            {"btnGaiYun", [this] {
                 // Disabled before the request goes out, so a second press cannot send another
                 // re-roll while this one is running. `endRandom` or the `setBtnEnable` reply
                 // enables the buttons again.
                 setBtnState(false);
                 send("reqStartGaiYun");
             }}};
        for (const auto& [name, action] : buttons)
            if (auto b = craft::find<plat::Widget>(page, name)) {
                b->setTouchEnabled(true);
                UIRedPoint::addUIPoint(b, [action = action](plat::Widget*, UIRedPoint::TouchType) { action(); });
            }
        if (auto desp = craft::find<plat::Widget>(page, "labDesp")) bindHeldHelp(desp, ruleLines(), HelpClose::AlertLayer);
    }
    page->setVisible(true);
    showBox(false);
    // Both buttons stay hidden until `updateTimesShow` brings the counts: it shows the roll button
    // again, and the war-soul button only if the reply allows it.
    craft::show(page, "btnWuHun", false);
    craft::show(page, "btnShaiZi", false);
    send("reqYaoYaoLeTimes");
    return page;
}

void WuHunDicePage::hide() {
    if (auto page = root()) page->setVisible(false);
}

void WuHunDicePage::onReply(const std::string& cmd, const Value& d) {
    // The test is for a built page, not a visible one: after `hide` the page still exists and
    // replies keep it up to date. A command that matches no name is ignored.
    if (!root()) return;
    if (cmd == "updateTimesShow") updateTimesShow(d);
    else if (cmd == "startYaoAction") startRoll(false);
    else if (cmd == "startGaiYunAction") startRoll(true);
    else if (cmd == "updateShowInfo") updateShowInfo(d);
    else if (cmd == "hideLingBox") hideLingBox(d);
    else if (cmd == "setBtnEnable") setBtnState(true);
}

// The dice box and `imgZiH` take turns: exactly one of them is meant to be on show.
void WuHunDicePage::showBox(bool shown) {
    craft::show(root(), "box_yaoshai", shown);
    craft::show(root(), "imgZiH", !shown);
}

void WuHunDicePage::setBtnState(bool enabled) {
    for (const char* name : {"btnGaiYun", "btnLing"}) util::btnSetEnable(craft::find<plat::Widget>(root(), name).get(), enabled);
}

void WuHunDicePage::applyRerollLook(const Value& freeTimes) {
    auto page = root();
    // A missing or non-numeric count is treated as no free re-roll, which gives the paid caption,
    // shows `Panel_10` and removes the halo.
    const bool free = above0(freeTimes);
    craft::show(page, "Panel_10", !free);
    auto button = craft::find<plat::Button>(page, "btnGaiYun");
    if (!button) return;
    button->setTitleText(free ? "免费改运" : "元宝改运");
    if (free) util::addHaloToButton(button, kRerollHalo);
    else util::removeHaloFromButton(button);
}

void WuHunDicePage::applyRollHalo(const Value& rolls) {
    auto button = craft::find<plat::Widget>(root(), "btnShaiZi");
    if (above0(rolls)) util::addHaloToButton(button, kRollHalo);
    else util::removeHaloFromButton(button);
}

void WuHunDicePage::applyUpgradeButton(const Value& isShowBtn) {
    auto button = craft::find<plat::Widget>(root(), "btnWuHun");
    if (!button) return;
    // Only a real boolean true shows the button; a number 1 or a missing field hides it.
    const bool shown = isShowBtn.isBool() && isShowBtn.asBool();
    button->setVisible(shown);
    if (shown) util::addHaloToButton(button, kRollHalo);
    else util::removeHaloFromButton(button);
}

void WuHunDicePage::updateTimesShow(const Value& d) {
    auto page = root();
    companion::setValue(page, "labSzNum", d["yuTimes"]);
    companion::setValue(page, "labYunNum", d["mfgyTimes"]);
    companion::setValue(page, "labWuHun", d["wuHunNum"]);
    // Points above zero mean a rolled result is still unclaimed, for example when the player
    // returns to the page. The box is then opened and the faces are drawn at once, without a roll.
    const bool pending = above0(d["curWnNum"]);
    showBox(pending);
    if (pending) {
        applyRerollLook(d["mfgyTimes"]);
        // The order matters: `endRandom` reads `mFaces`, so the new list has to be stored first.
        takeFaces(d["curResult"]);
        endRandom();
    }
    companion::setValue(page, "labGetWuHun", d["curWnNum"], "+");
    applyUpgradeButton(d["isShowBtn"]);
    craft::show(page, "btnShaiZi", true);
    applyRollHalo(d["yuTimes"]);
}

// Starts the animation for a first roll or a re-roll, then asks for the result after
// `kFollowUpSeconds`. The faces are not known here; `mFaces` still holds the previous result.
void WuHunDicePage::startRoll(bool reroll) {
    auto page = root();
    showBox(true);
    if (auto box = craft::find<plat::Node>(page, "box_yaoshai")) {
        std::weak_ptr<plat::Node> weak = box;
        const char* followUp = reroll ? "startGaiYun" : "startYaoShaiZi";
        box->runAction(plat::Sequence::create(plat::DelayTime::create(kFollowUpSeconds), plat::CallFunc::create([weak, followUp] {
            // Clears whatever else waits on the box. If two starts came within the delay, the
            // first callback to fire drops the other, and only one follow-up is sent.
            if (auto b = weak.lock()) b->stopAllActions();
            send(followUp);
        })));
    }
    startAction(1);
    // A re-roll needs no call here, since its button already disabled both when it was pressed.
    if (!reroll) setBtnState(false);
    // On a re-roll the dice that show six keep their picture. With faces 6, 2, 6, 1, 3, 4 only
    // dice 2, 4, 5 and 6 spin.
    for (int die = 1; die <= kDice; ++die)
        if (!reroll || mFaces[die - 1] != 6) spin(die);
}

void WuHunDicePage::spin(int die) {
    auto face = craft::find<plat::ImageView>(root(), dieName("imgSe", die));
    if (!face) return;
    // Without this a second start would stack another endless action on the same picture. The spin
    // has no end of its own; `endRandom` stops it.
    face->stopAllActions();
    // The count starts at the die's own number, so the six dice show different faces on the same
    // tick: die 1 goes to 2 first, and die 6 gives 6 % 6 + 1 = 1. It is shared so that it survives
    // from one callback to the next.
    auto counter = std::make_shared<int>(die);
    std::weak_ptr<plat::ImageView> weak = face;
    face->runAction(plat::RepeatForever::create(plat::Sequence::create(
        plat::DelayTime::create(kSpinSeconds), plat::CallFunc::create([weak, counter] {
            *counter = *counter % 6 + 1;
            if (auto f = weak.lock()) f->loadTexture("img_se" + std::to_string(*counter), plat::TextureResType::PLIST);
        }))));
}

void WuHunDicePage::startAction(int die) {
    auto screen = mScreen.lock();
    if (!screen || die < 1 || die > kDice) return;
    // The sprite is made once and reused by later rolls. A die that holds a six gets one too,
    // merely hidden, because `endRandom` changes `imgAct` only for dice whose sprite exists.
    auto sprite = mRollSprites[die - 1].lock();
    if (!sprite) {
        sprite = plat::Sprite::create();
        sprite->setPosition(rollPositions()[die - 1]);
        screen->addChild(sprite, kSpriteZ);
        mRollSprites[die - 1] = sprite;
    }
    sprite->setVisible(mFaces[die - 1] != 6);
    // The next die is scheduled before the animation is fetched, so a missing animation ends this
    // die's step without cutting the chain. The chain stops at `kDice`.
    if (die < kDice) {
        // One die per frame: the next starts from a zero-length delay.
        std::weak_ptr<plat::Widget> weakScreen = screen;
        screen->runAction(plat::Sequence::create(plat::DelayTime::create(0), plat::CallFunc::create([this, weakScreen, die] {
            if (weakScreen.lock()) startAction(die + 1);
        })));
    }
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, kRollEffect, 4, 0);
    if (!anim) return;
    sprite->stopAllActions();
    // The random repeat count lets the dice run for different lengths; a result that arrives
    // earlier stops them all in `endRandom`.
    sprite->runAction(plat::Repeat::create(anim, static_cast<unsigned>(plat::Random::instance().range(kRollMin, kRollMax))));
}

// Always rewrites all six entries: a short list fills the rest with 0, extra entries are ignored,
// and a value that is no list clears every face.
void WuHunDicePage::takeFaces(const Value& list) {
    for (int i = 0; i < kDice; ++i)
        mFaces[i] = list.isList() && list.size() > static_cast<size_t>(i) ? faceOf(list[i]) : 0;
}

// Draws the result held in `mFaces`. For 6, 6, 3, 6, 1, 2 it counts three sixes, loads `img_six3`,
// enables both buttons and leaves the claim button without a halo. Every die's spin and sprite are
// stopped before its face is checked, so an invalid face cannot leave a die rolling.
void WuHunDicePage::endRandom() {
    auto page = root();
    int sixes = 0;
    for (int die = 1; die <= kDice; ++die) {
        const int face = mFaces[die - 1];
        if (auto image = craft::find<plat::Node>(page, dieName("imgSe", die))) image->stopAllActions();
        if (face == 6) ++sixes;
        auto sprite = mRollSprites[die - 1].lock();
        if (sprite) {
            sprite->stopAllActions();
            sprite->setVisible(false);
        }
        // Entries that are no face leave the die's pictures as they were.
        if (!face) continue;
        setImage(page, dieName("imgSe", die), "img_se" + std::to_string(face));
        // A result die is where its roll sprite lands: without one it keeps its picture.
        if (sprite) setImage(page, dieName("imgAct", die), "img_act" + std::to_string(face));
    }
    setImage(page, "imgTitle", "img_six" + std::to_string(sixes));
    setBtnState(true);
    auto ling = craft::find<plat::Widget>(page, "btnLing");
    if (sixes == kDice) util::addHaloToButton(ling, kRerollHalo);
    else util::removeHaloFromButton(ling);
    // `claim` reads this count, so it always judges the result last drawn.
    mSixCount = sixes;
}

// Unlike `updateTimesShow`, this leaves the box and the war-soul button alone.
void WuHunDicePage::updateShowInfo(const Value& d) {
    auto page = root();
    takeFaces(d["curResult"]);
    endRandom();
    companion::setValue(page, "labSzNum", d["yuTimes"]);
    companion::setValue(page, "labGetWuHun", d["curWnNum"], "+");
    companion::setValue(page, "labYunNum", d["mfgyTimes"]);
    applyRerollLook(d["mfgyTimes"]);
    applyRollHalo(d["yuTimes"]);
}

void WuHunDicePage::hideLingBox(const Value& d) {
    auto page = root();
    showBox(false);
    craft::setText(page, "labGetWuHun", "+0");
    companion::setValue(page, "labWuHun", d["wuHunNum"]);
    setImage(page, "imgTitle", "img_six0");
    mSixCount = 0;
    // Forgets the claimed sixes. Otherwise `startAction` would hide the sprites of those dice in
    // the next roll.
    mFaces.fill(0);
    applyUpgradeButton(d["isShowBtn"]);
    craft::show(page, "btnShaiZi", true);
    applyRollHalo(d["yuTimes"]);
    util::removeHaloFromButton(craft::find<plat::Widget>(page, "btnLing"));
}

void WuHunDicePage::claim() {
    // Six sixes cannot be improved, so the claim goes out at once. With fewer, the request is sent
    // only from the confirmation's callback; that callback captures nothing and so does not depend
    // on the page still existing.
    if (mSixCount >= kDice) {
        send("reqLingWuHun");
        return;
    }
    if (!AppBus) return;
    plat::Callback confirm = [](const plat::ValueList&) {
        send("reqLingWuHun");
        return Value();
    };
    AppBus->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "confirm"},
                                                          {"lblConfirm", "当前武魂不是最佳值是否领取？"},
                                                          {"btnConfirm", "是"},
                                                          {"btnCancel", "否"},
                                                          {"confirmCallBack", Value(confirm)}});
}

}  // namespace app
