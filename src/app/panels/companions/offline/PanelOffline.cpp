/*
 * Runs the idling screen on server replies: initView builds the tree and wires replies, the buff
 * event and buttons, then onPanelOpen asks for "fresh", whose reply fills mView and picks the
 * state "stop", "guaji" (idling) or "award". Idling runs a one-second repeating action that feeds
 * the battle log and its tally, and a second such action counts down the experience buff. Both
 * capture the panel, look their widgets up again at each tick and carry a tag by which they are
 * stopped. The state in mView also tells checkPanelClose whether the player has to be asked before
 * closing.
 */
#include "src/app/panels/companions/offline/PanelOffline.h"

#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_constants.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/money_kind.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_shader.h"
#include "src/app/util_time.h"
#include "src/app/util_widget.h"
#include "src/app/widget_patches.h"
#include "src/app/world/main_role.h"
#include "src/config.h"

namespace app {

namespace {

using plat::Value;
using plat::ValueList;
using plat::ValueMap;

// The two tags are how the repeating actions are found again: the log's runs on listBattleInfo,
// the countdown's on lbllefttime.
constexpr int kLogTag = 6101;
constexpr int kCountdownTag = 6102;
constexpr int kVipEffect = 65080;
constexpr int kExpBuffType = 401;
constexpr const char* kEffectSprite = "effectSprite";
constexpr const char* kBackground = "needload/img_offline_bg.jpg";
constexpr const char* kMapRowImage = "img_youcedaojuditiao_ditu";

const char* const kTipsLines[] = {
    "1.不同地图的主要产出不一样，可以根据需求选择任意挂机地图",
    "2.经验符效果<font color=#00ff00>不可叠加</font>，重复使用会覆盖上一个的效果",
    "3.挂机超过<font color=#00ff00>1分钟</font>自动返回登录界面",
    "4.退出游戏后，离线挂机仍然继续",
    "5.未使用离线挂机直接离线,则默认上次选中的地图中挂机",
};

template <class T>
std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
    return craft::find<T>(root, name);
}

// The player's avatar: the main role's, else the world layer's, kept on the main role.
plat::PixesMainAvatar* avatar() {
    // Without a main role there is nowhere to keep the avatar, so the manager is asked at each
    // call. The result may be null, and callers test it.
    if (!MainRole) return plat::CCGhostManager::instance().getMainAvatar();
    if (!MainRole->_mainAvatar) MainRole->_mainAvatar = plat::CCGhostManager::instance().getMainAvatar();
    return MainRole->_mainAvatar;
}

int64_t nowSeconds() { return plat::Director::instance().getClock().wallSeconds(); }

// A rich label of the list's width less 8 by 30.
plat::WidgetPtr richLine(const plat::ListView& list, const std::string& markup, float space, float size) {
    UIRichLabelParams p;
    p.size = {list.getContentSize().width - 8, 30};
    p.space = space;
    auto label = UIRichLabel::create(p);
    label->setRichLabel(markup, Value("label"), size);
    return label;
}

// A shown text of the server: a text as it stands, a number in its shortest form.
std::string shown(const Value& v) { return v.isString() ? v.asString() : v.isNumber() ? v.toString() : ""; }

// Callers pass nullopt as typeId for a slot with no item to show, and a num left out stays nil. A
// slot missing from the layout is passed over.
void setCell(const plat::WidgetPtr& parent, std::optional<int> typeId, Value num = {}) {
    if (!parent) return;
    UIItem::ItemCellParam p;
    p.parent = parent;
    p.typeId = typeId;
    p.num = std::move(num);
    UIItem::getItem(p);
}

}  // namespace

