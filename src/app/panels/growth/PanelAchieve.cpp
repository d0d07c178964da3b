/*
 * Drives the achievement panel: a task list with a detail pane, the medal levels and a shop in a
 * sliding drawer. Presses send script requests; the router attached in initView passes replies to
 * handlers, which store the data and refill the widgets. Selecting a row leads to detail(), which
 * records the task id the buttons act on. Activating a task takes three steps: the checkmoney
 * request, the moneyenough reply and the activation request. List rows are reused widgets, so the
 * fill callbacks set them again from the stored lists by their 1-based index.
 */
#include "src/app/panels/growth/PanelAchieve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/animate.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/money.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/growth/achieve_rules.h"
#include "src/app/panels/growth/growth_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/money_kind.h"
#include "src/app/panels/kit/row_select.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILoadingBar.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/safe_format.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;
using growth::flag;
using growth::number;

constexpr int kFireworks = 65401, kUnlock = 65400, kLevelUp = 50024;
// Stands in for the player's balances when there is no NetClient. It lives as long as the program,
// so detail() and medal() can bind a reference to either object without a copy.
const NetCharacter kNoCharacter{};

// Gives null for a missing root, a missing name or a widget of another type, which is why the
// setters below can be called without checking the screen first.
template <class T = plat::Widget>
std::shared_ptr<T> below(const plat::NodePtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<T>(util::getChildFromNode(root, name)) : nullptr;
}

void setText(const plat::NodePtr& root, const std::string& name, const std::string& text) {
    if (auto t = below<plat::Text>(root, name)) t->setString(text);
}

void setVisible(const plat::NodePtr& root, const std::string& name, bool on) {
    if (auto w = below<plat::Node>(root, name)) w->setVisible(on);
}

void onClick(const plat::NodePtr& root, const std::string& name, std::function<void()> fn) {
    UIRedPoint::addUIPoint(below(root, name), [fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) { fn(); });
}

// Markup around a server text: its own brackets would open tags of their own.
std::string plain(const plat::Value& v) {
    std::string s = growth::shown(v).value_or("");
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '<' || c == '>'; }), s.end());
    return s;
}

// The cap counts the maps kept, not the entries read. With a cap of 2, a list of map, number, map,
// map keeps the first and third entries and stops with a log line at the fourth. Anything that is
// not a list gives an empty result.
plat::ValueList cappedMaps(const Value& list, size_t cap, const char* what) {
    plat::ValueList out;
    if (!list.isList()) return out;
    for (const auto& e : list.asList()) {
        if (out.size() == cap) {
            plat::log::debug(std::string("PanelAchieve: ") + what + ": " + std::to_string(list.size()) + ", the first " +
                             std::to_string(cap) + " kept");
            break;
        }
        if (e.isMap()) out.push_back(e);
    }
    return out;
}

// Finds the sprite by its name in the row before making one. Rows are filled again and again while
// the list scrolls, and without the lookup each fill would stack another sprite on the row.
// Position and z order are set at creation only.
plat::SpritePtr spriteOnce(plat::Widget& row, const char* name, int z, float raise) {
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(row.getChildByName(name));
    if (sprite) return sprite;
    sprite = plat::Sprite::create();
    sprite->setName(name);
    const plat::Size s = row.getContentSize();
    sprite->setPosition(s.width / 2, s.height / 2 + raise);
    row.addChild(sprite, z);
    return sprite;
}

void itemCell(const plat::WidgetPtr& parent, int typeId) {
    if (!parent) return;
    UIItem::ItemCellParam p;
    p.parent = parent;
    p.typeId = typeId;
    UIItem::getItem(p);
}

void closeAlerts() {
    if (NetClient) NetClient->dispatchEvent(EVENT_PANEL_ON_ALERT, plat::ValueMap{{"panel", "all"}, {"visible", false}});
}

}  // namespace

