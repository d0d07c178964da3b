/*
 * Shows the day's activities as a table beside a detail pane for the chosen row. The details of
 * all activities are asked for once at build and kept by activity name, while the rows are asked
 * for at every opening, and each rows reply reloads the table. The table hands its cells to
 * fillRow, a touch on a cell goes to choose, and choose passes the row to drawDetail, which joins
 * it with the details held under the same name. The choice is held twice, as a place that outlives
 * its cell and as a weak pointer to the cell that carries the frame.
 */
#include "src/app/panels/activities/PanelActivityGuide.h"

#include <cstdio>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"

namespace app {

using plat::Value;

namespace {

const plat::Color4B kInProgress{255, 120, 0, 255}, kOther{253, 223, 174, 255}, kBlack{0, 0, 0, 255};

// The cast gives null both when the name is absent and when the widget has another type, so
// callers need a single test.
template <class T>
std::shared_ptr<T> below(const plat::Node& parent, const char* name) {
    return std::dynamic_pointer_cast<T>(parent.findByName(name));
}

// A colour brings a black outline of width 1 with it. Without a colour only the string changes and
// the label keeps the look of its layout.
void setText(const plat::Node& parent, const char* name, const std::string& text,
             std::optional<plat::Color4B> colour = std::nullopt) {
    auto t = below<plat::Text>(parent, name);
    if (!t) return;
    t->setString(text);
    if (colour) {
        t->setTextColor(*colour);
        t->enableOutline(kBlack, 1);
    }
}

std::string limitText(const Value& row) { return rewards::numberText(rewards::intOf(row["levelLimit"])) + "级"; }
std::string windowOf(const Value& row) {
    return PanelActivityGuide::formatWindow(rewards::intOf(row["startTime"]), rewards::intOf(row["endTime"]));
}

}  // namespace

// The clock time is packed into one integer: 930 gives 930 / 100 = 9 and 930 % 100 = 30, so
// "09:30".
std::string PanelActivityGuide::formatTime(int t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t / 100, t % 100);
    return buf;
}

// For example 930 and 2200 give "09:30-22:00".
std::string PanelActivityGuide::formatWindow(int start, int end) { return formatTime(start) + "-" + formatTime(end); }

// State 2 has a picture only for kDoubleExp, because fillRow gives the other rows in that state
// the go button instead. The two conditions must stay opposite, or a row would show both or
// neither. An empty result tells fillRow to hide the picture.
std::string PanelActivityGuide::stateFrame(int openState, const std::string& name) {
    switch (openState) {
        case 1: return "state_wks";
        case 2: return name == kDoubleExp ? "state_jxz" : "";
        case 3: return "state_djbz";
        case 4: return "state_jjks";
        case 5: return "state_yjs";
        default: return "";
    }
}

// The activity travels by its name, not by its place in the table, so the request does not depend
// on the order of the rows.
void PanelActivityGuide::sendGo(const std::string& name) { pushScript(kScript, {{"actionid", "btnGo"}, {"nameIndex", name}}); }

std::vector<WidgetNeed> PanelActivityGuide::widgets() {
    std::vector<WidgetNeed> out = {{"actsList", "UITableView"}, {"labTime", "Text"},      {"labLimit", "Text"},
                                   {"list_base_attr", "ListView"}, {"labDesp", "UIRichLabel"}, {"activity_name", "Text"},
                                   {"panel_close", "Button"},
                                   // The row template, outside the tree the binding walks.
                                   {"render", "", true}, {"renderBg", "", true}, {"imgSelected", "", true},
                                   {"lanTime", "", true}, {"labName", "", true}, {"btnGo", "", true},
                                   {"imgState", "", true}};
    // The names run from icon1 to icon6, the same range that drawDetail fills.
    for (int k = 1; k <= kAwardCells; ++k) out.push_back({"icon" + std::to_string(k), ""});
    return out;
}

// State of an earlier build is dropped first, so that no old place, cell or row is applied to the
// new tree. A layout that does not load or bind gives null before any handler is added or request
// sent.
plat::NodePtr PanelActivityGuide::initView(const Value&) {
    mSelected.reset();
    mCurItem.reset();
    mAllInfo.reset();
    mRows.clear();
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mRoot = root;
    auto list = rewards::bound<UITableView>(*w, "actsList");
    std::weak_ptr<UITableView> weakList = list;
    ReplyRouter(root, {kReplyType})
        .on("updateClientShow",
            [this, weakList](const Reply& r) {
                // A list that cannot be read becomes an empty one, and the table is still
                // reloaded, with 0 rows. The rows are stored before the reload because fillRow
                // reads them from mRows.
                mRows = rewards::rows(r.data["actsTable"], "PanelActivityGuide rows").value_or(std::vector<Value>{});
                if (auto l = weakList.lock()) l->reloadData(double(mRows.size()), [this](plat::Widget& cell) { fillRow(cell); });
            })
        .on("senderActsInfo", [this](const Reply& r) {
            // A reply without a map leaves the details already held in place.
            if (r.data["actsInfo"].isMap()) mAllInfo = r.data["actsInfo"];
        });
    // Sent only after the handlers above are in place, so the answer finds them.
    pushScript(kScript, {{"actionid", "reqActsAllInfo"}, {"params", Value::map()}});
    return root;
}

