/*
 * Draws a track of circles with a radial progress ring, set up by a StageRingConfig so that two
 * screens can share the code. build() loads the page once onto the screen's root, show() asks the
 * script for data, and the owner passes the reply to refresh(), which repaints everything and
 * stores each circle's state in mCircles. Taps read that stored state: the next circle sends the
 * upgrade request, and another may open a short preview. Page and screen are held weakly, so
 * methods look widgets up afresh and mostly do nothing when they are gone.
 */
#include "src/app/panels/companions/StageRingPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/image_view.h"
#include "platform/ui/progress_timer.h"
#include "platform/ui/sprite.h"
#include "src/app/const.h"
#include "src/app/panels/companions/companion_kit.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_items.h"

namespace app {

namespace {

using plat::Value;

struct AttrRow {
    const char* label;
    int id, maxId;  // maxId 0: a single value
    int line;
};
// The order matters: rowLabel() picks rows by position, and build() relies on the three attacks
// being rows 2 to 4.
constexpr AttrRow kAttrRows[] = {
    {"最大生命值:", 1000, 0, 5}, {"物理攻击:", 1004, 1005, 1}, {"魔法攻击:", 1006, 1007, 1},
    {"道术攻击:", 1008, 1009, 1}, {"物理防御:", 1010, 1011, 2}, {"魔法防御:", 1012, 1013, 3},
    {"神圣攻击:", 1019, 0, 4},
};
constexpr int kEffectId = 0;
constexpr const char* kRingName = "progressBar";
constexpr const char* kEffectName = "effect";

using companion::numberText;

std::string shown(double v, bool scaled) {
    return numberText(scaled ? v * static_cast<double>(StageRingPage::kDisplayFactor) : v);
}

// The value of each id at its first position; pairs whose id or value is no number are
// skipped, and lists of unequal length are read over their common part.
std::optional<double> valueOf(const Value& ids, const Value& values, int id) {
    if (!ids.isList() || !values.isList()) return std::nullopt;
    const size_t n = std::min(ids.size(), values.size());
    for (size_t i = 0; i < n; ++i) {
        const Value& k = ids[i];
        const Value& v = values[i];
        // The checks come before the id match, so an unusable pair does not end the search: ids
        // [1000, 1000] with values ["x", 5] give 5.
        if (!k.isNumber() || !v.isNumber() || !std::isfinite(v.asNumber())) continue;
        if (k.asNumber() == id) return v.asNumber();
    }
    return std::nullopt;
}

std::string circleName(int i) { return "circle" + std::to_string(i); }

}  // namespace

const StageRingConfig& warSoulRing() {
    // The static local lives until the program ends, so the returned reference stays valid.
    // "freshwuhun" is both the action show() sends and the reply name PanelWuHun::onReply waits
    // for.
    static const StageRingConfig c{"PanelWuHun.wuhun", "uilayout/PanelWuHun_wuhun.uif", "gui.PanelWuHun.handlePanelData",
                                   "freshwuhun", "upwuhun", "img_wuhun_bg", "needload/img_wuhun_bg.jpg",
                                   "wuhun_progressbar", {460, 306}, "wuhun_jie", "wuhun_jie", "needwuhun",
                                   "img_wuhun_guangquan", true, true, false};
    return c;
}

const StageRingConfig& whiteTigerRing() {
    // The null pointer stands in the halo image's place, so refresh() adds no halo to this track's
    // next circle.
    static const StageRingConfig c{"PanelBaiHu.baihu", "uilayout/PanelBaiHu_baihu.uif", "gui.PanelBaiHu.handlePanelData",
                                   "freshbaihu", "upbaihu", "img_baihu_bg", "needload/img_baihu_bg.png",
                                   "baihu_progressbar", {98, 290}, "baihu_jie", "baihu_jie", "needbaihu",
                                   nullptr, false, false, true};
    return c;
}

// Lines come out in kAttrRows order, whatever the order of the ids. A ranged attribute needs both
// ends: ids [1004, 1005] with values [10, 20] give "10-20" unscaled, but with either end missing
// the row is left out.
std::vector<StageRingPage::AttrLine> StageRingPage::attrLines(const Value& ids, const Value& values, bool scaled) {
    std::vector<AttrLine> out;
    for (const AttrRow& row : kAttrRows) {
        auto low = valueOf(ids, values, row.id);
        if (!low) continue;
        if (!row.maxId) {
            out.push_back({row.line, row.label, shown(*low, scaled)});
            continue;
        }
        auto high = valueOf(ids, values, row.maxId);
        if (high) out.push_back({row.line, row.label, shown(*low, scaled) + "-" + shown(*high, scaled)});
    }
    return out;
}

std::string StageRingPage::rowLabel(int row) {
    return row >= 1 && row <= kCircles ? kAttrRows[row - 1].label : "";
}

// Maps progress of 0 to 100 onto the share of a full turn that the ring may cover: 100 fills
// kRingSweep degrees, 50 half of them. Input that is no finite number counts as 0, and 130 is cut
// to 100.
float StageRingPage::ringPercent(const Value& percentage) {
    const double p = percentage.isNumber() && std::isfinite(percentage.asNumber()) ? percentage.asNumber() : 0;
    return static_cast<float>(std::clamp(p, 0.0, 100.0) * kRingSweep / 360.0);
}

// The names required depend on the config's flags, so a widget used only under a flag belongs in
// that flag's branch here.
std::vector<WidgetNeed> StageRingPage::widgets(const StageRingConfig& c) {
    std::vector<WidgetNeed> out = {{c.background, "ImageView"}, {c.ringTemplate, "ImageView"}, {c.tierImage, "ImageView"},
                                   {c.needText, "Text"}, {"attrlayer", ""}, {"circleAttrLayer", ""}};
    for (int i = 1; i <= kCircles; ++i) out.push_back({circleName(i), "Button"});
    for (int i = 1; i <= 5; ++i) {
        out.push_back({"attr" + std::to_string(i), "Text"});
        out.push_back({"attrNum" + std::to_string(i), "Text"});
    }
    if (c.fillNeedLayer) out.insert(out.end(), {{"attrstr", "Text"}, {"attrdata", "Text"}});
    if (c.preview)
        out.insert(out.end(), {{"preShowLayer", ""}, {"preShowAttrStr", "Text"}, {"preShowAttr", "Text"},
                               {"lblgetvalue", "Button"}, {"lblneedvalue", "Text"}});
    return out;
}

StageRingPage::StageRingPage(const StageRingConfig& config, const plat::WidgetPtr& screenRoot)
    : mConfig(config), mScreen(screenRoot) {}

plat::WidgetPtr StageRingPage::circle(int i) const { return craft::find<plat::Widget>(root(), circleName(i)); }

// Returns null when the screen is gone or the layout fails to load or bind. Each successful call
// adds another page to the screen, so the owner must call it once per view; PanelWuHun guards this
// with mStageBuilt.
plat::WidgetPtr StageRingPage::build() {
    auto screen = mScreen.lock();
    if (!screen) return nullptr;
    auto page = UILuaLoader::load(mConfig.layout);
    if (!page || !bindScreen(page, mConfig.row)) return nullptr;
    page->setAnchorPoint({0.5f, 0.5f});
    page->setPosition({kPageX, kPageY});
    screen->addChild(page);
    mRoot = page;
    util::asyncload(page, mConfig.background, mConfig.backgroundFile);
    // The template stays hidden and serves only as the source of the image that drawRing() turns
    // into a progress timer.
    craft::show(page, mConfig.ringTemplate, false);
    // The job's attack before any refresh: rows 2 to 4 stand for jobs 100 to 102.
    const int job = mainAvatarAttr(Const::net_job).asInt();
    // Job 101, for example, gives row 3, the magic attack.
    if (job >= 100 && job <= 102) craft::setText(page, "attr1", rowLabel(job - 98));
    if (mConfig.preview)
        if (auto layer = craft::find<plat::Node>(page, "preShowLayer")) {
            layer->setVisible(false);
            layer->setLocalZOrder(kPreviewZ);
        }
    for (int i = 1; i <= kCircles; ++i) {
        auto c = circle(i);
        if (!c) continue;
        c->setPressedActionEnabled(true);
        c->setLocalZOrder(kCircleZ);
        c->setTouchEnabled(true);
        // The callback keeps a plain this, so the StageRingPage object must stay in place for as
        // long as its circles can be tapped.
        UIRedPoint::addUIPoint(c, [this, i](plat::Widget*, UIRedPoint::TouchType) { clickCircle(i); });
    }
    return page;
}

void StageRingPage::show() {
    if (auto page = root()) page->setVisible(true);
    // The page appears with its earlier content, which stays until the reply reaches refresh().
    pushScript(mConfig.path, {{"actionid", mConfig.freshAction}});
}

void StageRingPage::hide() {
    if (auto page = root()) page->setVisible(false);
}

// Returns the circle's number counted from 1, or 0 when none is next. refresh() marks at most one.
int StageRingPage::nextCircle() const {
    for (int i = 0; i < kCircles; ++i)
        if (mCircles[i].next) return i + 1;
    return 0;
}

bool StageRingPage::holdsData(int i) const { return i >= 1 && i <= kCircles && mCircles[i - 1].hasData; }

void StageRingPage::clickCircle(int i) {
    if (i < 1 || i > kCircles) return;
    // The upgrade comes before the preview, so the next circle never opens one. Nothing changes
    // here on the request itself; the marks move only when refresh() gets new data.
    if (mCircles[i - 1].next) {
        pushScript(mConfig.path, {{"actionid", mConfig.upAction}});
        return;
    }
    if (mConfig.preview && mCircles[i - 1].hasData) showPreview(i);
}

void StageRingPage::showPreview(int i) {
    auto page = root();
    auto layer = craft::find<plat::Node>(page, "preShowLayer");
    auto c = circle(i);
    if (!layer || !c) return;
    const plat::Vec2 at = c->getPosition();
    // The box goes to the right of circles 1 to 3 and to the left of the others: for circle 5 at x
    // 400 it is placed at x 220. Circle 4 has its own offset on both axes.
    const float x = i <= 3 ? at.x + 30 : i == 4 ? at.x - 78 : at.x - 180;
    layer->setPosition({x, i == 4 ? at.y - 30 : at.y});
    layer->setVisible(true);
    // Cancels the hide still pending from an earlier tap. Without this, the old timer would close
    // the new preview too early.
    layer->stopActionByTag(kPreviewTag);
    auto hide = plat::Sequence::create(plat::DelayTime::create(kPreviewSeconds), plat::Hide::create());
    hide->setTag(kPreviewTag);
    layer->runAction(hide);
    fillPair(mCircles[i - 1], "preShowAttrStr", "preShowAttr");
}

void StageRingPage::fillPair(const Circle& c, const char* labelName, const char* valueName) {
    // The circle's own values, as sent: the display factor is for the totals only.
    for (const AttrLine& line : attrLines(c.attrType, c.attrData, false)) {
        // Each line goes to the same two widgets, so with several attributes the last in kAttrRows
        // order stays, and with none the earlier text remains.
        craft::setText(root(), labelName, line.label);
        craft::setText(root(), valueName, line.value);
    }
}

// Creates the ring on the first call and finds it by name afterwards, so later calls only change
// its percentage. The page must be alive, which refresh() checks before calling.
void StageRingPage::drawRing(const Value& percentage) {
    auto page = root();
    auto ring = std::dynamic_pointer_cast<plat::ProgressTimer>(page->getChildByName(kRingName));
    if (!ring) {
        auto model = craft::find<plat::ImageView>(page, mConfig.ringTemplate);
        if (!model) return;
        const plat::ImageRef& img = model->getImage();
        // The template's picture may be a sprite frame or a plain image name, and each needs its
        // own way of creating the sprite.
        auto sprite = img.frame ? plat::Sprite::createWithSpriteFrame(img.frame) : plat::Sprite::create(img.name);
        ring = plat::ProgressTimer::create(sprite);
        ring->setType(plat::ProgressTimer::Type::RADIAL);
        ring->setPosition(mConfig.ringCentre);
        ring->setRotation(kRingRotation);
        ring->setMidpoint({0.5f, 0.5f});
        ring->setName(kRingName);
        page->addChild(ring, kRingZ);
    }
    ring->setPercentage(ringPercent(percentage));
}

void StageRingPage::playCircleEffect() {
    auto first = circle(1);
    if (!first) return;
    auto effect = std::dynamic_pointer_cast<plat::Sprite>(first->getChildByName(kEffectName));
    if (!effect) {
        effect = plat::Sprite::create();
        effect->setName(kEffectName);
        const plat::Size s = first->getContentSize();
        effect->setPosition({s.width / 2, s.height / 2});
        first->addChild(effect, kEffectZ);
    }
    // The sprite is reused on every refresh, so the old endless animation must stop first or the
    // two would run together. If no animation is found, the sprite stays hidden.
    effect->stopAllActions();
    effect->setVisible(false);
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, kEffectId, 4, 0);
    if (!anim) return;
    effect->setVisible(true);
    effect->runAction(plat::RepeatForever::create(anim));
}