std::vector<WidgetNeed> PanelAchieve::widgets() {
    std::vector<WidgetNeed> n = {
        {"imgBg", "ImageView"},      {"panelbg", "ImageView"},      {"panel_close", "Button"},
        {"panel_cheng", "Text"},     {"page1", ""},                 {"page2", ""},
        {"LayerShop", ""},           {"shopcontainer", ""},         {"unlockLayer", ""},
        {"unlockicon", "ImageView"}, {"innerbg", "ImageView"},      {"xunzhang_bg", "ImageView"},
        {"shop_bg", "ImageView"},    {"img_achieve_finish", ""},    {"imgachieve", "ImageView"},
        {"taskinfobg", "ImageView"}, {"cangetjf", "Text"},          {"btn_activation", "Button"},
        {"btn_check", "Button"},     {"btn_go", "Button"},          {"btn_upgrade", "Button"},
        {"btn_buy", "Button"},       {"btn_charge", "Button"},      {"btn_arrow_left", "Button"},
        {"btn_arrow_right", "Button"}, {"Text_64", "Text"},         {"score", "Text"},
        {"lbltasks_percent", "Text"}, {"lbltasks", "Text"},         {"lbltaskneed", "Text"},
        {"lbltasktitle", "Text"},    {"lblcoin", "Text"},           {"lblbindcoin", "Text"},
        {"medalname", "Text"},       {"progressbar", "UILoadingBar"}, {"nextSprit", ""},
        {"box_tab", "UITab"},        {"achieveList", "UITableView"}, {"xzList", "UITableView"},
        {"listshop", "UITableView"},
    };
    // Adds twelve labels, lblcurattr1 to nextattr3. These are the names medalRows() builds from
    // the same prefixes and numbers, so the two must change together.
    for (int i = 1; i <= 3; ++i)
        for (const char* p : {"lblcurattr", "curattr", "lblnextattr", "nextattr"})
            n.push_back({p + std::to_string(i), "Text"});
    return n;
}

plat::NodePtr PanelAchieve::initView(const Value&) {
    // Everything tied to an earlier widget tree is dropped before a new one is loaded. The award
    // view was a child of the old root, and mDrawerOpen must agree with the closed position the
    // drawer is given further down.
    mTab = kOwnTab;
    mTaskId.reset();
    mRows.clear();
    mSelected = 0;
    mAward.reset();
    mAwardRoot.reset();
    mDrawerOpen = false;
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    // Must be set before the tabs and buttons are wired: bindButtons() and onOwnTab() reach the
    // widgets through mRoot and would find nothing without it.
    mRoot = root;
    util::asyncload(root, "panelbg", "needload/img_bg1.png");
    util::asyncload(root, "innerbg", "needload/img_achieve_bg.jpg");
    util::asyncload(root, "xunzhang_bg", "needload/img_xunzhang_bg.jpg");
    util::asyncload(root, "shop_bg", "needload/img_furnace_buy_bg.png");

    // The handlers are attached before this method sends its first request, so a reply finds them
    // in place.
    ReplyRouter(root, {"PanelAchieve"})
        .on("updateList", [this](const Reply& r) { updateList(r.data); })
        .on("activate", [this](const Reply& r) { growth::setTabRed(mTabs.lock(), kOwnTab, flag(r.data["red"])); })
        .on("updateXunzhang", [this](const Reply& r) { medal(r.data); })
        .on("updateAchieveWithId", [this](const Reply& r) {
            // detail() reads its fields from a map; a reply with anything else leaves the pane as
            // it is.
            if (r.data["data"].isMap()) detail(r.data["data"]);
        })
        .on("moneyenough", [this](const Reply&) { moneyEnough(); });

    auto tabs = below<UITab>(root, "box_tab");
    mTabs = tabs;
    growth::wireDressUpTabs(tabs, kOwnTab, [this] { onOwnTab(); });
    if (tabs) tabs->setSelectedTab(kOwnTab);
    bindButtons();
    pushScript("gui.PanelGuangHuan.handlePanelData", {{"actionid", "checkRedPoint"}});

    if (auto bar = below<UILoadingBar>(root, "progressbar")) {
        bar->setFontSize(18).setTextColor(plat::Color3B(0xf7, 0xf0, 0xe2));
        bar->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    }
    // Starts the drawer closed, matching mDrawerOpen. toggleDrawer() later changes the height only
    // and keeps this x.
    if (auto drawer = below<plat::Node>(root, "LayerShop")) drawer->setPosition(kDrawerX, kDrawerClosedY);
    if (auto box = below<plat::Node>(root, "shopcontainer")) {
        box->setPosition(0, 0);
        box->setVisible(true);
    }
    if (auto layer = below<plat::Node>(root, "unlockLayer")) {
        layer->setPosition(0, 0);
        layer->setVisible(false);
    }
    if (auto left = below<plat::Node>(root, "btn_arrow_left")) left->setRotation(-180);
    return root;
}

