/*
 * Shows the levels the server sends as a strip of tabs, with the details of one chosen level
 * beside them. Data arrives in two steps: opening the panel asks for "fresh", and onFresh rebuilds
 * the tabs and presses one of them. That press asks for "vipinfo", whose reply onInfo uses to fill
 * the perks, the progress bar, the gift and the claim button. mSelected links the steps: pressTab
 * sets it, and claim sends it to the server. Widgets are held weakly, so the methods lock them and
 * skip those that are gone.
 */
#include "src/app/panels/rewards/PanelVip.h"

#include <algorithm>

#include "src/app/net/net_client.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedDot.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_widget.h"

namespace app {

using plat::Value;

namespace {

const plat::Color4B kBlack{0, 0, 0, 255};
constexpr const char* kLevelLabel = "vipLevelNum";

// One frame serves all three button states, so neither a press nor a disabled state changes the
// look; the picture shows selection alone.
void setTabPicture(plat::Button& tab, const char* frame) { tab.loadTextures(frame, frame, frame, plat::TextureResType::PLIST); }

}  // namespace

std::vector<WidgetNeed> PanelVip::widgets() {
    return {{"panel_bg", "ImageView"}, {"panel_cheng", "Text"},        {"img_inner_bg", "ImageView"},
            {"tabList", "ListView"},   {"list_vipinfo", "UITableView"}, {"list_award", "UITableView"},
            {"loadingbar", "UILoadingBar"}, {"loadingbarbg", ""},       {"btn_get", "Button"},
            {"lblviplibao", "Text"},   {"btn_charge", "Button"},        {"btn_buff", "Button"},
            {"Text_1", "Text"},        {"panel_close", "Button"},
            // Templates of the lists, outside the tree the binding walks.
            {"render", "", true}, {"btnMode", "", true}, {"lblvipinfo", "", true}, {"awardicon", "", true}};
}

plat::NodePtr PanelVip::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    // A layout that fails to load or bind ends here, before members are touched, so state from an
    // earlier view is still as it was.
    if (!w) return nullptr;
    mRoot = root;
    // Levels, selection and claim state from an earlier view are dropped, because the new widgets
    // have no data until the first reply.
    mLevels.clear();
    mVipLv = mSelected = mIsGot = 0;
    mCurrentTab.reset();
    mTabList = rewards::bound<plat::ListView>(*w, "tabList");
    if (auto list = mTabList.lock()) {
        list->setItemsMargin(20);
        // The template is the list's first child in the layout; it is cloned, never shown.
        if (auto model = std::dynamic_pointer_cast<plat::Widget>(list->findByName("render"))) {
            // mTemplate is weak and does not keep the template alive, so the list receives it as
            // its item model before its own items are removed. onFresh makes no tabs when the
            // template is gone.
            mTemplate = model;
            list->setItemModel(model);
            list->removeAllItems();
        }
    }
    mPerkList = rewards::bound<UITableView>(*w, "list_vipinfo");
    mAwardList = rewards::bound<UITableView>(*w, "list_award");
    mBar = rewards::bound<UILoadingBar>(*w, "loadingbar");
    mGet = rewards::bound<plat::Button>(*w, "btn_get");
    mBuff = rewards::bound<plat::Button>(*w, "btn_buff");
    mGiftTitle = rewards::bound<plat::Text>(*w, "lblviplibao");

    util::asyncload(root, "img_inner_bg", "needload/img_vip_bg");
    if (auto bar = mBar.lock()) bar->setFontSize(19).setTextColor({0xff, 0xf4, 0xe1}).enableOutline(kBlack, 1);
    auto charge = rewards::bound<plat::Button>(*w, "btn_charge");
    UILuaLoader::attachEffect(charge, "outline(7c2b03,1)");
    UIRedPoint::addUIPoint(charge, [](plat::Widget*, UIRedPoint::TouchType) {
        if (NetClient) NetClient->PushLuaTable("server.showChongzhi", "");
    });
    UIRedPoint::addUIPoint(mBuff.lock(), [](plat::Widget*, UIRedPoint::TouchType) { pushScript(kScript, {{"actionid", "getBuff"}}); });
    UIRedPoint::addUIPoint(mGet.lock(), [this](plat::Widget*, UIRedPoint::TouchType) { claim(); });

    ReplyRouter(root, {kReplyType})
        .on("fresh", [this](const Reply& r) { onFresh(r.data); })
        .on("vipinfo", [this](const Reply& r) { onInfo(r.data); });
    return root;
}

bool PanelVip::onPanelOpen(const Value&) {
    // Hidden until a level's reply says otherwise: onInfo shows the button when showBuff is true.
    if (auto buff = mBuff.lock()) buff->setVisible(false);
    pushScript(kScript, {{"actionid", "fresh"}});
    return true;
}

