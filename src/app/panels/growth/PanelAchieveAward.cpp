/*
 * Builds the bonus overlay once and then drives it by server replies. Opening it hides the tab
 * strip and asks which tabs are open. The answer sets the strip up, and the strip's listener
 * requests the awards of the tab it is called for. An award reply rebuilds the list with one row
 * per group, and a tap on a group row folds or unfolds its lines. The vector of rows mirrors the
 * list widget index by index, so each insertion or removal has to be made in both.
 */
#include "src/app/panels/growth/PanelAchieveAward.h"

#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/panels/growth/achieve_rules.h"
#include "src/app/panels/growth/growth_kit.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

using plat::Value;

// Null when the name is absent or the widget is of another type, as the dynamic cast fails;
// callers test the result before use.
template <class T = plat::Widget>
std::shared_ptr<T> below(const plat::NodePtr& root, const std::string& name) {
    return std::dynamic_pointer_cast<T>(util::getChildFromNode(root, name));
}

void setText(const plat::NodePtr& root, const std::string& name, const std::string& text) {
    if (auto t = below<plat::Text>(root, name)) t->setString(text);
}

}  // namespace

std::vector<WidgetNeed> PanelAchieveAward::widgets() {
    return {{"panel", ""},           {"img_ach_award_bg", "ImageView"}, {"Image_1", ""},  {"Image_2", ""},
            {"tab", "UITab"},        {"listAchieve", "ListView"},       {"render", ""},   {"awardbg", "ImageView"},
            {"lblAchieve", "Text"},  {"ImgAchieve", ""},                {"renderAdd", ""}, {"modeladdbg", ""},
            {"achIcon", "ImageView"}, {"lblach", "Text"},                {"lblachdesp", "Text"}, {"img_desp", ""}};
}

plat::WidgetPtr PanelAchieveAward::initView() {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root || !bindScreen(root, kRow)) return nullptr;
    mRoot = root;
    auto tab = below<UITab>(root, "tab");
    mTab = tab;
    mList = below<plat::ListView>(root, "listAchieve");
    if (tab) {
        tab->setTabRes("tab_v4", "tab_v4_sel");
        tab->setTabColor(0xf1e8d0, 0xf1e8d0);
        // The listener only passes the tab's number on and captures nothing. The list changes
        // later, when an "updateAwardList" reply arrives.
        tab->addTabEventListener([](plat::Button* b) {
            if (b) pushScript(kScript, {{"actionid", "achieveAward"}, {"tag", b->getTag()}});
        });
    }
    if (auto close = LayerPanel::addButtonClose(below(root, "panel")))
        UIRedPoint::addUIPoint(close, [this](plat::Widget*, UIRedPoint::TouchType) { hide(); });
    if (auto bg = below(root, "img_ach_award_bg")) bg->setTouchEnabled(true);
    // Both row templates are hidden here and only cloned afterwards, which is why every clone is
    // made visible before it goes into the list.
    for (auto* t : {&mRender, &mRenderAdd}) {
        auto w = below(root, t == &mRender ? "render" : "renderAdd");
        if (w) w->setVisible(false);
        *t = w;
    }
    root->setTouchEnabled(true);
    root->setSwallowTouches(true);
    UIRedPoint::addUIPoint(root, [this](plat::Widget*, UIRedPoint::TouchType) { hide(); });
    ReplyRouter(root, {kReplyType})
        .on("getTabList", [this](const Reply& r) { onTabList(r.data["data"]); })
        .on("updateAwardList", [this](const Reply& r) { updateAwardList(r.data["data"]); });
    return root;
}

// Only hides the root: widgets, rows and reply routes stay, so the same instance can be shown
// again. onPanelOpen does not make the root visible; its caller has to.
void PanelAchieveAward::hide() {
    if (auto root = mRoot.lock()) root->setVisible(false);
}

// The strip stays hidden until onTabList runs, so tabs from an earlier answer are not on show
// while the request is under way.
void PanelAchieveAward::onPanelOpen() {
    if (auto tab = mTab.lock()) tab->setVisible(false);
    pushScript(kScript, {{"actionid", "getTabList"}});
}

