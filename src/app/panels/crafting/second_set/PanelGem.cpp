/*
 * Shows the gem grooves of a chosen equipment slot, the gems in the bag and a small gem shop.
 * Pressing a slot asks the server for its grooves; the "insertsucceed" reply then drives
 * drawGrooves and redrawBagAndShop. Double taps send insert or remove requests and blank the
 * tapped icon at once, leaving the real state to the next reply. The upgrade popup and the buy
 * dialog work out their figures locally from mGrooveTypes, the bag and the diamond balance.
 */
#include "src/app/panels/crafting/second_set/PanelGem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/button.h"
#include "platform/ui/stand_in_names.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/money.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/avatar_common.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/world/game_scoring.h"

namespace app {

namespace {

using plat::Value;
using plat::ValueMap;

// The centre is half of the mask's 900 by 500 size, so the two have to change together.
const plat::Vec2 kCentre{450, 250};
const plat::Size kMask{900, 500};
constexpr int kNeeded = 3;
constexpr long long kDiamondsPerGem = 100;

void send(const char* actionid, ValueMap params) {
    pushScript(PanelGem::kScript, {{"actionid", actionid}, {"params", Value(std::move(params))}});
}

// A gem type id from the server: a whole number above 0 in int range; anything else is
// an empty groove.
int gemType(const Value& v) {
    // Zero stands for an empty groove throughout this class, so 1.5, a negative number and
    // infinity all end up as 0. The range test comes before the cast, which would be undefined for
    // a value that int cannot hold.
    if (!v.isNumber()) return 0;
    const double d = v.asNumber();
    if (!std::isfinite(d) || d != std::floor(d) || d <= 0 || d > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(d);
}

template <class T = plat::Widget>
std::shared_ptr<T> under(const plat::NodePtr& root, const std::string& name) {
    return avatar::find<T>(root, name);
}

// Draws a cell from a type id alone, with no bag position behind it; a missing parent widget is
// ignored.
void typeCell(const plat::NodePtr& root, const std::string& parent, int typeId) {
    auto p = under(root, parent);
    if (!p) return;
    UIItem::ItemCellParam cell;
    cell.parent = p;
    cell.typeId = typeId;
    UIItem::getItem(cell);
}

void emptyCell(const plat::WidgetPtr& parent) {
    UIItem::ItemCellParam cell;
    cell.parent = parent;
    UIItem::getItem(cell);
}

// Takes a moved gem's icon away before the server answers: the cell follows its position
// no more, so the icon stays gone until the next redraw. Called from the cell's own tap,
// so the tap listener stays in place (its caller checks `moved` instead).
void dropIcon(const std::weak_ptr<plat::Widget>& parent, bool& moved) {
    // The flag is set first, so a further tap on the same cell is refused even when the cell
    // itself can no longer be found.
    moved = true;
    auto c = UIItem::cellOf(parent.lock());
    if (!c) return;
    UIItem::resetCell(*c);
    // Without its position and its listeners the cell no longer reacts to item changes, which
    // could otherwise bring the icon back before the reply.
    c->binding.itemPos.reset();
    c->listeners.removeAllEventListeners();
}

}  // namespace

// Splits a type id into groove and level: 25010003 is 3 above the first base, giving groove 2,
// level 3. The three special ids go to groove 1 with level 0, and an unknown id gives groove 0,
// which callers treat as no groove.
PanelGem::Groove PanelGem::grooveOf(int typeId) {
    for (int special : {25060001, 25070001, 25080001})
        if (typeId == special) return {1, 0};
    // Kinds by groove 2 to 6: attack, life, magic, magic defence, physical defence.
    const int bases[] = {25010000, 25040000, 25050000, 25030000, 25020000};
    for (int k = 0; k < 5; ++k) {
        const int level = typeId - bases[k];
        // The bases lie 10000 apart and levels run from 1 to 16, so an id matches at most one of
        // them.
        if (level >= 1 && level <= 16) return {k + 2, level};
    }
    return {0, 0};
}

const std::array<PanelGem::ShopEntry, 5>& PanelGem::shop() {
    static const std::array<ShopEntry, 5> rows = {{{25010001, "攻击宝石", 100},
                                                   {25020001, "物防宝石", 100},
                                                   {25030001, "魔防宝石", 100},
                                                   {25040001, "生命宝石", 100},
                                                   {25050001, "魔法宝石", 100}}};
    return rows;
}

// Maps the screen's slot numbers 1 to 10 to equipment positions. The order of the table has to
// follow the equip_1 to equip_10 widgets; a number outside the range gives 0.
int PanelGem::slotPos(int entry) {
    using namespace Const;
    static const int positions[] = {ITEM_WEAPON_POSITION, ITEM_HAT_POSITION,      ITEM_GLOVE1_POSITION,
                                    ITEM_RING1_POSITION,  ITEM_BELT_POSITION,     ITEM_CLOTH_POSITION,
                                    ITEM_NICKLACE_POSITION, ITEM_GLOVE2_POSITION, ITEM_RING2_POSITION,
                                    ITEM_BOOT_POSITION};
    return entry >= 1 && entry <= 10 ? positions[entry - 1] : 0;
}

// Counts the missing gems in units of the lowest level. The gem in the groove counts as one, so a
// level 1 gem with one copy in the bag has n = 2 and a shortfall of 1. Above level 1 each missing
// gem is weighted with 3 to the power of its level.
long long PanelGem::shortfall(int level, int copies) {
    const long long n = 1 + static_cast<long long>(std::max(0, copies));
    if (n >= kNeeded) return 0;
    long long factor = 1;
    for (int i = 0; level > 1 && i < level; ++i) factor *= 3;  // levels stop at 16: 3^16 fits
    return (kNeeded - n) * factor;
}

// Both steps move only while what is left after the count is more than one price.
bool PanelGem::leavesMoreThanAPrice(int count, long long price, long long diamonds) {
    // The price test also guards the division in buyMax, which is reached only after this returns
    // true.
    return price > 0 && diamonds > money::total(price, count + 1LL);
}

int PanelGem::buyAdd(int count, long long price, long long diamonds) {
    // At price 100 with 1000 diamonds, count 8 moves to 9 because 1000 is more than 900; count 9
    // stays, as 1000 is not more than 1000. kMaxBuy can stop it earlier.
    return count < kMaxBuy && leavesMoreThanAPrice(count, price, diamonds) ? count + 1 : count;
}

int PanelGem::buyMax(int count, long long price, long long diamonds) {
    if (!leavesMoreThanAPrice(count, price, diamonds)) return count;
    // The same 1000 diamonds at price 100 give 10 from a count of 1, or kMaxBuy if that is
    // smaller.
    return static_cast<int>(std::min<long long>(kMaxBuy, diamonds / price));
}

// Resets the state of an earlier opening before loading the layout. The buy dialog and the rich
// label are children of the old root, so their pointers are dropped here and both are built again
// on demand. On failure mRoot is left null, which makes onPanelOpen do nothing.
plat::NodePtr PanelGem::initView(const Value&) {
    mSelected = 0;
    mGrooveTypes.fill(0);
    mShortfall = 0;
    mUseDiamonds = false;
    mBuyCount = 1;
    mBuyPrice = mDiamonds = 0;
    mAlert.reset();
    mRich.reset();
    mRoot = std::dynamic_pointer_cast<plat::Widget>(UILuaLoader::load("uilayout/PanelGem.uif"));
    if (!mRoot || !bindScreen(mRoot, kOpen)) return mRoot = nullptr;
    // The grooves come as their own reply type whose body is the list itself, one entry
    // per groove; the character screen's gem page has the type "PanelGem" to itself.
    std::weak_ptr<plat::Widget> weak = mRoot;
    ReplyRouter(mRoot, {"insertsucceed"}).onList([this, weak](const Reply& r) {
        // A reply routed for an earlier root is dropped, so it cannot draw into the widgets of a
        // newer one. The weak pointer lets the handler compare roots without keeping the old one
        // alive.
        if (weak.lock() != mRoot) return;
        drawGrooves(r.data);
        redrawBagAndShop();
    });
    if (auto select = under(mRoot, "selectImg")) {
        select->setVisible(false);
        // The marker is placed over the pressed slot, so it must not take the slot's touches.
        select->setTouchEnabled(false);
    }
    avatar::setVisible(mRoot, "imgMask", false);
    avatar::setVisible(mRoot, "upGemPanel", false);
    // The upgrade popup and its mask lie over the screen on purpose, as a dialog does.
    if (auto popup = under(mRoot, "upGemPanel")) {
        popup->setProp("screen", plat::Value("PanelGem.upgrade"));
        popup->setProp("screenIsDialog", plat::Value(true));
    }
    if (auto mask = under(mRoot, "imgMask")) {
        mask->setProp("screenIsDialog", plat::Value(true));
        mask->setProp(plat::kStandInDim, plat::Value(true));
    }
    return mRoot;
}

bool PanelGem::onPanelOpen(const Value&) {
    if (!mRoot) return true;
    for (int entry = 1; entry <= 10; ++entry)
        avatar::onPress(mRoot, "equip_" + std::to_string(entry), [this, entry] { pressSlot(entry); });
    // The first slot is pressed only when none is selected yet; this sends the request whose reply
    // fills the grooves.
    if (mSelected == 0) pressSlot(1);
    bindButtons();
    redrawBagAndShop();
    return true;
}

// The upgrade buttons start hidden and are shown by drawGrooves once a groove is known to hold a
// gem that can go up. Groove 1 has no such button, hence the start at 2.
void PanelGem::bindButtons() {
    for (int g = 2; g <= kGrooves; ++g) {
        const std::string name = "uplevel" + std::to_string(g);
        avatar::setVisible(mRoot, name, false);
        // The groove is the button name's last character.
        avatar::onPress(mRoot, name, [this, name] { openUpgrade(name.back() - '0'); });
    }
    // Upgrading and the gem notes are the server's to define: these only click.
    for (const char* silent : {"btnGemDesp", "btnUp"}) avatar::onPress(mRoot, silent, [] {});
    avatar::onPress(mRoot, "btnGuanBi", [this] {
        avatar::setVisible(mRoot, "upGemPanel", false);
        avatar::setVisible(mRoot, "imgMask", false);
    });
}

// Selects a slot, moves the marker there and asks the server for its grooves. When the slot widget
// is missing nothing changes, so mSelected keeps naming a slot that was found.
void PanelGem::pressSlot(int entry) {
    auto slot = under(mRoot, "equip_" + std::to_string(entry));
    if (!slot) return;
    mSelected = entry;
    if (auto select = under(mRoot, "selectImg"); select && select->getParentPtr() && slot->getParentPtr()) {
        // The slot and the marker may have different parents, so the position goes through world
        // space; 3 is then added to y.
        const plat::Vec2 world = slot->getParentPtr()->convertToWorldSpace(slot->getPosition());
        const plat::Vec2 at = select->getParentPtr()->convertToNodeSpace(world);
        select->setPosition({at.x, at.y + 3});
        select->setVisible(true);
    }
    send("itemPos", {{"pos", slotPos(entry)}, {"index", entry}});
}

// Grooves are counted from 1 while the reply's list starts at 0. A longer list is cut at kGrooves,
// and a shorter one leaves the remaining grooves as they were.
void PanelGem::drawGrooves(const Value& gems) {
    const int n = std::min<int>(static_cast<int>(gems.size()), kGrooves);
    for (int i = 1; i <= n; ++i) {
        auto parent = under(mRoot, "gem" + std::to_string(i));
        const int type = gemType(gems[i - 1]);
        // Stored before the widget test, because openUpgrade reads the type from here and not from
        // the cell.
        mGrooveTypes[i] = type;
        const std::string button = "uplevel" + std::to_string(i);
        if (!parent) continue;
        if (type == 0) {
            emptyCell(parent);
            if (i >= 2) avatar::setVisible(mRoot, button, false);
            continue;
        }
        std::weak_ptr<plat::Widget> weak = parent;
        // The flag is shared because the callback may be copied, and all copies must see that the
        // gem has gone. Each redraw makes a new flag, which allows taps again.
        auto moved = std::make_shared<bool>(false);
        UIItem::ItemCellParam p;
        p.parent = parent;
        p.typeId = type;
        p.iconType = Const::ICONTYPE::DEPOT;
        p.callBack = [] {};
        p.doubleCall = [this, i, weak, moved] {
            if (*moved) return;
            // mSelected is read at the time of the tap, so the request names the slot selected
            // then.
            send("gemRemove", {{"index", mSelected}, {"kongIndex", i}});
            // Clearing the type makes openUpgrade ignore this groove while the reply is awaited,
            // although its button is still visible.
            mGrooveTypes[i] = 0;
            dropIcon(weak, *moved);
        };
        UIItem::getItem(p);
        const Groove g = grooveOf(type);
        // The button needs a known kind below the top level, since the popup shows the next type
        // id as the result.
        if (i >= 2) avatar::setVisible(mRoot, button, g.groove != 0 && g.level < kTopLevel);
    }
}

void PanelGem::redrawBagAndShop() {
    // The cell callback shares one snapshot of the gems, so cell k keeps meaning the same gem
    // until the next redraw even if the bag changes in between.
    auto gems = std::make_shared<std::vector<NetItem>>(getTypeGems());
    if (auto bag = under<UITableView>(mRoot, "listBag")) {
        bag->reloadData(kBagCells, [this, gems](plat::Widget& copy) {
            const int k = UITableView::itemIndexOf(copy);
            auto cell = std::static_pointer_cast<plat::Widget>(copy.self());
            // The table has a fixed kBagCells cells; those past the last gem are cleared, so that
            // a reused cell does not keep an old icon.
            if (k < 1 || k > static_cast<int>(gems->size())) {
                emptyCell(cell);
                return;
            }
            const NetItem gem = (*gems)[k - 1];
            UIItem::ItemCellParam p;
            p.parent = cell;
            p.pos = gem.position;
            p.iconType = Const::ICONTYPE::DEPOT;
            // These empty handlers stay in place when the definition is missing, so taps on such a
            // gem do nothing.
            p.callBack = [] {};
            p.doubleCall = [] {};
            // Without the definition the gem can be neither looked at nor set until the next redraw.
            if (NetClient && NetClient->getItemDefByID(gem.mTypeID)) {
                std::weak_ptr<plat::Widget> weak = cell;
                auto moved = std::make_shared<bool>(false);
                p.callBack = [gem, moved] {
                    if (*moved) return;
                    NetClient->dispatchEvent(EVENT_HANDLE_TIPS, ValueMap{{"itemPos", gem.position},
                                                                         {"typeId", gem.mTypeID},
                                                                         {"visible", true}});
                };
                p.doubleCall = [this, gem, weak, moved] {
                    if (*moved) return;
                    send("insertGem", {{"pos", gem.position},
                                       {"index", mSelected},
                                       {"typeId", gem.mTypeID},
                                       {"kongIndex", grooveOf(gem.mTypeID).groove}});
                    dropIcon(weak, *moved);
                };
            }
            UIItem::getItem(p);
        });
    }
    if (auto list = under<UITableView>(mRoot, "listShop")) {
        list->reloadData(static_cast<int>(shop().size()), [this](plat::Widget& copy) {
            const int k = UITableView::itemIndexOf(copy);
            if (k < 1 || k > static_cast<int>(shop().size())) return;
            const ShopEntry& e = shop()[k - 1];
            auto cell = copy.self();
            avatar::setText(cell, "labName", e.name);
            avatar::setText(cell, "labPrice", "钻石:" + std::to_string(e.price));
            typeCell(cell, "icon", e.typeId);
            // The row number is passed rather than the entry; openBuy checks its range again and
            // looks the entry up.
            avatar::onPress(cell, "btnBuy", [this, k] { openBuy(k); });
        });
    }
}

// Toggles the upgrade popup for a filled groove, so a second press closes it again. An empty
// groove or one out of range is ignored.
void PanelGem::openUpgrade(int groove) {
    if (groove < 2 || groove > kGrooves || mGrooveTypes[groove] == 0) return;
    auto popup = under(mRoot, "upGemPanel");
    auto mask = under(mRoot, "imgMask");
    if (!popup) return;
    const int type = mGrooveTypes[groove];
    mShortfall = 0;
    popup->setVisible(!popup->isVisible());
    popup->setTouchEnabled(true);
    popup->setPosition(kCentre);
    if (mask) {
        // The mask follows the popup's new state, so this has to come after the toggle.
        mask->setVisible(popup->isVisible());
        mask->setContentSize(kMask);
        mask->setPosition({0, 0});
        mask->setTouchEnabled(true);
    }
    typeCell(popup, "item_1", type);
    // Levels of one kind have consecutive type ids, so adding 1 gives the upgraded gem.
    typeCell(popup, "item_2", type + 1);
    avatar::setText(popup, "labUpName", "");
    int copies = 0;
    for (const NetItem& g : getTypeGems()) copies += g.mTypeID == type;
    // The gem in the groove counts as one of the three: two copies in the bag give 3/3 in green,
    // one copy gives 3/2 in red.
    const long long n = 1 + static_cast<long long>(copies);
    const float width = popup->getContentSize().width;
    // The label is created once per loaded screen; later openings only replace its text.
    if (!mRich) {
        UIRichLabelParams params;
        params.size = {width / 2, 30};
        params.space = 3;
        params.name = "richWidget";
        mRich = UIRichLabel::create(params);
        mRich->setName("richWidget");
        popup->addChild(mRich);
    }
    const std::string colour = n >= kNeeded ? "#00ff00" : "#ff0000";
    const plat::Size size = mRich->setRichLabel("<font color=#FFA500>需要个数：</font><font color=" + colour + ">3/" +
                                                std::to_string(n) + "</font>");
    // The position depends on the width of the text just set, so it follows setRichLabel. A popup
    // 400 wide and a text 120 wide give x = (400 - 60) / 2 = 170.
    mRich->setPosition({(width - size.width / 2) / 2, 385});
    mShortfall = shortfall(grooveOf(type).level, copies);
    // When the press has closed the popup, the diamond figure and the check box need no refresh.
    if (!popup->isVisible()) return;
    writeDiamondLabel();
    avatar::onPress(popup, "btnCheck", [this] {
        // The tick lives in mUseDiamonds and is not reset here, so it carries over to the next
        // groove opened on the same screen.
        mUseDiamonds = !mUseDiamonds;
        if (auto box = under<plat::Button>(mRoot, "btnCheck"))
            box->loadTextureNormal(mUseDiamonds ? "btn_checkbox_sel" : "btn_checkbox", plat::TextureResType::PLIST);
        writeDiamondLabel();
    });
}

void PanelGem::writeDiamondLabel() {
    // With the box ticked, a shortfall of 2 shows 2 * 100 = 200 diamonds; unticked, the figure is
    // 0.
    avatar::setText(mRoot, "labNeedVcion",
                    "需要钻石:" + std::to_string(mUseDiamonds ? mShortfall * kDiamondsPerGem : 0));
}

// Opens the buy dialog for a shop row. The dialog is loaded at the first use, then hidden and
// shown again; name, price, count and balance are set afresh at each opening.
void PanelGem::openBuy(int entry) {
    if (!mRoot || entry < 1 || entry > static_cast<int>(shop().size())) return;
    const ShopEntry& e = shop()[entry - 1];
    if (!mAlert) {
        auto alert = std::dynamic_pointer_cast<plat::Widget>(UILuaLoader::load("uilayout/PanelGem_AlertBuy.uif"));
        if (!alert || !bindScreen(alert, "PanelGem.AlertBuy")) return;
        alert->setAnchorPoint({0.5f, 0.5f});
        alert->setPosition(kCentre);
        mRoot->addChild(alert, 20);
        // Taps on the alert's body go no further; nothing shows through it, and the
        // screen shows dimmed around it.
        if (auto body = under(alert, "confirmBg")) {
            body->setTouchEnabled(true);
            body->setProp(plat::kStandInBody, plat::Value(true));
        }
        if (auto mask = under(alert, "imgBg")) mask->setProp(plat::kStandInDim, plat::Value(true));
        // Stored only after loading and binding have succeeded, so a failed attempt is repeated at
        // the next tap.
        mAlert = alert;
    }
    mAlert->setVisible(true);
    mBuyCount = 1;
    mBuyPrice = e.price;
    avatar::setText(mAlert, "lableName", e.name);
    avatar::setText(mAlert, "lablePrice", std::to_string(e.price) + "钻石");
    typeCell(mAlert, "icon", e.typeId);
    writeBuyFigures();
    // The balance is read once per opening, and stepBuy works with this figure while the dialog
    // stays open. Without a client it is 0, so the count cannot rise.
    mDiamonds = NetClient ? NetClient->mCharacter.mVCoin : 0;
    for (const char* step : {"btnSub", "btnAdd", "btnMax"}) {
        const std::string name = step;
        // Replaces the handler at each opening; the name is captured as a string copy, so it
        // outlives the loop.
        avatar::onPress(mAlert, name, [this, name] { stepBuy(name); });
    }
    // Buying is the server's to define: the commit only clicks.
    avatar::onPress(mAlert, "btnCommit", [] {});
    for (const char* closer : {"btnCancel", "layer_close", "imgBg"})
        avatar::onPress(mAlert, closer, [this] {
            if (mAlert) mAlert->setVisible(false);
        });
}

// Applies one button to the count and rewrites the figures. At a count of 1 the minus button
// matches no branch, so the count does not fall below 1.
void PanelGem::stepBuy(const std::string& button) {
    if (button == "btnSub" && mBuyCount > 1) --mBuyCount;
    else if (button == "btnAdd") mBuyCount = buyAdd(mBuyCount, mBuyPrice, mDiamonds);
    else if (button == "btnMax") mBuyCount = buyMax(mBuyCount, mBuyPrice, mDiamonds);
    writeBuyFigures();
}

// Writes the count and the total for it, so it has to run after each change of mBuyCount or
// mBuyPrice.
void PanelGem::writeBuyFigures() {
    avatar::setText(mAlert, "text_buyNum", std::to_string(mBuyCount));
    avatar::setText(mAlert, "text_needMoney", std::to_string(money::total(mBuyPrice, mBuyCount)));
}

}  // namespace app
