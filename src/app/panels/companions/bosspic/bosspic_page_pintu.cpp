/*
 * Shows one boss picture at a time under its covers and lets the player page through the pictures,
 * open covers and activate a finished picture. Two indexes in the view drive it: `curPicIndex`
 * moves at once with an arrow press, while `shownPicIndex` follows in `update`, when a reply has
 * been drawn. Presses send requests, and `update` redraws picture, figures, covers, arrows and red
 * dots from the reply. A successful activation plays a burst in two stages while the picture fades
 * in.
 */
#include "src/app/panels/companions/bosspic/bosspic_page_pintu.h"

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/animate.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "src/app/panels/companions/bosspic/PanelBossPictrue.h"
#include "src/app/panels/companions/bosspic/bosspic_dialog_huishou.h"
#include "src/app/panels/companions/bosspic/bosspic_rules.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/safe_format.h"
#include "src/app/util_widget.h"

namespace app::bosspic_pintu {

namespace {

using plat::Value;
constexpr char kFolder[] = "needload/BossPictrues/";
constexpr char kJiHuoHalo[] = "btn_normal_light3";
// Pairs of label name and key, read from the top level of the reply. `widgets` and `update` both
// walk them.
constexpr const char* kFigures[][2] = {{"labWg", "dc2"}, {"labMg", "mc2"}, {"labDg", "sc2"}, {"labWf", "ac2"},
                                       {"labMf", "mac2"}};

// Names the covers from 1, so piece 3 is `imgMask3`; the binding list, the press handlers and
// `showCovers` all rely on this numbering.
std::string maskName(int i) { return "imgMask" + std::to_string(i); }

// The page's own widget: both pages hold a `btnBuyTu`, so lookups stay below the page.
template <class T = plat::Widget>
std::shared_ptr<T> on(PanelBossPictrue& s, const std::string& name) {
    return craft::find<T>(s.view().pintu.lock(), name);
}


// Reads `curPicIndex`, so it must run after each change of it. At 1 the back arrow is disabled, at
// `kPictures` the forward one.
void setArrows(PanelBossPictrue& s) {
    const int index = s.view().curPicIndex;
    craft::setText(s.view().pintu.lock(), "labPage", std::to_string(index) + "/" + std::to_string(PanelBossPictrue::kPictures));
    auto enable = [](const plat::WidgetPtr& b, bool on) {
        if (!b) return;
        b->setEnabled(on);
        b->setBright(on);
    };
    enable(on(s, "btnNext"), index < PanelBossPictrue::kPictures);
    enable(on(s, "btnPre"), index > 1);
}

void sendPicture(const char* action, int index) {
    pushScript(PanelBossPictrue::kPath, {{"actionid", action}, {"params", plat::ValueMap{{"index", index}}}});
}

// `piece` runs from 1 and `pictrueIds` from 0: cover 3 sends `pictrueIds[2]`, the value `update`
// stored from entry 3 of `haveState`.
void tapCover(PanelBossPictrue& s, int piece) {
    auto& v = s.view();
    // The covers on show belong to the last picture reply, not to an arrow press since.
    pushScript(PanelBossPictrue::kPath,
               {{"actionid", "repOpenPinTuMask"},
                {"params", plat::ValueMap{{"index", v.shownPicIndex}, {"maskid", v.pictrueIds[size_t(piece - 1)]}}}});
}

void bindButtons(PanelBossPictrue& s, const plat::WidgetPtr& page) {
    PanelBossPictrue::bindPress(craft::find<plat::Widget>(page, "btnHuiShou2"), [&s] { bosspic_huishou::open(s); });
    PanelBossPictrue::bindPress(craft::find<plat::Widget>(page, "btnBuyTu"), [] {});
    PanelBossPictrue::bindPress(craft::find<plat::Widget>(page, "btnJiHuo"),
         [&s] { sendPicture("reqJiHuoPictrue", s.view().curPicIndex); });
    PanelBossPictrue::bindPress(craft::find<plat::Widget>(page, "btnPre"), [&s] { changePinTu(s, -1); });
    PanelBossPictrue::bindPress(craft::find<plat::Widget>(page, "btnNext"), [&s] { changePinTu(s, 1); });
    // One arrow image points both ways.
    for (const char* turned : {"btnPre", "imgRedPre"})
        if (auto w = craft::find<plat::Node>(page, turned)) w->setRotation(180);
    for (int i = 1; i <= PanelBossPictrue::kPieces; ++i)
        if (auto cover = craft::find<plat::Widget>(page, maskName(i))) {
            // The number is captured by value, which gives each cover's handler its own piece.
            cover->setTag(i);
            PanelBossPictrue::bindPress(cover, [&s, i] { tapCover(s, i); });
        }
}

void setPicture(PanelBossPictrue& s, const Value& picName) {
    auto pic = on(s, "imgBossPic");
    if (!pic) return;
    const std::string name = picName.isString() ? picName.asString() : std::string();
    // The name comes from the server and becomes part of a load path, so it has to pass this check
    // first. Something other than a string is checked as an empty name.
    if (!isPlainFileName(name)) {
        plat::log::info("boss pictures: picture name \"" + name + "\" is no plain file name; the picture stays");
    } else {
        util::asyncload(s.view().pintu.lock(), "imgBossPic", kFolder + name + ".jpg");
    }
    const plat::Size size = pic->getContentSize();
    // Stretches the image to a fixed display size whatever its own size: 868 by 788 gives a scale
    // of 0.5 both ways. The test keeps a zero size out of the division.
    if (size.width > 0 && size.height > 0) {
        pic->setScaleX(kPictureW / size.width);
        pic->setScaleY(kPictureH / size.height);
    }
}

// Entries 1 to 9 of `picInfo` tell which pieces are open and entry 10 whether the whole picture is
// done; `haveState` tells which pieces the player can open now. If entries 1 to 4 of `picInfo` are
// above 0 and entry 5 of `haveState` is at least 1, covers 1 to 4 are hidden, cover 5 gets a halo
// and the label ends in 4/9.
void showCovers(PanelBossPictrue& s, const Value& data) {
    const Value& picInfo = data["picInfo"];
    const Value& haveState = data["haveState"];
    const auto info = bosspic::entries(picInfo, 10);
    const auto have = bosspic::entries(haveState, PanelBossPictrue::kPieces);
    const std::string boss = data["bossName"].isString() || data["bossName"].isNumber() ? data["bossName"].toString() : "";
    auto box = on(s, "box_mask");
    auto jiHuo = on(s, "btnJiHuo");
    // A finished picture hides the cover box as a whole and drops the activation halo, since
    // nothing is left to open or activate.
    if (info[10] > 0) {
        craft::setText(s.view().pintu.lock(), "labBossInfo", boss + "：9/9");
        if (box) box->setVisible(false);
        util::removeHaloFromButton(jiHuo);
        return;
    }
    int open = 0;
    for (int i = 1; i <= PanelBossPictrue::kPieces; ++i) {
        auto cover = on(s, maskName(i));
        if (!cover) continue;
        // The cover may still carry the halo of the picture shown before, so it is cleared before
        // the new state is applied.
        util::removeHaloFromButton(cover);
        if (info[size_t(i)] > 0) {
            ++open;
            cover->setVisible(false);
            continue;
        }
        cover->setVisible(true);
        if (!haveState.isNil() && have[size_t(i)] >= 1) util::addHaloToButton(cover, "pt_light" + std::to_string(i));
    }
    craft::setText(s.view().pintu.lock(), "labBossInfo", boss + "：" + std::to_string(open) + "/9");
    if (box) box->setVisible(true);
    // The button is lit once all pieces are open but entry 10 is not yet set, that is, when
    // activation is the one step left.
    if (open == PanelBossPictrue::kPieces) util::addHaloToButton(jiHuo, kJiHuoHalo);
    else util::removeHaloFromButton(jiHuo);
}

// Creates the sprite on first use and hands out the same one later. The page owns it and `slot`
// only watches it, so a rebuilt page gets a new sprite.
plat::SpritePtr burstSprite(PanelBossPictrue& s, std::weak_ptr<plat::Sprite>& slot) {
    if (auto sprite = slot.lock()) return sprite;
    auto page = s.view().pintu.lock();
    if (!page) return nullptr;
    auto sprite = plat::Sprite::create();
    sprite->setPosition({kBurstX, kBurstY});
    page->addChild(sprite);
    slot = sprite;
    return sprite;
}

// Fills a new animation, leaving the given one as it is. The unit delay and each frame's own units
// are carried over, so the way back takes as long as the way forward.
plat::AnimationPtr reversed(const plat::AnimationPtr& a) {
    auto out = plat::Animation::create({}, a->getDelayPerUnit());
    const auto& frames = a->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) out->addSpriteFrame(it->frame, it->delayUnits);
    return out;
}

// The second stage: the same animation backwards on the second sprite, then hidden.
void burstBack(PanelBossPictrue& s, const plat::AnimationPtr& forward) {
    auto sprite = burstSprite(s, s.view().burst2);
    if (!sprite || !forward) return;
    sprite->stopAllActions();
    sprite->setVisible(true);
    sprite->runAction(plat::Sequence::create(plat::Animate::create(reversed(forward)), plat::Hide::create()));
}

void pinTuAnimate(PanelBossPictrue& s) {
    auto sprite = burstSprite(s, s.view().burst1);
    if (!sprite) return;
    sprite->setVisible(true);
    // Stopping the first sprite also cancels its pending callback, so a burst restarted midway
    // does not launch the second stage of the old one.
    sprite->stopAllActions();
    if (auto second = s.view().burst2.lock()) second->stopAllActions();
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, kBurstEffect, 4, 4);
    if (!anim) return;  // nothing to play, and no second stage
    // Kept for the callback, which needs the frames again to play them backwards.
    plat::AnimationPtr frames = anim->getAnimation();
    // The sprite holds the action and the action holds the callback; a strong pointer there would
    // close a cycle.
    std::weak_ptr<plat::Sprite> weak = sprite;
    sprite->runAction(plat::Sequence::create(anim, plat::CallFunc::create([&s, weak, frames] {
        if (auto first = weak.lock()) first->setVisible(false);
        burstBack(s, frames);
    })));
}

