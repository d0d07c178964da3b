/*
 * Runs a prize wheel in three variants, whose Wheel description sets the layout, the script and
 * whether the ten-draw box and the exchange button work. A draw only asks the server; its
 * "startRotate" reply names the sector, mSpin turns the pointer there, and the end of the spin may
 * report "rotateStop". While draws are left, the draw button is off from the request until the
 * spin ends or a delay runs out. Prizes, records and the draws left come from replies.
 */
#include "src/app/panels/treasure/PanelZhuanPan.h"

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/list_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/widget_patches.h"

namespace app {

using plat::Value;

namespace {

// Marks the delayed action that re-enables the draw button, so that it can be found and stopped.
constexpr int kRefusedDrawTag = 0x5a18;
const char kBoxOff[] = "btn_checkbox_big", kBoxOn[] = "btn_checkbox_big_sel";

template <class T = plat::Node>
std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(root->findByName(name)) : nullptr;
}

}  // namespace

const PanelZhuanPan::Wheel& PanelZhuanPan::welfare() {
    // Built on the first call and valid until the program ends, so the returned reference can be
    // kept.
    static const Wheel w{"main_dashang", "PanelZhuanPan", "gui.PanelZhuanPan.handlePanelData", "PanelZhuanPan", true,
                         false};
    return w;
}

const PanelZhuanPan::Wheel& PanelZhuanPan::free() {
    static const Wheel w{"panel_bpzhuanpan", "PanelBpZhuanPan", "gui.PanelBpZhuanPan.handlePanelData",
                         "PanelBpZhuanPan", false, true};
    return w;
}

const PanelZhuanPan::Wheel& PanelZhuanPan::doom() {
    static const Wheel w{"panel_mrzhuanpan", "PanelMrZhuanPan", "gui.PanelMrZhuanPan.handlePanelData",
                         "PanelMrZhuanPan", true, true};
    return w;
}

std::vector<WidgetNeed> PanelZhuanPan::widgets(const Wheel& wheel) {
    std::vector<WidgetNeed> w = {{"btnGet", "Button"},     {"boxPoint", ""},          {"img_zhizheng", "ImageView"},
                                 {"labYuTimes", "Text"},   {"worldList", "ListView"}, {"btn_ten", "Button"},
                                 {"panel_close", "Button"}};
    // initView binds this button under the same flag; the two conditions have to stay alike.
    if (wheel.exchange) w.push_back({"btnduihuan", "Button"});
    // Sectors count from 1, and showPrizes builds the same icon and labNum names to fill them.
    for (int i = 1; i <= WheelSpin::kSectors; ++i) {
        w.push_back({"icon" + std::to_string(i), ""});
        w.push_back({"labNum" + std::to_string(i), "Text"});
    }
    return w;
}

plat::NodePtr PanelZhuanPan::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + mWheel.module + ".uif");
    auto w = root ? bindScreen(root, mWheel.open) : std::nullopt;
    if (!w) return nullptr;
    mRoot = root;
    // A rebuilt view starts with single draws and a count of 0 until a reply brings yuTimes.
    mTen = false;
    mDrawsLeft = 0;
    mSpin = WheelSpin(WheelSpin::kSectorCentre);
    // Prize lines name other players.
    mRecords = RecordList(rewards::bound<plat::ListView>(*w, "worldList"),
                          {.width = 236, .height = 30, .fontSize = 18, .cap = kRecordLines, .untrusted = true,
                           .owner = mWheel.open});

    UIRedPoint::addUIPoint(rewards::bound<plat::Widget>(*w, "btnGet"),
                           [this](plat::Widget*, UIRedPoint::TouchType) { draw(); });
    auto ten = rewards::bound<plat::Widget>(*w, "btn_ten");
    if (mWheel.tenDraws) {
        addClickEventListener(ten, [this](plat::Widget*) { toggleTen(); });
    } else if (ten) {
        // Single draws only: the box is neither seen nor touched.
        ten->setVisible(false);
        ten->setTouchEnabled(false);
    }
    if (mWheel.exchange)
        addClickEventListener(rewards::bound<plat::Widget>(*w, "btnduihuan"), [this](plat::Widget*) {
            pushScript(mWheel.script, {{"actionid", "duihuan"}, {"params", Value::map()}});
        });
    addPrizeEffects();

    ReplyRouter(root, {mWheel.replyType})
        .on("updateRecord",
            [this](const Reply& r) {
                if (r.data["curWorldRecord"].isList())
                    mRecords.appendAll(RecordList::textsOf(r.data["curWorldRecord"], kRecordLines),
                                       RecordList::Settle::Scroll);
                // Runs outside the check above, so a reply without a record list can still update
                // the count.
                showDrawsLeft(r.data);
            })
        .on("updateShowItems", [this](const Reply& r) { showPrizes(r.data); })
        .on("startRotate", [this](const Reply& r) { startSpin(r.data["index"]); })
        .on("updateYuTimes", [this](const Reply& r) { showDrawsLeft(r.data); });
    // Sent after the handlers are registered, so that the answer finds them.
    pushScript(mWheel.script, {{"actionid", "getPanelData"}});
    return root;
}