bool PanelAchieve::onPanelOpen(const Value&) {
    if (auto tabs = mTabs.lock()) tabs->setSelectedTab(mTab);
    pushScript("gui.PanelCheng.handlePanelData", {{"actionid", "activate"}});
    return true;
}

bool PanelAchieve::onPanelClose() {
    closeAlerts();
    return true;
}

void PanelAchieve::onOwnTab() {
    auto root = mRoot.lock();
    setVisible(root, "page2", true);
    setVisible(root, "page1", false);
    pushScript(kScript, {{"actionid", "updateXunzhang"}});
    mTab = kOwnTab;
}

void PanelAchieve::bindButtons() {
    auto root = mRoot.lock();
    onClick(root, "btn_check", [this] { showAward(); });
    // Only asks whether the task can be paid for. The activation itself is sent from
    // moneyEnough(), once the moneyenough reply arrives. Until detail() has recorded a task id the
    // press does nothing.
    onClick(root, "btn_activation", [this] {
        if (mTaskId) pushScript(kScript, {{"actionid", "checkmoney"}, {"taskId", *mTaskId}});
    });
    onClick(root, "btn_go", [this] {
        if (!mTaskId) return;
        pushScript(kScript, {{"actionid", "btn_go"}, {"taskId", *mTaskId}});
        if (NetClient) NetClient->dispatchEvent(EVENT_CLOSE_PANEL, plat::ValueMap{{"str", kOpen}});
    });
    plat::ValueList help = {Value("<font color=#E7BA52 size=18>积分说明</font>"), Value("1.\t增加角色属性"),
                            Value("2.\t经验可通过商城购买")};
    bindHeldHelp(below(root, "Text_64"), Value(help), HelpClose::All);
    onClick(root, "btn_upgrade", [] { pushScript(kScript, {{"actionid", "upgradeXZ"}}); });
    onClick(root, "btn_charge", [] { pushScript("server.showChongzhi", {}); });
    onClick(root, "btn_buy", [this] { toggleDrawer(); });
    // The arrows stand above and below the vertical list. The table's "previous" step
    // raises its offset, which on a vertical list shows later rows: the upper arrow goes
    // back to earlier rows with the "next" step, the lower one forward with "previous".
    onClick(root, "btn_arrow_left", [this] {
        if (auto list = below<UITableView>(mRoot.lock(), "achieveList")) list->moveToNextItem();
    });
    onClick(root, "btn_arrow_right", [this] {
        if (auto list = below<UITableView>(mRoot.lock(), "achieveList")) list->moveToPreItem();
    });
}

void PanelAchieve::showAward() {
    auto root = mRoot.lock();
    if (!root) return;
    // The award screen is built on the first press and kept for later ones. The root owns its view
    // and this class holds it weakly. If the view cannot be made, mAward is cleared again so that
    // the next press makes a new attempt instead of opening a screen without a view.
    if (!mAward) {
        mAward = std::make_unique<PanelAchieveAward>();
        auto view = mAward->initView();
        if (!view) {
            mAward.reset();
            return;
        }
        const plat::Size s = view->getContentSize();
        view->setPosition(s.width / 2, s.height / 2);
        root->addChild(view, 50);
        mAwardRoot = view;
    }
    if (auto view = mAwardRoot.lock()) view->setVisible(true);
    mAward->onPanelOpen();
}

