/*
 * Drives the four-tab furnace screen, where pendant, shield, dragon heart and wolf fang are raised
 * by spending pieces. Choosing a tab stores it in mState.tp and sends "fresh"; the reply is kept
 * in mState.panelData and redraw() spreads it over tiers, shop, preview, costs and attribute
 * blocks. Item definitions may arrive later than the reply, so an event draws the attribute block
 * that waited for them. Upgrades and purchases are sent as requests, and nothing here changes the
 * player's goods; the server's next reply does the updating.
 */
#include "src/app/panels/crafting/PanelFurnace.h"

#include <cmath>
#include <cstdio>

#include "platform/core/actions.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/money_kind.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_items.h"

namespace app {

namespace {

using plat::Value;

constexpr uint32_t kPoolEnough = 0x30FF00, kPoolShort = 0xEF2F00;
constexpr float kAttrX = 80, kAttrXDragonHeart = 60;
constexpr float kEffectX = 350, kEffectY = 350;
constexpr const char* kEffectName = "furnace_tier_up";
constexpr const char* kShopBackground = "needload/img_furnace_buy_bg.png";

std::string numbered(const char* name, int k) { return name + std::to_string(k); }

// `openFunc`: a list of tab numbers or one number; numbers outside 1 to 4 are no tab.
std::vector<int> hiddenTabs(const Value& openFunc) {
    std::vector<int> out;
    // Accepts one value whether it came alone or in a list: a list of 2 and 7 hides tab 2, and a
    // lone 4 hides tab 4. A value that is no whole number is dropped, so a missing field hides
    // nothing.
    auto take = [&out](const Value& v) {
        auto n = npc::wholeInt(v);
        if (n && *n >= 1 && *n <= PanelFurnace::kTabs) out.push_back(*n);
    };
    if (openFunc.isList())
        for (const auto& v : openFunc.asList()) take(v);
    else
        take(openFunc);
    return out;
}

// 0 stands for "no item" throughout this screen, which is why an unreadable id ends up there.
int idOf(const Value& v) { return npc::wholeInt(v).value_or(0); }

}  // namespace

const PanelFurnace::Slot& PanelFurnace::slot(int tab) {
    // The order is the tab number, so tab 3 reads index 2. Each entry holds the word for the
    // labels, the equipment position, one to three attribute lines, the reply's key for the shop
    // rows or null, and the help texts with the title first.
    static const Slot slots[kTabs] = {
        {"玉佩", Const::ITEM_JADE_PENDANT_POSITION, {{"生命：", &ItemDef::mMaxHp, false}}, nullptr,
         {"玉佩说明", "玉佩可以极大增加生命上限。", "玉佩碎片可以通过参加活动、击杀BOSS、回收装备等方式获得。",
          "玉佩不能被强化和注灵。"}},
        {"护盾", Const::ITEM_SHIELD_POSITION,
         {{"物防：", &ItemDef::mACMax, false}, {"魔防：", &ItemDef::mMACMax, false}}, nullptr,
         {"护盾说明", "护盾可以极大增加防御力。", "护盾碎片可以通过任务活动、击杀BOSS、等方式获得。",
          "护盾不能被强化和注灵。"}},
        {"龙心", Const::ITEM_DRAGON_HEART_POSITION,
         {{"物攻：", &ItemDef::mDCMax, false}, {"魔攻：", &ItemDef::mMCMax, false}, {"道攻：", &ItemDef::mSCMax, false}},
         "longxinShop",
         {"龙心说明", "龙心可以极大增加攻击能力。", "龙心碎片可以通过参加活动、击杀BOSS、商城购买等方式获得。",
          "龙心不能被强化和注灵。"}},
        {"狼牙", Const::ITEM_WOLFANG_POSITION,
         {{"暴击力：", &ItemDef::mBaojiPres, false}, {"暴击率：", &ItemDef::mBaojiProb, true}}, "langyaShop",
         {"狼牙说明", "狼牙可以极大增加暴击率和暴击力。", "狼牙碎片可以通过参加活动，探宝积分兑换等方式获得。",
          "狼牙不能被强化和注灵。"}},
    };
    // A number outside the tabs falls back to the first slot, so callers get a valid reference
    // without a check.
    return slots[(tab >= 1 && tab <= kTabs ? tab : 1) - 1];
}

std::string PanelFurnace::attrText(const AttrLine& line, const ItemDef& def) {
    const int field = def.*(line.field);
    // Widened before the multiplication, so a large attribute is not confined to the range of an
    // int.
    if (!line.rate) return std::to_string(static_cast<long long>(field) * kDisplayFactor);
    // Rates are stored in hundredths of a percent: 1250 reads "12.50%".
    const double rate = field / 100.0;
    if (!std::isfinite(rate)) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.02f%%", rate);
    return buf;
}

Value PanelFurnace::helpLines(int tab) {
    const Slot& s = slot(tab);
    plat::ValueList lines{std::string("<font color=#E7BA52 size=18>") + s.help[0] + "</font>"};
    // Starts at 1 because help[0] is the title already placed above; the index doubles as the
    // printed number.
    for (int i = 1; i <= 3; ++i) lines.push_back(std::to_string(i) + ".\t" + s.help[i]);
    return Value(lines);
}

std::vector<WidgetNeed> PanelFurnace::widgets() {
    std::vector<WidgetNeed> out = {
        {"panel_cheng", "Text"},   {"tabList", "UITab"},         {"panel_close", "Button"},
        {"Button_jihuo", "Button"}, {"btn_upgrade", "Button"},   {"nextSprit", ""},
        {"Image_3", ""},           {"img_arrow", ""},            {"text_yulan", "Text"},
        {"curAttr", ""},           {"nextAttr", ""},             {"lblusepiece", "Text"},
        {"usepiece", "Text"},      {"lblhaspiece", "Text"},      {"haspiece", "Text"},
        {"lblcoin", "Text"},       {"lblbindcoin", "Text"},      {"ListView", "UITableView"},
        {"btn_hint", "Button"},    {"btn_charge", "Button"},     {"shopcontainer", ""},
        {"btn_buy", "Button"},     {"LayerShop", ""},            {"shop_bg", "ImageView"},
        {"listshop", "UITableView"},
        // The cells' models are outside the tree the binding walks.
        {"modelimg", "", true},    {"modelname", "", true},      {"modelget", "", true},
        {"modellblcoin", "", true}, {"modelcoin", "", true},     {"modelbtnbuy", "", true}};
    // Adds twelve texts, from lblcurattr1 to nextattr3, the same names that drawBlock and
    // emptyBlock put together.
    for (int k = 1; k <= 3; ++k)
        for (const char* name : {"lblcurattr", "curattr", "lblnextattr", "nextattr"}) out.push_back({numbered(name, k), "Text"});
    return out;
}

plat::NodePtr PanelFurnace::initView(const Value&) {
    mState = State{};
    mRoot.reset();
    auto root = UILuaLoader::load(std::string("uilayout/PanelFurnace.uif"));
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    if (auto up = craft::find<plat::Button>(root, "btn_upgrade")) up->setTitleText("");
    // Every command is passed on, and onReply itself decides which of them are drawn.
    ReplyRouter(root, {"PanelFurnace"}).onAny([this](const Reply& r) { onReply(r.cmd, r.data); });
    EventProxy(NetClient, root).addEventListener(EVENT_NOTIFY_GETITEMDESP, [this](const Value& e) { onDefinition(e); });
    if (auto tabs = craft::find<UITab>(root, "tabList")) {
        if (auto host = tabs->getParent()) host->setLocalZOrder(static_cast<int>(kTabZ));
        tabs->addTabEventListener([this](plat::Button* tab) {
            // The number ends the tab's name: "tab3" is the dragon heart.
            const std::string name = tab ? tab->getName() : "";
            // The digit becomes the tab number by subtracting '0', so "tab3" gives 3. Another
            // fourth character passes this test but is turned away by the range check in onTab.
            if (name.size() == 4 && name.compare(0, 3, "tab") == 0) onTab(name[3] - '0');
        });
        // The tabs stay hidden until the first "fresh" reply, which tells which of them must not
        // be shown.
        tabs->setVisible(false);
    }
    craft::show(root, "shopcontainer", false);
    if (auto drawer = craft::find<plat::Node>(root, "LayerShop")) drawer->setPositionY(-kDrawerDrop);
    // One action serves both the first activation and later upgrades. It reads mState.tp at the
    // press, so it applies to the tab then open.
    const Value upgrade = plat::Callback([this](const plat::ValueList&) {
        pushScript(kPath, {{"actionid", "upgrade"}, {"param", plat::ValueList{mState.tp}}});
        return Value();
    });
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"btn_upgrade", [upgrade] { upgrade.call(); }},
        {"Button_jihuo", [upgrade] { upgrade.call(); }},
        {"btn_buy", [this] { slideDrawer(); }},
        {"btn_charge", [] {
             if (NetClient) NetClient->PushLuaTable("server.showChongzhi", "{}");
         }}};
    for (const auto& [name, action] : buttons)
        if (auto b = craft::find<plat::Widget>(root, name)) {
            b->setTouchEnabled(true);
            // The action is copied into the handler because the array of buttons ends with this
            // method, while the handler lives on with the widget.
            UIRedPoint::addUIPoint(b, [action = action](plat::Widget*, UIRedPoint::TouchType) { action(); });
        }
    // The help is made when asked for, not now, so it follows the current tab.
    if (auto hint = craft::find<plat::Widget>(root, "btn_hint"))
        bindHeldHelp(hint, std::function<Value()>([this] { return helpLines(mState.tp); }), HelpClose::All);
    craft::show(root, "Button_jihuo", false);
    util::asyncload(root, "shop_bg", kShopBackground);
    return root;
}