std::vector<WidgetNeed> PanelOffline::widgets() {
    std::vector<WidgetNeed> out = {
        {"img_title", "ImageView"},     {"img_panel_bg", "ImageView"},  {"maplist", "UITableView"},
        {"lbl_map_name", "Text"},       {"listInfo", "ListView"},       {"listBattleInfo", "ListView"},
        {"layerStart", ""},             {"layerbc", ""},                {"img_unstart", "ImageView"},
        {"btn_start", "Button"},        {"btn_stop", "Button"},         {"btn_back_login", "Button"},
        {"btn_get_award", "Button"},    {"btn_quick_use", "Button"},    {"layerQuickUse", ""},
        {"listquick", "UITableView"},   {"btn_quick_get", "Button"},    {"lblnovipexp", "Text"},
        {"lblexptimes", "Text"},        {"lbllefttime", "Text"},        {"lblnoexpchar", "Text"},
        {"lbl_kill_mon", "Text"},       {"panel_close", "Button"},
        // The rows' templates are the lists' models, outside the tree the binding walks.
        {"render", "", true},           {"model_map", "", true},        {"mapname", "", true},
        {"lbl_openCondition", "", true}, {"imgSelect", "", true},       {"model_buy", "", true},
        {"mocelname", "", true},        {"lblvcoin", "", true},         {"icon", "", true},
        {"vcoin", "", true}};
    // fillDrops builds the same "icon" names and freshAward the same "award" names, where the
    // limit of 4 is written out again; the counts have to change together.
    for (int i = 1; i <= 6; ++i) out.push_back({"icon" + std::to_string(i), ""});
    for (int i = 1; i <= 4; ++i) out.push_back({"award" + std::to_string(i), ""});
    return out;
}

double PanelOffline::multiplierOf(const std::string& name) {
    if (name.find("双") != std::string::npos) return 2;
    if (name.find("三") != std::string::npos) return 3;
    if (name.find("四") != std::string::npos) return 4;
    return 1;
}

// With no avatar or no NetClient the answer is false, so the caller takes the path of a player who
// is not VIP.
bool PanelOffline::isVip() {
    auto* a = avatar();
    if (!a || !NetClient) return false;
    return NetClient->getPlayerModel(a->NetAttr(plat::world::net_id).asInt(), 5) > 0;
}

plat::NodePtr PanelOffline::initView(const Value&) {
    // State goes back to its defaults before the layout is loaded, so even a failed load leaves
    // nothing of the former build in these members.
    mView = ViewState{};
    mLog.start(0);
    mRowsGrey = false;
    mCountdown = 0;
    mShop.clear();
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    // Held weakly, so the panel does not keep the list alive; each user locks it and tests the
    // result first.
    mBattleList = find<plat::ListView>(root, "listBattleInfo");
    util::asyncload(root, "img_panel_bg", kBackground);

    // Collected once per build: the names of skills whose mDamageEffect is 2, up to kMaxSkills,
    // which logTick later hands to the battle log.
    if (NetClient)
        for (const SkillDesp& d : NetClient->m_skillsDesp)
            if (d.mDamageEffect == 2 && mView.skillsDesp.size() < offline::kMaxSkills) mView.skillsDesp.push_back(d.mName);
    // mRoot has to be set by now, because appendTips finds its list through it.
    appendTips({std::begin(kTipsLines), std::end(kTipsLines)});

    ReplyRouter(root, {kReplyType})
        .on("fresh", [this](const Reply& r) { handleFresh(r); })
        .on("changeMap", [this](const Reply& r) {
            // The selection moves only here, when the server answers; a click on a row merely
            // sends the request. The redraw then renews the mark, the map name and the drops.
            mView.mapSelect = r.data["mapSelect"].asInt();
            redrawMaps();
        })
        .on("shop", [this](const Reply& r) { fillShop(r.data["shop"]); })
        .on("start", [this](const Reply&) {
            // A new run counts kills from zero. This comes before startOffline, which passes
            // monNum to the log as its starting count.
            mView.monNum = 0;
            setState("guaji");
            startOffline();
        })
        .on("close", [this](const Reply&) {
            // With the state at "stop", checkPanelClose has nothing to ask and answers true.
            setState("stop");
            npc::closePanel(kOpen);
        })
        .on("stop", [this](const Reply&) {
            // fillMapRow reads this flag for each row it draws, so the redraw is what takes the
            // grey off.
            mRowsGrey = false;
            redrawMaps();
        });
    // Passing false makes buffChange compare the event's srcId with the main role, so buffs of
    // other entities are ignored.
    EventProxy(NetClient, root).addEventListener(EVENT_BUFF_CHANGE, [this](const Value& e) { buffChange(e, false); });

    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"btn_start", [this] { send("start"); }},
        {"btn_quick_use", [this] {
             auto layer = find<plat::Node>(mRoot.lock(), "layerQuickUse");
             if (!layer) return;
             // The button toggles the layer, and the shop rows are requested only when it has just
             // become visible, so each opening fetches them anew.
             layer->setVisible(!layer->isVisible());
             if (layer->isVisible()) send("shop");
         }},
        {"btn_quick_get", [this] { onQuickGet(); }},
        {"btn_stop", [this] {
             send("stop", ValueList{Value(ValueMap{{"exp", double(mView.award.exp)}, {"coinbind", double(mView.award.coinbind)}}),
                                    Value(double(mView.monNum))});
         }},
        {"btn_back_login", [] { game.ExitToRelogin(); }},
        {"btn_get_award", [this] { send("get"); }},
    };
    for (const auto& [name, action] : buttons)
        if (auto b = find<plat::Widget>(root, name)) {
            b->setTouchEnabled(true);
            // The init capture copies the function into the listener, because the array it comes
            // from ends with initView.
            addClickEventListener(b, [action = action](plat::Widget*) { action(); });
        }

    if (config::PLATFORM_BANSHU) craft::setText(root, "lblnovipexp", "未领取多倍经验");
    if (auto b = find<plat::Button>(root, "btn_quick_get")) b->setTitleText(isVip() ? "快捷领取" : "成为VIP");
    // The quick-buy list drops over the page on purpose, as a dialog does.
    if (auto quick = find<plat::Node>(root, "layerQuickUse")) {
        quick->setProp("screen", Value("PanelOffline.quick"));
        quick->setProp("screenIsDialog", Value(true));
    }
    return root;
}

