/*
 * Handles the writing side of the chat: the input box, the sliding drawer with emoticons and bag
 * items, and the conversion of typed text into links. bind comes first, since it stores the root,
 * callback and options and builds the controls. The buttons add plain text or placeholders to the
 * box; sendMsg later turns these into markup and hands both forms to the callback. mPosition keeps
 * the link for an inserted position until then, and mBagPositions maps the cells of the item list
 * to item positions.
 */
#include "src/app/panels/social/chat/chat_composer.h"

#include <climits>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_ghost.h"
#include "platform/ui/button.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"
#include "src/config.h"

namespace app::chat {

namespace {

// Marks the drawer's slide so that setEmojVisible can tell when one is still running.
constexpr int kDrawerMoveTag = 5102;
constexpr int kCellIconMode = 10;
constexpr char kShowFlag[] = "isShow";
constexpr float kReviewInputWidth = 260;

// Empty fields are kept: "a,,b" gives three fields, and an empty string gives one empty field.
std::vector<std::string> splitComma(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(',', start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// A position field as typed: a whole number within int, else nothing.
std::optional<int> positionOf(const std::string& field) {
    auto n = plat::Value(field).toNumber();
    if (!n || *n != static_cast<double>(static_cast<long long>(*n)) || *n < INT_MIN || *n > INT_MAX)
        return std::nullopt;
    return static_cast<int>(*n);
}

// One "##...##" group by the rules in order; `links` counts the item links made.
std::string convertGroup(const std::string& inside, int& links) {
    const std::vector<std::string> fields = splitComma(inside);
    // A group without a comma is removed from the text altogether.
    if (fields.size() < 2) return "";
    const std::string& name = fields[0];
    // Once the limit is reached a group shrinks to its bare name. This comes before the lookup, so
    // it applies to unknown item names too.
    if (links >= kMaxItemLinks) return name;
    const ItemDef* def = NetClient ? NetClient->getItemDefByName(name) : nullptr;
    // An unknown name removes the group. A null client also ends here, which is why the code below
    // can use NetClient without another check.
    if (!def) return "";
    const int typeId = def->mTypeID;
    auto pos = positionOf(fields[1]);
    const NetItem* item = pos ? NetClient->getNetItem(*pos) : nullptr;
    // The slot may hold something else by the time the text is sent. Unless its type still matches
    // the name, the plain name is used and no link is counted.
    if (!item || item->mTypeID != typeId) return name;
    ++links;
    return itemMarkup(name, item->mLevel, item->mZLevel);
}

void onClick(const plat::WidgetPtr& w, std::function<void()> fn) {
    if (!w) return;
    w->setTouchEnabled(true);
    w->addClickEventListener([fn = std::move(fn)](plat::Widget*) { fn(); });
}

}  // namespace

const std::vector<int>& wornPositions() {
    using namespace Const;
    static const std::vector<int> p = {
        ITEM_WEAPON_POSITION,       ITEM_CLOTH_POSITION,          ITEM_GLOVE1_POSITION,     ITEM_RING1_POSITION,
        ITEM_BOOT_POSITION,         ITEM_HAT_POSITION,            ITEM_NICKLACE_POSITION,   ITEM_GLOVE2_POSITION,
        ITEM_RING2_POSITION,        ITEM_BELT_POSITION,           ITEM_JADE_PENDANT_POSITION, ITEM_ACHIEVE_MEDAL_POSITION,
        ITEM_SHIELD_POSITION,       ITEM_MIRROR_ARMOUR_POSITION,  ITEM_FACE_CLOTH_POSITION, ITEM_DRAGON_HEART_POSITION,
        ITEM_WOLFANG_POSITION,      ITEM_DRAGON_BONE_POSITION,    ITEM_CATILLA_POSITION,    ITEM_DUNPAI_POSITION};
    return p;
}

std::string itemMarkup(const std::string& name, int level, int zlevel) {
    return "<item src=\"" + name + "," + std::to_string(level) + "," + std::to_string(zlevel) + "\"/>";
}

// Sword at position 12 gives "##Sword,12##,". The last comma lies outside the group, so it stays
// in the message after conversion.
std::string itemPlaceholder(const std::string& name, int position) {
    return "##" + name + "," + std::to_string(position) + "##,";
}

// Copies plain text and replaces each closed group in one pass. For "a##Sword,12##b", open is 1
// and close is 11, the inside is "Sword,12", and the scan goes on at 13 with "b".
std::string execItemString(const std::string& text) {
    std::string out;
    int links = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find("##", at);
        size_t close = open == std::string::npos ? std::string::npos : text.find("##", open + 2);
        // No further complete pair exists, so the rest is copied as it stands, including a lone
        // "##".
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        out += convertGroup(text.substr(open + 2, close - open - 2), links);
        at = close + 2;
    }
    return out;
}

std::string replaceLiteral(std::string text, const std::string& from, const std::string& to) {
    util::replaceAll(text, from, to);
    return text;
}

std::optional<Position> currentPosition() {
    auto* own = plat::CCGhostManager::instance().getMainAvatar();
    // The link names the map id, so without one there is no position to offer.
    if (!own || !NetClient || NetClient->mNetMap.mMapID.isNil()) return std::nullopt;
    const std::string x = std::to_string(own->PAttr(Const::AVATAR_X).asInt());
    const std::string y = std::to_string(own->PAttr(Const::AVATAR_Y).asInt());
    Position p;
    // The short text is what the input box shows; sendMsg swaps the same text for the link, so the
    // link embeds it unchanged.
    p.text = NetClient->mNetMap.mName + " " + x + "," + y;
    p.link = "<a underline=00ff00 color=#00ff00 href='event:local_goto_" + NetClient->mNetMap.mMapID.toString() + "_" +
             x + "_" + y + "'>" + p.text + "</a>";
    return p;
}

plat::WidgetPtr ChatComposer::find(const std::string& name) const {
    auto root = mRoot.lock();
    return root ? std::dynamic_pointer_cast<plat::Widget>(root->findByName(name)) : nullptr;
}

bool ChatComposer::bind(const plat::WidgetPtr& root, Send send, Options options) {
    mRoot = root;
    mSend = std::move(send);
    mOptions = std::move(options);
    // All widgets are checked before anything is built, because the init methods below use the
    // results of find without testing them. On a missing one bind returns false with no controls
    // made.
    for (const char* name : {"inputlayer", "img_input_bg", "btn_send", "btn_face", "Container", "btn_position",
                             "btn_face_t", "btn_equip_bag", "emoj_bg", "equipList"})
        if (!find(name)) {
            plat::log::info(std::string("chat composer: widget \"") + name + "\" is missing");
            return false;
        }
    root->setProp(kShowFlag, false);
    if (config::PLATFORM_BANSHU) {
        auto holder = find("img_input_bg");
        // Has to precede initBottomToolKit, since initEditbox takes the edit box's size from this
        // holder.
        holder->setContentSize({kReviewInputWidth, holder->getContentSize().height});
    }
    initContainer();
    initBottomToolKit();
    return true;
}

void ChatComposer::initContainer() {
    auto root = mRoot.lock();
    auto drawer = find("Container");
    // Anchored by its top left corner at the root's origin, the drawer hangs just below the root
    // and comes into sight when setEmojVisible moves the whole root up.
    drawer->setAnchorPoint({0, 1});
    drawer->setPosition(0, 0);
    drawer->setContentSize({root->getContentSize().width, kDrawerHeight});
    drawer->setTouchEnabled(true);
    drawer->setSwallowTouches(true);
    drawer->setLocalZOrder(100);
    drawer->setVisible(false);
    auto grid = find("emoj_bg");
    const plat::Size size = grid->getContentSize();
    const float cellW = size.width / 10, cellH = size.height / 2;
    for (int id = 1; id <= kEmoticonButtons && id <= static_cast<int>(Const::expressions_item.size()); ++id) {
        // Ids start at 1 and fill rows of ten: id 12 lands in row 1, column 1. The y below is
        // subtracted from the height because row 0 is at the top.
        const int row = (id - 1) / 10, col = (id - 1) % 10;
        auto b = plat::Button::create();
        b->loadTextureNormal(Const::expressions_item[id - 1].second, plat::TextureResType::PLIST);
        b->setName("emoji" + std::to_string(id));
        b->setContentSize({cellW - 6, cellH - 6});
        b->setAnchorPoint({0.5f, 0.5f});
        b->setPosition(cellW * (col + 0.5f), size.height - cellH * (row + 0.5f));
        onClick(b, [this, id] { addEmoticon(id); });
        grid->addChild(b);
    }
}

void ChatComposer::initBottomToolKit() {
    onClick(find("btn_face"), [this] { setEmojVisible(); });
    onClick(find("btn_send"), [this] {
        sendMsg();
        // Sending also closes an open drawer; a closed one is left alone, as the call is a toggle.
        if (isShow()) setEmojVisible();
    });
    onClick(find("btn_position"), [this] { insertPosition(); });
    onClick(find("btn_face_t"), [this] { showEmoticons(); });
    onClick(find("btn_equip_bag"), [this] { showBag(); });
    initEditbox();
}

void ChatComposer::initEditbox() {
    auto holder = find("img_input_bg");
    util::EditBoxParams p;
    p.name = mOptions.editName;
    p.image = "picicon/null.png";
    p.size = holder->getContentSize();
    p.fontSize = 22;
    p.placeHolder = Const::str_input;
    p.placeHolderSize = 22;
    p.anchor = {0, 0};
    p.position = plat::Vec2(0, 0);
    const bool trim = mOptions.trimOnReturn;
    // Acts on the "return" event when trimming is on. It removes all spaces, also those between
    // words, but leaves text starting with '@' untouched so that its parts stay apart.
    p.listener = [trim](const std::string& event, plat::EditBox* box) {
        if (!trim || event != "return" || !box) return;
        std::string t = box->getText();
        if (!t.empty() && t[0] == '@') return;
        std::erase(t, ' ');
        box->setText(t);
    };
    auto box = util::newEditBox(p);
    holder->addChild(box);
    mSendText = box;
}

void ChatComposer::setText(const std::string& t) {
    if (auto box = mSendText.lock()) box->setText(t);
}

// Without an edit box the text is empty, so sendMsg stops early.
std::string ChatComposer::text() const {
    auto box = mSendText.lock();
    return box ? box->getText() : "";
}

void ChatComposer::setInputVisible(bool on) {
    if (auto line = find("inputlayer")) line->setVisible(on);
}

// The flag changes when a slide ends, so during the slide this still gives the old state.
bool ChatComposer::isShow() const {
    auto root = mRoot.lock();
    return root && root->getProp(kShowFlag).truthy();
}

// Item groups are converted first, then the position text is replaced in that result. Text that is
// empty after clearHtmlText ends the call, leaving the box and the pending position as they are.
void ChatComposer::sendMsg() {
    const std::string raw = Game::clearHtmlText(text()).first;
    if (raw.empty()) return;
    std::string converted = execItemString(raw);
    // The search is literal: if the user has edited the inserted position, nothing matches and the
    // text goes out plain.
    if (mPosition) converted = replaceLiteral(converted, mPosition->text, mPosition->link);
    // Conversion can leave nothing, for example when the text is a single group with an unknown
    // item. Then nothing is sent, but the box is still cleared.
    if (!converted.empty()) {
        // A callback result of false keeps the position for a later message; true, or no callback
        // at all, drops it.
        const bool keepPosition = mSend && !mSend(raw, converted);
        if (!keepPosition) mPosition.reset();
    }
    setText("");
}

void ChatComposer::setEmojVisible() {
    auto root = mRoot.lock();
    // A tap during a slide is ignored. The flag has not changed yet, so a second slide would move
    // the root the same way again.
    if (!root || root->getActionByTag(kDrawerMoveTag)) return;
    const bool shown = isShow();
    const float distance = mOptions.drawerMove ? mOptions.drawerMove() : kDrawerHeight;
    // Hidden while closed: below a screen that does not reach the display's bottom it
    // would otherwise show.
    std::weak_ptr<plat::Widget> weak = root, drawer = find("Container");
    // Shown before the slide up, and hidden in the callback only after the slide down, so the
    // drawer is visible throughout both movements.
    if (auto d = drawer.lock(); d && !shown) d->setVisible(true);
    auto move = plat::Sequence::create({plat::MoveBy::create(kDrawerSeconds, {0, shown ? -distance : distance}),
                                        plat::CallFunc::create([weak, drawer, shown] {
                                            // The root owns the running action, so the callback
                                            // holds weak pointers; a strong one would make a cycle
                                            // for as long as the action lives.
                                            if (auto r = weak.lock()) r->setProp(kShowFlag, !shown);
                                            if (auto d = drawer.lock(); d && shown) d->setVisible(false);
                                        })});
    move->setTag(kDrawerMoveTag);
    root->runAction(move);
}

void ChatComposer::insertPosition() {
    // Toggles the drawer before looking up the position, so it moves even when no position is
    // available.
    setEmojVisible();
    auto pos = currentPosition();
    if (!pos) return;
    // One position is remembered at a time, and a newer one replaces it.
    mPosition = pos;
    setText(text() + " " + pos->text + " ");
}

void ChatComposer::showEmoticons() {
    if (auto list = find("equipList")) list->setVisible(false);
    if (auto grid = find("emoj_bg")) grid->setVisible(true);
}

void ChatComposer::showBag() {
    if (auto list = find("equipList")) list->setVisible(true);
    if (auto grid = find("emoj_bg")) grid->setVisible(false);
    // Refilled at each showing, so the list reflects the items held at that moment.
    onItemChange();
}

void ChatComposer::addEmoticon(int id) {
    if (id < 1 || id > static_cast<int>(Const::expressions_item.size())) return;
    setText(text() + Const::expressions_item[id - 1].first);
}

// Looks the item up again at tap time; a position that has become empty, or an item without a
// definition, adds nothing to the text.
void ChatComposer::clickItem(int position) {
    if (!NetClient) return;
    const NetItem* item = NetClient->getNetItem(position);
    if (!item) return;
    const ItemDef* def = NetClient->getItemDefByID(item->mTypeID);
    if (!def) return;
    setText(text() + itemPlaceholder(def->mName, position));
}

// Collects the occupied positions, the configured worn ones first and then the bag in slot order,
// and rebuilds the table from them. mBagPositions is refreshed even when the table is missing.
void ChatComposer::onItemChange() {
    mBagPositions.clear();
    if (NetClient) {
        auto listed = [this](int pos) {
            const NetItem* item = NetClient->getNetItem(pos);
            if (item && item->mTypeID > 0) mBagPositions.push_back(pos);
        };
        for (int pos : mOptions.worn) listed(pos);
        // bagEnd is exclusive, and a negative slot addition counts as zero, so it cannot shorten
        // the bag.
        const int bagEnd = Const::ITEM_BAG_SIZE + std::max(0, NetClient->mBagSlotAdd);
        for (int pos = Const::ITEM_BAG_BEGIN; pos < bagEnd; ++pos) listed(pos);
    }
    auto table = std::dynamic_pointer_cast<UITableView>(find("equipList"));
    if (!table) return;
    std::weak_ptr<plat::Widget> weakRoot = mRoot;
    table->reloadData(static_cast<int>(mBagPositions.size()), [this, weakRoot](plat::Widget& copy) {
        if (weakRoot.expired() || !NetClient) return;
        const int index = UITableView::itemIndexOf(copy);
        // Cell indexes start at 1, hence the minus one below. The check also covers a list that
        // has become shorter since the reload.
        if (index < 1 || index > static_cast<int>(mBagPositions.size())) return;
        const int pos = mBagPositions[index - 1];
        const NetItem* item = NetClient->getNetItem(pos);
        auto cell = std::static_pointer_cast<plat::Widget>(copy.shared_from_this());
        // The background takes the taps instead of the cell, and does not swallow them, so that
        // touches can still reach the table beneath.
        cell->setTouchEnabled(false);
        if (auto bg = std::dynamic_pointer_cast<plat::Widget>(cell->findByName("cellbg"))) {
            bg->setTouchEnabled(true);
            bg->setSwallowTouches(false);
            // Captures the item position rather than the cell index, which would point elsewhere
            // after mBagPositions is rebuilt.
            bg->addClickEventListener([this, pos](plat::Widget*) { clickItem(pos); });
        }
        if (!item) return;
        UIItem::ItemCellParam p;
        p.parent = cell;
        p.typeId = item->mTypeID;
        p.mLevel = item->mLevel;
        p.mZLevel = item->mZLevel;
        p.iconType = kCellIconMode;
        p.callBack = [] {};
        UIItem::getItem(p);
        // The icon gives up its touches so that a tap on it reaches the background, whose handler
        // inserts the item.
        if (auto icon = std::dynamic_pointer_cast<plat::Widget>(cell->findByName("item_icon"))) icon->setTouchEnabled(false);
    }, false);
}

}  // namespace app::chat
