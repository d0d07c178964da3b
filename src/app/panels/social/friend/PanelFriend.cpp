/*
 * Drives five pages over one set of widgets. switchPage sets mPage, rebuilds the contacts or
 * prepares the search page, and then applies the page's visibility; bus events and server replies
 * feed into the same rebuilding and result methods. mContacts, mSelected and mChatTarget belong
 * together, with rows counted from 1 and 0 meaning no selection. The chosen name is also stored in
 * NetClient, which lets a selection be found again after a rebuild. initView has to come first,
 * because the other methods reach the widgets through the weak mRoot it sets.
 */
#include "src/app/panels/social/friend/PanelFriend.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/native/net_ghost.h"
#include "platform/ui/image_view.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/social/friend/friend_records.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_looks.h"
#include "src/config.h"

namespace app {

using guild_view::find;
using guild_view::setText;
using guild_view::setVisible;

namespace {

constexpr char kEnterName[] = "请输入玩家姓名！";
constexpr char kNotFound[] = "暂无该玩家！";
constexpr char kAlreadyFriend[] = "已经是您好友了";
constexpr float kHeadScale = 0.8f, kResultHeadScale = 0.7f, kDeathFont = 18;

void notice(const std::string& text) {
    if (NetClient) NetClient->alertLocalMsg(text, "alert");
}

std::string jobText(int job) {
    auto it = Const::job_name.find(job);
    return it == Const::job_name.end() ? "" : it->second;
}

// Level 0 counts as not known in the contact list; the search results print the number without
// this case.
std::string levelText(int level) {
    return level == 0 ? Const::str_unknown : std::to_string(level) + "级";
}

// A record of the server's search or recommendation; nothing without a text name.
std::optional<FriendInfo> resultOf(const plat::Value& v) {
    if (!v.isMap() || !v["name"].isString() || v["name"].asString().empty()) return std::nullopt;
    FriendInfo f = friend_records::contactOf(v);
    // Results are marked online whatever the record says, so headFrame draws their heads in
    // colour.
    f.online_state = 1;
    return f;
}

void headFrame(const plat::WidgetPtr& row, const FriendInfo& c, float scale) {
    auto head = find<plat::ImageView>(row, "img_head");
    // With job or gender missing no frame can be chosen, and the picture already in the row stays.
    if (!head || c.job == 0 || c.gender == 0) return;
    const std::string frame = game_looks::getHeadRes(c.job, c.gender);
    if (frame.empty()) return;
    head->loadTexture(frame, plat::TextureResType::PLIST);
    head->setScale(scale);
    head->getRenderer()->setGrey(c.online_state != 1);
}

// The widgets each page shows; the rest of the set is hidden there.
struct PageLook {
    bool list, conversation, enemy, find, chatList, frames, header;
};
PageLook lookOf(int page) {
    // The values follow the field order of PageLook, so a new field must be added at the same
    // place in both. Page 4 gives list, conversation and frames true and the rest false.
    return {page <= 4, page == 1 || page == 2 || page == 4, page == 3, page == 5, page != 4, page != 5, page == 3};
}

}  // namespace

const std::vector<const char*>& PanelFriend::widgets() {
    static const std::vector<const char*> w = {
        "panel_close", "page_tab", "btn_add_friend", "listFriend", "pageFriend", "pageEnemy", "pageFind",
        "friend_find_bg", "inputFind", "btn_find", "btn_fresh_friend", "listfind", "listChat", "img_Background",
        "Image_52", "img_list_frame", "chatself", "chatother", "lblenemylv", "lblenemyjob", "lblenemyguild",
        "lblenemypower", "listDie", "btn_xuanyan", "btn_deleteenemy", "btn_enemytrack", "img_recommend1",
        "img_recommend2", "inputlayer", "img_input_bg", "btn_send", "btn_face", "Container", "btn_position",
        "btn_face_t", "btn_equip_bag", "emoj_bg", "equipList"};
    return w;
}

int PanelFriend::pageCode(int page) {
    static const int codes[] = {friend_records::kRecentPage, 100, 101, 102};
    // The range test precedes the array read: page 2 reads codes[1], which is 100, while 0 or 5
    // never touches the array.
    return page >= 1 && page <= 4 ? codes[page - 1] : 0;
}

// The state is reset before the layout loads, so even a failed load leaves no contacts or results
// from an earlier opening. mRoot is set only after the screen has been bound.
plat::NodePtr PanelFriend::initView(const plat::Value&) {
    mPage = 1;
    mChatTarget.clear();
    mSelected = 0;
    mContacts.clear();
    mResults.clear();
    auto root = UILuaLoader::load("uilayout/PanelFriend.uif");
    if (!root || !bindScreen(root, "main_friend")) return nullptr;
    mRoot = root;
    if (auto tabs = find<UITab>(root, "page_tab")) {
        if (config::PLATFORM_BANSHU) tabs->hideTab({3, 4});
        tabs->addTabEventListener([this](plat::Button* b) {
            if (b) switchPage(b->getTag());
        });
    }
    listen(root);
    util::asyncload(root, "friend_find_bg", "needload/img_f_add_bg.jpg");
    setVisible(root, "pageFind", false);
    setVisible(root, "pageEnemy", false);
    // The search page takes touches itself, so they do not fall through to the widgets beneath it.
    if (auto page = find(root, "pageFind")) {
        page->setTouchEnabled(true);
        page->setSwallowTouches(true);
    }
    // The conversation gets a callback and not a copy of the name, so it reads whichever target is
    // current when it asks.
    mChat.bind(root, [this] { return mChatTarget; });
    bindButtons();
    return root;
}

bool PanelFriend::onPanelOpen(const plat::Value&) {
    if (auto tabs = find<UITab>(root(), "page_tab")) tabs->setSelectedTab(1);
    else switchPage(1);
    return true;
}

// On the search page this goes back to page 2 and answers false. The next call finds mPage at 2
// and answers true, so leaving from the search takes two attempts.
std::optional<bool> PanelFriend::checkPanelClose() {
    if (mPage != kFindPage) return true;
    if (auto tabs = find<UITab>(root(), "page_tab")) tabs->setTabSelected(2);
    switchPage(2);
    return false;
}

bool PanelFriend::onPanelClose() {
    friend_records::save("FriendList");
    // The notice queue goes without an event, as the screen has always done.
    if (NetClient) NetClient->tipsQueue("tip_private").asList().clear();
    mChat.composer().forgetPosition();
    return true;
}

void PanelFriend::listen(const plat::WidgetPtr& root) {
    if (AppBus) {
        EventProxy(AppBus, root)
            .addEventListener(EVENT_FRIEND_FRESH, EventSignal([this] {
                if (mPage <= 4) rebuildList();
                if (mPage > 4) mChat.clear();
            }))
            .addEventListener(EVENT_CHAT_RECENT, EventSignal([this] {
                // Recent contacts are shown on page 1 alone; rebuilding another page for them
                // would needlessly drop its selection and conversation.
                if (mPage == 1) rebuildList();
            }))
            .addEventListener(EVENT_CHAT_MSG, [this](const plat::Value& e) { mChat.onChatMsg(e, mChatTarget); });
    }
    ReplyRouter(root, {"PanelFriend"}).onAny([this](const Reply& r) { onReply(r); });
}

void PanelFriend::bindButtons() {
    auto root = mRoot.lock();
    std::weak_ptr<plat::Widget> alive = root;
    // The handlers capture `this`, so each is wrapped in a test that the root is still alive
    // before it runs.
    auto bind = [&](const char* name, std::function<void()> fn) {
        guild_view::onTap(find(root, name), [alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        });
    };
    bind("btn_add_friend", [this] { switchPage(kFindPage); });
    bind("btn_find", [this] { onFind(); });
    bind("btn_fresh_friend", [this] { onRecommend(); });
    bind("btn_xuanyan", [] {
        if (NetClient) NetClient->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "revenge"}});
    });
    bind("btn_deleteenemy", [this] {
        // Sends relation 0, as the button on a blacklist row does, where adding a friend sends
        // 100.
        if (!mChatTarget.empty() && NetClient) NetClient->FriendChange(mChatTarget, 0);
    });
    bind("btn_enemytrack", [this] {
        if (!mChatTarget.empty() && NetClient)
            NetClient->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "enemytrack"}, {"enemyName", mChatTarget}});
    });
}

