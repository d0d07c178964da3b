/*
 * Shows the player's own buffs as an icon grid with a counter button, and a description card while
 * an icon is held. The data stays in NetClient->mNetBuff: getMyBuff filters and sorts it, and
 * refreshGrid redraws button, background and cells from the result. buffChange triggers that
 * redraw for events about this player. Touching an icon calls showBuffDesp, which runs its own
 * countdown on the card, and letting go calls hideBuffDesp. init must first supply the widgets,
 * held as weak references that are checked at each use.
 */
#include "src/app/hud/head_buffs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_time.h"
#include "src/app/world/main_role.h"

namespace app::head_buffs {

namespace {

constexpr float kIconScale = 1.4f;  // 28 over 20
constexpr int kMaxOpCode = 4;

struct State {
    plat::NodeRef button, background, grid, card, cardIcon, cardName, cardDesp;
};

State& state() {
    static State s;
    return s;
}

template <class T = plat::Widget>
std::shared_ptr<T> get(const plat::NodeRef& ref) {
    return std::dynamic_pointer_cast<T>(ref.lock());
}

// Carries two values in one number: the last digit tells whether the buff is shown, and the number
// divided by 10 is its kind. So 21 is a shown buff of kind 2, and 20 is a hidden one of the same
// kind.
int uiOf(const NetBuff& rec) { return rec.buffdef.isMap() ? rec.buffdef.get("ui").asInt() : 0; }

bool isShown(const NetBuff& rec) { return rec.buffdef.isMap() && uiOf(rec) % 10 > 0; }

// The player's id; the main role learns it from the avatar, which may have come after
// the role's last refresh (the head box is built right after entering).
int myId() {
    if (!MainRole) return 0;
    if (MainRole->mID == 0) MainRole->updateAttr();
    return MainRole->mID;
}

// Null when there is no client, no role or no entry for the player. It uses find, so asking never
// creates an empty entry.
const std::map<int, NetBuff>* myBuffs() {
    if (!NetClient || !MainRole) return nullptr;
    auto it = NetClient->mNetBuff.find(myId());
    return it == NetClient->mNetBuff.end() ? nullptr : &it->second;
}

bool hasAvatar() { return plat::CCGhostManager::instance().getMainAvatar() != nullptr; }

int64_t nowSeconds() { return plat::Director::instance().getClock().wallSeconds(); }

int secondsLeft(const NetBuff& rec) {
    // timeRemain counts from starttime: 30.5 left at second 1000 is 18.5 at second 1012, which is
    // returned as 18. An expired or non-finite time gives 0.
    const double left = rec.timeRemain + double(rec.starttime) - double(nowSeconds());
    return std::isfinite(left) && left > 0 ? plat::Value(std::floor(left)).asInt() : 0;
}

void setCardText(const std::string& text) {
    auto desp = get(state().cardDesp);
    if (!desp) return;
    // The rich label is made at the first text and found again by name later, so the countdown
    // changes one label instead of adding one every second.
    auto rich = std::dynamic_pointer_cast<UIRichLabel>(desp->getChildByName("richDesp"));
    if (!rich) {
        UIRichLabelParams p;
        p.size = desp->getContentSize();
        p.space = 3;
        rich = UIRichLabel::create(p);
        rich->setName("richDesp");
        // The anchor is the top left corner, placed at the full height of the box, so text starts
        // at the top.
        rich->setAnchorPoint({0, 1});
        rich->setPosition(0, desp->getContentSize().height);
        desp->addChild(rich);
    }
    rich->setRichLabel(text, plat::Value("label"), 16);
}

void fillCell(plat::Widget& copy, const std::vector<const NetBuff*>& list) {
    const int index = UITableView::itemIndexOf(copy);
    auto icon = std::dynamic_pointer_cast<plat::Button>(copy.findByName("icon"));
    if (!icon || index < 1 || size_t(index) > list.size()) return;
    const NetBuff& rec = *list[size_t(index - 1)];
    icon->loadTextureNormal(rec.buffdef.get("icon").toString(), plat::TextureResType::PLIST);
    icon->setScale(kIconScale);
    icon->setPosition(15, 15);
    icon->setTouchEnabled(true);
    icon->setEnabled(rec.enable);
    // The ids are stored anew at every fill, and the listener reads them when touched; a reused
    // cell thus opens the card of the buff it shows now.
    icon->setProp("buffId", rec.buffId);
    icon->setProp("srcId", myId());
    // Only the first fill adds the listener, since a cell may be filled many times.
    if (icon->hasProp("bound")) return;
    icon->setProp("bound", true);
    icon->addTouchEventListener([](plat::Widget* sender, plat::Widget::TouchEventType type) {
        using T = plat::Widget::TouchEventType;
        if (type == T::BEGAN) showBuffDesp(sender->getProp("srcId").asInt(), sender->getProp("buffId").asInt());
        if (type == T::ENDED || type == T::CANCELED) hideBuffDesp();
    });
}

}  // namespace

// The pointers lead into mNetBuff and hold only while those entries exist, so fetch the list again
// after buffs change. Equal uisort values stay in order of buff id, because the map is walked by
// key and the sort is stable.
std::vector<const NetBuff*> getMyBuff() {
    std::vector<const NetBuff*> out;
    const auto* buffs = myBuffs();
    if (!buffs) return out;
    for (const auto& [id, rec] : *buffs)
        if (isShown(rec)) out.push_back(&rec);
    std::stable_sort(out.begin(), out.end(), [](const NetBuff* a, const NetBuff* b) {
        return a->buffdef.get("uisort").asInt() < b->buffdef.get("uisort").asInt();
    });
    return out;
}

// A buff that exists but is marked as not shown gives null too, just like a missing one.
const NetBuff* getMyBuff(int buffId) {
    const auto* buffs = myBuffs();
    if (!buffs) return nullptr;
    auto it = buffs->find(buffId);
    return it != buffs->end() && isShown(it->second) ? &it->second : nullptr;
}

void init(const BoundWidgets& widgets) {
    // A name that isn't bound becomes an empty reference, and the code using it then skips that
    // widget.
    auto ref = [&widgets](const char* name) -> plat::NodeRef {
        auto it = widgets.find(name);
        return it == widgets.end() ? plat::NodeRef() : plat::NodeRef(it->second);
    };
    State& s = state();
    s = State{ref("btn_main_buff"), ref("buff_content"), ref("buffList"), ref("buffLayer"),
              ref("buff_icon"),     ref("buffname"),     ref("buffDesp")};
    if (auto grid = get(s.grid)) grid->setVisible(false);
    if (auto bg = get(s.background)) bg->setVisible(false);
    if (auto table = get<UITableView>(s.grid)) {
        table->setTouchEnabled(false);
        table->setBounceEnabled(false);
    }
    // Has to follow the assignment above, as it finds the card through the state.
    hideBuffDesp();
}

void toggleGrid() {
    auto grid = get(state().grid);
    auto bg = get(state().background);
    if (!grid) return;
    const bool hasBuffs = !getMyBuff().empty();
    // Runs before the grid is switched, so the negated visibility is the state the grid is about
    // to take. Without buffs both end up hidden.
    if (bg) bg->setVisible(hasBuffs && !grid->isVisible());
    grid->setVisible(!grid->isVisible());
    if (grid->isVisible() && !hasBuffs) grid->setVisible(false);
}

void refreshGrid() {
    const std::vector<const NetBuff*> list = getMyBuff();
    const int n = int(list.size());
    if (auto button = get<plat::Button>(state().button)) button->setTitleText("状态" + std::to_string(n));
    if (auto bg = get(state().background))
        bg->setContentSize({float(std::min(n, kCellsPerRow)) * kCellPitch + kCellPad,
                            float((n + kCellsPerRow - 1) / kCellsPerRow) * kCellPitch + kCellPad});
    auto table = get<UITableView>(state().grid);
    if (!table) return;
    // Hides an open grid that has become empty but never opens a closed one; that is left to
    // toggleGrid.
    if (table->isVisible()) table->setVisible(n > 0);
    table->reloadData(n, [list](plat::Widget& copy) { fillCell(copy, list); });
}

void buffChange(const plat::Value& event) {
    if (!hasAvatar() || !MainRole || event.get("srcId").asInt() != myId()) return;
    const plat::Value& op = event.get("opCode");
    // A missing opCode passes, and so does a number up to 4; 5 or a text is ignored.
    if (!op.isNil() && !(op.isNumber() && op.asNumber() <= kMaxOpCode)) return;
    refreshGrid();
}

std::string cardText(const plat::Value& def, const NetBuff& rec, int left) {
    std::string text = def.get("desp").toString();
    const int kind = def.get("ui").asInt() / 10;
    if (kind == kKindAmount)
        text += "<br>剩余血量：<font color=#00ff00>" +
                plat::Value(std::isfinite(rec.timeRemain) ? rec.timeRemain : 0.0).toString() + "</font>";
    if (kind == kKindTimed)
        text += "<br>剩余时间：<font color=#00ff00>" + util::timeText(double(std::max(left, 0)) * 1000) + "</font>";
    return text;
}

void hideBuffDesp() {
    if (auto card = get(state().card)) {
        card->setVisible(false);
        card->stopAllActions();
    }
}

void showBuffDesp(int srcId, int buffId) {
    // srcId is only tested for 0; the record itself is looked up among the player's own buffs.
    if (srcId == 0 || buffId == 0) {
        hideBuffDesp();
        return;
    }
    const plat::Value def = plat::NetCC::instance().getBuffDef(buffId);
    const NetBuff* rec = getMyBuff(buffId);
    auto card = get(state().card);
    if (!rec || !def.isMap() || !def.has("name") || !card) return;
    card->setVisible(true);
    if (auto icon = get<plat::ImageView>(state().cardIcon)) {
        icon->loadTexture(def.get("icon").toString(), plat::TextureResType::PLIST);
        icon->setScale(kIconScale);
        icon->setPosition(15, 15);
    }
    if (auto name = get<plat::Text>(state().cardName)) name->setString(def.get("name").toString());
    // The countdown goes on after this call, when the map entry may have been changed or removed,
    // so it works on a copy.
    const NetBuff copy = *rec;
    const bool timed = def.get("ui").asInt() / 10 == kKindTimed;
    auto left = std::make_shared<int>(timed ? secondsLeft(copy) : 0);
    // Ends the countdown of the buff shown before, which would otherwise keep writing its text
    // onto this card.
    card->stopAllActions();
    setCardText(cardText(def, copy, *left));
    // An untimed buff needs no ticking; its card keeps this text until it is hidden.
    if (!timed || *left <= 0) return;
    plat::NodeRef cardRef = card;
    auto tick = [def, copy, left, cardRef] {
        if (*left > 0) {
            --*left;
            setCardText(cardText(def, copy, *left));
            return;
        }
        if (auto c = cardRef.lock()) {
            c->setVisible(false);
            c->stopAllActions();
        }
    };
    // With 3 seconds left the card shows 3 at once, and the three repeats write 2, 1 and 0.
    card->runAction(plat::Repeat::create(
        plat::Sequence::create(plat::DelayTime::create(1), plat::CallFunc::create(tick)), unsigned(*left)));
}

}  // namespace app::head_buffs