bool PanelOffline::onPanelOpen(const Value&) {
    auto root = mRoot.lock();
    // The page takes its not-idling look at once, without waiting for the reply to "fresh", which
    // then sets the real state.
    for (const char* name : {"layerQuickUse", "layerbc", "lblexptimes", "lbllefttime", "listBattleInfo"}) craft::show(root, name, false);
    for (const char* name : {"layerStart", "img_unstart"}) craft::show(root, name, true);
    send("fresh");
    // There is no event at opening, so init is true and the srcId test is skipped; the buffs
    // already in force are read directly.
    buffChange(Value(), true);
    return true;
}

// An action without parameters still sends "params" as an empty list, the default argument.
void PanelOffline::send(const std::string& action, Value params) {
    pushScript(kScript, {{"actionid", action}, {"params", std::move(params)}});
}

void PanelOffline::handleFresh(const Reply& r) {
    const Value& d = r.data;
    // Map numbers start at 1, so 0 stands for no selection. Idling then needs both a selected map
    // and a state of exactly 1.
    mView.mapSelect = d["mapSelect"].isNumber() ? d["mapSelect"].asInt() : 0;
    const bool idling = mView.mapSelect >= 1 && d["state"].isNumber() && d["state"].asNumber() == 1;
    // mapSelect is set before this redraw because each row is compared with it. A reply without a
    // list keeps the maps already held.
    if (d["mapData"].isList()) {
        mView.mapData = offline::readMaps(d["mapData"]);
        redrawMaps();
    }
    const auto times = d["multiTimes"].toNumber();
    // Anything but a finite number falls back to 1; isNumber is tested before the optional is
    // read.
    mView.multiTimes = d["multiTimes"].isNumber() && std::isfinite(*times) ? *times : 1;

    const Value& record = d["record"];
    auto showRecord = [this, &record] {
        std::vector<std::pair<int, long long>> rows;
        if (record["award"].isList())
            for (const auto& a : record["award"].asList()) {
                // The number of rows is capped at the number of tally types. Entries that are not
                // maps are skipped without counting, and an unreadable num becomes 0, which
                // freshAward leaves out.
                if (rows.size() >= offline::kTallyTypes.size()) break;
                if (a.isMap()) rows.emplace_back(a["id"].asInt(), offline::figure(a["num"]).value_or(0));
            }
        freshAward(rows, offline::figure(record["monNum"]));
    };
    if (idling) {
        setState("guaji");
        if (record.isMap()) {
            setState("award");
            showRecord();
        }
        // This comes last for two reasons: the record may just have set monNum, which the log
        // starts from, and setState("award") stops the log action, so a later call would end the
        // one started here.
        startOffline();
    } else if (record.isMap()) {
        setState("award");
        showRecord();
    } else {
        // Neither idling nor a record: the empty rows clear all four award slots, and the kill
        // count reads "0" rather than blank.
        setState("stop");
        freshAward({}, 0);
    }
    if (!d["lblInfos"].isNil()) appendTips(npc::texts(d["lblInfos"], "offline tips lines", kMaxReplyTips));
    // Written after the award rows, because freshAward may have put its own estimate into the same
    // label and the reply's figure has to win.
    setVipExpLabel(d["vipExpAdd"].toNumber().value_or(0));
}

