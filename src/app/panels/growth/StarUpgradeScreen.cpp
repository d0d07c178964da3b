/*
 * Runs several star-upgrade screens from one class, with the differences held in a table of
 * StarMember rows. A row names the layout, the requests and reply commands, the texts, looks and
 * previews; the methods read it through mMember. Opening sends the row's data request, and the
 * reply with its update command goes through draw to the labels, stars, bar, look and preview.
 * Look and bar are remembered between replies so that a repeated answer does not restart or
 * rebuild them, and initView clears both for a new view.
 */
#include "src/app/panels/growth/StarUpgradeScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/text.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/panels/growth/growth_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;
namespace looks = game_looks;

// Gives null when the root is gone, the name is not found or the node is not a widget, so callers
// must test the result.
plat::WidgetPtr find(const std::weak_ptr<plat::Widget>& root, const std::string& name) {
    auto r = root.lock();
    return r ? std::dynamic_pointer_cast<plat::Widget>(util::getChildFromNode(r, name)) : nullptr;
}

// A null or non-text widget is passed over, which lets draw hand in the result of find unchecked.
void setText(const plat::WidgetPtr& w, const std::string& text) {
    if (auto t = std::dynamic_pointer_cast<plat::Text>(w)) t->setString(text);
}

}  // namespace

// Three rows share the same request and command names; the module name in the script path and in
// the reply filter keeps them apart. ownTab 0 marks the one row without tabs, look or preview. In
// each previews list the first entry is never picked by previewFile, and the last serves the top
// band.
const std::vector<StarMember>& starMembers() {
    static const std::vector<StarMember> members = {
        {"PanelGuangHuan", "extend_exploit", 1, "reqFaBaoData", "reqFaBaoShenJi", "updateFaBao", "reqFaBaoData",
         "当前拥有魂石:", "升级消耗魂石:", &looks::setGuangHuanEffect, {80001, 80001, "黄金狐魂"}, "labFbName",
         "img_fabao_view", "stateitem/guanghuan/", 110,
         {80001, 80002, 80003, 80004, 80005, 80006, 80007, 80008, 80009, 80010, 80011, 81013}, "panelbg", 0, "", false},
        {"PanelCheng", "menu_cheng", 2, "reqChengData", "reqChengShenJi", "updateCheng", "reqChengData",
         "拥有称号碎片:", "升星消耗碎片:", &looks::setChengEffect, {80101, 80101, "一直白漂一直爽"}, "labChName",
         "img_cheng_view", "stateitem/cheng/", 120,
         {80101, 19105, 19106, 19107, 19108, 19109, 19110, 19111, 19112, 19113, 91010, 91020, 81013}, "panelbg1",
         50028, "imgcheng", true},
        {"PanelFaBao", "menu_fabao", 3, "reqFaBaoData", "reqFaBaoShenJi", "updateFaBao", "reqFaBaoData",
         "当前拥有仙石:", "升级消耗仙石:", &looks::setFaBaoEffect, {11104, 11104, "蓝晶"}, "labFbName",
         "img_fabao_view", "stateitem/fabao/", 120,
         {11104, 11105, 11106, 11107, 11108, 11109, 11110, 11111, 11112, 11113, 11102, 11103, 81013}, "panelbg2", 0,
         "", false},
        {"PanelShenQi", "main_shenqi", 4, "reqFaBaoData", "reqFaBaoShenJi", "updateFaBao", "reqFaBaoData",
         "当前拥有神石:", "升级消耗神石:", &looks::setShenQiEffect, {70011, 70011, "轩辕剑一阶"}, "labFbName",
         "img_fabao_view", "stateitem/shenqi/", 60, {70011, 70012, 70013, 70014, 70015, 70016, 81013}, "panelbg3",
         11115, "imgfabao", false},
        {"Panelfudi", "Panelfudi", 0, "reqChengData", "reqChengShenJi", "updateCheng", "", "拥有空间碎片:",
         "升星消耗碎片:", nullptr, {0, 0, ""}, "labChName", "img_cheng_view", "", 0, {}, "", 0, "", false},
    };
    return members;
}