void PanelAchieveAward::onTabList(const Value& data) {
    auto tab = mTab.lock();
    if (!tab) return;
    std::vector<int> hidden;
    int select = 0;
    // Flags are read from 1, like the tabs. With false, true, true the hidden list gets 1 and tab
    // 2 is selected. Data that is no list hides nothing and selects tab 1.
    for (int i = 1; i <= growth::kDressUpTabs; ++i) {
        // A missing flag shows its tab.
        const Value& f = data.isList() ? data.at1(size_t(i)) : Value();
        if (f.isBool() && !f.asBool()) hidden.push_back(i);
        else if (!select) select = i;
    }
    tab->setVisible(true);
    // Every tab is shown first, because hideTab only receives the closed ones: a tab hidden by an
    // earlier reply would otherwise stay hidden after it opens.
    for (int i = 1; i <= growth::kDressUpTabs; ++i) tab->setTabVisible(i, true);
    tab->hideTab(hidden);
    // select is still 0 when every flag is false; then no tab is selected.
    if (select) tab->setSelectedTab(select);
}

void PanelAchieveAward::updateAwardList(const Value& data) {
    auto list = mList.lock();
    auto render = mRender.lock();
    if (!list) return;
    list->removeAllItems();
    mRows.clear();
    plat::ValueList entries;
    if (data.isList())
        for (const auto& e : data.asList()) {
            // The limit counts the maps kept, not the elements visited, while the log gives the
            // size of the whole reply.
            if (entries.size() == kMaxEntries) {
                plat::log::debug("PanelAchieveAward: " + std::to_string(data.size()) + " entries, the rest cut");
                break;
            }
            if (e.isMap()) entries.push_back(e);
        }
    if (!render) return;
    for (auto& group : achieve::groupByType(entries)) {
        auto row = render->clone();
        row->setVisible(true);
        row->setTouchEnabled(true);
        std::vector<std::string> texts;
        for (const auto& e : group) texts.push_back(growth::shown(e["desp"]).value_or(""));
        setText(row, "lblAchieve", achieve::summedText(texts));
        // The handler is stored on the row itself, so a strong pointer in it would make the row
        // keep itself alive.
        std::weak_ptr<plat::Widget> weak = row;
        UIRedPoint::addUIPoint(row, [this, weak](plat::Widget*, UIRedPoint::TouchType) {
            if (auto r = weak.lock()) toggle(r.get());
        });
        list->pushBackCustomItem(row);
        // The group is moved only after its texts were read above. Item and row are appended
        // together, which gives both the same index.
        mRows.push_back({false, std::move(group)});
    }
}

void PanelAchieveAward::toggle(const plat::Widget* groupRow) {
    auto list = mList.lock();
    auto add = mRenderAdd.lock();
    if (!list || !add) return;
    // The index is looked up at tap time, since unfolding a group higher up shifts the rows below
    // it.
    const long at = list->getIndex(groupRow);
    if (at < 0 || size_t(at) >= mRows.size()) return;
    const size_t i = size_t(at);
    const size_t n = mRows[i].entries.size();
    auto bg = below<plat::ImageView>(list->getItem(i), "awardbg");
    // There is no separate open flag: a group counts as unfolded when the row after it is an added
    // line. The last row has nothing after it and so counts as folded.
    if (i + 1 >= mRows.size() || !mRows[i + 1].added) {
        if (bg) bg->loadTexture("rank_selBorder1_scale3", plat::TextureResType::PLIST);
        // A copy, because inserting into mRows below can reallocate the vector and would leave a
        // reference to these entries dangling.
        const plat::ValueList entries = mRows[i].entries;
        for (size_t k = 1; k <= n; ++k) {
            const Value& e = entries[k - 1];
            auto line = add->clone();
            line->setVisible(true);
            setText(line, "lblach", growth::shown(e["name"]).value_or(""));
            setText(line, "lblachdesp", growth::shown(e["desp"]).value_or(""));
            if (auto icon = below<plat::ImageView>(line, "achIcon")) {
                growth::loadNeedloadInto(icon, e["huizhang"], "PanelAchieveAward");
                icon->setScale(0.3f);
            }
            // Line k goes k places below the group, which keeps the entries in order. A group at 0
            // with two entries gets its lines at 1 and 2, and the next group moves from 1 to 3.
            list->insertCustomItem(line, i + k);
            mRows.insert(mRows.begin() + long(i + k), Row{true, {}});
        }
    } else {
        if (bg) bg->loadTexture("rank_border1_scale3", plat::TextureResType::PLIST);
        // Removal runs from the last line up, so the indices of the lines still to go do not
        // shift. Stopping at 1 spares the group row and keeps the unsigned counter from wrapping.
        for (size_t k = n; k >= 1; --k)
            if (i + k < mRows.size()) {
                list->removeItem(i + k);
                mRows.erase(mRows.begin() + long(i + k));
            }
    }
}

std::vector<bool> PanelAchieveAward::rowKinds() const {
    std::vector<bool> out;
    for (const auto& r : mRows) out.push_back(r.added);
    return out;
}

}  // namespace app