void PanelOffline::setState(const std::string& state) {
    mView.state = state;
    auto root = mRoot.lock();
    // Any other name, such as "tovip" from onQuickGet, is remembered but changes no widget and
    // leaves the log as it is.
    if (state != "stop" && state != "guaji" && state != "award") return;
    const bool idling = state == "guaji";
    craft::show(root, "layerStart", state == "stop");
    craft::show(root, "layerbc", state != "stop");
    craft::show(root, "img_unstart", !idling);
    craft::show(root, "listBattleInfo", idling);
    // The log ticks only while idling, so a change to "stop" or "award" ends its action.
    if (!idling) stopLog();
    if (state == "stop") return;
    craft::show(root, "btn_stop", idling);
    craft::show(root, "btn_back_login", idling);
    craft::show(root, "btn_get_award", !idling);
}

void PanelOffline::redrawMaps() {
    auto list = find<UITableView>(mRoot.lock(), "maplist");
    if (!list) return;
    list->reloadData(double(mView.mapData.size()), [this](plat::Widget& cell) { fillMapRow(cell); }, false);
    const int i = mView.mapSelect;
    // The drop icons are normally filled by the selected row as it is drawn. With no valid
    // selection no row would do so, and the icons of the former map would stay, so they are
    // cleared here.
    if (i < 1 || size_t(i) > mView.mapData.size()) fillDrops(nullptr);
}

void PanelOffline::fillMapRow(plat::Widget& cell) {
    const int i = UITableView::itemIndexOf(cell);
    // Row numbers count from 1, so row 3 is mapData[2]; the range is tested before 1 is taken off.
    if (i < 1 || size_t(i) > mView.mapData.size()) return;
    const auto& entry = mView.mapData[size_t(i - 1)];
    auto self = cell.self();
    craft::setText(self, "mapname", entry.mapname);
    craft::setText(self, "lbl_openCondition", entry.condition);
    if (auto model = find<plat::ImageView>(self, "model_map")) {
        model->loadTexture(kMapRowImage, plat::TextureResType::PLIST);
        model->setTouchEnabled(true);
        if (mRowsGrey) util::shadeNode({model, "gray"});
        else util::unshadeNode(model);
        addClickEventListener(model, [this, i](plat::Widget*) {
            // mapSelect is read at the time of the click, so a click on the row that is selected
            // by then sends nothing.
            if (i != mView.mapSelect) send("changeMap", ValueList{Value(i)});
        });
    }
    const bool selected = i == mView.mapSelect;
    craft::show(self, "imgSelect", selected);
    // Only the selected row may go on, since the map name and the drop icons belong to the whole
    // page, not to the cell.
    if (!selected) return;
    craft::setText(mRoot.lock(), "lbl_map_name", entry.mapname);
    fillDrops(&entry);
}

void PanelOffline::fillDrops(const offline::OfflineMapEntry* entry) {
    auto root = mRoot.lock();
    // Each slot is written, used or not, so nothing of a former map lingers. An entry with two
    // drops fills icon1 and icon2 and empties the rest; a null entry empties all.
    for (size_t k = 0; k < offline::kMaxDrops; ++k) {
        auto cell = find<plat::Widget>(root, "icon" + std::to_string(k + 1));
        if (entry && k < entry->dropItem.size()) setCell(cell, entry->dropItem[k]);
        else setCell(cell, std::nullopt);
    }
}

// Rows without a positive number are left out and the others move up. Rows of 1000, 0 and 50 put
// 1000 in award1 and 50 in award2, empty award3 and award4, and set the VIP label from 0.3 * 1000
// = 300.
void PanelOffline::freshAward(const std::vector<std::pair<int, long long>>& rows, std::optional<long long> monNum) {
    auto root = mRoot.lock();
    mView.monNum = monNum.value_or(0);
    // An unknown kill count shows as blank, though it is stored as 0.
    craft::setText(root, "lbl_kill_mon", monNum ? std::to_string(*monNum) : "");
    size_t k = 0;
    long long first = 0;
    for (const auto& [id, num] : rows) {
        if (num <= 0 || k >= 4) continue;
        // Tested before ++k on the next line, so this catches the first row that is really shown,
        // not the first one passed in.
        if (k == 0) first = num;
        setCell(find<plat::Widget>(root, "award" + std::to_string(++k)), id, Value(double(num)));
    }
    const size_t shownRows = k;
    while (k < 4) setCell(find<plat::Widget>(root, "award" + std::to_string(++k)), std::nullopt);
    // With no row shown there is nothing to estimate from, and the VIP label keeps its text.
    if (shownRows > 0) setVipExpLabel(0.3 * double(first));
}