bool PanelFurnace::onPanelOpen(const Value& extend) {
    // Only a number names a tab; a text such as "3" leaves the slot as it is.
    if (auto tab = npc::wholeInt(extend["tab"]); tab && *tab >= 1 && *tab <= kTabs) mState.tp = *tab;
    if (auto tabs = craft::find<UITab>(mRoot.lock(), "tabList")) tabs->setSelectedTab(mState.tp);
    return true;
}

bool PanelFurnace::onPanelClose() {
    auto root = mRoot.lock();
    mState.tp = 1;
    // With no data left, a definition that arrives after closing is ignored by onDefinition, and
    // redraw() would return at once.
    mState.panelData = Value();
    // Old attributes are wiped here because the next opening shows these widgets before its reply
    // has come.
    for (int k = 1; k <= 3; ++k)
        for (const char* name : {"lblcurattr", "curattr", "lblnextattr", "nextattr"}) craft::setText(root, numbered(name, k), "");
    if (auto tabs = craft::find<UITab>(root, "tabList")) tabs->setVisible(false);
    return true;
}

void PanelFurnace::onTab(int tab) {
    if (tab < 1 || tab > kTabs) return;
    // Set before the request, since the reply is drawn with the slot that mState.tp names.
    mState.tp = tab;
    auto root = mRoot.lock();
    craft::show(root, "shopcontainer", tab == 3 || tab == 4);
    // A drawer still sliding stops closed, and its button takes presses again.
    if (auto drawer = craft::find<plat::Node>(root, "LayerShop")) {
        // Stopping the slide also drops its final callback, which would have freed the button and
        // flipped shopshow. Both are therefore set by hand below.
        drawer->stopAllActions();
        drawer->setPositionY(-kDrawerDrop);
    }
    if (auto button = craft::find<plat::Widget>(root, "btn_buy")) button->setTouchEnabled(true);
    mState.shopshow = false;
    pushScript(kPath, {{"actionid", "fresh"}, {"tab", tab}});
}

