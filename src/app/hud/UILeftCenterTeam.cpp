/*
 * Shows the cached team members as a list and sends the team operations. Members come from the
 * network client's cache; rows carry their index as a property, and a tap turns that index into a
 * selection and, depending on who leads, one of three menus. The selected index and the last
 * tapped name are kept in the shared left-centre view, where the menu buttons pick up the name
 * when pressed. The list is rebuilt on a refresh, while a change of selection only repaints the
 * marks.
 */
#include "src/app/hud/UILeftCenterTeam.h"

#include "platform/native/world_constants.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/UILeftCenter.h"
#include "src/app/hud/tracker_kit.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UITableView.h"

namespace app::UILeftCenterTeam {

namespace {

// A team of this size gets no invitation row.
constexpr int kFullTeam = 5;
// Row property holding the member's index from 1, or 0 on the invitation row, which makes taps
// there do nothing.
constexpr char kRowIndex[] = "_memberIndex";

plat::NodePtr rootNode() { return UILeftCenter::root(); }

std::string ownName() { return tracker::ownAttr(plat::world::net_name).toString(); }

// The test for an empty own name matters: before the name is known, an empty leader name would
// otherwise compare equal and give the player the leader's menus.
bool leads() { return NetClient && !ownName().empty() && NetClient->mGroupLeader == ownName(); }

const char* jobName(int job) {
    switch (job) {
        case Const::JOB_ZS: return Const::str_zs;
        case Const::JOB_FS: return Const::str_fs;
        case Const::JOB_DS: return Const::str_ds;
        default: return "";
    }
}

// Turns a copy of the shared template into a member row. Gender, job and level treat 0 as unknown:
// the picture is left as it is, and the two texts are blank.
void fillMember(plat::Widget& row, int index, const GroupMember& m) {
    plat::NodePtr r = row.self();
    tracker::show(r, "selectBg", index == UILeftCenter::view().selectedIndex);
    row.setTouchEnabled(true);
    row.setProp(kRowIndex, index);
    if (auto head = tracker::find<plat::ImageView>(r, "head")) {
        head->setVisible(true);
        if (m.gender != 0) {
            head->loadTexture("head_mzs", plat::TextureResType::PLIST);
            head->setScale(0.7f);
        }
    }
    tracker::show(r, "labName", true);
    tracker::setText(r, "labName", m.name);
    tracker::show(r, "labJob", true);
    if (m.job != 0) tracker::setText(r, "labJob", jobName(m.job));
    else tracker::setText(r, "labJob", "");
    tracker::show(r, "labLevel", true);
    tracker::setText(r, "labLevel", m.level != 0 ? "Lv." + std::to_string(m.level) : "");
    tracker::show(r, "btnYaoQing", false);
}

// The same template as a member row with the member parts hidden and the invite button shown.
// Index 0 keeps bindRowTap from selecting it.
void fillInvitation(plat::Widget& row) {
    plat::NodePtr r = row.self();
    row.setProp(kRowIndex, 0);
    for (const char* name : {"head", "labName", "labJob", "labLevel", "selectBg"}) tracker::show(r, name, false);
    tracker::show(r, "btnYaoQing", true);
    tracker::onClick(tracker::find(r, "btnYaoQing"), [](plat::Widget*) {
        if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", "main_group"}});
    });
}

// Reads the index from the row at tap time, so it can be bound before the row is filled, as
// updateMyGroup does.
void bindRowTap(plat::Widget& row) {
    tracker::onClick(std::dynamic_pointer_cast<plat::Widget>(row.self()), [](plat::Widget* sender) {
        const int index = sender->getProp(kRowIndex).asInt();
        if (index > 0) tapRow(index);
    });
}

// Moves the selection mark without rebuilding the rows (the tapped row is one of them).
void refreshMarks(const plat::NodePtr& node) {
    // Rows may sit deeper inside the list, so nodes without an index are searched further and a
    // row itself is not.
    for (const auto& child : node->getChildren()) {
        if (child->hasProp(kRowIndex)) {
            const int i = child->getProp(kRowIndex).asInt();
            // The i > 0 test keeps the invitation row unmarked, since its index 0 equals the value
            // that stands for no selection.
            tracker::show(child, "selectBg", i > 0 && i == UILeftCenter::view().selectedIndex);
        } else {
            refreshMarks(child);
        }
    }
}

// Takes a plain function pointer, so the action has to be a lambda without captures.
void closeMenusThen(void (*action)()) {
    UILeftCenter::hideGroupMenus();
    action();
}

}  // namespace

void updateMyGroup() {
    auto r = rootNode();
    if (!r || !NetClient) return;
    const std::vector<GroupMember> members = NetClient->mGroupMembers;
    const int n = static_cast<int>(members.size());
    // One more row for the invitation while the team is neither empty nor full: 3 members give 4
    // rows, 5 give 5, and 0 give none, with the create button shown instead.
    const int rows = (n >= 1 && n < kFullTeam) ? n + 1 : n;
    tracker::show(r, "btnCreatGroup", n == 0);
    auto list = tracker::find<UITableView>(r, "listGroup");
    if (!list) return;
    if (!list->getModel()) {
        if (auto model = tracker::find(r, "group_item_model")) list->setModel(model);
    }
    // The rows work on a copy of the members, so a change of the client's cache cannot shift the
    // indices while they are filled.
    list->reloadData(rows, [members](plat::Widget& copy) {
        const int i = UITableView::itemIndexOf(copy);
        bindRowTap(copy);
        copy.setVisible(true);
        if (i >= 1 && i <= static_cast<int>(members.size())) fillMember(copy, i, members[i - 1]);
        else fillInvitation(copy);
    });
}

// The index is checked against the cache as it is now, because the team may have shrunk since the
// rows were built.
void tapRow(int index) {
    auto r = rootNode();
    if (!r || !NetClient || index < 1 || index > static_cast<int>(NetClient->mGroupMembers.size())) return;
    auto& v = UILeftCenter::view();
    v.selectedIndex = index;
    const std::string name = NetClient->mGroupMembers[index - 1].name;
    if (auto list = tracker::find<plat::Node>(r, "listGroup")) refreshMarks(list);
    const bool ownRow = name == ownName();
    if (leads()) {
        auto menu = tracker::find<plat::Node>(r, ownRow ? "box_group_operate" : "box_group_operate2");
        // A second tap on the same member toggles the menu; a tap on a different one always opens
        // it. The name stored next is also the target of the pass-captain and kick buttons.
        if (menu) menu->setVisible(v.lastTappedName == name ? !menu->isVisible() : true);
        v.lastTappedName = name;
        return;
    }
    // A member who does not lead has a menu on the own row only; tapping somebody else closes it.
    auto menu = tracker::find<plat::Node>(r, "box_group_operate3");
    if (menu) menu->setVisible(ownRow ? !menu->isVisible() : false);
}

void hideGroupSelect() {
    auto r = rootNode();
    auto page = tracker::find<plat::Node>(r, "contentGroup");
    if (!page || !page->isVisible()) return;
    UILeftCenter::hideGroupMenus();
    UILeftCenter::view().selectedIndex = 0;
    if (auto list = tracker::find<plat::Node>(r, "listGroup")) refreshMarks(list);
}

void operateTeammate() {
    auto r = rootNode();
    // Builds a click handler around a client operation. The name is read when the button is
    // pressed, not when it is bound, so a single binding serves whichever member was tapped last;
    // with no name nothing is sent.
    auto withName = [](void (NetClientImpl::*op)(const std::string&)) {
        return [op](plat::Widget*) {
            UILeftCenter::hideGroupMenus();
            const auto& name = UILeftCenter::view().lastTappedName;
            if (NetClient && name) (NetClient->*op)(*name);
        };
    };
    tracker::onClick(tracker::find(r, "btn_pass_captain"), withName(&NetClientImpl::GroupSetLeader));
    tracker::onClick(tracker::find(r, "btn_kick_out"), withName(&NetClientImpl::GroupKickMember));
    for (const char* leave : {"btn_level_team", "btn_level_team2"})
        tracker::onClick(tracker::find(r, leave), [](plat::Widget*) {
            closeMenusThen([] {
                if (NetClient) NetClient->LeaveGroup();
            });
        });
    tracker::onClick(tracker::find(r, "btn_jie_san"), [](plat::Widget*) {
        closeMenusThen([] { tracker::sendAction("gui.PanelGroup.handlePanelData", "dissolveGroup", plat::Value::map()); });
    });
}

void bindCreateButton() {
    tracker::onClick(tracker::find(rootNode(), "btnCreatGroup"), [](plat::Widget*) {
        if (NetClient) NetClient->CreateGroup(0);
    });
}

}  // namespace app::UILeftCenterTeam