void PanelOffline::showTally() {
    const auto& t = mLog.tally();
    // Tally slot i belongs to kTallyTypes[i]. Slot 0 is kept as the experience figure that
    // btn_stop sends along.
    mView.award.exp = t[0];
    mView.monNum = mLog.kills();
    std::vector<std::pair<int, long long>> rows;
    for (size_t i = 0; i < t.size(); ++i) rows.emplace_back(offline::kTallyTypes[i], t[i]);
    freshAward(rows, mLog.kills());
}

void PanelOffline::setVipExpLabel(double exp) {
    auto root = mRoot.lock();
    auto button = find<plat::Button>(root, "btn_quick_get");
    std::shared_ptr<plat::Sprite> sprite;
    if (button) {
        sprite = std::dynamic_pointer_cast<plat::Sprite>(button->getChildByName(kEffectSprite));
        // The sprite is made on the first call and found by its name afterwards, so repeated calls
        // do not stack sprites on the button.
        if (!sprite) {
            sprite = plat::Sprite::create();
            sprite->setName(kEffectSprite);
            const plat::Size s = button->getContentSize();
            sprite->setPosition({s.width / 2, s.height / 2});
            sprite->setScaleX(1.8f);
            sprite->setScaleY(0.7f);
            button->addChild(sprite);
        }
        // The effect is switched off first and comes back only for a VIP with a positive figure.
        // Without the stop, each call would add one more endless animation.
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
    craft::show(root, "lblnovipexp", true);
    // Without an avatar the VIP status cannot be told, so the label is shown with the text it has.
    if (!avatar()) return;
    if (!isVip()) {
        craft::setText(root, "lblnovipexp", "未领取VIP经验");
        return;
    }
    // The fraction is cut off and a figure that is not finite counts as 0: 299.7 shows as 299.
    const double whole = std::isfinite(exp) ? std::floor(exp) : 0;
    craft::setText(root, "lblnovipexp", "VIP经验:" + plat::Value(double(Value(whole).asInt64())).toString());
    if (exp > 0 && sprite) {
        sprite->setVisible(true);
        if (auto anim = plat::AnimManager::instance().getPlistAnimate(4, kVipEffect, 4, 5))
            sprite->runAction(plat::RepeatForever::create(anim));
    }
}

void PanelOffline::buffChange(const Value& event, bool init) {
    if (!init && (!MainRole || event["srcId"].asInt() != MainRole->mID)) return;
    if (!avatar() || !MainRole || !NetClient) return;
    const Value* def = nullptr;
    Value found;
    double left = 0;
    // The map runs in buff id order, so the highest id of several counts.
    if (auto it = NetClient->mNetBuff.find(MainRole->mID); it != NetClient->mNetBuff.end())
        for (const auto& [id, buff] : it->second) {
            Value d = plat::NetCC::instance().getBuffDef(buff.buffId);
            // Only buffs whose definition has the experience type count; the others on the role
            // are skipped.
            if (!d.isMap() || d["type"].asInt() != kExpBuffType) continue;
            found = d;
            // The end of the buff less the present time, in seconds: 600 seconds from a start at
            // 1000, seen at 1200, leave 400.
            left = buff.timeRemain + double(buff.starttime) - double(nowSeconds());
        }
    if (found.isMap()) def = &found;
    auto root = mRoot.lock();
    if (def) {
        const std::string name = shown((*def)["name"]);
        craft::show(root, "lblexptimes", true);
        craft::setText(root, "lblexptimes", name);
        lblAction(std::isfinite(left) ? Value(std::floor(left)).asInt64() : 0);
        // The multiplier read off the buff's name replaces the one handleFresh took from the
        // reply, and the log uses it from its next line.
        mView.multiTimes = multiplierOf(name);
    } else {
        craft::show(root, "lblexptimes", false);
        craft::setText(root, "lblexptimes", "");
        lblAction(0);
    }
}

void PanelOffline::lblAction(long long seconds) {
    auto root = mRoot.lock();
    auto left = find<plat::Text>(root, "lbllefttime");
    // No time left, or no label to count in: the running countdown ends, the page shows its
    // no-buff text and the multiplier returns to 1.
    if (seconds <= 0 || !left) {
        if (left) left->stopActionByTag(kCountdownTag);
        craft::show(root, "lblnoexpchar", true);
        craft::show(root, "lblexptimes", false);
        craft::show(root, "lbllefttime", false);
        mView.multiTimes = 1;
        return;
    }
    craft::show(root, "lblnoexpchar", false);
    // A new buff replaces the running countdown. With two actions on the label, mCountdown would
    // lose two for each second.
    left->stopActionByTag(kCountdownTag);
    left->setVisible(true);
    mCountdown = seconds;
    // Written at once, because the first tick comes a second later. The seconds are turned into
    // milliseconds for timeText.
    left->setString(util::timeText(double(seconds) * 1000));
    auto tick = plat::RepeatForever::create(
        plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create([this] { countdownTick(); })));
    tick->setTag(kCountdownTag);
    left->runAction(tick);
}

