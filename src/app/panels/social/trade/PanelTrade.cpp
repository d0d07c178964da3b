/*
 * Shows a running trade from the network client's state and turns taps and typed amounts into
 * requests. A tapped bag item raises EVENT_SET_TARGET, which setTargetInfo answers with
 * TradeAddItem; the item and money change events then redraw the table through updateItem and
 * updateMoney. The amount boxes hold totals, while the requests carry only the increase. A close
 * asked for during typing waits until the box returns, and the close step of a built screen stores
 * the record and ends the trade.
 */
#include "src/app/panels/social/trade/PanelTrade.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/user_default.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/stand_in_names.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/item_seams.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"

namespace app {

using guild_view::find;
using guild_view::setText;

namespace {

// The limit on own items, compared with mTradeNum in offer before anything is sent.
constexpr int kMaxOwnItems = 5;

void raise(const EventName& event, plat::ValueMap fields) {
    if (AppBus) AppBus->dispatchEvent(event, std::move(fields));
}

void closeSelf() { raise(EVENT_CLOSE_PANEL, {{"str", "panel_trade"}}); }

std::string itemName(int typeId) {
    auto def = item_seams::getItemDefByID(typeId);
    return def ? def->mName : "";
}

// A balance from outside as a whole number text; NaN and figures past 2^53 are clamped.
std::string amountText(double v) {
    // NaN is the one value that differs from itself. It has to go first, because clamp would pass
    // it on to the integer cast.
    if (!(v == v)) return "0";
    return std::to_string((long long)std::clamp(v, -9.0e15, 9.0e15));
}

// Callers pass a locked weak pointer, so a box that is already gone is skipped here.
void setAmount(const plat::EditBoxPtr& box, int amount) {
    if (box) box->setText(std::to_string(amount));
}

// The actions capture the panel itself, so they run only while the widget behind `alive`, the
// screen's root, still exists.
void bindButton(const plat::WidgetPtr& button, std::weak_ptr<plat::Widget> alive, std::function<void()> fn) {
    if (!button) return;
    button->setTouchEnabled(true);
    UIRedPoint::addUIPoint(button, [alive, fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) {
        if (!alive.expired()) fn();
    });
}

}  // namespace

const std::vector<const char*>& PanelTrade::widgets() {
    static const std::vector<const char*> w = {
        "title_other_trade", "other_list",      "other_vcoin",   "other_money", "title_self_trade",
        "self_list",         "self_vcoin_bg",   "self_money_bg", "list_bag",    "my_vcoin",
        "my_money",          "Image_HighLight", "Image_HighLight_2", "btnConfirm", "btnCancel"};
    return w;
}

// One entry of the wrong type discards the whole record, while an over-long line is merely left
// out. Left-out lines do not count towards the history cap, since the cap looks at the lines kept
// so far.
std::vector<std::string> PanelTrade::readRecord(const std::string& stored) {
    std::vector<std::string> out;
    auto raw = util::FromBase64(stored);
    auto list = raw ? plat::Value::fromJson(*raw) : std::nullopt;
    if (!list || !list->isList()) {
        plat::log::debug("trade record: not a stored list, read as empty");
        return out;
    }
    for (const plat::Value& line : list->asList()) {
        if (!line.isString()) {
            plat::log::debug("trade record: an entry is not a text, read as empty");
            return {};
        }
        if (out.size() >= social_caps::kTradeHistory) break;
        if (line.asString().size() <= kRecordLineBytes) out.push_back(line.asString());
    }
    return out;
}

// Signs and exponents are accepted: "1e3" gives 1000 and "-5" gives -5, so the callers test for a
// positive amount themselves.
std::optional<double> PanelTrade::amountOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The parse must end at the last character, so "12a" gives nothing rather than 12. The finite
    // test drops "inf", "nan" and overflowing figures.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Builds the tree and resets the state of the previous opening; amounts, items and button actions
// follow in onPanelOpen. When the layout fails to load or bind, mBuilt is not set here.
plat::NodePtr PanelTrade::initView(const plat::Value&) {
    mOfferable.clear();
    mTradeNum = 0;
    mCloseEnabled = true;
    mNeedClose = false;
    auto root = UILuaLoader::load("uilayout/PanelTrade.uif");
    if (!root || !bindScreen(root, "panel_trade")) return nullptr;
    mRoot = root;
    // From here on a close counts as the end of the trade: onPanelClose acts only while this is
    // set.
    mBuilt = true;
    game.panelTradeOpen = true;
    // The highlights frame a confirmed column; the column under them still reads.
    for (const char* name : {"Image_HighLight", "Image_HighLight_2"}) {
        guild_view::setVisible(root, name, false);
        if (auto light = root->getChildByName(name)) light->setProp(plat::kStandInGlow, plat::Value(true));
    }
    if (AppBus) {
        EventProxy(AppBus, root)
            .addEventListener(EVENT_TRADE_MONEYCHANGE, EventSignal([this] { updateMoney(); }))
            .addEventListener(EVENT_TRADE_ITEMCHANGE, EventSignal([this] { updateItem(); }))
            .addEventListener(EVENT_SET_TARGET, [this](const plat::Value& e) { setTargetInfo(e); });
    }
    return root;
}

// Fills the built screen. The boxes are made before updateMoney runs, since updateMoney writes the
// amounts into them and skips a box that does not exist.
bool PanelTrade::onPanelOpen(const plat::Value&) {
    auto root = mRoot.lock();
    if (!root || !NetClient) return true;
    setText(root, "my_vcoin", std::to_string(NetClient->mCharacter.mVCoin));
    setText(root, "my_money", amountText(NetClient->mCharacter.mGameMoney));
    std::weak_ptr<plat::Widget> alive = root;
    bindButton(find(root, "btnConfirm"), alive, [this] { onConfirm(); });
    bindButton(find(root, "btnCancel"), alive, [this] { onCancel(); });
    mVcoinBox = makeBox("self_vcoin_bg", true);
    mGoldBox = makeBox("self_money_bg", false);
    buildBag();
    getLocalRecord();
    updateItem();
    setPanelText();
    // Trade information that came while the screen waited for its sheet: the amounts on
    // the table show at once rather than with the next change.
    updateMoney();
    return true;
}

// Lays an input field over the host widget, at the host's size. The host's child list keeps the
// box alive; the panel holds it weakly, so the box goes with the screen.
plat::EditBoxPtr PanelTrade::makeBox(const std::string& host, bool vcoin) {
    auto parent = find(mRoot.lock(), host);
    if (!parent) return nullptr;
    util::EditBoxParams p;
    p.image = "picicon/null.png";
    p.size = parent->getContentSize();
    p.color = plat::Color3B(169, 169, 169);
    p.fontSize = 20;
    p.anchor = {0, 0};
    p.position = plat::Vec2{0, 0};
    p.inputMode = plat::EditBox::InputMode::NUMERIC;
    std::weak_ptr<plat::Widget> alive = mRoot;
    // Focus blocks closing and the return event evaluates the text. Both need the root alive,
    // because the listener calls into the panel.
    p.listener = [this, alive, vcoin](const std::string& event, plat::EditBox* box) {
        if (alive.expired() || !box) return;
        if (event == "began") onEditBegan();
        else if (event == "return") vcoin ? onVcoinReturn(box->getText()) : onGoldReturn(box->getText());
    };
    auto box = util::newEditBox(p);
    if (box) parent->addChild(box);
    return box;
}

// Takes a list of offerable positions once per opening, in the order of the client's item map. The
// grid cells index into this list, not into the bag.
void PanelTrade::buildBag() {
    mOfferable.clear();
    for (const auto& [pos, item] : NetClient->mItems) {
        if (pos < 0 || pos >= kOfferablePositions) continue;
        if (item.mItemFlags & Const::ITEM_FLAG_BIND) continue;
        mOfferable.push_back(pos);
    }
    if (auto grid = find<UITableView>(mRoot.lock(), "list_bag")) {
        std::weak_ptr<plat::Widget> alive = mRoot;
        grid->reloadData(kBagCells, [this, alive](plat::Widget& cell) {
            if (!alive.expired()) fillBagCell(cell);
        }, false);
    }
}

// Cells count from 1, so cell 1 shows mOfferable[0]. A cell beyond the list still goes through
// getItem, without a position, and gets no offer action.
void PanelTrade::fillBagCell(plat::Widget& cell) {
    const int k = UITableView::itemIndexOf(cell);
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    UIItem::ItemCellParam p;
    p.parent = self;
    if (k >= 1 && k <= static_cast<int>(mOfferable.size())) {
        // The position is copied into the action, so a later change of mOfferable cannot redirect
        // a cell already drawn.
        const int pos = mOfferable[size_t(k - 1)];
        p.pos = pos;
        p.tipsType = Const::TIPS_TYPE::TRADE;
        std::weak_ptr<plat::Widget> alive = mRoot;
        p.customCallFunc = [this, alive, pos] {
            if (!alive.expired()) offer(pos);
        };
    }
    UIItem::getItem(p);
}

// Sends nothing itself. mTradeNum dates from the last updateItem, so the limit follows the items
// the client has on the table, not the number of taps.
void PanelTrade::offer(int pos) {
    if (mTradeNum < kMaxOwnItems) raise(EVENT_SET_TARGET, {{"pos", pos}});
}

// Looks the item up again when the event arrives, because it may have left the bag since the cell
// was drawn. An empty position or a type id of 0 ends here without a request.
void PanelTrade::setTargetInfo(const plat::Value& event) {
    if (!NetClient || !event["pos"].isNumber()) return;
    const int pos = event["pos"].asInt();
    auto it = NetClient->mItems.find(pos);
    if (it == NetClient->mItems.end() || it->second.mTypeID == 0) return;
    NetClient->TradeAddItem(pos, it->second.mTypeID, 0, 0);
}

// Draws one row of either side. Rows count from 1 and the trade maps from 0, so row 3 reads key 2.
// A missing key clears the name and leaves the item parameters without a type id, which matters
// because cells are filled again at each reload.
void PanelTrade::fillTableRow(plat::Widget& cell, bool own) {
    const int r = UITableView::itemIndexOf(cell);
    if (r < 1 || r > kTableRows || !NetClient) return;
    const auto& items = own ? NetClient->mThisTradeItems : NetClient->mDesTradeItems;
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    auto holder = find(self, own ? "self_item" : "other_item");
    const char* nameLabel = own ? "lbl_name_self" : "lbl_name_other";
    auto it = items.find(r - 1);
    UIItem::ItemCellParam p;
    p.parent = holder;
    if (own) p.iconType = Const::ICONTYPE::DEPOT;
    if (it == items.end()) {
        setText(self, nameLabel, "");
    } else {
        const TradeItem& item = it->second;
        setText(self, nameLabel, itemName(item.mTypeID));
        p.typeId = item.mTypeID;
        p.num = item.mNumber;
        p.mLevel = item.mLevel;
        p.mZLevel = item.mZLevel;
    }
    if (auto frame = std::dynamic_pointer_cast<plat::ImageView>(holder))
        frame->loadTexture(own ? "trade_gezi" : "img_cell", plat::TextureResType::PLIST);
    if (holder) UIItem::getItem(p);
}

// Redraws both columns from the client's maps, then counts the own items afresh. Counting instead
// of adding keeps mTradeNum right after repeated events.
void PanelTrade::updateItem() {
    auto root = mRoot.lock();
    if (!root || !NetClient) return;
    std::weak_ptr<plat::Widget> alive = root;
    for (bool own : {false, true}) {
        auto list = find<UITableView>(root, own ? "self_list" : "other_list");
        if (!list) continue;
        list->reloadData(kTableRows, [this, alive, own](plat::Widget& cell) {
            if (!alive.expired()) fillTableRow(cell, own);
        }, false);
    }
    mTradeNum = 0;
    // Only keys 0 to 4 have a row, so others do not use up the limit either.
    for (const auto& entry : NetClient->mThisTradeItems)
        if (entry.first >= 0 && entry.first < kTableRows) ++mTradeNum;
}

// Writes the client's figures over both boxes, so it also serves to take back a typed amount that
// was refused.
void PanelTrade::updateMoney() {
    auto root = mRoot.lock();
    if (!root || !NetClient) return;
    const TradeInfo& t = NetClient->mTradeInfo;
    // The other side's highlight is only switched on here; initView is what hides it again for the
    // next trade.
    if (t.mTradeDesSubmit == 1) guild_view::setVisible(root, "Image_HighLight_2", true);
    setAmount(mVcoinBox.lock(), t.mTradeVcoin);
    setAmount(mGoldBox.lock(), t.mTradeGameMoney);
    setText(root, "my_vcoin", std::to_string(NetClient->mCharacter.mVCoin));
    setText(root, "my_money", amountText(NetClient->mCharacter.mGameMoney));
    setText(root, "other_vcoin", std::to_string(t.mTradeDesVcoin));
    setText(root, "other_money", std::to_string(t.mTradeDesGameMoney));
}

void PanelTrade::onEditBegan() { mCloseEnabled = false; }

// The box holds the new total and the request the difference. With 30 on the table, 50.7 is
// floored to 50 and sends 20; typing 20 gives -10, sends nothing and puts 30 back.
void PanelTrade::onVcoinReturn(const std::string& text) {
    if (!NetClient) return;
    const TradeInfo& t = NetClient->mTradeInfo;
    const auto v = amountOf(text);
    // Once the other side has submitted, no increase is sent and the box returns to the amount on
    // the table, as it does for text that is no positive number.
    if (v && *v > 0 && t.mTradeDesSubmit == 0) {
        const double increase = std::floor(*v) - t.mTradeVcoin;
        if (increase > 0 && increase <= NetClient->mCharacter.mVCoin) {
            NetClient->TradeAddVcoin(int(increase));
        } else {
            // An amount that is merely no increase is reset without a message; only a lack of
            // balance is reported.
            if (increase > NetClient->mCharacter.mVCoin) NetClient->alertLocalMsg("您的钻石不足！", "alert");
            updateMoney();
        }
    } else {
        setAmount(mVcoinBox.lock(), t.mTradeVcoin);
    }
    afterReturn();
}

// Works like onVcoinReturn except that the typed total itself is held against the balance. With
// 1000 gold and 300 on the table, 800 sends 500, while 1100 is refused although its increase of
// 800 would fit.
void PanelTrade::onGoldReturn(const std::string& text) {
    if (!NetClient) return;
    const TradeInfo& t = NetClient->mTradeInfo;
    const double own = NetClient->mCharacter.mGameMoney;
    const auto v = amountOf(text);
    if (v && *v > 0 && t.mTradeDesSubmit == 0) {
        const double increase = std::floor(*v) - t.mTradeGameMoney;
        // A total beyond the own gold is refused whole, even when the increase would fit.
        if (*v > own) {
            NetClient->alertLocalMsg("您的金币不足！", "alert");
            updateMoney();
        } else if (increase > 0) {
            // Gold is held as a double and can exceed an int, so the increase is capped before the
            // cast; an uncapped one could make the conversion undefined.
            NetClient->TradeAddGameMoney(int(std::min(increase, double(INT32_MAX))));
        } else {
            updateMoney();
        }
    } else {
        setAmount(mGoldBox.lock(), t.mTradeGameMoney);
    }
    afterReturn();
}

// Both return handlers end here. Closing is allowed again before closeSelf, because
// checkPanelClose would otherwise refuse the repeated close.
void PanelTrade::afterReturn() {
    mCloseEnabled = true;
    if (mNeedClose) closeSelf();
}

// Marks the own column and renames the button at once, without waiting for a reply. A new opening
// undoes both: initView hides the highlight and setPanelText restores the caption.
void PanelTrade::onConfirm() {
    if (NetClient) NetClient->TradeSubmit();
    auto root = mRoot.lock();
    guild_view::setVisible(root, "Image_HighLight", true);
    if (auto b = find<plat::Button>(root, "btnConfirm")) b->setTitleText("已确认");
}

// Only asks. A yes raises the close event, and the trade itself ends in onPanelClose. The callback
// captures nothing, so it does not depend on the panel still existing.
void PanelTrade::onCancel() {
    plat::Callback yes = [](const plat::ValueList&) {
        closeSelf();
        return plat::Value();
    };
    raise(EVENT_SHOW_TIPS, {{"str", "confirm"},
                            {"lblConfirm", "是否取消交易？"},
                            {"btnConfirm", "是"},
                            {"btnCancel", "否"},
                            {"confirmCallBack", plat::Value(yes)}});
}

void PanelTrade::getLocalRecord() {
    // The stored lines are read only into an empty list; loading them again at a later opening
    // would double them.
    if (!NetClient || !NetClient->mTradeLocalRecord.empty()) return;
    // The key contains the seed name, which keeps a separate record for each such name on the
    // device.
    const std::string stored = plat::UserDefault::instance().getStringForKey("tradeRecord" + game.seedName);
    if (stored.empty()) return;
    for (auto& line : readRecord(stored)) NetClient->mTradeLocalRecord.push_back(std::move(line));
}

void PanelTrade::setPanelText() {
    auto root = mRoot.lock();
    if (!NetClient) return;
    setText(root, "title_other_trade", NetClient->mTradeInfo.mTradeTarget);
    setText(root, "title_self_trade", game.chrName);
    if (auto b = find<plat::Button>(root, "btnConfirm")) b->setTitleText("确认");
    if (auto b = find<plat::Button>(root, "btnCancel")) b->setTitleText(Const::str_cancel);
}

// Remembers the request even when it answers no. While a box has focus this returns false, and the
// return event then raises the close again through afterReturn.
std::optional<bool> PanelTrade::checkPanelClose() {
    mNeedClose = true;
    return mCloseEnabled;
}

bool PanelTrade::onPanelClose() {
    // The network client asks for the screen at every trade information until it is
    // built, and the manager closes a screen still waiting for its sheet to open it again:
    // that close must not end the trade.
    if (!mBuilt) return true;
    // Cleared before the requests go out, so a second close step without a new build neither
    // stores the record nor ends the trade again.
    mBuilt = false;
    game.panelTradeOpen = false;
    if (NetClient) {
        NetClient->storeTradeRecord();
        NetClient->CloseTrade();
    }
    raise(EVENT_PANEL_ON_ALERT, {{"panel", "hint"}, {"visible", false}});
    return true;
}

}  // namespace app