void PanelFurnace::onReply(const std::string& cmd, const Value& data) {
    // Any reply replaces the stored data, but only "fresh" leads to a redraw.
    mState.panelData = data;
    if (cmd != "fresh") return;
    if (auto tabs = craft::find<UITab>(mRoot.lock(), "tabList")) {
        tabs->setVisible(true);
        tabs->hideTab(hiddenTabs(data["openFunc"]));
    }
    redraw();
}

void PanelFurnace::redraw() {
    auto root = mRoot.lock();
    // A reference, not a copy: erasing "up" further down must reach the stored data, or the next
    // redraw would play the effect again.
    Value& d = mState.panelData;
    if (!root || !d.isMap()) return;
    // Both ids are set before the tiers are filled, because each tier cell compares itself with
    // curId.
    mState.curId = idOf(d["curId"]);
    mState.nextId = idOf(d["nextId"]);
    fillTiers(d["ids"]);
    // Only slots with a shop key fill the drawer; the key names the list inside the reply.
    if (const char* shop = slot(mState.tp).shop; shop && (mState.tp == 3 || mState.tp == 4)) fillShop(d[shop]);
    // A curId of 0 means the slot is not activated yet: the activation button then replaces the
    // upgrade button, the preview and both attribute areas.
    const bool active = mState.curId != 0;
    for (const char* name : {"nextSprit", "Image_3", "btn_upgrade", "curAttr", "nextAttr"}) craft::show(root, name, active);
    craft::show(root, "Button_jihuo", !active);
    // The preview shows the next tier as long as its id lies above the threshold, and otherwise
    // the current one. Only a true boolean in "up" starts the effect.
    if (active)
        fillPreview(mState.nextId > kPreviewThreshold ? mState.nextId : mState.curId, d["up"].isBool() && d["up"].asBool());
    // One reply plays the tier-up once, however often it is drawn.
    d.erase("up");
    // Without a client a default character stands in; binding to a const reference keeps the
    // temporary alive to the end of the method.
    const auto& c = NetClient ? NetClient->mCharacter : NetCharacter{};
    craft::setText(root, "lblcoin", std::to_string(c.mVCoin));
    craft::setText(root, "lblbindcoin", std::to_string(c.mVCoinBind));
    const std::string word = slot(mState.tp).word;
    craft::setText(root, "lblusepiece", "消耗" + word + "碎片:");
    craft::setText(root, "lblhaspiece", "拥有" + word + "碎片:");
    craft::setText(root, "text_yulan", word + "预览");
    craft::setText(root, "usepiece", craft::countText(d["needNum"]));
    craft::setText(root, "haspiece", craft::countText(d["stonePool"]));
    // If either figure is unreadable the pool is coloured as short; a pool of 30 against a need of
    // 30 counts as enough.
    const auto need = craft::count(d["needNum"]), pool = craft::count(d["stonePool"]);
    craft::setColor(root, "haspiece", need && pool && *pool >= *need ? kPoolEnough : kPoolShort);
    craft::show(root, "img_arrow", mState.nextId > 0 && mState.curId != 0);
    if (auto up = craft::find<plat::Button>(root, "btn_upgrade")) {
        // No next tier means the top is reached, and the button's title then says so.
        up->setTitleText(mState.nextId > 0 ? "升级" : "已满级");
        if (d["breath"].isBool() && d["breath"].asBool()) util::addHaloToButton(up->ref(), "btn_normal_light3");
        else util::removeHaloFromButton(up->ref());
    }
    drawBlock(false);
    drawBlock(true);
}