// The pointer leads into the static table and stays valid for the whole run. The match is exact,
// including case, and an unknown module gives null.
const StarMember* starMember(const std::string& module) {
    for (const auto& m : starMembers())
        if (module == m.module) return &m;
    return nullptr;
}

// The needs follow the row, so a layout has to hold just what its own screen uses. btn_next is
// asked for only on a tabbed screen without the chip button, the same choice initBtn makes.
std::vector<WidgetNeed> StarUpgradeScreen::widgets(const StarMember& m) {
    std::vector<WidgetNeed> n = {{"contentBox", ""},       {m.nameLabel, "Text"},   {m.previewHolder, ""},
                                 {"btn_shenji", "Button"}, {"bar", "LoadingBar"},   {"labbar", "Text"},
                                 {"labbar1", "Text"},      {"img_left_bg", ""},     {"panel_close", "Button"},
                                 {"panel_cheng", "Text"}};
    for (int i = 1; i <= 10; ++i) n.push_back({"imgStar" + std::to_string(i), "ImageView"});
    for (int i = 1; i <= 6; ++i) n.push_back({"labCur" + std::to_string(i), "Text"});
    if (m.ownTab) n.push_back({"box_tab", "UITab"});
    if (*m.background) n.push_back({m.background, "ImageView"});
    if (*m.touchable) n.push_back({m.touchable, "Button"});
    if (m.chipButton) n.push_back({"btn_suipian", "Button"});
    else if (m.ownTab) n.push_back({"btn_next", "Button"});
    return n;
}

plat::NodePtr StarUpgradeScreen::initView(const Value&) {
    mCurTab = mMember.ownTab;
    // These belong to the previous view. A kept mLookId would make startAnimOne skip the first
    // look of the new one, and a kept mBar would go on driving the old bar.
    mLookId.reset();
    mLook.reset();
    mBar.reset();
    auto root = UILuaLoader::load(std::string("uilayout/") + mMember.module + ".uif");
    if (!root || !bindScreen(root, mMember.open)) return nullptr;
    // Must be set before the init calls below, since they reach their widgets through mRoot.
    mRoot = root;
    if (*mMember.background) util::asyncload(root, mMember.background, "needload/img_bg1.png");
    ReplyRouter(root, {mMember.module}).onAny([this](const Reply& r) { handlePanelData(r); });
    initBtn();
    initTabs();
    if (mMember.ownTab) pushScript(kRedPointPath, {{"actionid", "checkRedPoint"}});
    addBuildEffects();
    return root;
}

bool StarUpgradeScreen::onPanelOpen(const Value&) {
    if (auto tabs = mTabs.lock()) tabs->setSelectedTab(mCurTab);
    path(mMember.dataRequest);
    return true;
}

// For PanelCheng and reqChengData this calls gui.PanelCheng.handlePanelData with that actionid.
void StarUpgradeScreen::path(const char* actionid) const {
    pushScript(std::string("gui.") + mMember.module + ".handlePanelData", {{"actionid", actionid}});
}

void StarUpgradeScreen::initTabs() {
    if (!mMember.ownTab) return;
    auto tabs = std::dynamic_pointer_cast<UITab>(find(mRoot, "box_tab"));
    mTabs = tabs;
    // The callback sets mCurTab back to this screen's own tab, which is the one onPanelOpen
    // selects again.
    growth::wireDressUpTabs(tabs, mMember.ownTab, [this] { mCurTab = mMember.ownTab; });
    if (tabs) tabs->setSelectedTab(mMember.ownTab);
}