void PanelAchieve::updateList(const Value& data) {
    auto root = mRoot.lock();
    if (auto s = growth::shown(data["score"])) setText(root, "score", *s);
    if (!data["data"].isList()) return;
    // The rows are stored and sorted before the reload because fillRow() and select() index into
    // mRows. The order here is therefore the order on screen, with row 1 at mRows[0].
    mRows = cappedMaps(data["data"], kMaxRows, "achievements");
    achieve::sortRows(mRows);
    auto list = below<UITableView>(root, "achieveList");
    if (!list) return;
    // Set before the reload, since the fill callback is what consumes it. It makes a fresh list
    // select its first row and ask for that row's detail.
    mSelectOnFill = true;
    mSelected = 0;
    list->reloadData(double(mRows.size()), [this](plat::Widget& clone) { fillRow(clone); });
}

void PanelAchieve::fillRow(plat::Widget& clone) {
    const int tag = UITableView::itemIndexOf(clone);
    // The flag is cleared by the first fill, whichever row that is. If it stayed set, scrolling
    // back to row 1 would select it again and send another request.
    const bool first = std::exchange(mSelectOnFill, false);
    if (tag < 1 || size_t(tag) > mRows.size()) return;
    const Value& row = mRows[size_t(tag - 1)];
    // Missing or non-numeric fields count as 0, so a row with neither number is done, as 0 >= 0.
    const double cur = number(row["curNum"]).value_or(0), need = number(row["num"]).value_or(0);
    const bool done = cur >= need, activated = number(row["activate"]).value_or(0) > 0;
    const bool preview = flag(row["preShow"]);
    auto self = std::dynamic_pointer_cast<plat::Widget>(clone.shared_from_this());
    setText(self, "modelname", growth::shown(row["name"]).value_or(""));
    if (auto badge = below(self, "modelimg")) {
        badge->setTouchEnabled(true);
        badge->setPressedActionEnabled(true);
        // The badge reacts to presses without keeping the touch to itself, so a drag that begins
        // on a badge can still reach the list and scroll it.
        badge->setSwallowTouches(false);
        badge->setPropagateTouchEvents(true);
        badge->setTag(growth::whole(row["taskId"]));
        growth::loadNeedloadInto(badge, row["huizhang"], "PanelAchieve");
        badge->setLocalZOrder(2);
        badge->setScale(0.55f);
        badge->setColor(done ? plat::Color3B(255, 255, 255) : plat::Color3B(110, 110, 110));
        // The handler sits inside the row, so a strong pointer back to the row would keep it
        // alive. The index is read at the time of the press, not captured, because the widget may
        // show another entry by then.
        std::weak_ptr<plat::Widget> weak = self;
        UIRedPoint::addUIPoint(badge, [this, weak](plat::Widget*, UIRedPoint::TouchType) {
            if (auto r = weak.lock()) select(UITableView::itemIndexOf(*r));
        });
    }
    if (auto got = below(self, "modelgot")) {
        got->setVisible(activated);
        got->setLocalZOrder(2);
    }
    auto fireworks = spriteOnce(clone, "fireworks", 3, 8);
    // A reused row may still be playing the fireworks of the entry it showed before, so the
    // animation is stopped first and started again only if this entry calls for it.
    fireworks->stopAllActions();
    // Fireworks mark a task that is reached but not yet activated. With curNum 5 and num 5 they
    // play while activate is 0 and stay off once it is 1. A preview entry gets the lock instead.
    const bool celebrate = done && !activated && !preview;
    fireworks->setVisible(celebrate);
    if (celebrate)
        if (auto anim = plat::AnimManager::instance().getPlistAnimate(4, kFireworks, 4, 0))
            fireworks->runAction(plat::RepeatForever::create(anim));
    auto lock = spriteOnce(clone, "lockSprite", 4, 0);
    lock->stopAllActions();
    lock->setVisible(preview);
    if (!preview) {
        lock->setSpriteFrame("null");
    } else {
        // Only the first frame is taken, as a still picture of the closed lock. The same animation
        // is played in full by moneyEnough().
        auto anim = plat::AnimManager::instance().getPlistAnimate(4, kUnlock, 4, 0);
        if (anim && anim->getAnimation() && !anim->getAnimation()->getFrames().empty())
            lock->setSpriteFrame(anim->getAnimation()->getFrames().front().frame);
    }
    // Runs before the highlight is set below, because select() changes mSelected to 1 and the
    // frame is shown by comparing the tag with it.
    if (first && tag == 1) select(1);
    if (auto frame = below(self, "modelimg_select")) {
        showRowHighlight(frame, tag == mSelected);
        frame->setTouchEnabled(false);
    }
}