// Replaces the levels and rebuilds the tabs from nothing. Filling the tab whose lv equals
// mSelected presses it, and that press sends the "vipinfo" request, so one "fresh" reply leads on
// to onInfo. When no level has that lv, nothing is pressed and no details are requested.
void PanelVip::onFresh(const Value& data) {
    mVipLv = rewards::intOf(data["vipLv"]);
    mLevels.clear();
    // A table that can't be read counts as empty, which clears the strip further down. value_or
    // returns a vector by value, so the loop's range stays alive while it is walked.
    for (const Value& e : rewards::rows(data["vipData"], "PanelVip levels").value_or(std::vector<Value>{})) {
        if (!e.isMap()) continue;
        mLevels.push_back({rewards::intOf(e["lv"]), rewards::text(e["name"]), e["redPoint"].isBool() && e["redPoint"].asBool()});
    }
    const int n = int(mLevels.size());
    auto root = mRoot.lock();
    if (root && !root->getChildByName(kLevelLabel)) {
        // Made once and set, but it stands far outside the panel.
        auto label = plat::TextBMFont::create("", "fonts/img_zs_num.fnt");
        label->setName(kLevelLabel);
        label->setPosition({0, 9999});
        root->addChild(label);
        mLevelLabel = label;
    }
    // Runs on later refreshes too, when the label already exists and just its number changes.
    if (auto label = mLevelLabel.lock()) label->setString(std::to_string(mVipLv));
    auto list = mTabList.lock();
    auto model = mTemplate.lock();
    if (!list || !model) return;
    list->removeAllItems();
    // The old tabs are already gone, so an empty reply leaves an empty strip. Returning here also
    // keeps n at 1 or more below, where it is the upper bound of a clamp that starts at 1 and then
    // a divisor.
    if (n == 0) return;
    // Selects the level after the one reached: with 10 levels, vipLv 3 gives 4, and vipLv 10 gives
    // 11, held to 10. The sum is made in long long so that the largest int can't overflow before
    // the clamp.
    mSelected = int(std::clamp<long long>(static_cast<long long>(mVipLv) + 1, 1, n));
    // Must be empty before the loop, since fillTab presses the selected tab when it is not yet the
    // current one.
    mCurrentTab.reset();
    for (const Level& level : mLevels) {
        auto item = model->clone();
        item->setVisible(true);
        list->pushBackCustomItem(item);
        fillTab(item, level);
    }
    // The layout is brought up to date before the jump, because the percentage refers to the list
    // with its new items. For vipLv 3 of 12 levels the jump goes to 25 percent.
    list->doLayout();
    const int b = std::clamp(mVipLv, 0, n);
    list->jumpToPercentVertical(float(100.0 * b / n));
}

// Draws one tab and wires its press. It serves both the new tabs of onFresh and the red point
// updates of onInfo, so it has to work on a tab that has been filled before.
void PanelVip::fillTab(const plat::WidgetPtr& item, const Level& level) {
    auto tab = std::dynamic_pointer_cast<plat::Button>(item->findByName("btnMode"));
    if (!tab) return;
    tab->setTitleText(level.name);
    if (auto title = tab->getTitleRenderer()) title->enableOutline(kBlack, 1);
    // The level travels with the widget: pressTab reads this property back to learn which level
    // was chosen.
    tab->setProp("lv", level.lv);
    tab->setPropagateTouchEvents(true);  // a drag over a tab scrolls the list
    tab->setSwallowTouches(false);
    // The match is by level number, not by position in the strip.
    const bool selected = level.lv == mSelected;
    setTabPicture(*tab, selected ? kTabSelected : kTab);
    UIRedDot::addRedPointToTarget(tab);
    if (auto dot = tab->getChildByName("redPoint")) dot->setVisible(level.redPoint);
    // The handler belongs to the tab, so a strong reference in it would let the tab keep itself
    // alive.
    std::weak_ptr<plat::Button> weak = tab;
    UIRedPoint::addUIPoint(tab, [this, weak](plat::Widget*, UIRedPoint::TouchType) {
        if (auto t = weak.lock()) pressTab(t);
    });
    // The comparison with mCurrentTab stops a loop. onInfo refills the tabs, and pressing the
    // current one again from there would request "vipinfo" once more, whose reply would refill the
    // tabs again.
    if (selected && mCurrentTab.lock() != tab) pressTab(tab);
}

void PanelVip::pressTab(const std::shared_ptr<plat::Button>& tab) {
    // The previous tab is reset before the new one is marked. In the other order, pressing the
    // current tab again would leave it looking unselected.
    if (auto previous = mCurrentTab.lock()) setTabPicture(*previous, kTab);
    setTabPicture(*tab, kTabSelected);
    mCurrentTab = tab;
    mSelected = rewards::intOf(tab->getProp("lv"));
    if (auto title = mGiftTitle.lock()) title->setString("赞助礼包");
    pushScript(kScript, {{"actionid", "vipinfo"}, {"vip", mSelected}});
}