void PanelFriend::switchPage(int page) {
    if (page < 1 || page > kFindPage) return;
    // Set before anything else, because rebuildList, fillRow and selectContact choose their
    // behaviour by it. Visibility comes last, since it depends on whether the rebuild found any
    // contacts. A page outside 1 to 5 changes nothing.
    mPage = page;
    if (page <= 4) {
        // Clear first: the rebuild may select the target's row, which fills the card.
        if (page == 3) clearEnemyCard();
        rebuildList();
    } else {
        mChat.clear();
        enterFindPage();
    }
    applyVisibility();
}

void PanelFriend::applyVisibility() {
    auto root = mRoot.lock();
    const PageLook look = lookOf(mPage);
    setVisible(root, "listFriend", look.list && !mContacts.empty());
    setVisible(root, "pageFriend", look.conversation);
    setVisible(root, "pageEnemy", look.enemy);
    setVisible(root, "pageFind", look.find);
    setVisible(root, "listChat", look.chatList);
    setVisible(root, "img_Background", look.chatList);
    setVisible(root, "img_list_frame", look.frames);
    setVisible(root, "Image_52", look.header);
}

void PanelFriend::rebuildList() {
    auto root = mRoot.lock();
    if (!root || mPage > 4) return;
    mChat.clear();
    mChatTarget.clear();
    // With the selection at 0, picking the stored target further down does not count as a second
    // tap. Left at its old value, it could match the new row and open the operations menu during a
    // mere refresh.
    mSelected = 0;
    if (mPage == 1) {
        mContacts.clear();
        if (NetClient) {
            std::vector<FriendInfo> recent;
            // Null entries are skipped and the others copied, so sorting leaves the order of
            // chatRecent itself alone.
            for (const auto& f : NetClient->chatRecent)
                if (f) recent.push_back(*f);
            friend_records::sortContacts(recent);
            mContacts = std::move(recent);
        }
    } else {
        mContacts = friend_records::pageContacts(pageCode(mPage));
    }
    // The row of the client-wide target selects itself, as by a first tap.
    const std::string target = NetClient ? NetClient->m_strPrivateChatTarget : "";
    // `target` is a copy because selectContact writes the same NetClient field. The first match
    // ends the search: for names A, B, B and target B, row 2 is selected.
    for (size_t i = 0; i < mContacts.size() && !target.empty(); ++i)
        if (mContacts[i].name == target) {
            selectContact(int(i) + 1);
            break;
        }
    // Loaded after the selection, so that fillRow sees the new mSelected and marks the right row.
    if (auto list = find<UITableView>(root, "listFriend")) {
        std::weak_ptr<plat::Widget> alive = root;
        list->reloadData(int(mContacts.size()), [this, alive](plat::Widget& cell) {
            if (!alive.expired()) fillRow(cell);
        }, false);
    }
    // Repeated from applyVisibility because the bus events call this method directly, and the list
    // may have become empty or gained its first row.
    setVisible(root, "listFriend", !mContacts.empty());
}