// Fades the picture in from opacity 100: 31 steps of 5 add 155 and end exactly at 255, after 31
// times 0.05, or 1.55 seconds.
void pinTuAnimate3(PanelBossPictrue& s) {
    auto pic = on(s, "imgBossPic");
    if (!pic) return;
    pic->setOpacity(kFadeFrom);
    // A fade still running would add its steps to the new one and make it rise too fast.
    pic->stopAllActions();
    std::weak_ptr<plat::Widget> weak = pic;
    auto rise = plat::CallFunc::create([weak] {
        // The sum is formed as an int and capped before the cast, because a value above 255 would
        // wrap round in a `uint8_t`.
        if (auto p = weak.lock()) p->setOpacity(uint8_t(std::min(255, p->getOpacity() + kFadeStep)));
    });
    pic->runAction(plat::Repeat::create(plat::Sequence::create(plat::DelayTime::create(kFadeInterval), rise), kFadeSteps));
}

}  // namespace

std::vector<WidgetNeed> widgets() {
    std::vector<WidgetNeed> out = {{"imgBossPic", "ImageView"}, {"box_mask", "ImageView"}, {"labBossInfo", "Text"},
                                   {"labPage", "Text"},         {"btnPre", "Button"},      {"btnNext", "Button"},
                                   {"imgRedPre", "ImageView"},  {"imgRedNext", "ImageView"}, {"btnJiHuo", "Button"},
                                   {"btnHuiShou2", "Button"},   {"btnBuyTu", "Button"}};
    for (const auto& f : kFigures) out.push_back({f[0], "Text"});
    for (int i = 1; i <= PanelBossPictrue::kPieces; ++i) out.push_back({maskName(i), "ImageView"});
    return out;
}