void StageRingPage::refresh(const Value& reply) {
    auto page = root();
    if (!page) return;
    if (mConfig.preview) companion::setValue(page, "lblneedvalue", reply["score"]);
    // A "jie" of 3 with the prefix "wuhun_jie" loads "wuhun_jie3". Without a number the earlier
    // picture stays.
    if (auto tier = craft::find<plat::ImageView>(page, mConfig.tierImage); tier && reply["jie"].isNumber())
        tier->loadTexture(mConfig.tierPrefix + numberText(reply["jie"].asNumber()), plat::TextureResType::PLIST);
    drawRing(reply["percentage"]);
    auto needLayer = craft::find<plat::Node>(page, "circleAttrLayer");
    if (needLayer) {
        needLayer->setLocalZOrder(kNeedLayerZ);
        // Hidden first and shown again further down only if there is a next circle with data, so
        // no old box is left behind.
        needLayer->setVisible(false);
    }
    playCircleEffect();
    const Value& nextji = reply["nextji"];
    // A missing or unusable number becomes 0, which leaves no circle next and none bright.
    const double next = nextji.isNumber() && std::isfinite(nextji.asNumber()) ? nextji.asNumber() : 0;
    const Value& totals = reply["attrTotal"];
    for (int i = 1; i <= kCircles; ++i) {
        Circle& c = mCircles[i - 1];
        // One branch is a temporary, so the expression yields a value whose life the const
        // reference extends. Circles past the end of the list get an empty Value.
        const Value& entry = totals.isList() && totals.size() >= static_cast<size_t>(i) ? totals[i - 1] : Value();
        c.hasData = entry.isMap();
        c.attrType = c.hasData ? entry["attrType"] : Value();
        c.attrData = c.hasData ? entry["attrData"] : Value();
        c.next = next == i;
        if (auto b = circle(i)) {
            // With a "nextji" of 3, circles 1 and 2 are bright, 3 is next and the rest are dim.
            // With 8, all seven are bright and none is next.
            b->setBright(i < next);
            // Every halo is removed here, and the next circle may get one back below once its need
            // is met.
            util::removeHaloFromButton(b);
        }
    }
    // Must follow the loop, which has just set the marks it reads.
    const int nextNo = nextCircle();
    const Value& need = reply["needValue"];
    const Value& score = reply["score"];
    if (need.isNumber()) {
        // A score equal to the need is enough, while a missing score never meets it.
        const bool met = score.isNumber() && need.asNumber() <= score.asNumber();
        craft::setText(page, mConfig.needText, numberText(need.asNumber()));
        craft::setColor(page, mConfig.needText, met ? kNeedMet : kNeedShort);
        if (met && mConfig.nextHalo && nextNo)
            util::addHaloToButton(circle(nextNo), mConfig.nextHalo);
    }
    if (nextNo && mCircles[nextNo - 1].hasData && needLayer) {
        const plat::Vec2 at = circle(nextNo) ? circle(nextNo)->getPosition() : plat::Vec2();
        needLayer->setPosition({at.x - 18, at.y + 12});
        needLayer->setVisible(true);
        if (mConfig.fillNeedLayer) fillPair(mCircles[nextNo - 1], "attrstr", "attrdata");
    }
    if (reply["attrTypeAll"].isList() && reply["attrDataAll"].isList())
        for (const AttrLine& line : attrLines(reply["attrTypeAll"], reply["attrDataAll"], mConfig.scaled)) {
            craft::setText(page, "attr" + std::to_string(line.line), line.label);
            craft::setText(page, "attrNum" + std::to_string(line.line), line.value);
        }
}

}  // namespace app