void PanelFriend::fillRow(plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    if (index < 1 || index > int(mContacts.size())) return;
    const FriendInfo& c = mContacts[size_t(index - 1)];
    auto row = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    setText(row, "lblName", friend_records::orUnknown(c.name));
    setText(row, "lblLevel", levelText(c.level));
    setText(row, "lblJob", friend_records::orUnknown(jobText(c.job)));
    setVisible(row, "lblJob", mPage != 4);
    // States other than 1 are folded to 0, so the two at() lookups see no other key.
    const int state = c.online_state == 1 ? 1 : 0;
    setText(row, "lblOnlineState", Const::online.at(state), uint32_t(Const::onlineColor.at(state)));
    headFrame(row, c, kHeadScale);
    setVisible(row, "img_highlight", index == mSelected);
    setVisible(row, "btn_shield", mPage == 4);
    plat::Widget* raw = &cell;
    std::weak_ptr<plat::Widget> alive = mRoot;
    cell.setSwallowTouches(false);
    // The row is asked for its index at the moment of the tap, not at filling time. The raw
    // pointer is used only once the root has proved alive.
    guild_view::onTap(row, [this, raw, alive] {
        if (!alive.expired()) selectContact(UITableView::itemIndexOf(*raw));
    });
    guild_view::onTap(find(row, "head_mask"), [this, raw, alive] {
        if (!alive.expired()) selectContact(UITableView::itemIndexOf(*raw), true);
    });
    // Copied for the handler, because `c` refers into mContacts, which the next rebuild replaces.
    const std::string name = c.name;
    guild_view::onTap(find(row, "btn_shield"), [name, alive] {
        if (!alive.expired() && NetClient) NetClient->FriendChange(name, 0);
    });
}