void PanelFurnace::fillTiers(const Value& ids) {
    auto list = craft::find<UITableView>(mRoot.lock(), "ListView");
    if (!list) return;
    // Kept in mState, as the cell callback reads the records by index after this method's argument
    // may be gone.
    mState.tiers = npc::entries(ids, "furnace tiers", kMaxTiers);
    list->setSliderVisible(false);
    list->reloadData(static_cast<int>(mState.tiers.size()), [this](plat::Widget& cell) {
        const int k = UITableView::itemIndexOf(cell);
        if (k < 1 || k > static_cast<int>(mState.tiers.size())) return;
        const int id = idOf(mState.tiers[k - 1]["id"]);
        auto self = cell.self();
        if (auto icon = craft::find<plat::Widget>(self, "modelimg")) {
            UIItem::ItemCellParam p;
            p.parent = icon;
            p.typeId = id;
            UIItem::getItem(p);
        }
        // Without a definition the name is left alone, and the icon is set up by UIItem either
        // way.
        const ItemDef* def = id && NetClient ? NetClient->getItemDefByID(id) : nullptr;
        if (auto name = craft::find<plat::Text>(self, "modelname"); name && def) {
            name->setString(def->mName);
            const plat::Color3B c = getItemColor(def->mEquipLevel);
            name->setTextColor(plat::Color4B(c.r, c.g, c.b, 255));
        }
        // Relies on the tier ids rising with the tier: with curId 5, the cells for 4 and 5 show
        // the mark and 6 does not.
        craft::show(self, "modelget", mState.curId >= id);
    }, false);
}