void PanelOffline::countdownTick() {
    auto root = mRoot.lock();
    auto left = find<plat::Text>(root, "lbllefttime");
    if (!left) return;
    --mCountdown;
    // From 3 seconds the label goes on to show 2 and 1; at 0 it is hidden instead of showing zero,
    // and the multiplier falls back to 1.
    if (mCountdown > 0) {
        left->setString(util::timeText(double(mCountdown) * 1000));
        return;
    }
    left->stopActionByTag(kCountdownTag);
    left->setVisible(false);
    craft::show(root, "lblnoexpchar", true);
    mView.multiTimes = 1;
}

void PanelOffline::startOffline() {
    mRowsGrey = true;
    redrawMaps();
    // A log action may still be running, as when a second "fresh" arrives while idling; left
    // alone, it would add its lines beside the new one's.
    stopLog();
    if (auto list = mBattleList.lock()) list->removeAllItems();
    mLog.start(mView.monNum);
    const int i = mView.mapSelect;
    // The log is already emptied and restarted at this point; only the ticking needs a valid map,
    // because logTick takes the monsters from it.
    if (i < 1 || size_t(i) > mView.mapData.size()) return;
    auto list = mBattleList.lock();
    if (!list) return;
    auto tick = plat::RepeatForever::create(
        plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create([this] { logTick(); })));
    tick->setTag(kLogTag);
    list->runAction(tick);
}

void PanelOffline::stopLog() {
    // Only the ticking ends; the lines in the list and the tally in mLog stay until startOffline
    // resets them.
    if (auto list = mBattleList.lock()) list->stopActionByTag(kLogTag);
}

void PanelOffline::logTick() {
    auto list = mBattleList.lock();
    const int i = mView.mapSelect;
    // Checked again at each tick, because replies may have changed the selection or the map list
    // since the action was started.
    if (!list || i < 1 || size_t(i) > mView.mapData.size()) return;
    auto line = mLog.next(mView.mapData[size_t(i - 1)].monConf, mView.skillsDesp, mView.multiTimes);
    // The log may have no line for this second, and then the list stays as it is.
    if (!line) return;
    // New lines go in at the top, so the oldest is last: the eleventh line pushes out the one at
    // index 10.
    list->insertCustomItem(richLine(*list, "<font color=#f1e8d0>" + *line + "</font>", 3, 20), 0);
    if (list->getItems().size() > size_t(kLogLines)) list->removeItem(size_t(kLogLines));
    list->jumpToTop();
    if (mLog.killedLast()) showTally();
}