void PanelZhuanPan::addPrizeEffects() {
    auto root = mRoot.lock();
    for (int i = 1; i <= WheelSpin::kSectors; ++i) {
        auto cell = find(root, "icon" + std::to_string(i));
        if (!cell) continue;
        auto sprite = std::make_shared<plat::Sprite>();
        // Anchored at the middle of its lower edge, so the position below places the effect's
        // foot, not its centre.
        sprite->setAnchorPoint({0.5f, 0});
        sprite->setPosition(25, -465);
        sprite->setScale(1.2f);
        sprite->setBlendAdditive(true);
        cell->addChild(sprite, 1);
        plat::AnimManager::instance().getPlistAnimateAsync(sprite, 4, kPrizeEffect, 4, 0, {5});
    }
}

void PanelZhuanPan::draw() {
    // The box counts only on a wheel that offers ten draws.
    const bool ten = mWheel.tenDraws && mTen;
    pushScript(mWheel.script, {{"actionid", "choujiang"}, {"param", ten}});
    // Notes the draw in mClaim, which the end of the spin asks before it sends "rotateStop".
    mClaim.drew();
    // With a count of 0 the request still goes out, but the button stays on, so no timer is needed
    // to bring it back.
    if (mDrawsLeft <= 0) return;
    enableDraw(false);
    // A refused draw sends no "startRotate": the button comes back by itself.
    if (auto button = find(mRoot.lock(), "btnGet")) {
        // Stops the timer of an earlier draw, which would otherwise re-enable the button too soon
        // for this one.
        button->stopActionByTag(kRefusedDrawTag);
        // The action belongs to the button and captures this panel. The weak pointer is tested
        // before mSpin is touched, so the callback does nothing once mAlive is gone.
        std::weak_ptr<int> alive = mAlive;
        auto back = plat::Sequence::create(plat::DelayTime::create(kRefusedDrawSeconds), plat::CallFunc::create([this, alive] {
                                               if (alive.lock() && !mSpin.spinning()) enableDraw(true);
                                           }));
        back->setTag(kRefusedDrawTag);
        button->runAction(back);
    }
}

void PanelZhuanPan::toggleTen() {
    mTen = !mTen;
    if (auto box = find<plat::Button>(mRoot.lock(), "btn_ten"))
        box->loadTextureNormal(mTen ? kBoxOn : kBoxOff, plat::TextureResType::PLIST);
}

void PanelZhuanPan::startSpin(const Value& index) {
    auto root = mRoot.lock();
    // An index that names no sector is dropped before the timer is stopped, so the button still
    // comes back after the delay.
    if (!root || !WheelSpin::sectorOf(index)) return;
    // From here the end of the spin re-enables the button; the timer is no longer needed.
    if (auto button = find(root, "btnGet")) button->stopActionByTag(kRefusedDrawTag);
    mSpin.start(find(root, "boxPoint"), index, [this] {
        // The root is locked again because the view may have gone during the spin. The button call
        // after it runs whether or not "rotateStop" was sent.
        auto shown = mRoot.lock();
        if (shown && mClaim.answers(*shown)) pushScript(mWheel.script, {{"actionid", "rotateStop"}});
        enableDraw(true);
    });
}

void PanelZhuanPan::enableDraw(bool on) {
    if (auto button = find<plat::Widget>(mRoot.lock(), "btnGet")) button->setEnabled(on);
}

void PanelZhuanPan::showDrawsLeft(const Value& data) {
    const auto left = rewards::number(data["yuTimes"]);
    if (!left) return;
    // Kept as well as shown, because draw() decides by it whether to disable the button.
    mDrawsLeft = *left;
    if (auto label = find<plat::Text>(mRoot.lock(), "labYuTimes"))
        label->setString("剩余次数：" + rewards::numberText(*left) + "次");
}

void PanelZhuanPan::showPrizes(const Value& data) {
    auto root = mRoot.lock();
    const Value& prizes = data["dataTable"];
    if (!root || !prizes.isList()) return;
    for (const Value& p : prizes.asList()) {
        // Each prize is placed by its own index, not its place in the list: index 3 fills icon3
        // and labNum3. An entry without a valid sector is skipped.
        const auto sector = WheelSpin::sectorOf(p["index"]);
        if (!sector) continue;
        const std::string n = std::to_string(*sector);
        if (auto cell = find<plat::Widget>(root, "icon" + n)) {
            UIItem::ItemCellParam param;
            param.parent = cell;
            // The range is checked before the cast to int. An id outside it leaves typeId unset,
            // but the item cell is still requested.
            if (auto id = rewards::number(p["id"]); id && *id >= 1 && *id <= 2147483647.0) param.typeId = int(*id);
            param.num = 1;  // the count stands on the sector's label
            UIItem::getItem(param);
        }
        if (auto label = find<plat::Text>(root, "labNum" + n)) {
            // Without a numeric count the label keeps its earlier text.
            if (auto num = rewards::number(p["num"])) label->setString(rewards::numberText(*num));
        }
    }
}

}  // namespace app
