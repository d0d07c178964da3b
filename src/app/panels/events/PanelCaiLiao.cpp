/*
 * Shows a list of dungeons as tabs and the details of the chosen one, all filled from server
 * replies. Opening the panel sends a request; the "req_open" reply builds the tabs, and filling
 * the default tab's cell chooses it. Choosing a tab only asks for that dungeon, and the
 * "PanelCaiLiao_go" reply then fills the pane and sets the go key. The go button sends that key,
 * so it follows the pane on show rather than the tab last tapped.
 */
#include "src/app/panels/events/PanelCaiLiao.h"

#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "src/app/panels/events/event_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

namespace {

using plat::Value;
using events::find;

const plat::Color3B kTabCaption{241, 232, 208};
const plat::Color4B kLevelMet{24, 209, 41, 255}, kLevelShort{255, 0, 0, 255};
constexpr const char* kCells[] = {"item1", "item2"};

// A null button is accepted, since the weak pointers kept to tab buttons may have expired by the
// time they are restyled.
void styleTab(const std::shared_ptr<plat::Button>& b, bool chosen) {
    if (!b) return;
    const char* image = chosen ? PanelCaiLiao::kTabChosen : PanelCaiLiao::kTabNormal;
    b->loadTextures(image, image, "", plat::TextureResType::PLIST);
    b->setTitleColor(kTabCaption);
}

}  // namespace

std::vector<WidgetNeed> PanelCaiLiao::widgets() {
    return {{"tabList", "UITableView"}, {"content", ""},     {"item1", ""},     {"item2", ""},
            {"txt_times", "Text"},      {"txt_juan", "Text"}, {"txt_time", "Text"}, {"txt_level", "Text"},
            {"btnLingQu", "Button"},
            // The tab template is the list's model, outside the tree the binding walks.
            {"render", "", true},       {"btnMode", "", true}};
}

plat::NodePtr PanelCaiLiao::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    mTabs = find<UITableView>(root, "tabList");
    UIRedPoint::addUIPoint(find<plat::Widget>(root, "btnLingQu"), [this](plat::Widget*, UIRedPoint::TouchType) { go(); });
    // Both reply types go through one handler, which tells them apart by type and command.
    ReplyRouter(root, {"PanelCaiLiao", "PanelCaiLiao_go"}).onAny([this](const Reply& r) { handleReply(r); });
    return root;
}

// The request goes out here and not in initView, so a screen that is kept and opened again asks
// for a fresh list.
bool PanelCaiLiao::onPanelOpen(const Value&) {
    pushScript(kPanelScript, {{"actionid", "open_panel"}});
    return true;
}

// Everything shown goes; so does the go key, so that "前往" after a re-opening cannot send
// the dungeon chosen before, which the emptied pane no longer shows.
bool PanelCaiLiao::onPanelClose() {
    auto root = mRoot.lock();
    for (const char* name : {"txt_times", "txt_juan", "txt_time"}) events::setText(root, name, "");
    for (const char* name : kCells) {
        // A parameter with a parent but no typeId empties the reward cell.
        UIItem::ItemCellParam param;
        param.parent = find<plat::Widget>(root, name);
        if (param.parent) UIItem::getItem(param);
    }
    // The list stays hidden until buildTabs shows it again, so old tabs are not seen while the
    // next reply is on its way.
    if (auto tabs = mTabs.lock()) tabs->setVisible(false);
    mGoKey.reset();
    return true;
}

void PanelCaiLiao::handleReply(const Reply& r) {
    if (r.type == "PanelCaiLiao" && r.cmd == "req_open") buildTabs(r.data["data"]);
    else if (r.type == "PanelCaiLiao_go" && r.cmd.empty()) showDungeon(r.data);
}

// Replaces the tab rows and resets the choice before the list reloads, because fillTab reads both.
// Data that is not a list leaves no rows, and the list is then reloaded empty.
void PanelCaiLiao::buildTabs(const Value& data) {
    mTabRows.clear();
    if (data.isList()) {
        for (const Value& e : data.asList()) {
            // Tested before each entry, so a list of exactly the maximum length logs nothing.
            // Skipped entries do not count towards the limit.
            if (mTabRows.size() == events::kMaxListEntries) {
                plat::log::info("PanelCaiLiao: " + std::to_string(data.size()) + " dungeons, the first " +
                                std::to_string(events::kMaxListEntries) + " listed");
                break;
            }
            if (!e.isMap()) continue;
            const auto index = events::wholeInt(e["index"]);
            // The index is what the show request sends, so an entry without a whole one could not
            // be asked for and gets no tab.
            if (!index) continue;
            const auto used = events::number(e["useTimes"]), all = events::number(e["allTimes"]);
            // With 1 of 2 entries used the tab is usable; with 2 of 2, or with either number
            // missing, it is not. An unusable tab is still listed and can be tapped.
            mTabRows.push_back({events::shown(e["title"]), *index, used && all && *used < *all});
        }
    }
    // The first usable row becomes the default, and row 0 if none is. Rows used 3/3, 1/2 and 0/2
    // give mDefaultRow 1.
    mDefaultRow = 0;
    for (size_t i = 0; i < mTabRows.size(); ++i)
        if (mTabRows[i].usable) {
            mDefaultRow = i;
            break;
        }
    mChosenSinceBuild = false;
    mCurSender.reset();
    auto tabs = mTabs.lock();
    if (!tabs) return;
    tabs->setVisible(true);
    tabs->reloadData(static_cast<int>(mTabRows.size()), [this](plat::Widget& cell) { fillTab(cell); });
}

