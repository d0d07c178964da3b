/*
 * Shows the rank charts the network client caches by chart type, with one tab button per type.
 * pushButton records the type in mType, draws the cached page if there is one and requests a new
 * one; the answer's event runs handleChartList, which copies the rows into mRows, reloads the list
 * and updates the summary texts. Row filling and taps then work on mRows alone. mSelected holds
 * the index of the highlighted row, counted from 1, with 0 for none.
 */
#include "src/app/panels/social/rank/PanelChart.h"

#include <cstdint>

#include "platform/native/ghost_manager.h"
#include "platform/ui/image_view.h"
#include "platform/ui/tab_group.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/held_help.h"
#include "src/app/panels/kit/row_select.h"
#include "src/app/panels/social/guild/guild_view.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/screen_registry.h"

namespace app {

using guild_view::find;
using guild_view::setText;

namespace {

// One colour per picture rank: fillRow reads entry rank - 1, so the array needs at least
// kPictureRanks entries.
constexpr uint32_t kRowColours[] = {0xE60ED4, 0x00BBFF, 0x30FF00};
constexpr uint32_t kRowPlain = 0xFFECDF;
constexpr int kPictureRanks = 3;

plat::Value rowRecord(const ChartItem& r) {
    return plat::Value(plat::ValueMap{{"name", r.name},   {"param", r.param}, {"guild", r.guild},
                                      {"title", r.title}, {"job", r.job},     {"lv", r.lv},
                                      {"state", r.state}, {"zslv", r.zslv},   {"gender", r.gender}});
}

std::string jobName(int job) {
    auto it = Const::job_name.find(job);
    return it == Const::job_name.end() ? "" : it->second;
}

bool ownAvatarExists() { return plat::CCGhostManager::instance().getMainAvatar() != nullptr; }

// The reverse of chartTypeOf: type 109 finds "Button_109".
plat::ButtonPtr tabButton(const plat::NodePtr& root, int type) {
    return find<plat::Button>(root, "Button_" + std::to_string(type));
}

}  // namespace

const std::vector<const char*>& PanelChart::widgets() {
    static const std::vector<const char*> w = {
        "panel_cheng", "tab_button", "Button_100", "Button_109", "Button_112", "txt_title",  "txt_name",
        "txt_job",     "Text_4",     "Text_5",     "ListView_1", "txt_mylv",   "lbl_selfRank", "txt_woridlv",
        "Text_worldLv", "Button_ask", "panel_close"};
    return w;
}

// Accepts the prefix followed by exactly three digits: "Button_109" builds up 1, 10, 109.
// "Button_ask" has the right length too and is turned away at its first letter.
std::optional<int> PanelChart::chartTypeOf(const std::string& name) {
    static const std::string prefix = "Button_";
    if (name.size() != prefix.size() + 3 || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    int type = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        type = type * 10 + (name[i] - '0');
    }
    return type;
}

std::string PanelChart::figure(int type, const ChartItem& row) {
    // Widened to 64 bits before the multiplication, so a large value does not overflow an int.
    if (type == kPowerChart) return std::to_string(int64_t(row.param) * Const::STAT_DISPLAY_FACTOR);
    if (type == kStarChart) return std::to_string(row.param) + "星";
    return std::to_string(row.lv);
}

plat::Value PanelChart::hintLines() {
    return plat::Value(plat::ValueList{plat::Value("<font color=#E7BA52 size=18>世界等级说明：</font>"),
                                       plat::Value("1.角色等级低于世界等级3级可激活打怪经验加成"),
                                       plat::Value("2.野外BOSS等级跟随世界等级成长")});
}

plat::NodePtr PanelChart::initView(const plat::Value&) {
    mType.reset();
    mSelected = 0;
    mRows.clear();
    auto root = UILuaLoader::load("uilayout/PanelChart.uif");
    if (!root || !bindScreen(root, "btn_main_rank")) return nullptr;
    mRoot = root;
    bindHeldHelp(find(root, "Button_ask"), hintLines(), HelpClose::AlertLayer);
    if (auto tabs = find<plat::GuiTabGroup>(root, "tab_button")) {
        tabs->setTextColor("0xEADDBF", "0xEADDBF");
        std::weak_ptr<plat::Widget> alive = root;
        tabs->addTabEventListener([this, alive](plat::Button* b) {
            if (b && !alive.expired()) pushButton(std::static_pointer_cast<plat::Button>(b->self()));
        });
    }
    if (AppBus) EventProxy(AppBus, root).addEventListener(EVENT_REQCHART_LIST, EventSignal([this] { handleChartList(); }));
    return root;
}

bool PanelChart::onPanelOpen(const plat::Value& extend) {
    auto root = mRoot.lock();
    // Without a view there is nothing to select, yet opening still counts as done.
    if (!root) return true;
    // A numeric tab comes from the screens that rank stars; the tab group itself offers
    // only the level and fight-power charts.
    const int type = extend["tab"].isNumber() ? kStarChart : kLevelChart;
    // mType outlives a close, so the button of the last visit is still known here and loses its
    // highlight before another one is chosen.
    if (mType)
        if (auto previous = tabButton(root, *mType)) previous->setHighlighted(false);
    auto button = tabButton(root, type);
    if (!button) return true;
    if (auto tabs = find<plat::GuiTabGroup>(root, "tab_button")) {
        const auto all = tabs->getTabs();
        // The tab group wants a position and not a button. If the button is not one of its tabs,
        // its selection stays as it is and the chart is still opened by the pushButton call below.
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == button) tabs->setSelectedIndex(int(i));
    }
    pushButton(button);
    // Comes last, because reopening on the same chart has just switched this very button off
    // above.
    button->setHighlighted(true);
    setSelfRank();
    return true;
}

