/*
 * Runs the tabbed character screen. A tab press enters pushTabButtons, which asks the page's
 * function gate, and then showPanelPage, which hides the other pages, builds the wanted one if it
 * has no root yet, refreshes it and makes it visible. The names from nameFor tie keys, page
 * functions and page roots together, so a page works only if all three follow the same spelling.
 * Listeners hold the view weakly and compare it with mView, so those left from an earlier build do
 * nothing.
 */
#include "src/app/panels/avatar/PanelAvatar.h"

#include <cctype>

#include "platform/core/log.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/screen_registry.h"

namespace app {

namespace {

constexpr int kGemGate = 10015;
// The one-based place of "gem" in pageKeys; reordering that table means changing this too.
constexpr int kGemTab = 5;

// With no client every function counts as open.
bool functionOpen(int id) { return !NetClient || NetClient->checkFuncOpenedByID(plat::Value(id)).opened; }

}  // namespace

// A button's tag minus one is the index here. An entry without a gate id is shown without asking
// the client.
const std::vector<PanelAvatar::PageKey>& PanelAvatar::pageKeys() {
    static const std::vector<PageKey> keys = {
        {"role", std::nullopt}, {"innerPower", std::nullopt}, {"fashion", std::nullopt},
        {"reborn", 10014},      {"gem", kGemGate},            {"role3", 10016},
    };
    return keys;
}

// "initPage" with "innerPower" gives "initPageInnerPower"; an empty key gives the bare prefix. The
// cast to unsigned char is needed because toupper is undefined for negative char values.
std::string PanelAvatar::nameFor(const std::string& prefix, const std::string& key) {
    std::string k = key;
    if (!k.empty()) k[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
    return prefix + k;
}

namespace {

using PageFn = void (PanelAvatar::*)();

// The module's page functions by name; a key without an entry has no such function.
const std::map<std::string, PageFn>& pageFunctions() {
    static const std::map<std::string, PageFn> fns = {
        {"initPageRole", &PanelAvatar::initPageRole},     {"initPageInnerPower", &PanelAvatar::initPageInnerPower},
        {"initPageFashion", &PanelAvatar::initPageFashion}, {"openPageFashion", &PanelAvatar::openPageFashion},
        {"initPageReborn", &PanelAvatar::initPageReborn}, {"openPageReborn", &PanelAvatar::openPageReborn},
        {"initPageGem", &PanelAvatar::initPageGem},       {"initPageRole3", &PanelAvatar::initPageRole3},
    };
    return fns;
}

// A null result is normal: there is no "openPageRole", so the role page is shown without a refresh
// step.
PageFn pageFunction(const std::string& name) {
    auto it = pageFunctions().find(name);
    return it == pageFunctions().end() ? nullptr : it->second;
}

}  // namespace

plat::NodePtr PanelAvatar::initView(const plat::Value&) {
    // Replaced before anything can fail, so listeners of the previous opening are already stale
    // even when the layout does not load.
    mView = std::make_shared<AvatarView>();
    buildCounts.clear();
    auto root = UILuaLoader::load("uilayout/PanelAvatar.uif");
    if (!root || !bindScreen(root, "main_avatar")) return nullptr;
    mView->xmlPanel = root;
    mView->boxTab = avatar::find<UITab>(root, "box_tab");
    if (mView->boxTab) {
        if (auto host = mView->boxTab->getParentPtr()) host->setLocalZOrder(10);
        // The tab strip is owned by the view, so a strong pointer in its listener would form a
        // cycle and the view would never be freed.
        std::weak_ptr<AvatarView> weak = mView;
        mView->boxTab->addTabEventListener([this, weak](plat::Button* button) {
            if (button && weak.lock() == mView) pushTabButtons(button->getTag());
        });
        if (!functionOpen(kGemGate)) mView->boxTab->hideTab({kGemTab});
    }
    return root;
}

bool PanelAvatar::onPanelOpen(const plat::Value& extend) {
    if (!mView || !mView->boxTab) return true;
    // The gate is asked again at opening, since the answer may differ from the one initView got.
    if (!functionOpen(kGemGate)) mView->boxTab->hideTab({kGemTab});
    const int tab = avatar::requestedTab(extend);
    // A tab the strip does not have selects nothing.
    if (tab >= 1 && tab <= static_cast<int>(pageKeys().size())) mView->boxTab->setSelectedTab(tab);
    return true;
}

void PanelAvatar::pushTabButtons(int tag) {
    if (!mView || tag < 1 || tag > static_cast<int>(pageKeys().size())) return;
    const PageKey& key = pageKeys()[tag - 1];
    // Tabs 4 and 6 have gates too but are not hidden, so a closed function is refused here, at the
    // press.
    if (key.gate && NetClient) {
        auto gate = NetClient->checkFuncOpenedByID(plat::Value(*key.gate));
        if (!gate.opened) {
            // Returns the strip to the page still on show: with page 1 open, pressing a closed tab
            // 4 selects 1 again. Before the first page lastTabIndex is 0 and there is nothing to
            // return to.
            if (mView->boxTab && mView->lastTabIndex > 0) mView->boxTab->setTabSelected(mView->lastTabIndex);
            avatar::notice(avatar::closedFunctionText(gate.funcname, gate.level));
            return;
        }
    }
    showPanelPage(tag);
}

// Does not check gates itself; a caller that skips pushTabButtons also skips the gate.
void PanelAvatar::showPanelPage(int index) {
    if (!mView || index < 1 || index > static_cast<int>(pageKeys().size())) return;
    const std::string key = pageKeys()[index - 1].key;
    // Set before the page functions run, so currentKey already names the new page inside them.
    mView->lastTabIndex = index;
    hideAllPages();
    const std::string rootName = nameFor("xmlPage", key);
    // A build that registers no root is tried again at the next show, and buildCounts counts each
    // try.
    if (!mView->pageRoots.count(rootName)) {
        if (PageFn build = pageFunction(nameFor("initPage", key))) {
            ++buildCounts[key];
            (this->*build)();
        }
    }
    // Searched only now because the build step above is what adds the entry.
    auto it = mView->pageRoots.find(rootName);
    if (it == mView->pageRoots.end() || !it->second) return;
    if (PageFn refresh = pageFunction(nameFor("openPage", key))) (this->*refresh)();
    it->second->setVisible(true);
}

void PanelAvatar::hideAllPages() {
    if (!mView) return;
    for (const auto& k : pageKeys()) {
        auto it = mView->pageRoots.find(nameFor("xmlPage", k.key));
        if (it != mView->pageRoots.end() && it->second) it->second->setVisible(false);
    }
}

plat::WidgetPtr PanelAvatar::pageRoot(const std::string& key) const {
    if (!mView) return nullptr;
    auto it = mView->pageRoots.find(nameFor("xmlPage", key));
    return it == mView->pageRoots.end() ? nullptr : it->second;
}

std::string PanelAvatar::currentKey() const {
    if (!mView || mView->lastTabIndex < 1) return "";
    return pageKeys()[mView->lastTabIndex - 1].key;
}

plat::WidgetPtr PanelAvatar::loadPage(const std::string& key, const std::string& layout) {
    if (!mView || !mView->xmlPanel) return nullptr;
    auto page = UILuaLoader::load("uilayout/" + layout + ".uif");
    if (!page || !bindScreen(page, "PanelAvatar." + key)) return nullptr;
    // Left-bottom corner on the screen root's origin.
    const plat::Size size = page->getContentSize();
    const plat::Vec2 anchor = page->getAnchorPoint();
    // With anchor (0.5, 0.5) and size 960 by 640 the position is (480, 320), which puts the
    // lower-left corner at (0, 0).
    page->setPosition({anchor.x * size.width, anchor.y * size.height});
    mView->xmlPanel->addChild(page);
    // Reached only after loading and binding succeed. `key` must be spelled as in pageKeys, or
    // showPanelPage will not find the root.
    mView->pageRoots[nameFor("xmlPage", key)] = page;
    return page;
}

// The check covers a replaced view, not the module: `this` is kept as a plain pointer, so the
// module has to outlive the listener.
std::function<void(const plat::Value&)> PanelAvatar::guarded(std::function<void(const plat::Value&)> fn) {
    std::weak_ptr<AvatarView> weak = mView;
    return [this, weak, fn = std::move(fn)](const plat::Value& e) {
        if (isCurrentView(weak)) fn(e);
    };
}

bool PanelAvatar::isCurrentView(const std::weak_ptr<AvatarView>& weak) const {
    auto v = weak.lock();
    return v && v == mView;
}

void PanelAvatar::listen(const plat::WidgetPtr& owner, const std::string& event, std::function<void(const plat::Value&)> fn) {
    if (!NetClient || !owner) return;
    EventProxy(NetClient, owner).addEventListener(event, guarded(std::move(fn)));
}

// A listener that reads nothing of the event, so the event needs no record for it.
void PanelAvatar::listen(const plat::WidgetPtr& owner, const std::string& event, std::function<void()> fn) {
    if (!NetClient || !owner) return;
    std::weak_ptr<AvatarView> weak = mView;
    EventProxy(NetClient, owner).addEventListener(event, EventSignal([this, weak, fn = std::move(fn)] {
        if (isCurrentView(weak)) fn();
    }));
}

void PanelAvatar::initPageInnerPower() {
    auto page = loadPage("innerPower", "PanelAvatar_innerPower");
    if (!page) return;
    // The level sits where the layout marks it.
    avatar::InnerPowerPage::LevelSpot spot;
    if (auto mark = avatar::findNode(page, "level_pos")) {
        spot.parent = mark->getParentPtr();
        spot.pos = mark->getPosition();
    }
    // Built before the listener is added, so an update finds the page's widgets in place. Without
    // a "level_pos" node the spot keeps its defaults.
    mView->innerPower.build(page, spot);
    listen(page, EVENT_PUSH_PANEL_DATA, [this](const plat::Value& e) {
        // Two filters: the event's type must be the inner-power reply and its decoded cmd must be
        // "update". Everything else is ignored.
        if (e["type"].toString() != avatar::kInnerPowerReply) return;
        plat::Value data = avatar::decodeObject(e, "inner-power page");
        if (data.isMap() && data["cmd"].isString() && data["cmd"].asString() == "update") updateInnerPowerPage(data);
    });
}

void PanelAvatar::updateInnerPowerPage(const plat::Value& d) { mView->innerPower.update(d); }


}  // namespace app