void PanelFurnace::fillShop(const Value& rows) {
    auto list = craft::find<UITableView>(mRoot.lock(), "listshop");
    if (!list) return;
    mState.shop = npc::entries(rows, "furnace shop rows", kMaxShopRows);
    // Fresh rows forget the last purchase time, so the first press on them is not held back by an
    // earlier one.
    mState.guard = 0;
    list->setSliderVisible(false);
    list->reloadData(static_cast<int>(mState.shop.size()), [this](plat::Widget& cell) {
        const int k = UITableView::itemIndexOf(cell);
        if (k < 1 || k > static_cast<int>(mState.shop.size())) return;
        const Value row = mState.shop[k - 1];
        auto self = cell.self();
        if (auto icon = craft::find<plat::Widget>(self, "modelimg")) {
            UIItem::ItemCellParam p;
            p.parent = icon;
            p.typeId = npc::wholeInt(row["id"]);
            UIItem::getItem(p);
        }
        craft::setText(self, "modelname", npc::text(row["name"]));
        craft::setText(self, "modellblcoin", craft::countText(row["money"]));
        if (auto coin = craft::find<plat::ImageView>(self, "modelcoin")) {
            const std::string icon = moneyIcon(npc::wholeInt(row["MoneyKind"]).value_or(0));
            coin->loadTexture(icon, plat::TextureResType::PLIST);
            // A currency without a picture hides the coin widget.
            coin->setVisible(!icon.empty());
        }
        if (auto button = craft::find<plat::Button>(self, "modelbtnbuy")) {
            UILuaLoader::attachEffect(button, "outline(0e0600,1)");
            button->setTouchEnabled(true);
            // Captured by value, so the button goes on naming its own goods after mState.shop
            // changes.
            const Value storeId = row["storeId"];
            UIRedPoint::addUIPoint(button, [this, storeId](plat::Widget*, UIRedPoint::TouchType) { buy(storeId); });
        }
    }, false);
}

void PanelFurnace::buy(const Value& storeId) {
    const double now = Game::getTime();
    // Presses that follow too closely are dropped. The time is renewed only for an accepted press,
    // so steady tapping does not prolong the wait.
    if (now - mState.guard <= kBuyGuardMs) return;
    mState.guard = now;
    // param is positional, slot first and goods second, so an unusable storeId is replaced by an
    // empty value and not left out.
    pushScript(kPath, {{"actionid", "buy"},
                       {"param", plat::ValueList{mState.tp, storeId.isNumber() || storeId.isString() ? storeId : Value()}}});
}

void PanelFurnace::fillPreview(int typeId, bool up) {
    auto root = mRoot.lock();
    auto cell = craft::find<plat::Widget>(root, "nextSprit");
    if (!cell) return;
    // The item is shown at once, with or without an animation; the effect only plays above it.
    UIItem::getItemOfType(cell, typeId);
    if (!up) return;
    auto anim = plat::AnimManager::instance().getPlistAnimate(4, kTierUpEffect, 4, 0);
    if (!anim) return;
    auto sprite = plat::Sprite::create();
    sprite->setName(kEffectName);
    sprite->setPosition({kEffectX, kEffectY});
    // root cannot be null here, because the cell was found through it.
    root->addChild(sprite);
    // Weak pointers, because the sprite owns its action and the action owns this callback: a
    // strong pointer to the sprite would make a cycle and never let it go.
    std::weak_ptr<plat::Widget> weakCell = cell;
    std::weak_ptr<plat::Sprite> weak = sprite;
    sprite->runAction(plat::Sequence::create({anim, plat::CallFunc::create([weakCell, weak, typeId] {
                                                  // The cell is filled again when the effect ends, and
                                                  // the sprite then takes itself off the screen, so
                                                  // effects do not pile up.
                                                  if (auto c = weakCell.lock()) UIItem::getItemOfType(c, typeId);
                                                  if (auto s = weak.lock()) s->removeFromParent();
                                              })}));
}