// Has to run while mSelected still holds the old row, since that row's mark is cleared first. For
// the same row the mark is cleared and set again, so it stays. A row without a model is skipped.
void PanelFriend::highlight(int index) {
    auto list = find<UITableView>(root(), "listFriend");
    if (!list) return;
    if (auto old = list->getModelByIndex(mSelected)) setVisible(old, "img_highlight", false);
    if (auto now = list->getModelByIndex(index)) setVisible(now, "img_highlight", true);
}

void PanelFriend::selectContact(int index, bool head) {
    if (index < 1 || index > int(mContacts.size())) return;
    // A copy, so the contact would outlast a change of mContacts during the calls below.
    const FriendInfo contact = mContacts[size_t(index - 1)];
    // Must be read before mSelected is overwritten. Tapping row 2 twice gives false and then true,
    // so the second tap opens the operations; a tap on the head opens them at once.
    const bool again = index == mSelected;
    highlight(index);
    mSelected = index;
    if (NetClient) NetClient->m_strPrivateChatTarget = contact.name;
    if (mPage == 3) fillEnemyCard(contact.name);
    else mChat.refresh(contact.name);
    mChatTarget = contact.name;
    if (again || head) openOperations(contact);
}

void PanelFriend::openOperations(const FriendInfo& contact) const {
    if (!NetClient) return;
    plat::ValueMap request{{"str", "friendOperate"}, {"data", contact.toValue()}};
    if (mPage == 2) request["btnType"] = "call";
    NetClient->dispatchEvent(EVENT_SHOW_TIPS, std::move(request));
}

// Also hides the death list, so fillEnemyCard has to show it again when there are rows to put in
// it.
void PanelFriend::clearEnemyCard() {
    auto root = mRoot.lock();
    for (const char* name : {"lblenemylv", "lblenemyjob", "lblenemyguild", "lblenemypower"})
        if (auto label = find(root, name)) setText(label, "content", "");
    if (auto list = find<plat::ScrollView>(root, "listDie")) {
        list->removeAllChildren();
        list->setVisible(false);
    }
}