void PanelAchieve::select(int tag) {
    if (tag < 1 || size_t(tag) > mRows.size()) return;
    // By index: the row widget is reused for other entries while the list scrolls.
    moveRowHighlight(below<UITableView>(mRoot.lock(), "achieveList").get(), "modelimg_select", mSelected, tag);
    // Changed only after the highlight has moved, as that call needs the index of the row being
    // left. The reply to the request below ends in detail().
    mSelected = tag;
    pushScript(kScript, {{"actionid", "updateAchieveWithId"}, {"taskId", mRows[size_t(tag - 1)]["taskId"]}});
}

void PanelAchieve::detail(const Value& d) {
    auto root = mRoot.lock();
    if (!root) return;
    if (auto id = number(d["taskId"])) mTaskId = Value(*id).asInt();
    growth::loadNeedloadInto(below(root, "imgachieve"), d["huizhang"], "PanelAchieve");
    const double cur = number(d["curNum"]).value_or(0), need = number(d["num"]).value_or(0);
    const bool preview = flag(d["preShow"]), activated = flag(d["activate"]), done = cur >= need;
    if (auto holder = below<plat::Text>(root, "lbltasks_percent")) {
        holder->setString("");
        // The rich label is created once as a child of the plain one and found by name afterwards;
        // the holder's own text is emptied so the two do not overlap.
        auto rich = std::dynamic_pointer_cast<UIRichLabel>(holder->getChildByName("rich_percent"));
        if (!rich) {
            UIRichLabelParams p;
            p.name = "rich_percent";
            p.ignoreSize = true;
            p.anchor = plat::Vec2(0.5f, 0.5f);
            rich = UIRichLabel::create(p);
            holder->addChild(rich);
        }
        std::string markup = "<font color=#ff7800>" + plain(d["completeDesp"]) + "</font>";
        if (!preview) {
            // The count shown never exceeds the target: 12 of 10 reads as 10/10 in green, while 3
            // of 10 shows the 3 in red. The inner max keeps the upper bound at 0 or more, since
            // std::clamp needs its bounds in order and a negative target would break that.
            const double c = std::clamp(cur, 0.0, std::max(need, 0.0));
            markup += "<font color=#FFF843>(<font color=#" + std::string(cur < need ? "ff0000" : "00ff00") + ">" +
                      growth::numText(c) + "</font><font color=#00ff00>/" + growth::numText(need) + "</font>)</font>";
        }
        rich->setRichLabel(markup, Value("label"), 22.0f);
    }
    setText(root, "lbltasks", "");
    setText(root, "lbltasktitle", "");
    setText(root, "lbltaskneed", safeFormat("消耗%s城战积分", {number(d["coin"]).value_or(0)}));
    setVisible(root, "lbltaskneed", !activated);
    if (auto v = growth::shown(d["achieveValue"])) setText(root, "cangetjf", *v);
    growth::loadNeedloadInto(below(root, "taskinfobg"), d["jiangli"], "PanelAchieve");
    const Value& btn = d["btn"];
    // The go button is offered only for an unfinished task that is not a preview and has a target;
    // the text "null" counts as no target.
    const bool go = flag(btn) && !(btn.isString() && btn.asString() == "null") && !preview && cur < need;
    setVisible(root, "btn_go", go);
    setVisible(root, "img_achieve_finish", done);
    auto activation = below<plat::Button>(root, "btn_activation");
    if (activation) {
        activation->setVisible(!activated);
        util::btnSetEnable(activation.get(), done);
        UILuaLoader::attachEffect(activation, "outline(076900,1)");
    }
    // Comes after the general visibility rules on purpose. An unfinished task with a target would
    // otherwise show the disabled activation button and its cost together with the go button.
    if (go) {
        setVisible(root, "btn_activation", false);
        setVisible(root, "lbltaskneed", false);
    }
    const NetCharacter& c = NetClient ? NetClient->mCharacter : kNoCharacter;
    const long long purse = money::sumOfBalances(c.mGameMoney, c.mGameMoneyBind);
    // The halo is a hint worked out from the balances known to the client, bound and unbound
    // together. It does not decide the purchase: the press still asks with checkmoney. A missing
    // cost counts as 0.
    if (done && purse >= number(d["coin"]).value_or(0)) util::addHaloToButton(activation, kHalo);
    else util::removeHaloFromButton(activation);
}