void StarUpgradeScreen::initBtn() {
    UIRedPoint::addUIPoint(find(mRoot, "btn_shenji"), [this](plat::Widget*, UIRedPoint::TouchType) {
        path(mMember.upgradeRequest);
    });
    if (mMember.chipButton)
        UIRedPoint::addUIPoint(find(mRoot, "btn_suipian"),
                               [this](plat::Widget*, UIRedPoint::TouchType) { path("chsuipian"); });
    else if (mMember.ownTab)
        UIRedPoint::addUIPoint(find(mRoot, "btn_next"), [](plat::Widget*, UIRedPoint::TouchType) {});
    if (auto w = find(mRoot, mMember.touchable)) w->setTouchEnabled(true);
}

// Called once for each built view, so the two sprites do not pile up on reopening. Rows with
// effect 0 get neither.
void StarUpgradeScreen::addBuildEffects() {
    auto root = mRoot.lock();
    if (!root || !mMember.effect) return;
    auto& anims = plat::AnimManager::instance();
    auto forever = plat::Sprite::create();
    // Without an animation the sprite is still added, but stays empty.
    if (auto anim = anims.getPlistAnimate(4, mMember.effect, 4, 5)) forever->runAction(plat::RepeatForever::create(anim));
    root->addChild(forever);
    if (auto plate = find(mRoot, "img_left_bg")) {
        auto floor = plat::Sprite::create();
        floor->setName("titleFloor");
        floor->setBlendAdditive(true);
        plate->addChild(floor);
        anims.getPlistAnimateAsync(floor, 4, mMember.effect, 0, 0, {0, 1});
    }
}

// The update command redraws the screen; the red command touches nothing but the mark on this
// screen's tab.
void StarUpgradeScreen::handlePanelData(const Reply& reply) {
    if (reply.cmd == mMember.updateCmd) draw(reply.data);
    else if (*mMember.redCmd && reply.cmd == mMember.redCmd)
        growth::setTabRed(mTabs.lock(), mMember.ownTab, growth::flag(reply.data["red"]));
}

// The result lies between 0 and kBarWidth: 30 of 120 chips gives a quarter of the width. A need of
// zero, below zero or NaN counts as met and gives a full bar, which also avoids the division.
double StarUpgradeScreen::chipBarValue(double own, double need) {
    if (!(need > 0)) return kBarWidth;
    // A ratio above 1 is a full bar; the clamp also keeps huge figures finite.
    return std::clamp(kBarWidth * own / need, 0.0, double(kBarWidth));
}

// Each field is optional, and one that is missing leaves its widgets as the last reply drew them.
void StarUpgradeScreen::draw(const Value& data) {
    const Value& lines = data["curTable"];
    if (lines.isList())
        for (size_t i = 1; i <= 6 && i <= lines.size(); ++i)
            if (auto text = growth::shown(lines.at1(i))) setText(find(mRoot, "labCur" + std::to_string(i)), *text);
    if (auto stars = growth::number(data["starNum"])) {
        // With starNum 3, stars 1 to 3 are shown and 4 to 10 hidden; 12 lights ten and -1 none.
        const int lit = std::clamp(Value(*stars).asInt(), 0, 10);
        for (int i = 1; i <= 10; ++i)
            if (auto star = find(mRoot, "imgStar" + std::to_string(i))) star->setVisible(i <= lit);
    }
    const auto own = growth::number(data["ownChip"]), need = growth::number(data["needChip"]);
    // The bar needs both figures, while the two labels below are written independently.
    if (own && need) {
        // The wrapper is made on the first reply with both figures and then reused.
        if (!mBar)
            if (auto bar = std::dynamic_pointer_cast<plat::LoadingBar>(find(mRoot, "bar")))
                mBar = std::make_unique<UIProgressBar>(bar);
        if (mBar) mBar->setPercentByMaxValue(chipBarValue(*own, *need), kBarWidth);
    }
    if (own) setText(find(mRoot, "labbar"), mMember.ownText + growth::numText(*own));
    if (need) setText(find(mRoot, "labbar1"), mMember.needText + growth::numText(*need));
    const Value& level = data["level"];
    // Look and preview are both chosen by level, so without a number the current ones stay.
    if (!growth::number(level)) return;
    if (!mMember.ownTab) {
        // The space track has no look and no preview: only its empty sprite.
        auto holder = find(mRoot, mMember.previewHolder);
        // The name check keeps later replies from adding another sprite.
        if (holder && !holder->getChildByName("img_cheng")) {
            auto sprite = plat::Sprite::create();
            sprite->setName("img_cheng");
            holder->addChild(sprite);
        }
        return;
    }
    startAnimOne(level);
    showPreview(level);
}