void PanelFriend::fillEnemyCard(const std::string& name) {
    auto root = mRoot.lock();
    clearEnemyCard();
    const std::vector<plat::Value> deaths = friend_records::deathRecords(name);
    // The card is filled from the last death record, else from the player info NetClient has for
    // the name, else from an empty map, whose missing fields are left to cardText and cardJob.
    plat::Value record = deaths.empty() ? plat::Value::map() : deaths.back();
    if (deaths.empty() && NetClient)
        if (FriendPtr info = NetClient->getPlayerInfo(name)) record = info->toValue();
    // The power of the enemy in view now stays with the newest death record.
    if (const plat::NetGhost* ghost = plat::NetCC::instance().findGhostByName(name)) {
        const double p = ghost->NetAttr(Const::net_fight_point).toNumber().value_or(0);
        // Limited before the cast, which would be undefined outside the int range: 3000000000
        // becomes 2147483647 and a negative figure becomes 0. A missing attribute has already
        // become 0.
        const int power = int(std::clamp(p, 0.0, 2147483647.0));
        record.set("power", power);
        // Without deaths there is no stored record to update, and the power goes to the card
        // alone.
        if (!deaths.empty()) friend_records::setNewestPower(name, power);
    }
    auto value = [&](const char* key) { return friend_records::cardText(record[key]); };
    if (auto l = find(root, "lblenemylv")) setText(l, "content", value("level"));
    if (auto l = find(root, "lblenemyjob")) setText(l, "content", friend_records::cardJob(record["job"]));
    if (auto l = find(root, "lblenemyguild")) setText(l, "content", value("guild"));
    if (auto l = find(root, "lblenemypower")) setText(l, "content", value("power"));
    auto list = find<plat::ScrollView>(root, "listDie");
    // Leaving here keeps the list hidden, as clearEnemyCard left it.
    if (!list || deaths.empty()) return;
    list->setVisible(true);
    const float width = list->getContentSize().width;
    // The rows take two passes: y is measured upward from the bottom, so the first row can be
    // placed only when the heights of all labels have been added up.
    std::vector<std::shared_ptr<UIRichLabel>> rows;
    float total = 0;
    for (const auto& d : deaths) {
        UIRichLabelParams p;
        p.size = {width, 0};
        auto label = UIRichLabel::create(p);
        label->setRichLabel(friend_records::deathRow(d, name), plat::Value("label"), kDeathFont);
        // Anchored at the top left, so the y set below is the row's upper edge.
        label->setAnchorPoint({0, 1});
        total += label->getContentSize().height + 6;
        rows.push_back(label);
    }
    // At least as tall as the list itself, so a few rows start at the top and not lower down.
    // Labels of 20 and 30 need 26 + 36 = 62; in a list 200 high they are placed at 200 and 174.
    const float height = std::max(total, list->getContentSize().height);
    list->setInnerContainerSize({width, height});
    float y = height;
    for (auto& label : rows) {
        label->setPosition(0, y);
        y -= label->getContentSize().height + 6;
        list->addChild(label);
    }
}

void PanelFriend::enterFindPage() {
    auto root = mRoot.lock();
    // The box is made once and owned by its holder, with only a weak pointer kept here. Later
    // visits find it alive and just empty its text, so boxes do not pile up.
    if (!mFindBox.lock()) {
        if (auto holder = find(root, "inputFind")) {
            util::EditBoxParams p;
            p.name = "editboxFind";
            p.image = "picicon/null.png";
            p.size = holder->getContentSize();
            p.fontSize = 22;
            p.placeHolder = Const::str_input;
            p.anchor = {0, 0};
            p.position = plat::Vec2(0, 0);
            auto box = util::newEditBox(p);
            holder->addChild(box);
            mFindBox = box;
        }
    }
    if (auto box = mFindBox.lock()) box->setText("");
    // The highlighted tab stays tappable, the way back from this page.
    if (auto tabs = find<UITab>(root, "page_tab"))
        if (auto b = tabs->getItemByIndex(tabs->getCurIndex())) b->setTouchEnabled(true);
    // Empties the results of an earlier search and returns to recommendation mode. No request is
    // sent here.
    showResults({}, true);
}