bool PanelChart::onPanelClose() {
    // Drops the cached pages of every type, then redraws with no page, which empties mRows and the
    // list. The next opening therefore starts without old rows and waits for a new answer.
    if (NetClient) NetClient->mChartData.clear();
    handleChartList();
    return true;
}

// Null when no page of this type has arrived. The pointer leads into the client's map, so it must
// not be kept beyond the call.
const ChartPage* PanelChart::cached(int type) const {
    if (!NetClient) return nullptr;
    auto it = NetClient->mChartData.find(type);
    return it == NetClient->mChartData.end() ? nullptr : &it->second;
}

void PanelChart::pushButton(const plat::ButtonPtr& button) {
    auto root = mRoot.lock();
    if (!button || !root) return;
    auto type = chartTypeOf(button->getName());
    if (!type) return;
    if (mType && *mType != *type)
        if (auto previous = tabButton(root, *mType)) previous->setHighlighted(false);
    // Set before set_rank, the drawing and the request, since they or the answer's handler read
    // the type from here.
    mType = type;
    setText(root, "Text_4", *type == kStarChart ? "星级" : "等级");
    set_rank();
    // A cached page is drawn at once and still requested again. Without one the list is hidden, so
    // the rows of the previous chart do not stand under the new tab; handleChartList shows it
    // again.
    if (cached(*type)) handleChartList();
    else if (auto list = find(root, "ListView_1")) list->setVisible(false);
    if (NetClient) NetClient->GetChartInfo(*type, 1);
}

void PanelChart::set_rank() {
    auto root = mRoot.lock();
    const ChartPage* page = mType ? cached(*mType) : nullptr;
    std::string text = Const::str_not_in_rank;
    // The number appears only when the avatar exists and the page carries a rank; otherwise the
    // "not in rank" text stays.
    if (ownAvatarExists() && page && page->chartRank) text = std::to_string(*page->chartRank);
    setText(root, "lbl_selfRank", text);
}

void PanelChart::setSelfRank() {
    set_rank();
    auto root = mRoot.lock();
    // An empty mType compares unequal, so it counts as not power. The star chart also takes this
    // path and shows the world level from the level chart's page.
    const bool power = mType == kPowerChart;
    const ChartPage* page = cached(power ? kPowerChart : kLevelChart);
    // Without that page the two texts keep what they showed before.
    if (!page || page->rows.empty()) return;
    // The first row is taken as the top one; the rows are used in the order they came, with no
    // sorting here.
    const ChartItem& top = page->rows.front();
    setText(root, "txt_woridlv", power ? "最高战力：" : "世界等级：");
    setText(root, "Text_worldLv", power ? figure(kPowerChart, top) : std::to_string(top.lv));
}