void PanelOffline::fillShop(const Value& rows) {
    auto list = find<UITableView>(mRoot.lock(), "listquick");
    if (!list) return;
    // The rows are kept in a member, not a local, because the list's callback reads them whenever
    // it fills a cell.
    mShop.clear();
    for (const auto& row : npc::entries(rows, "offline shop rows", kMaxShopRows))
        if (row.isMap()) mShop.push_back(row);
    list->reloadData(double(mShop.size()), [this](plat::Widget& cell) {
        const int k = UITableView::itemIndexOf(cell);
        if (k < 1 || size_t(k) > mShop.size()) return;
        const Value row = mShop[size_t(k - 1)];
        auto self = cell.self();
        craft::setText(self, "mocelname", shown(row["name"]));
        craft::setText(self, "lblvcoin", shown(row["money"]));
        setCell(find<plat::Widget>(self, "icon"), row["id"].asInt(), row["num"].isNumber() ? row["num"] : Value());
        if (auto coin = find<plat::ImageView>(self, "vcoin")) {
            const std::string icon = moneyIcon(row["MoneyKind"].asInt());
            if (!icon.empty()) coin->loadTexture(icon, plat::TextureResType::PLIST);
            // A money kind without an icon hides the coin, so a picture loaded earlier into this
            // cell does not show for the wrong currency.
            coin->setVisible(!icon.empty());
        }
        if (auto buy = find<plat::Widget>(self, "model_buy")) {
            buy->setTouchEnabled(true);
            // The listener holds its own copy of the id, so a later refill of mShop does not
            // change what this button buys.
            const Value storeId = row["storeId"];
            addClickEventListener(buy, [this, storeId](plat::Widget*) { send("buy", ValueList{storeId}); });
        }
    }, false);
}

void PanelOffline::appendTips(const std::vector<std::string>& lines) {
    auto list = find<plat::ListView>(mRoot.lock(), "listInfo");
    if (!list) return;
    for (const auto& line : lines) {
        // Lines are only ever added here, so each reply with tips lengthens the list. Once it
        // holds kMaxTipsLines, the rest of the batch is dropped with a single log entry.
        if (list->getItems().size() >= kMaxTipsLines) {
            plat::log::info("PanelOffline: tips list full, further lines dropped");
            return;
        }
        list->pushBackCustomItem(richLine(*list, "<font color=#fddfae>" + line + "</font>", 8, 18));
    }
}

void PanelOffline::onQuickGet() {
    if (!avatar()) return;
    if (config::PLATFORM_BANSHU || isVip()) {
        send("quickget");
        return;
    }
    // This state is neither "award" nor "guaji", so checkPanelClose lets the screen close without
    // a question, while the widgets stay as they were.
    setState("tovip");
    if (NetClient) NetClient->dispatchEvent(EVENT_OPEN_PANEL, ValueMap{{"str", "panel_vip"}, {"from", kOpen}});
}

std::optional<bool> PanelOffline::checkPanelClose() {
    // Wraps a plain function as a callback value for the dialog's parameters; the arguments it is
    // called with are ignored and it returns nil.
    auto callback = [](std::function<void()> fn) {
        return Value(plat::Callback([fn = std::move(fn)](const ValueList&) {
            fn();
            return Value();
        }));
    };
    // Returning false holds the close back while the dialog is up. The confirm callback then
    // closes the panel itself.
    if (mView.state == "award") {
        if (NetClient)
            NetClient->dispatchEvent(EVENT_SHOW_TIPS, ValueMap{{"str", "alert"},
                                                               {"btnConfirm", "确定"},
                                                               {"lblConfirm", "领取奖励并关闭界面"},
                                                               {"confirmCallBack", callback([this] {
                                                                    // Changed before closePanel, so that a further
                                                                    // checkPanelClose finds nothing to ask; left at
                                                                    // "award", it would raise the dialog again.
                                                                    mView.state = "stop";
                                                                    send("get");
                                                                    npc::closePanel(kOpen);
                                                                })}});
        return false;
    }
    if (mView.state == "guaji") {
        if (NetClient)
            NetClient->dispatchEvent(EVENT_SHOW_TIPS, ValueMap{{"str", "confirm"},
                                                               {"btnConfirm", "确定"},
                                                               {"btnCancel", "取消"},
                                                               {"lblConfirm", "退出后无法获得挂机奖励，确定退出离线挂机吗？"},
                                                               {"confirmCallBack", callback([this] {
                                                                    mView.state = "stop";
                                                                    // The prompt warns that leaving gives up the idling
                                                                    // reward, and this stop goes out without the
                                                                    // experience and kill figures that btn_stop sends.
                                                                    send("stop");
                                                                    npc::closePanel(kOpen);
                                                                })}});
        return false;
    }
    return true;
}

// Ends both repeating actions and clears the run's figures. mapData and the selection are left
// alone, so a reopened screen still has its maps before the next reply.
bool PanelOffline::onPanelClose() {
    mView.award = Award{};
    mView.monNum = 0;
    mView.state = "stop";
    stopLog();
    if (auto left = find<plat::Text>(mRoot.lock(), "lbllefttime")) left->stopActionByTag(kCountdownTag);
    return true;
}

}  // namespace app