// The default serves both a row without a look function and a level for which that function finds
// nothing.
looks::LookRow StarUpgradeScreen::lookFor(const Value& level) const {
    if (mMember.look)
        if (auto row = mMember.look(level)) return *row;
    return mMember.defaultLook;
}

void StarUpgradeScreen::startAnimOne(const Value& level) {
    const looks::LookRow look = lookFor(level);
    // A reply with the look already playing must not restart its animation or the floating of the
    // box.
    if (mLookId && *mLookId == look.resNei) return;
    auto box = find(mRoot, "contentBox");
    if (!box) return;
    auto sprite = mLook.lock();
    // The look removes itself after its cycles, so the sprite may be gone or detached by now;
    // otherwise it is reused.
    if (!sprite || !sprite->getParent()) {
        sprite = plat::Sprite::create();
        sprite->setName("look");
        box->addChild(sprite);
        mLook = sprite;
    }
    mLookId = look.resNei;
    // Drops the previous look's sequence, whose end would clear the new mLookId and remove the
    // sprite in the middle of the new look.
    sprite->stopAllActions();
    if (auto anim = plat::AnimManager::instance().getPlistAnimate(4, look.resNei, 4, 5)) {
        // The look goes with its sprite: the next reply with the same look shows it again.
        sprite->runAction(plat::Sequence::create(plat::Repeat::create(anim, kLookCycles),
                                                 plat::CallFunc::create([this] { mLookId.reset(); }),
                                                 plat::RemoveSelf::create()));
    }
    // The moves are relative, so a second loop beside the old one would add to its movement.
    box->stopAllActions();
    box->runAction(plat::RepeatForever::create(plat::Sequence::create(
        plat::MoveBy::create(kFloatTime, plat::Vec2(0, kFloat)), plat::MoveBy::create(kFloatTime, plat::Vec2(0, -kFloat)))));
    setText(find(mRoot, mMember.nameLabel), look.name);
}

// Picks one picture for every ten levels. For PanelFaBao level 25 gives 25 / 10 + 1 = 3, the entry
// 11107; level 120 gives 13, held to 12, the entry 81013. Clamping comes before the cast to int,
// so a huge level cannot overflow it. A list with fewer than two entries has no band and gives an
// empty path.
std::string StarUpgradeScreen::previewFile(double level) const {
    if (mMember.previews.size() < 2) return "";
    const int tiers = int(mMember.previews.size()) - 1;
    const double l = std::clamp(std::floor(level), 0.0, double(mMember.topLevel));
    // The top band is eleven levels wide: the top level itself previews as its band.
    const int t = std::min(int(l) / 10 + 1, tiers);
    return std::string(mMember.previewFolder) + std::to_string(mMember.previews[size_t(t)]) + ".png";
}

// The sprite is found again by name, so later replies change its texture instead of stacking
// sprites.
void StarUpgradeScreen::showPreview(const Value& level) {
    auto holder = find(mRoot, mMember.previewHolder);
    if (!holder) return;
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(holder->getChildByName("img_fabao"));
    if (!sprite) {
        sprite = plat::Sprite::create();
        sprite->setName("img_fabao");
        holder->addChild(sprite);
    }
    // Loading may finish after the view is gone; the weak pointer then turns the callback into a
    // no-op.
    std::weak_ptr<plat::Sprite> weak = sprite;
    asyncload_callback(previewFile(level.asNumber()), sprite, [weak](const std::string& path, const plat::TexturePtr&) {
        if (auto s = weak.lock()) s->setTexture(path);
    });
}

}  // namespace app