void PanelAchieve::moneyEnough() {
    auto root = mRoot.lock();
    if (!mTaskId || !root) return;
    // Copied because another row may be selected while the animation plays, and detail() would
    // then change mTaskId. The request must name the task that was paid for.
    const int task = *mTaskId;
    setVisible(root, "btn_activation", false);
    setVisible(root, "lbltaskneed", false);
    auto send = [task] { pushScript(kScript, {{"actionid", "activation"}, {"taskId", task}}); };
    auto layer = below(root, "unlockLayer");
    // The entry being unlocked is the one whose id is one higher: activating task 12 looks for 13.
    // The pointer leads into mRows, which a new list replaces, so it is used within this call only
    // and not captured by the callback.
    const Value* next = nullptr;
    for (const auto& r : mRows)
        if (number(r["taskId"]) == double(task) + 1) {
            next = &r;
            break;
        }
    auto anim = next && layer ? plat::AnimManager::instance().getPlistAnimate(4, kUnlock, 4, 0) : nullptr;
    // With no following entry, no layer or no animation, the request goes out at once. Activation
    // must not depend on an effect that cannot be shown.
    if (!anim) {
        if (layer) layer->setVisible(false);
        send();
        return;
    }
    growth::loadNeedloadInto(below(root, "unlockicon"), (*next)["huizhang"], "PanelAchieve");
    layer->setVisible(true);
    auto effect = std::dynamic_pointer_cast<plat::Sprite>(layer->getChildByName("unlockEffect"));
    if (!effect) {
        effect = plat::Sprite::create();
        effect->setName("unlockEffect");
        const plat::Size s = layer->getContentSize();
        effect->setPosition(s.width / 2, s.height / 2);
        layer->addChild(effect);
    }
    std::weak_ptr<plat::Widget> weak = layer;
    effect->stopAllActions();
    // The request waits for the end of the animation. The callback holds the layer weakly and has
    // its own copy of the task id, so it needs nothing from the panel object.
    effect->runAction(plat::Sequence::create(anim, plat::CallFunc::create([weak, send] {
                                                 if (auto l = weak.lock()) l->setVisible(false);
                                                 send();
                                             })));
}

