/*
 * Lets the player pick bag items into a recycle list, confirms the choice and sends the positions
 * to the server, then plays the reward. The chosen entries in mList pair a position with an item
 * type, and that pair is checked again when a cell is drawn and when the request is sent.
 * Choosing, taking back and changing tabs all end in initPageHuishou, which works out the bag
 * candidates and reloads both tables. A reply only empties mList; the redraw follows with the bag
 * refresh event.
 */
#include "src/app/panels/crafting/recycle/PanelRecycle.h"

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/recycle/num_roll.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/widget_patches.h"
#include "src/app/world/game_items.h"

namespace app {

namespace {

using plat::Value;

constexpr const char* kTabTitles[] = {"全部回收", "副装回收"};
constexpr int kTabCount = 2;
constexpr const char* kTabNormal = "tab_dz";
constexpr const char* kTabSelected = "tab_dz_sel";
constexpr float kTabSelectedScale = 1.1f, kHeldScale = 0.88f;
// The box rises by 50 from its start, and the flying sprite sets off from the point where the box
// stopped, so the two movements join.
const plat::Vec2 kBoxStart{422, 300}, kBoxRisen{422, 350}, kFlyEnd{422, -50};
constexpr float kExpRowFullX = 102, kExpRowStep = 10;
constexpr int kEffectGroup = 4, kExpEffectTimes = 5, kFlyLoops = 10, kBurstTimes = 2;
constexpr const char* kFlyName = "flyExp";
// Lets flyAway stop the looping animation alone, by tag, while another action runs on the same
// sprite.
constexpr int kFlyLoopTag = 0x6521;
// Main-task steps after which closing this screen resumes the main task.
constexpr int kResumeSteps[] = {10034, 10046, 10055};

int playerJob() { return mainAvatarAttr(Const::net_job).asInt(); }

plat::WidgetPtr cellWidget(plat::Widget& copy) {
    // The widget must already be owned by a shared pointer, otherwise shared_from_this throws.
    return std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
}

// Plays an effect `times` times on a new sprite of `parent` at `at`, then removes it.
void playOnce(const plat::NodePtr& parent, int effectId, unsigned times, plat::Vec2 at) {
    if (!parent) return;
    auto sprite = plat::Sprite::create();
    sprite->setPosition(at);
    parent->addChild(sprite);
    std::weak_ptr<plat::Sprite> weak = sprite;
    auto done = plat::CallFunc::create([weak] {
        if (auto s = weak.lock()) s->removeFromParent();
    });
    auto anim = plat::AnimManager::instance().getPlistAnimate(kEffectGroup, effectId, 4, 0);
    // Without an animation the closing step still runs alone, so the empty sprite does not stay on
    // the parent.
    if (anim) sprite->runAction(plat::Sequence::create({plat::Repeat::create(anim, times), done}));
    else sprite->runAction(plat::Sequence::create({done}));
}

}  // namespace

const std::vector<const char*>& PanelRecycle::widgetNames() {
    static const std::vector<const char*> names = {
        "panel_cheng", "list_zb",    "list_huishou", "tabList",       "layout_qh",         "ck_qh_bg",
        "ck_qh",       "layout_job", "ck_job_bg",    "ck_job",        "checkbox_qianghua", "checkbox_job",
        "btn_add",     "btn_huishou", "btnDesp",     "btn_suipian",   "boxEffect",         "imgEff",
        "imgExp",      "numBox",     "num1",         "num2",          "num3",              "num4",
        "num5",        "num6",       "num7",         "num8",          "num9",              "num10",
        "panel_close"};
    return names;
}

Value PanelRecycle::notesLines() {
    const char* plain = "<font color=#f1e8d0>";
    return Value(plat::ValueList{
        Value("<font color=#E7BA52 size=18>回收说明：</font>"),
        Value(std::string(plain) + "1、开服1天内,可回收强化8级以下装备,获得海量经验,金币，元宝</font>"),
        Value(std::string(plain) + "2、开服1天起，可回收强化8级以下装备，1转装备，获得海量经验,金币，元宝</font>"),
        Value(std::string(plain) + "3、开服1天起，可回收强化9级以下装备，2转装备，获得海量经验,金币，元宝</font>")});
}

// Looks the widget up by name on each call. The result is null once the root has gone, so callers
// check it instead of keeping pointers of their own.
plat::WidgetPtr PanelRecycle::widget(const char* name) const {
    auto root = mRoot.lock();
    return root ? plat::widgetCast<plat::Widget>(root->findByName(name)) : nullptr;
}

plat::NodePtr PanelRecycle::initView(const Value& extend) {
    // All choices of a former showing are dropped before the layout is loaded. The empty tab index
    // matters most: it is how fillTab knows that no tab has been opened yet.
    mList.clear();
    mCandidates.clear();
    mBoxes = {};
    mCurSelectIndex.reset();
    mCurTab.reset();
    mClickHuiShou = false;
    auto root = UILuaLoader::load("uilayout/PanelRecycle.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    const Value& guideLv = extend["mParam"]["guideLv"];
    if (guideLv.isNumber()) {
        root->runAction(plat::Sequence::create(plat::DelayTime::create(kGuideDelay), plat::CallFunc::create([guideLv] {
            if (AppBus) AppBus->dispatchEvent(EVENT_SHOW_GUIDE, {{"lv", guideLv}});
        })));
    }
    // Every reply of the screen empties the list; the lists are redrawn by the bag refresh.
    ReplyRouter(root, {"PanelRecycle"})
        .on("recycleExp", [this](const Reply& r) {
            if (auto amount = numroll::amountOf(r.data["exp"])) showExpEffect(*amount);
        })
        .onAny([this](const Reply&) { mList.clear(); });
    EventProxy events(AppBus, root);
    events.addEventListener(EVENT_FRESH_ITEM_PANEL, [this](const Value& e) {
        // Only a numeric flag of 0 redraws the lists; an event with no flag or another value is
        // ignored.
        if (e["flag"].isNumber() && e["flag"].asNumber() == 0) initPageHuishou();
    });
    if (auto box = widget("boxEffect")) {
        box->setPosition(kBoxStart);
        box->setVisible(false);
    }
    for (const char* hidden : {"checkbox_qianghua", "checkbox_job"}) {
        if (auto w = widget(hidden)) {
            w->setVisible(false);
            w->setTouchEnabled(false);
        }
    }
    UIRedPoint::addUIPoint(widget("btn_suipian"), [](plat::Widget*, UIRedPoint::TouchType) {
        pushScript(kAutoPath, {{"actionid", "flyHuiShou1"}});
    });
    for (const char* list : {"list_zb", "list_huishou"}) {
        if (auto table = plat::widgetCast<UITableView>(widget(list))) table->setSliderVisible(false);
    }
    return root;
}

bool PanelRecycle::onPanelOpen(const Value&) {
    UIRedPoint::addUIPoint(widget("btn_add"), [this](plat::Widget*, UIRedPoint::TouchType) { selectHuiShouTable(); });
    UIRedPoint::addUIPoint(widget("btn_huishou"),
                           [this](plat::Widget*, UIRedPoint::TouchType) { pushButtonsOfPageHuishou(); });
    std::weak_ptr<plat::Widget> desp = widget("btnDesp");
    bindHeldHelp(widget("btnDesp"), notesLines(), HelpClose::AlertLayer, [desp](bool held) {
        if (auto d = desp.lock()) d->setScale(held ? kHeldScale : 1);
    });
    bindBoxes();
    // The job box starts ticked and the other one keeps the unticked state set by initView. The
    // ticks are drawn after this so that they match.
    mBoxes.job = true;
    showTicks();
    // Filling the tab cells also opens the first tab and draws both lists, so this comes after the
    // boxes are set up.
    if (auto tabs = plat::widgetCast<UITableView>(widget("tabList")))
        tabs->reloadData(kTabCount, [this](plat::Widget& copy) { fillTab(copy); }, false);
    return true;
}

bool PanelRecycle::onPanelClose() {
    if (NetClient) {
        if (auto state = NetClient->checkTaskState(kMainTask)) {
            // The main task resumes only when its step is one of the listed ones and its state is
            // TSCOMP; a listed step in another state does nothing.
            const bool resume = std::find(std::begin(kResumeSteps), std::end(kResumeSteps), state->first) !=
                                std::end(kResumeSteps);
            if (resume && state->second == Const::TSCOMP) NetClient->dispatchEvent(EVENT_CONTINUE_TASK);
        }
        // Withdraws the value that confirmRecycle set, so it does not outlast the screen.
        NetClient->mSortFlag.reset();
    }
    // Sent on every close, also when the flying sprite has not landed yet and so has not sent the
    // same action itself.
    pushScript(kPath, {{"actionid", "actStop"}});
    return true;
}

// ---- Lists ----

void PanelRecycle::initPageHuishou() {
    if (mRoot.expired()) return;
    // The candidates are renewed before the reload because fillBagCell reads them by index. Until
    // a tab is chosen, kTabAll stands in.
    mCandidates = recycle::bagCandidates(mCurSelectIndex.value_or(recycle::kTabAll), mList);
    if (auto bag = plat::widgetCast<UITableView>(widget("list_zb")))
        bag->reloadData(recycle::listCells(mCandidates.size()), [this](plat::Widget& c) { fillBagCell(c); }, false);
    reloadRecycleList(recycle::listCells(mList.size()));
}

// The cell count is a parameter so that changeTab can redraw a fixed number of empty cells, while
// initPageHuishou derives the count from the list.
void PanelRecycle::reloadRecycleList(int cells) {
    if (auto list = plat::widgetCast<UITableView>(widget("list_huishou")))
        list->reloadData(cells, [this](plat::Widget& c) { fillRecycleCell(c); }, false);
}

void PanelRecycle::fillBagCell(plat::Widget& copy) {
    const int index = UITableView::itemIndexOf(copy);
    // Cell indexes count from 1, so cell 1 shows mCandidates[0]. With 7 candidates cell 8 is past
    // the end and loses any icon left from an earlier draw.
    if (index < 1 || size_t(index) > mCandidates.size()) {
        copy.removeChildByName(UIItem::kCellName);
        return;
    }
    const int pos = mCandidates[size_t(index) - 1];
    UIItem::ItemCellParam p;
    p.parent = cellWidget(copy);
    p.pos = pos;
    p.iconType = Const::ICONTYPE::DEPOT;
    // The handlers keep the position by value, as mCandidates may have been rebuilt by the time of
    // the tap. The item is looked up again then, and an empty position opens no tip.
    p.callBack = [pos] {
        const NetItem* item = NetClient ? NetClient->getNetItem(pos) : nullptr;
        if (item) NetClient->dispatchEvent(EVENT_HANDLE_TIPS, {{"itemPos", pos}, {"typeId", item->mTypeID}, {"visible", true}});
    };
    // A double tap moves the item to the recycle list, and the one on a recycle cell moves it back
    // through takeBack.
    p.doubleCall = [this, pos] { updateEquipUpgrade(pos); };
    UIItem::getItem(p);
}

void PanelRecycle::fillRecycleCell(plat::Widget& copy) {
    const int index = UITableView::itemIndexOf(copy);
    // An entry whose item has gone or changed since it was chosen shows empty.
    if (index >= 1 && size_t(index) <= mList.size() && recycle::heldItem(mList[size_t(index) - 1])) {
        // Copied because the tap handler outlives this call and mList can change or be emptied
        // meanwhile. The tap checks the copy against the bag again before it opens the tip.
        const recycle::Entry entry = mList[size_t(index) - 1];
        UIItem::ItemCellParam p;
        p.parent = cellWidget(copy);
        p.pos = entry.pos;
        p.iconType = Const::ICONTYPE::DEPOT;
        p.callBack = [entry] {
            if (const NetItem* item = recycle::heldItem(entry))
                NetClient->dispatchEvent(EVENT_HANDLE_TIPS,
                                         {{"itemPos", entry.pos}, {"typeId", item->mTypeID}, {"visible", true}});
        };
        p.doubleCall = [this, pos = entry.pos] { takeBack(pos); };
        UIItem::getItem(p);
    } else if (size_t(index) <= mList.size()) {
        copy.removeChildByName(UIItem::kCellName);
    } else if (copy.getChildByName(UIItem::kCellName)) {
        // A cell emptied since it was drawn: after a plain recycle it bursts.
        copy.removeChildByName(UIItem::kCellName);
        if (mClickHuiShou) {
            const plat::Size size = copy.getContentSize();
            playOnce(cellWidget(copy), kBurstEffect, kBurstTimes, {size.width / 2, size.height / 2});
        }
    }
    // The flag stays up while the lower cells are filled, so several of them can burst in one
    // redraw. It drops at cell kMinCells or beyond, and later redraws then clear cells without the
    // effect.
    if (index >= recycle::kMinCells) mClickHuiShou = false;
}

// ---- Tabs ----

void PanelRecycle::fillTab(plat::Widget& copy) {
    const int index = UITableView::itemIndexOf(copy);
    auto button = plat::widgetCast<plat::Button>(copy.findByName("btnMode"));
    if (!button || index < 1 || index > kTabCount) return;
    button->setTitleText(kTabTitles[index - 1]);
    UILuaLoader::attachEffect(button, "outline(0e0600,1)");
    // While no tab is chosen the optional is empty and equals no index, so every tab is drawn
    // unselected.
    const bool selected = mCurSelectIndex == index;
    button->loadTextures(selected ? kTabSelected : kTabNormal, kTabSelected, "", plat::TextureResType::PLIST);
    button->setScale(selected ? kTabSelectedScale : 1);
    if (selected) mCurTab = button;
    UIRedPoint::addUIPoint(button, [this, index](plat::Widget*, UIRedPoint::TouchType) { changeTab(index); });
    // Opens the first tab on the first draw. changeTab sets mCurSelectIndex, so a later refill of
    // the tabs does not come through here again.
    if (!mCurSelectIndex && index == recycle::kTabAll) changeTab(index);
}

// Moves the highlight, drops the chosen items and redraws for the new tab. There is no early
// return for the tab already open, so choosing it again also empties the list; selectHuiShouTable
// counts on that.
void PanelRecycle::changeTab(int index) {
    if (index < 1 || index > kTabCount) return;
    if (auto previous = mCurTab.lock()) {
        previous->loadTextures(kTabNormal, kTabSelected, "", plat::TextureResType::PLIST);
        previous->setScale(1);
    }
    // Cleared before the lookup, so if the new button cannot be found no old one is taken for the
    // selected tab.
    mCurTab.reset();
    if (auto tabs = plat::widgetCast<UITableView>(widget("tabList"))) {
        if (auto copy = tabs->getModelByIndex(index)) {
            if (auto button = plat::widgetCast<plat::Button>(copy->findByName("btnMode"))) {
                button->loadTextures(kTabSelected, kTabSelected, "", plat::TextureResType::PLIST);
                button->setScale(kTabSelectedScale);
                mCurTab = button;
            }
        }
    }
    // The chosen items are dropped before initPageHuishou runs, since it passes mList on when it
    // works out the candidates.
    if (!mList.empty()) {
        mList.clear();
        reloadRecycleList(recycle::kMinCells);
    }
    mCurSelectIndex = index;
    initPageHuishou();
}

// ---- Choosing ----

void PanelRecycle::updateEquipUpgrade(int pos) {
    if (mRoot.expired() || !NetClient) return;
    const NetItem* item = NetClient->getNetItem(pos);
    const ItemDef* def = item ? NetClient->getItemDefByID(item->mTypeID) : nullptr;
    if (!def || !recycle::isInBag(pos)) return;
    // The type is stored beside the position so that a different item put there later can be told
    // apart from the one chosen.
    const recycle::Entry entry{pos, item->mTypeID};
    if (!recycle::contains(mList, entry) && recycle::boxesAllow(*item, *def, mBoxes, playerJob())) {
        // A position occurs once: an entry left by the item that lay there before goes.
        std::erase_if(mList, [pos](const recycle::Entry& e) { return e.pos == pos; });
        mList.push_back(entry);
    }
    // Runs also when the boxes refuse the item or it was chosen already; the lists are then
    // redrawn with the same choice.
    initPageHuishou();
}

// Removes the entry for a position and redraws. The icon is cleared before the redraw because
// fillRecycleCell treats an icon left in a cell past the end as a recycled item and may play the
// burst on it.
void PanelRecycle::takeBack(int pos) {
    if (mRoot.expired()) return;
    std::erase_if(mList, [pos](const recycle::Entry& e) { return e.pos == pos; });
    if (auto list = plat::widgetCast<UITableView>(widget("list_huishou"))) {
        // The cell that showed it loses its icon now, without a burst.
        for (int i = 1; i <= list->total(); ++i)
            if (auto copy = list->getModelByIndex(i))
                if (auto cell = UIItem::cellOf(copy); cell && cell->binding.itemPos == pos) copy->removeChildByName(UIItem::kCellName);
    }
    initPageHuishou();
}

void PanelRecycle::bindBoxes() {
    // The handler sits on the area around the box, not on the tick, which is hidden while the box
    // is off. A missing area is skipped.
    auto bind = [](const plat::WidgetPtr& area, std::function<void()> fn) {
        if (!area) return;
        area->setTouchEnabled(true);
        addClickEventListener(area, [fn](plat::Widget*) { fn(); });
    };
    bind(widget("layout_qh"), [this] { toggleQiangHua(); });
    bind(widget("layout_job"), [this] { toggleJob(); });
}

void PanelRecycle::showTicks() {
    if (auto tick = widget("ck_qh")) tick->setVisible(mBoxes.qiangHua);
    if (auto tick = widget("ck_job")) tick->setVisible(mBoxes.job);
}

// Ticking the box only widens what may be chosen next and leaves the list alone. Unticking it
// drops the entries the boxes no longer allow, and the lists are redrawn only when there was
// something to check.
void PanelRecycle::toggleQiangHua() {
    mBoxes.qiangHua = !mBoxes.qiangHua;
    showTicks();
    if (mBoxes.qiangHua || mList.empty()) return;
    recycle::dropRefused(mList, mBoxes, playerJob());
    initPageHuishou();
}

void PanelRecycle::toggleJob() {
    mBoxes.job = !mBoxes.job;
    showTicks();
    if (mBoxes.job || mList.empty()) return;
    recycle::dropRefused(mList, mBoxes, playerJob());
    initPageHuishou();
}

void PanelRecycle::selectHuiShouTable() {
    // Opens the current tab again first, which empties the earlier choice. The selection has to
    // follow, because changeTab would clear it.
    changeTab(mCurSelectIndex.value_or(recycle::kTabAll));
    mList = recycle::oneKeySelection(mCurSelectIndex.value_or(recycle::kTabAll), mBoxes, playerJob());
    initPageHuishou();
}

// ---- Recycling ----

void PanelRecycle::pushButtonsOfPageHuishou() {
    if (mList.empty() || !NetClient) return;
    // Worked out when the button is pressed. It picks the text of the question and is handed on to
    // confirmRecycle, where it decides whether the emptied cells burst.
    const bool plain = !recycle::holdsUpgraded(mList);
    // The question can stay open after this screen has gone, so the callback checks the root
    // before it touches the panel.
    std::weak_ptr<plat::Widget> alive = mRoot;
    Value confirm(plat::Callback([this, alive, plain](const plat::ValueList&) {
        if (!alive.expired()) confirmRecycle(plain);
        return Value();
    }));
    NetClient->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "confirm"},
                                                             {"lblConfirm", plain ? kPlainConfirm : Const::str_has_upgraded_recycle},
                                                             {"confirmCallBack", confirm}});
}