plat::WidgetPtr init(PanelBossPictrue& s) {
    auto& v = s.view();
    auto page = v.pintu.lock();
    if (!page) {
        page = s.loadPart("pintu", s.frame());
        if (page) {
            v.pintu = page;
            // Picture 1 fills the frame until a reply names the right one.
            util::asyncload(page, "imgBossPic", std::string(kFolder) + "1.jpg");
            util::asyncload(page, "box_mask", std::string(kFolder) + "imgMaskLine.png");
            bindButtons(s, page);
        }
    } else {
        page->setVisible(true);
    }
    sendPicture("reqFristPinTuData", v.curPicIndex);
    return page;
}

// Leaves `curPicIndex` alone; the index in the reply sets it.
void requestPicture(PanelBossPictrue&, int index) { sendPicture("reqPinTuData", index); }

// `step` must be 1 or -1, as the end checks cover just these two. From picture 3, a step of 1 sets
// `curPicIndex` to 4 and redraws arrows and dots at once, while `shownPicIndex` stays 3 until the
// reply, so a cover tapped in between still names picture 3.
void changePinTu(PanelBossPictrue& s, int step) {
    auto& v = s.view();
    if ((step == 1 && v.curPicIndex >= PanelBossPictrue::kPictures) || (step == -1 && v.curPicIndex <= 1)) return;
    v.curPicIndex += step;
    setArrows(s);
    setBtnRedShow(s);
    sendPicture("reqPinTuData", v.curPicIndex);
}