// Builds the three label and value pairs for one medal. The 10008LL factor makes the product
// 64-bit: 300000 * 10008 is 3002400000, more than an int holds. The rates are hundredths of a
// percent, so 1250 reads "12.50%".
std::vector<std::pair<std::string, std::string>> PanelAchieve::attrRows(int dc, int dcMax, int pres, int prob) {
    auto pct = [](int v) { return safeFormat("%.2f%%", {v / 100.0}); };
    return {{"物理攻击:", std::to_string(dc * 10008LL) + "-" + std::to_string(dcMax * 10008LL)},
            {"切割几率:", pct(pres)},
            {"切割命比:", pct(prob)}};
}

// Fills the columns for the worn medal and the next one. Level 0 gives item kMedalBase + 1; at
// kTopMedal the clamp holds the result at kMedalBase + kTopMedal, so the name and icon stay on the
// last medal.
void PanelAchieve::medalRows(int level) {
    auto root = mRoot.lock();
    if (!root || !NetClient) return;
    // The level is the server's and may be any int: clamp it before adding.
    const int next = kMedalBase + 1 + std::clamp(level, 0, kTopMedal - 1);
    auto write = [&](const char* label, const char* value, const ItemDef* def) {
        // Without a definition this makes three pairs of empty strings. The loop can then index
        // all three rows as usual, and it clears the text an earlier medal left there.
        const auto rows = def ? attrRows(def->mDC, def->mDCMax, def->mQieGePres, def->mQieGeProb)
                              : std::vector<std::pair<std::string, std::string>>(3);
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            setText(root, label + n, rows[size_t(i - 1)].first);
            setText(root, value + n, rows[size_t(i - 1)].second);
            setVisible(root, label + n, true);
            setVisible(root, value + n, true);
        }
    };
    if (const ItemDef* def = NetClient->getItemDefByID(next)) setText(root, "medalname", def->mName);
    itemCell(below(root, "nextSprit"), next);
    if (const NetItem* worn = NetClient->getNetItem(kMedalPosition); !worn || worn->mTypeID <= 0) {
        write("lblcurattr", "curattr", nullptr);
    } else if (const ItemDef* def = NetClient->getItemDefByID(worn->mTypeID)) {
        write("lblcurattr", "curattr", def);
    }
    // From the top level on there is nothing further to compare with, so the next column is
    // emptied although the icon still shows the last medal. A negative level is treated in the
    // same way.
    if (level >= 0 && level < kTopMedal) {
        if (const ItemDef* def = NetClient->getItemDefByID(next)) write("lblnextattr", "nextattr", def);
    } else {
        write("lblnextattr", "nextattr", nullptr);
    }
}

void PanelAchieve::medal(const Value& data) {
    auto root = mRoot.lock();
    if (!root) return;
    const NetCharacter& c = NetClient ? NetClient->mCharacter : kNoCharacter;
    setText(root, "lblcoin", std::to_string(c.mVCoin));
    setText(root, "lblbindcoin", std::to_string(c.mVCoinBind));
    if (auto bar = below<UILoadingBar>(root, "progressbar"))
        bar->setPercent(growth::whole(data["score"]), number(data["scoreMax"]).value_or(0));
    auto upgrade = below<plat::Button>(root, "btn_upgrade");
    if (flag(data["breath"])) util::addHaloToButton(upgrade, kHalo);
    else util::removeHaloFromButton(upgrade);
    // Stored before the medal list is reloaded, because the row callback reads it to mark the
    // levels already held. At level 3, rows 1 to 3 show the mark.
    mMedalLv = growth::whole(data["medalLv"]);
    if (upgrade) upgrade->setTitleText(mMedalLv >= kTopMedal ? "已满级" : mMedalLv > 0 ? "升级足迹" : "领取足迹");
    medalRows(mMedalLv);
    // Kept in a member because the callback may fill rows later, during scrolling, when the reply
    // itself is gone. The bounds check inside it covers an index beyond the list now stored.
    mMedals = cappedMaps(data["data"], kMaxMedals, "medal levels");
    if (auto list = below<UITableView>(root, "xzList"))
        list->reloadData(double(mMedals.size()), [this](plat::Widget& clone) {
            const int l = UITableView::itemIndexOf(clone);
            if (l < 1 || size_t(l) > mMedals.size()) return;
            auto self = std::dynamic_pointer_cast<plat::Widget>(clone.shared_from_this());
            itemCell(below(self, "modelimg"), kMedalBase + l);
            setText(self, "modelname", growth::shown(mMedals[size_t(l - 1)]["name"]).value_or(""));
            setVisible(self, "modelget", mMedalLv >= l);
        });
    fillShop(data["medalShop"]);
    if (flag(data["up"])) growth::playOnce(root, kLevelUp, plat::Vec2(302.03f, 414.19f), 10);
}