void PanelRecycle::confirmRecycle(bool plain) {
    // The list of this moment, without the entries whose item has gone or changed since
    // it was chosen: a position refilled by a pick-up is never recycled unseen.
    const std::vector<int> positions = recycle::sendable(mList);
    // The list may have emptied while the question was open, through a reply or because the items
    // left the bag. No request is sent then, and the burst flag stays down.
    if (positions.empty() || !NetClient) {
        plat::log::debug("recycle: no chosen item is still in the bag, nothing sent");
        return;
    }
    NetClient->mSortFlag = 0;
    Value param{plat::ValueList{}};
    for (int pos : positions) param.push(Value(pos));
    ScriptFields fields;
    fields.emplace_back("actionid", Value("huishou"));
    fields.emplace_back("param", param);
    pushScript(kPath, fields);
    // Raised only after a request went out, and only for a list without upgraded items.
    // fillRecycleCell uses it and lowers it again.
    if (plain) mClickHuiShou = true;
}

// Plays the reward: the box rises, the digits roll, the box waits and hides, and then flyAway
// takes over. The digits are prepared before the rise and started after it.
void PanelRecycle::showExpEffect(long long amount) {
    auto box = widget("boxEffect");
    auto numBox = widget("numBox");
    if (!box || !numBox) return;
    // A second reward can arrive while the first still plays. The old flying sprite is removed and
    // the box's actions stopped, so the new run begins from the start position without steps of
    // the old one.
    if (auto root = mRoot.lock()) root->removeChildByName(kFlyName);
    box->stopAllActions();
    box->setPosition(kBoxStart);
    box->setVisible(true);
    numroll::prepare(*numBox, {"rExp", kExpRowFullX, kExpRowStep}, amount, true);
    if (auto eff = widget("imgEff")) {
        const plat::Size size = eff->getContentSize();
        playOnce(eff, kExpEffect, kExpEffectTimes, {size.width / 2, size.height / 2});
    }
    std::weak_ptr<plat::Widget> weakRow = numBox;
    auto risen = plat::CallFunc::create([weakRow, amount] {
        if (auto row = weakRow.lock()) numroll::start(*row, "rExp", amount);
    });
    // The callback uses the panel through this, so it goes ahead only while the root still exists.
    auto away = plat::CallFunc::create([this, alive = std::weak_ptr<plat::Widget>(mRoot)] {
        if (!alive.expired()) flyAway();
    });
    box->runAction(plat::Sequence::create({plat::MoveTo::create(kRiseSeconds, kBoxRisen), risen,
                                           plat::DelayTime::create(kShowSeconds), plat::Hide::create(), away}));
}