// Draws the details of a level. Missing or mistyped fields fall back to false, 0 or an empty list,
// so a partial reply clears those parts instead of leaving the former level's data on screen.
void PanelVip::onInfo(const Value& data) {
    if (auto buff = mBuff.lock()) {
        const bool show = data["showBuff"].isBool() && data["showBuff"].asBool();
        buff->setVisible(show);
        // The halo is looked up by name first, so repeated replies don't stack several on the
        // button.
        if (show && !buff->getChildByName(util::kHaloName)) util::addHaloToButton(buff, kHalo);
    }
    mIsGot = rewards::intOf(data["isGot"]);
    mPerks.clear();
    for (const Value& line : rewards::rows(data["vipInfoData"], "PanelVip perks").value_or(std::vector<Value>{}))
        if (line.isString()) mPerks.push_back(line.asString());
    if (auto list = mPerkList.lock())
        list->reloadData(double(mPerks.size()), [this](plat::Widget& cell) {
            // Indexes start at 1, so cell 1 shows mPerks[0]. The callback reads mPerks when it
            // runs, not a copy made now, which is why the index is checked against the current
            // size.
            const int i = UITableView::itemIndexOf(cell);
            if (i < 1 || size_t(i) > mPerks.size()) return;
            // A cell that was filled before already has its rich label under this name and just
            // gets new text; without the lookup, labels would pile up in it.
            auto rich = std::dynamic_pointer_cast<UIRichLabel>(cell.getChildByName("vipPerk"));
            if (!rich) {
                UIRichLabelParams p;
                p.size = {cell.getContentSize().width, 20};
                p.space = 4;
                p.name = "vipPerk";
                rich = UIRichLabel::create(p);
                rich->setPosition({20, 25});
                cell.addChild(rich);
            }
            rich->setRichLabel("<font color=#FDDFAE>" + mPerks[size_t(i - 1)] + "</font>", Value("PanelVip"), 20);
            // The template's plain label is blanked because the rich label shows the perk in its
            // place.
            if (auto plain = std::dynamic_pointer_cast<plat::Text>(cell.findByName("lblvipinfo"))) plain->setString("");
        });
    // This percentage is also what claim tests, so a reply without vipExp counts as no progress
    // there.
    if (auto bar = mBar.lock())
        bar->setPercent(rewards::number(data["vipExp"]).value_or(0), rewards::number(data["vipMax"]).value_or(0));
    mAwards.clear();
    for (const Value& a : rewards::rows(data["vipAward"], "PanelVip gift").value_or(std::vector<Value>{}))
        if (a.isMap()) mAwards.push_back(a);
    if (auto list = mAwardList.lock())
        list->reloadData(double(mAwards.size()), [this](plat::Widget& cell) {
            const int i = UITableView::itemIndexOf(cell);
            if (i < 1 || size_t(i) > mAwards.size()) return;
            UIItem::ItemCellParam p;
            p.parent = std::dynamic_pointer_cast<plat::Widget>(cell.findByName("awardicon"));
            if (!p.parent) return;
            // An entry without a numeric id or num leaves that parameter at its default.
            if (auto id = rewards::number(mAwards[size_t(i - 1)]["id"])) p.typeId = rewards::intOf(Value(*id));
            if (auto num = rewards::number(mAwards[size_t(i - 1)]["num"])) p.num = Value(double(rewards::intOf(Value(*num))));
            UIItem::getItem(p);
        });
    const bool hasGift = !mAwards.empty();
    if (auto get = mGet.lock()) {
        // The unclaimed button is shown when the level has a gift. Any other value draws the
        // claimed picture without a caption.
        if (mIsGot == 0) {
            get->setVisible(hasGift);
            get->setTitleText("领取奖励");
            setTabPicture(*get, kTabSelected);
        } else {
            get->setTitleText("");
            setTabPicture(*get, "img_yilingqu1");
        }
        if (data["btnGetShow"].isBool() && data["btnGetShow"].asBool()) util::addHaloToButton(get, kHalo);
        else util::removeHaloFromButton(get);
    }
    if (auto title = mGiftTitle.lock()) title->setVisible(hasGift);
    const auto reds = rewards::rows(data["redPoints"], "PanelVip red points").value_or(std::vector<Value>{});
    auto list = mTabList.lock();
    // Entries match levels by position, not by lv: the third belongs to mLevels[2]. The loop ends
    // with the shorter list, so levels without an entry keep their red point. The level is updated
    // even when its tab is missing.
    for (size_t i = 0; i < reds.size() && i < mLevels.size(); ++i) {
        mLevels[i].redPoint = reds[i].isBool() && reds[i].asBool();
        if (list && i < list->getItems().size()) fillTab(list->getItems()[i], mLevels[i]);
    }
}

// Refuses locally in two clear cases and otherwise asks the server, which decides. The bar check
// looks for progress above 0, not for a full bar; a missing bar is treated as no progress.
void PanelVip::claim() {
    if (mIsGot == 1) {
        rewards::notice("您已领取过该奖励！");
        return;
    }
    auto bar = mBar.lock();
    if (!bar || bar->getPercent() <= 0) {
        rewards::notice("您的赞助额度不足！");
        return;
    }
    pushScript(kScript, {{"actionid", "getAward"}, {"vip", mSelected}});
}

}  // namespace app