// Runs for a cell whenever the list fills it, so the look of the chosen tab is worked out from the
// stored state each time. List items count from 1, mTabRows from 0.
void PanelCaiLiao::fillTab(plat::Widget& cell) {
    const int i = UITableView::itemIndexOf(cell);
    if (i < 1 || static_cast<size_t>(i) > mTabRows.size()) return;
    const Tab& tab = mTabRows[static_cast<size_t>(i - 1)];
    auto button = find<plat::Button>(cell.self(), "btnMode");
    if (!button) return;
    button->setTitleText(tab.title);
    button->getTitleRenderer()->enableOutline({0, 0, 0, 255}, 1);
    button->setProp("index", Value(tab.index));
    button->setSwallowTouches(false);
    // mPageName outlives a rebuild; without the flag the tab chosen from the previous list would
    // be drawn as chosen before the default is picked.
    const bool current = mPageName == tab.index && mChosenSinceBuild;
    styleTab(button, current);
    if (current) mCurSender = button;
    // The callback belongs to the button, so a strong pointer in it would make the button keep
    // itself alive.
    std::weak_ptr<plat::Button> weak = button;
    const int index = tab.index;
    UIRedPoint::addUIPoint(button, [this, weak, index](plat::Widget*, UIRedPoint::TouchType) {
        chooseTab(weak.lock(), index);
    });
    // Picks the default once per build. chooseTab sets the flag, so cells filled later do not send
    // another request.
    if (!mChosenSinceBuild && static_cast<size_t>(i - 1) == mDefaultRow) chooseTab(button, index);
}

// Moves the highlight at once and leaves the pane as it is until the server answers. Tapping the
// current tab again skips the unstyling but repeats the request.
void PanelCaiLiao::chooseTab(const std::shared_ptr<plat::Button>& button, int index) {
    mChosenSinceBuild = true;
    mPageName = index;
    if (auto before = mCurSender.lock(); before && before != button) styleTab(before, false);
    styleTab(button, true);
    mCurSender = button;
    pushScript(kShowScript, {{"actionid", index}});
}

void PanelCaiLiao::showDungeon(const Value& data) {
    auto root = mRoot.lock();
    const Value& award = data["award"];
    for (size_t k = 0; k < 2; ++k) {
        auto cell = find<plat::Widget>(root, kCells[k]);
        if (!cell) continue;
        // A missing or short award list gives an empty value here, which has no id, so the cell is
        // hidden instead of keeping the last dungeon's reward.
        const Value entry = award.isList() && award.size() > k ? award[k] : Value();
        const auto type = events::wholeInt(entry["id"]);
        cell->setVisible(type.has_value());
        if (!type) continue;
        UIItem::ItemCellParam param;
        param.parent = cell;
        param.typeId = *type;
        if (auto num = events::wholeInt(entry["num"])) param.num = Value(*num);
        UIItem::getItem(param);
    }
    events::setText(root, "txt_times", events::shown(data["times"]) + "次");
    events::setText(root, "txt_juan", events::shown(data["juan"]));
    events::setText(root, "txt_time", events::shown(data["time"]) + "分钟");
    if (auto level = find<plat::Text>(root, "txt_level")) {
        const auto lv = events::number(data["lv"]);
        level->setString(events::shown(data["lv"]) + "级");
        // Level 40 needed and 38 owned gives red, 40 owned gives green. A level that is not a
        // number counts as met.
        level->setTextColor(!lv || events::ownLevel() >= *lv ? kLevelMet : kLevelShort);
    }
    // A reply without a whole index clears the key, and go() then sends nothing.
    mGoKey = events::wholeInt(data["index"]);
}

void PanelCaiLiao::go() {
    if (mGoKey) pushScript(kGoScript, {{"actionid", *mGoKey}});
}

}  // namespace app