void PanelFurnace::emptyBlock(bool next) {
    auto root = mRoot.lock();
    const char* label = next ? "lblnextattr" : "lblcurattr";
    const char* value = next ? "nextattr" : "curattr";
    // Clears the texts but not the visibility, which drawBlock sets anew as soon as there is
    // something to show.
    for (int k = 1; k <= 3; ++k) {
        craft::setText(root, numbered(label, k), "");
        craft::setText(root, numbered(value, k), "");
    }
}

void PanelFurnace::drawBlock(bool next) {
    if (!NetClient) return;
    const Slot& s = slot(mState.tp);
    const ItemDef* def = nullptr;
    if (next) {
        if (mState.nextId <= 0) return emptyBlock(true);
        def = NetClient->getItemDefByID(mState.nextId);
    } else {
        // The current block follows the item actually worn at the slot's position, not curId from
        // the reply; without one the block is blanked.
        const NetItem* worn = NetClient->getNetItem(s.position);
        if (!worn) return emptyBlock(false);
        def = NetClient->getItemDefByID(worn->mTypeID);
    }
    // Not cached yet: its arrival draws the block.
    if (!def) return;
    auto root = mRoot.lock();
    const char* label = next ? "lblnextattr" : "lblcurattr";
    const char* value = next ? "nextattr" : "curattr";
    const float x = mState.tp == 3 ? kAttrXDragonHeart : kAttrX;
    for (int k = 1; k <= 3; ++k) {
        // The pendant has one line, so rows 2 and 3 are hidden; the dragon heart uses all three.
        // Hiding matters because the rows are shared by the four tabs.
        const bool used = k <= static_cast<int>(s.lines.size());
        auto l = craft::find<plat::Text>(root, numbered(label, k));
        auto v = craft::find<plat::Text>(root, numbered(value, k));
        for (const auto& t : {l, v})
            if (t) t->setVisible(used);
        if (!used) continue;
        if (l) {
            // The label gets its text before the value is placed, since its width sets where the
            // value begins.
            l->setString(s.lines[k - 1].label);
            l->setPositionX(x);
        }
        if (v) {
            v->setString(attrText(s.lines[k - 1], *def));
            // A label 50 wide at x 80 puts the value at 130; without a label the value takes the
            // label's place.
            v->setPositionX(x + (l ? l->getContentSize().width : 0));
        }
    }
}

void PanelFurnace::onDefinition(const Value& event) {
    // Before the first reply, or after closing, there is nothing for a definition to complete.
    if (!mState.panelData.isMap()) return;
    const int id = idOf(event["type_id"]);
    // Without this test an unreadable id would match the 0 of a slot that is not activated.
    if (id == 0) return;
    // Redraws only the block concerned, so the lists are not reloaded and the effect is not
    // started again.
    if (id == mState.curId) drawBlock(false);
    else if (id == mState.nextId) drawBlock(true);
}

void PanelFurnace::slideDrawer() {
    auto root = mRoot.lock();
    auto drawer = craft::find<plat::Node>(root, "LayerShop");
    auto button = craft::find<plat::Widget>(root, "btn_buy");
    if (!drawer || !button) return;
    // The button rests while the drawer moves, so a second press cannot turn it round halfway.
    button->setTouchEnabled(false);
    drawer->stopAllActions();
    // The target comes from the state before the slide: an open drawer goes down by kDrawerDrop, a
    // closed one up to 0.
    const float y = mState.shopshow ? -kDrawerDrop : 0;
    std::weak_ptr<plat::Widget> weak = button;
    drawer->runAction(plat::Sequence::create(
        {plat::MoveTo::create(kDrawerSeconds, {drawer->getPositionX(), y}), plat::CallFunc::create([this, weak] {
             if (auto b = weak.lock()) b->setTouchEnabled(true);
             // Flipped only on arrival, so shopshow tells the resting position; a slide stopped by
             // onTab never gets here.
             mState.shopshow = !mState.shopshow;
         })}));
}

}  // namespace app
