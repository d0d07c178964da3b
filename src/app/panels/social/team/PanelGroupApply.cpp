/*
 * Shows the queued friend requests, team applications or team invitations kept by NetClient and
 * sends the answers. mKey picks the queue, and initAppilList builds mShown from it, each row
 * remembering its position in the queue. An answer goes out first, then removeCurData takes the
 * entry from the queue and rebuilds the list, because the positions after it have shifted. Closing
 * the inbox clears the queue.
 */
#include "src/app/panels/social/team/PanelGroupApply.h"

#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_ghost.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/panels/social/team/team_lists.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_looks.h"

namespace app {

using guild_view::find;
using guild_view::setText;

namespace {

constexpr char kFriendTitle[] = "img_title_friendapply";
constexpr char kApplyTitle[] = "img_title_groupapply";
constexpr char kInviteTitle[] = "title_zdyq";
constexpr float kHeadScale = 0.8f;

// An empty name is possible here and ends up in a refusal as "[]".
std::string ownName() {
    auto* own = plat::CCGhostManager::instance().getMainAvatar();
    if (!own) return "";
    const plat::Value n = own->NetAttr(Const::net_name);
    return n.isString() ? n.asString() : "";
}

// Entries without a usable name are not listed, since the name is what an answer is addressed to.
bool named(const plat::Value& e) { return e.isMap() && e["name"].isString() && !e["name"].asString().empty(); }

int intOf(const plat::Value& v) { return v.isNumber() ? v.asInt() : 0; }

}  // namespace

const std::vector<const char*>& PanelGroupApply::widgets() {
    static const std::vector<const char*> w = {"panelBg", "Image_1", "listApply"};
    return w;
}

// The last entry decides which kind is shown. With apply A, invite B and apply C queued, the
// result is A at 0 and C at 2 under the application title. Once C is answered, B is last, so the
// list turns to invitations and shows B at 1.
std::vector<PanelGroupApply::Row> PanelGroupApply::inviteGroupArrs(plat::Value& queue, std::string& title) {
    std::vector<Row> applies, invites;
    if (!queue.isList() || queue.asList().empty()) return {};
    plat::ValueList& q = queue.asList();
    const bool lastApply = q.back().isMap() && q.back()["msgType"] == plat::Value("apply");
    for (size_t i = 0; i < q.size(); ++i) {
        if (!named(q[i])) continue;
        // Writes the position into the queue's own entry, not just into the returned row. named
        // has already made sure that the entry is a map.
        q[i].set("index", plat::Value(static_cast<double>(i)));
        (q[i]["msgType"] == plat::Value("apply") ? applies : invites).push_back({q[i], i});
    }
    // The title is set just for a queue that is not empty; otherwise it stays as passed in, which
    // tells initAppilList to keep the current one.
    title = lastApply ? kApplyTitle : kInviteTitle;
    return lastApply ? applies : invites;
}

plat::NodePtr PanelGroupApply::initView(const plat::Value&) {
    // Stands until onPanelOpen finds a key in its argument.
    mKey = "tip_group";
    mShown.clear();
    mTitle.clear();
    auto root = UILuaLoader::load("uilayout/PanelGroup_apply.uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    util::asyncload(root, "panelBg", "needload/img_apply_bg.png");
    if (AppBus)
        EventProxy(AppBus, root).addEventListener(EVENT_SHOW_BOTTOM, [this](const plat::Value& e) {
            // The event names the queue that changed; one for another queue must not redraw this
            // list.
            if (e["str"].isString() && e["str"].asString() == mKey) initAppilList();
        });
    return root;
}

bool PanelGroupApply::onPanelOpen(const plat::Value& extend) {
    // The HUD's buttons name the key; a server's open push carries it in its fields.
    if (extend["key"].isString()) mKey = extend["key"].asString();
    else if (extend["mParam"]["key"].isString()) mKey = extend["mParam"]["key"].asString();
    // The group title is a first choice: initAppilList replaces it with the invitation title when
    // the last entry is not an application. Any other key opens the inbox without filling the
    // list.
    if (mKey == "tip_friend") setTitle(kFriendTitle);
    else if (mKey == "tip_group") setTitle(kApplyTitle);
    else return true;
    initAppilList();
    return true;
}

bool PanelGroupApply::onPanelClose() {
    // Unanswered requests go with the inbox; the HUD's button follows the empty queue.
    if (NetClient && (mKey == "tip_group" || mKey == "tip_friend")) NetClient->clearTipsMsg(mKey);
    mShown.clear();
    return true;
}

void PanelGroupApply::setTitle(const std::string& frame) {
    mTitle = frame;
    if (auto image = find<plat::ImageView>(root(), "Image_1")) image->loadTexture(frame, plat::TextureResType::PLIST);
}

void PanelGroupApply::initAppilList() {
    if (!NetClient) return;
    // The stored positions hold just for the queue as it was, so the rows are built anew each time
    // and not patched.
    mShown.clear();
    plat::Value& queue = NetClient->tipsQueue(mKey);
    if (mKey == "tip_group") {
        std::string title;
        mShown = inviteGroupArrs(queue, title);
        if (!title.empty()) setTitle(title);
    } else if (mKey == "tip_friend") {
        const plat::ValueList& q = queue.asList();
        // Unnamed entries are skipped but still counted in the position: if entry 0 has no name,
        // the first row points at 1.
        for (size_t i = 0; i < q.size(); ++i)
            if (named(q[i])) mShown.push_back({q[i], i});
    }
    auto list = find<UITableView>(root(), "listApply");
    if (!list) return;
    std::weak_ptr<plat::Widget> alive = mRoot;
    list->reloadData(int(mShown.size()), [this, alive](plat::Widget& cell) {
        if (!alive.expired()) fillRow(cell);
    }, false);
}

void PanelGroupApply::fillRow(plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    if (index < 1 || index > int(mShown.size())) return;
    const plat::Value& e = mShown[size_t(index - 1)].entry;
    auto row = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    setText(row, "labName", e["name"].asString());
    setText(row, "labJob", team_lists::jobText(intOf(e["job"])));
    setText(row, "labLevel", "Lv." + std::to_string(intOf(e["level"])));
    // Without a gender other than 0, or without a frame for the job, the layout's own portrait and
    // scale stay.
    if (auto head = find<plat::ImageView>(row, "head"); head && intOf(e["gender"]) != 0) {
        const std::string frame = game_looks::getHeadRes(e["job"], e["gender"]);
        if (!frame.empty()) {
            head->loadTexture(frame, plat::TextureResType::PLIST);
            head->setScale(kHeadScale);
        }
    }
    std::weak_ptr<plat::Widget> alive = mRoot;
    plat::Widget* raw = &cell;
    // Both buttons look up the row when tapped, because rows move up after each answer and the
    // cell may by then show another request.
    guild_view::onTap(find(row, "btnOk"), [this, alive, raw] {
        if (!alive.expired()) answer(UITableView::itemIndexOf(*raw), true);
    });
    guild_view::onTap(find(row, "btnNo"), [this, alive, raw] {
        if (!alive.expired()) answer(UITableView::itemIndexOf(*raw), false);
    });
}

// The key and then the presence of a numeric group_id decide the kind: a friend request, an
// invitation to a team, or an application to the own team. A friend refusal is sent as 0, whereas
// a refused invitation or application goes to the sender as a private chat line.
void PanelGroupApply::answer(int row, bool agree) {
    if (!NetClient || row < 1 || row > int(mShown.size())) return;
    const plat::Value e = mShown[size_t(row - 1)].entry;
    const std::string name = e["name"].asString();
    if (mKey == "tip_friend") {
        NetClient->FriendApplyAgree(name, agree ? 1 : 0);
    } else if (e["group_id"].isNumber()) {
        if (agree) NetClient->AgreeInviteGroup(name, e["group_id"].asInt());
        else NetClient->PrivateChat(name, "[" + ownName() + "]的组队邀请被拒绝");
    } else {
        if (agree) NetClient->AgreeJoinGroup(name);
        else NetClient->PrivateChat(name, "[" + ownName() + "]队长拒绝了您的入队申请");
    }
    removeCurData(row);
}

void PanelGroupApply::removeCurData(int row) {
    if (!NetClient || row < 1 || row > int(mShown.size())) return;
    plat::ValueList& q = NetClient->tipsQueue(mKey).asList();
    // Translates the row into a queue position, as the two differ when the list hides entries: in
    // the example of inviteGroupArrs, row 2 is position 2 and not 1.
    const size_t at = mShown[size_t(row - 1)].index;
    // Guards against a queue that has shrunk since the list was built. The entry is then left
    // alone and the list is not redrawn.
    if (at >= q.size()) {
        plat::log::debug("inbox: answered request " + std::to_string(at) + " is not in the queue");
        return;
    }
    q.erase(q.begin() + static_cast<long>(at));
    initAppilList();
    // Tests the queue and not the shown rows, so the inbox stays open while requests of the other
    // kind are waiting.
    if (q.empty() && NetClient) NetClient->dispatchEvent(EVENT_CLOSE_PANEL, {{"str", kOpen}});
}

}  // namespace app