bool PanelActivityGuide::onPanelOpen(const Value&) {
    pushScript(kScript, {{"actionid", "reqActsData"}, {"params", Value::map()}});
    return true;
}

// Cells are reused for other rows, so each widget that depends on the row is set in both
// directions here, shown as well as hidden. Places count from 1, and a place outside mRows leaves
// the cell as it is.
void PanelActivityGuide::fillRow(plat::Widget& cell) {
    const int i = UITableView::itemIndexOf(cell);
    if (i < 1 || size_t(i) > mRows.size()) return;
    const Value& row = mRows[size_t(i - 1)];
    const bool chosen = mSelected && *mSelected == i;
    if (auto frame = cell.findByName("imgSelected")) frame->setVisible(chosen);
    // The chosen row may come back in another cell after scrolling or a reload. Recording that
    // cell lets the next choose take the frame off the right one.
    if (chosen) mCurItem = std::dynamic_pointer_cast<plat::Widget>(cell.shared_from_this());
    cell.setTouchEnabled(true);
    std::weak_ptr<plat::Widget> weakCell = std::dynamic_pointer_cast<plat::Widget>(cell.shared_from_this());
    // The place is read at the touch, not at the fill, since the cell may stand for another row by
    // then. The weak pointer keeps the handler from holding its own cell alive.
    UIRedPoint::addUIPoint(&cell, [this, weakCell](plat::Widget*, UIRedPoint::TouchType) {
        if (auto c = weakCell.lock()) choose(*c, UITableView::itemIndexOf(*c));
    });

    const std::string name = rewards::text(row["name"]);
    const int state = rewards::intOf(row["openState"]);
    auto go = below<plat::Button>(cell, "btnGo");
    auto picture = below<plat::ImageView>(cell, "imgState");
    // Hidden first, so a cell that last showed a row in progress does not keep its button.
    if (go) go->setVisible(false);
    const bool inProgress = state == 2;
    if (inProgress && go && name != kDoubleExp) {
        go->setProp("name", name);
        // The name is captured by value, so the handler stays valid when a later reply replaces
        // mRows.
        UIRedPoint::addUIPoint(go, [name](plat::Widget*, UIRedPoint::TouchType) { sendGo(name); });
        go->setVisible(true);
    }
    const std::string frame = stateFrame(state, name);
    if (picture) {
        picture->setVisible(!frame.empty());
        if (!frame.empty()) picture->loadTexture(frame, plat::TextureResType::PLIST);
    }
    const plat::Color4B colour = inProgress ? kInProgress : kOther;
    setText(cell, "lanTime", windowOf(row), colour);
    setText(cell, "labName", name, colour);
    setText(cell, "labLimit", limitText(row), colour);
    // With no live chosen cell, as at the first fill after a build, row 1 becomes the choice and
    // the pane gets its content without a touch.
    if (!mCurItem.lock() && i == 1) choose(cell, 1);
}

// The old frame is hidden before the new one is shown. Both may be the same cell when a row is
// touched twice, and the other order would leave it without a frame.
void PanelActivityGuide::choose(plat::Widget& cell, int place) {
    if (place < 1 || size_t(place) > mRows.size()) return;
    if (auto previous = mCurItem.lock())
        if (auto frame = previous->findByName("imgSelected")) frame->setVisible(false);
    if (auto frame = cell.findByName("imgSelected")) frame->setVisible(true);
    mCurItem = std::dynamic_pointer_cast<plat::Widget>(cell.shared_from_this());
    mSelected = place;
    drawDetail(mRows[size_t(place - 1)]);
}

// Needs the details map and an entry under the row's name. Without them it returns before touching
// a label, so the pane is never half changed.
void PanelActivityGuide::drawDetail(const Value& row) {
    auto root = mRoot.lock();
    const std::string name = rewards::text(row["name"]);
    if (!root || !mAllInfo || !(*mAllInfo)[name].isMap()) return;
    const Value& info = (*mAllInfo)[name];
    // The pane's labels stand on the root; the rows hold labels of the same names.
    if (auto t = std::dynamic_pointer_cast<plat::Text>(root->getChildByName("labTime"))) t->setString(windowOf(row));
    if (auto t = std::dynamic_pointer_cast<plat::Text>(root->getChildByName("labLimit"))) t->setString(limitText(row));
    if (auto desp = below<UIRichLabel>(*root, "labDesp"))
        desp->setRichLabel("<font color=#FDDFAE>" + rewards::text(info["explain"]) + "</font>", Value(kReplyType), 18);
    if (auto list = below<plat::ListView>(*root, "list_base_attr")) list->doLayout();
    setText(*root, "activity_name", name);
    const Value& awards = info["awards"];
    for (int k = 1; k <= kAwardCells; ++k) {
        // Every cell is passed on at each draw: with two awards, icon3 to icon6 get an empty
        // Value. That branch makes the whole expression a temporary, which the const reference
        // keeps alive to the end of the loop body.
        const Value& award = awards.isList() && size_t(k) <= awards.size() ? awards[size_t(k - 1)] : Value();
        rewards::awardCell(below<plat::Widget>(*root, ("icon" + std::to_string(k)).c_str()), award);
    }
}

}  // namespace app