// Each arrow's dot sums up all pictures on its side, leaving out the current one: with red entries
// 2 and 5 and picture 5 on show, only the back arrow has a dot. The size test covers a table that
// is still empty.
void setBtnRedShow(PanelBossPictrue& s) {
    const auto& v = s.view();
    auto red = [&v](int i) { return size_t(i) < v.redsTable.size() && v.redsTable[size_t(i)] > 0; };
    bool before = false, after = false;
    for (int i = 1; i < v.curPicIndex; ++i) before = before || red(i);
    for (int i = v.curPicIndex + 1; i <= PanelBossPictrue::kPictures; ++i) after = after || red(i);
    if (auto dot = on(s, "imgRedPre")) dot->setVisible(before);
    if (auto dot = on(s, "imgRedNext")) dot->setVisible(after);
}

void update(PanelBossPictrue& s, const Value& data) {
    auto& v = s.view();
    if (!v.pintu.lock()) return;
    setPicture(s, data["picName"]);
    for (const auto& f : kFigures)
        if (auto n = bosspic::scaled(data[f[1]], PanelBossPictrue::kFactor))
            craft::setText(v.pintu.lock(), f[0], std::to_string(*n));
    if (!data["picInfo"].isNil()) showCovers(s, data);
    // Without `haveState` the earlier ids stay. Entry 0 of `have` is unused, hence the shift by
    // one.
    if (!data["haveState"].isNil()) {
        const auto have = bosspic::entries(data["haveState"], PanelBossPictrue::kPieces);
        for (size_t i = 0; i < v.pictrueIds.size(); ++i) v.pictrueIds[i] = have[i + 1];
    }
    if (data["upSucceed"].truthy()) {
        pinTuAnimate(s);
        pinTuAnimate3(s);
    }
    const Value& index = data["index"];
    const double n = index.isNumber() ? index.asNumber() : 0;
    // The range is tested before the cast, so the cast cannot overflow; the last test refuses
    // fractions such as 3.5.
    if (n >= 1 && n <= PanelBossPictrue::kPictures && n == double(int(n))) {
        v.curPicIndex = int(n);
    } else {
        plat::log::debug("boss pictures: picture index " + index.toString() + " outside 1-19; the index stays");
    }
    // The picture drawn above counts as shown from here on. This must follow the index check, and
    // the arrows and dots below need the final index too.
    v.shownPicIndex = v.curPicIndex;
    setArrows(s);
    // A missing `redData` gives all zeros, which hides both dots.
    v.redsTable = bosspic::entries(data["redData"], PanelBossPictrue::kPictures);
    setBtnRedShow(s);
}

}  // namespace app::bosspic_pintu