void PanelAchieve::fillShop(const Value& shop) {
    auto list = below<UITableView>(mRoot.lock(), "listshop");
    mShop = cappedMaps(shop, kMaxShop, "shop rows");
    // One throttle for the rows of one reload; the first press after it always sends.
    auto last = std::make_shared<std::optional<double>>();
    if (!list) return;
    list->reloadData(double(mShop.size()), [this, last](plat::Widget& clone) {
        const int i = UITableView::itemIndexOf(clone);
        if (i < 1 || size_t(i) > mShop.size()) return;
        const Value& row = mShop[size_t(i - 1)];
        auto self = std::dynamic_pointer_cast<plat::Widget>(clone.shared_from_this());
        itemCell(below(self, "modelicon"), growth::whole(row["id"]));
        setText(self, "modelname", growth::shown(row["name"]).value_or(""));
        setText(self, "modellblcoin", growth::shown(row["money"]).value_or(""));
        if (auto icon = below<plat::ImageView>(self, "modelcoin")) {
            const std::string frame = moneyIcon(growth::whole(row["MoneyKind"]));
            // A money kind with no icon hides the widget, so a reused row does not go on showing
            // the coin of its previous entry.
            icon->setVisible(!frame.empty());
            if (!frame.empty()) icon->loadTexture(frame, plat::TextureResType::PLIST);
        }
        if (auto buy = below<plat::Button>(self, "modelbtnbuy")) {
            UILuaLoader::attachEffect(buy, "outline(076900,1)");
            // Copied into the handler, which outlives this fill; a reference into mShop would
            // dangle once a new reply replaces the list.
            const Value storeId = row["storeId"];
            UIRedPoint::addUIPoint(buy, [last, storeId](plat::Widget*, UIRedPoint::TouchType) {
                const double now = Game::getTime();
                // The gap is shared by the rows, so a press on one also holds back the others. A
                // press exactly kBuyGapMs after the last purchase is still ignored. Ignored
                // presses leave the stored time alone, so quick tapping does not push the next
                // purchase further away.
                if (*last && now - **last <= kBuyGapMs) return;
                *last = now;
                pushScript(kScript, {{"actionid", "buy"}, {"param", Value(plat::ValueList{storeId})}});
            });
        }
    });
}

void PanelAchieve::toggleDrawer() {
    auto root = mRoot.lock();
    auto drawer = below<plat::Node>(root, "LayerShop");
    auto button = below(root, "btn_buy");
    if (!drawer || !button) return;
    // The button stays off until the move ends. mDrawerOpen changes only in the closing callback,
    // so a press during the move would still see the old state and choose the same target again.
    button->setTouchEnabled(false);
    drawer->stopAllActions();
    const float y = mDrawerOpen ? kDrawerClosedY : 0;
    std::weak_ptr<plat::Widget> weak = button;
    drawer->runAction(plat::Sequence::create(plat::MoveTo::create(kDrawerTime, plat::Vec2(drawer->getPositionX(), y)),
                                             plat::CallFunc::create([this, weak] {
                                                 if (auto b = weak.lock()) b->setTouchEnabled(true);
                                                 mDrawerOpen = !mDrawerOpen;
                                             })));
}

}  // namespace app