void PanelChart::handleChartList() {
    auto root = mRoot.lock();
    if (!root) return;
    const ChartPage* page = mType ? cached(*mType) : nullptr;
    // A copy, so the rows on screen and the taps on them still agree after the cache is cleared or
    // replaced.
    mRows = page ? page->rows : std::vector<ChartItem>{};
    // Cleared before the reload, because fillRow highlights the row whose index equals mSelected.
    mSelected = 0;
    // pushButton has set this heading to the level word; for the power chart it changes once there
    // are rows to show.
    if (mType == kPowerChart && !mRows.empty()) setText(root, "Text_4", "战力");
    if (auto list = find<UITableView>(root, "ListView_1")) {
        std::weak_ptr<plat::Widget> alive = root;
        list->reloadData(static_cast<int>(mRows.size()), [this, alive](plat::Widget& cell) {
            if (!alive.expired()) fillRow(cell);
        }, false);
        list->setVisible(true);
    }
    setSelfRank();
}

void PanelChart::fillRow(plat::Widget& cell) {
    const int index = UITableView::itemIndexOf(cell);
    if (index < 1 || index > static_cast<int>(mRows.size()) || !mType) return;
    const ChartItem& row = mRows[size_t(index - 1)];
    auto self = std::static_pointer_cast<plat::Widget>(cell.shared_from_this());
    // Ranks 1 to 3 get a picture, a colour of their own and no number; rank 4 shows "4" in the
    // plain colour with the picture hidden. Both cases set every part, so a reused cell keeps
    // nothing of its former row.
    const bool picture = index <= kPictureRanks;
    const uint32_t colour = picture ? kRowColours[index - 1] : kRowPlain;
    setText(self, "Text_list1", picture ? "" : std::to_string(index));
    setText(self, "Text_list2", row.name, colour);
    setText(self, "Text_list3", jobName(row.job), colour);
    setText(self, "Text_list4", figure(*mType, row), colour);
    setText(self, "Text_list5", row.guild, colour);
    if (auto rank = find<plat::ImageView>(self, "img_rank")) {
        rank->setVisible(picture);
        if (picture) rank->loadTexture("img_mp_" + std::to_string(index), plat::TextureResType::PLIST);
    }
    showRowHighlight(self ? self->findByName("img_highlight") : nullptr, index == mSelected);
    cell.setSwallowTouches(false);
    plat::Widget* raw = &cell;
    std::weak_ptr<plat::Widget> alive = mRoot;
    // The index is looked up at the tap and not captured, since the cell may have moved on to
    // another entry.
    guild_view::onTap(self, [this, raw, alive] {
        if (!alive.expired()) tapRow(UITableView::itemIndexOf(*raw));
    });
}

// A tap on a new row highlights it and opens something; a second tap on it only takes the
// highlight off. With row 2 selected, tapping 5 moves the highlight from 2 to 5, and tapping 5
// again moves it to 0, meaning none.
void PanelChart::tapRow(int index) {
    if (index < 1 || index > static_cast<int>(mRows.size())) return;
    auto list = find<UITableView>(mRoot.lock(), "ListView_1");
    // By index: the row widget is reused for other entries while the list scrolls.
    if (index == mSelected) {
        moveRowHighlight(list.get(), "img_highlight", mSelected, 0);
        mSelected = 0;
        return;
    }
    moveRowHighlight(list.get(), "img_highlight", mSelected, index);
    mSelected = index;
    const ChartItem& row = mRows[size_t(index - 1)];
    if (!AppBus) return;
    // The player's own row opens the avatar panel; any other row opens the operations popup with
    // that row's record.
    if (row.name == game.chrName)
        AppBus->dispatchEvent(EVENT_OPEN_PANEL, plat::ValueMap{{"str", "main_avatar"}, {"from", "btn_main_rank"}});
    else
        AppBus->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "friendOperate"}, {"data", rowRecord(row)}});
}

}  // namespace app