// Sends a looping sprite from the box's raised position to kFlyEnd and reports actStop when it
// lands. The flight runs as a separate action, so without an animation the landing and its request
// still take place.
void PanelRecycle::flyAway() {
    auto root = mRoot.lock();
    if (!root) return;
    auto sprite = plat::Sprite::create();
    sprite->setName(kFlyName);
    sprite->setPosition(kBoxRisen);
    root->addChild(sprite);
    if (auto anim = plat::AnimManager::instance().getPlistAnimate(kEffectGroup, kFlyEffect, 4, 0)) {
        auto loops = plat::Repeat::create(anim, kFlyLoops);
        loops->setTag(kFlyLoopTag);
        sprite->runAction(loops);
    }
    std::weak_ptr<plat::Sprite> weak = sprite;
    sprite->runAction(plat::Sequence::create({plat::MoveTo::create(kFlySeconds, kFlyEnd), plat::CallFunc::create([weak] {
                                                  auto s = weak.lock();
                                                  if (!s) return;
                                                  // The loop is stopped on landing whether or not its
                                                  // repeats are used up. The sprite is only hidden and
                                                  // stays on the root until showExpEffect removes it
                                                  // by name.
                                                  s->stopActionByTag(kFlyLoopTag);
                                                  s->setVisible(false);
                                                  pushScript(kPath, {{"actionid", "actStop"}});
                                              })}));
}

}  // namespace app