void PanelFriend::onFind() {
    auto box = mFindBox.lock();
    // A missing box counts as an empty name and ends in the same notice, so no search without a
    // name is sent.
    const std::string name = box ? box->getText() : "";
    if (name.empty()) return notice(kEnterName);
    pushScript(kScript, {{"actionid", "searchFriends"}, {"param", plat::Value(plat::ValueList{plat::Value(name)})}});
}

void PanelFriend::onRecommend() { pushScript(kScript, {{"actionid", "recommendPlayer"}}); }

// Replies are told apart by `cmd`, and unknown ones are ignored. A recommendation that is not a
// list leaves the rows on screen unchanged; a failed search does too, but tells the player.
void PanelFriend::onReply(const Reply& r) {
    if (r.cmd == "getRevenge") {
        if (r.data["str"].isString() && NetClient)
            NetClient->dispatchEvent(EVENT_REVENGE_CHANGE, {{"str", r.data["str"]}});
        return;
    }
    if (r.cmd == "recommendPlayer") {
        if (!r.data["data"].isList()) return;
        std::vector<FriendInfo> rows;
        for (const auto& v : r.data["data"].asList()) {
            // The limit counts accepted rows, not entries read: of 60 entries with 10 unusable
            // ones, the 50 usable are all shown.
            if (rows.size() >= kMaxResults) break;
            if (auto f = resultOf(v)) rows.push_back(*f);
        }
        return showResults(std::move(rows), true);
    }
    if (r.cmd == "searchFriends") {
        // A reported hit whose record lacks a usable name is treated like no hit.
        auto found = r.data["isFind"].truthy() ? resultOf(r.data["data"]) : std::nullopt;
        if (!found) return notice(kNotFound);
        showResults({*found}, false);
    }
}

void PanelFriend::showResults(std::vector<FriendInfo> rows, bool recommend) {
    auto root = mRoot.lock();
    // Replaced before the reload, because the row count and fillResult both read mResults.
    mResults = std::move(rows);
    mRecommend = recommend;
    for (const char* name : {"btn_fresh_friend", "img_recommend1", "img_recommend2"}) setVisible(root, name, recommend);
    auto list = find<UITableView>(root, "listfind");
    if (!list) return;
    std::weak_ptr<plat::Widget> alive = root;
    list->reloadData(int(mResults.size()), [this, alive](plat::Widget& cell) {
        if (!alive.expired()) fillResult(cell);
    }, false);
}

void PanelFriend::fillResult(plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    if (index < 1 || index > int(mResults.size())) return;
    // Copied, since the tap handlers below keep the record or its name beyond this call.
    const FriendInfo f = mResults[size_t(index - 1)];
    auto row = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    setText(row, "lblName", f.name);
    setText(row, "lblLevel", std::to_string(f.level) + "级");
    setText(row, "lblJob", jobText(f.job));
    headFrame(row, f, kResultHeadScale);
    const bool own = f.name == game.chrName;
    setVisible(row, "btn_add", !own);
    std::weak_ptr<plat::Widget> alive = mRoot;
    if (auto head = find(row, "img_head")) {
        // Set for both cases, so a cell that showed the player's own row becomes tappable again
        // when refilled with someone else.
        head->setTouchEnabled(!own);
        if (!own)
            guild_view::onTap(head, [f, alive] {
                if (!alive.expired() && NetClient)
                    NetClient->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "friendOperate"}, {"data", f.toValue()}});
            });
    }
    guild_view::onTap(find(row, "btn_add"), [this, name = f.name, alive] {
        if (!alive.expired()) onAdd(name);
    });
}

void PanelFriend::onAdd(const std::string& name) {
    if (!NetClient) return;
    // 100 is the friends code that pageCode gives for page 2. Someone who is already a friend
    // causes only a notice; any other relation, such as 101 for an enemy, goes on to the request.
    if (NetClient->getRelation(name) == 100) return notice(name + kAlreadyFriend);
    NetClient->FriendChange(name, 100);
}

}  // namespace app
