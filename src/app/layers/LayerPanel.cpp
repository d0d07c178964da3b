/*
 * Opens, shows, caches and closes the game's panels, one container widget per panel. A request
 * passes the gates, closes the panels that may not stay beside the new one, then reuses a cached
 * container or builds a new one; both ways end in finishOpen. m_containers holds what is open,
 * existPanels the order of opening with the top panel last, m_panelCache containers kept for
 * reuse, and m_panelFiles the modules, all under the family's name. Buttons, taps, gestures and
 * events all close through closePanel, which a module may refuse.
 */
#include "src/app/layers/LayerPanel.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/cache_manager.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/layers/panel_table.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/config.h"

namespace app {

namespace {

// Set between onEnter and onExit and null otherwise. It owns nothing, so it must not be kept
// beyond the layer's time on stage.
LayerPanel* gCurrent = nullptr;

// Names that still open while the avatar is dead.
bool opensWhileDead(const std::string& name) {
    return name == "panel_relive" || name == "panel_charge" || name == "menu_setting" || name == "extend_firstPay";
}

// Each coordinate falls back on its own: a map with only x = 10 and a fallback of (0.5, 0.5) gives
// (10, 0.5).
plat::Vec2 pointOf(const plat::Value& v, plat::Vec2 fallback) {
    if (!v.isMap()) return fallback;
    auto x = v["x"].toNumber(), y = v["y"].toNumber();
    return {x ? static_cast<float>(*x) : fallback.x, y ? static_cast<float>(*y) : fallback.y};
}

// Used when no releaseSheet hook is installed. The frames are removed first, then the cache is
// asked to drop what is unused.
void defaultReleaseSheet(const std::string& sheet) {
    remove_frames(sheet, ".png");
    plat::CacheManager::instance().releaseUnused(false);
}

// Loading and releasing both take the path from here, so that what was loaded is also what gets
// released.
std::string sheetOf(const PanelEntry& entry) { return "uipic/" + panelSheetName(entry.name); }

}  // namespace

// Shared by the whole process. A hook may be left empty; the code below tests each one before
// calling it.
PanelHooks& panelHooks() {
    static PanelHooks h;
    return h;
}

std::shared_ptr<LayerPanel> LayerPanel::create() {
    auto layer = std::make_shared<LayerPanel>();
    layer->setName("LayerPanel");
    plat::Size screen = plat::Director::instance().getWinSize();
    layer->setContentSize(screen);
    layer->setAnchorPoint({0, 0});  // a full-screen layer at the origin, like the engine's layers
    return layer;
}

LayerPanel* LayerPanel::current() { return gCurrent; }

void LayerPanel::onEnter() {
    Widget::onEnter();
    // Set before the bus test, so current() works without a bus too.
    gCurrent = this;
    if (!AppBus) return;
    EventProxy proxy(AppBus, self());
    proxy.addEventListener(EVENT_OPEN_PANEL, [this](const plat::Value& e) { handleOpenPanel(e); });
    proxy.addEventListener(EVENT_CLOSE_PANEL, [this](const plat::Value& e) { handleClosePanel(e); });
    proxy.addEventListener(EVENT_GESTURE_CLOSE, [this](const plat::Value& e) { handleGestureClose(e); });
    // The event says whether the backgrounds are visible, the function whether to hide them, hence
    // the negation.
    proxy.addEventListener(EVENT_HANDLE_ALL_TRANSLUCENTBG,
                           [this](const plat::Value& e) { updateTranslucentBg(!e["visible"].truthy()); });
    proxy.addEventListener(EVENT_HANDLE_LAYERPANEL_VISIBLE,
                           [this](const plat::Value& e) { setVisible(e["visible"].truthy()); });
}

void LayerPanel::onExit() {
    // Runs while this layer is still the current one, so modules told of the close can still reach
    // it.
    closeAll();
    // Another layer may have entered before this one leaves; its pointer must stay.
    if (gCurrent == this) gCurrent = nullptr;
    Widget::onExit();
}

// ---- Opening ----

// One screen serves every open name of its family: the names of a family open and close
// the screen of the family's name, so no second instance acts on the same replies.
std::string LayerPanel::familyOf(const std::string& name) {
    // A name without a row comes back unchanged, which is how "all" gets through handleClosePanel.
    const ScreenRow* row = panelRow(name);
    return row && !row->panel.family.empty() ? row->panel.family : name;
}

void LayerPanel::handleOpenPanel(const plat::Value& request) {
    if (request.isMap()) openPanel(request);
}

// The gates read the name asked for (its function-open row, whether it opens while dead);
// `row` becomes the row of the screen that serves it.
bool LayerPanel::passesGates(const std::string& name, const ScreenRow*& row) const {
    if (config::PLATFORM_BANSHU && name == "panel_charge") return false;
    if (!MAIN_IS_IN_GAME) return false;
    if (panelHooks().isAvatarDead && panelHooks().isAvatarDead() && !opensWhileDead(name)) return false;
    // Runs before the row is looked up, so also for a request that is refused just below.
    if (panelHooks().updateAttr) panelHooks().updateAttr();
    // Two lookups: the name asked for needs a row of its own, and the row of its family is the one
    // that gets built.
    row = panelRow(name) ? panelRow(familyOf(name)) : nullptr;
    if (!row) {
        plat::log::debug("panels: no screen opens as \"" + name + "\"");
        return false;
    }
    // Refused before anything closes, so a screen not built yet never disturbs the open ones.
    if (!row->module) {
        plat::log::info("panels: \"" + name + "\" is not built yet");
        return false;
    }
    return true;
}

void LayerPanel::openPanel(const plat::Value& request) {
    const std::string asked = request["str"].isString() ? request["str"].asString() : std::string();
    const ScreenRow* row = nullptr;
    if (!passesGates(asked, row)) return;
    // This panel clears tips and alerts out of the way before it opens.
    if (asked == "panel_mainTask" && AppBus) {
        AppBus->dispatchEvent(EVENT_HANDLE_TIPS, {{"visible", false}});
        AppBus->dispatchEvent(EVENT_PANEL_ON_ALERT, {{"panel", "all"}, {"visible", false}});
    }
    // Asks about the name as requested, not the family. Without the hook, the default FuncOpenInfo
    // decides.
    FuncOpenInfo gate = panelHooks().checkFuncOpened ? panelHooks().checkFuncOpened(asked) : FuncOpenInfo{};
    if (!gate.opened) {
        if (NetClient) NetClient->alertLocalMsg(gate.name + "功能暂未开放，" + std::to_string(gate.level) + "级开放");
        return;
    }
    // From here on the family's name is the key for containers, cache and modules.
    const std::string name = row->name;
    setVisible(true);
    // The names are collected first because closePanel erases from m_containers, which would break
    // a loop running over it. The requested screen is closed here too if it is open and not one
    // that may coexist.
    std::vector<std::string> open;
    for (const auto& [n, c] : m_containers)
        if (!isConexistPanel(n)) open.push_back(n);
    for (const auto& n : open) closePanel(n);
    // Listed before the build so that updateTranslucentBg sees it as the top panel. If the build
    // fails and no container exists, that same call drops the name again.
    existPanels.push_back(name);
    // A container still here may coexist or refused to close. It is only shown: finishOpen does
    // not run again, so its module gets no second onPanelOpen.
    if (auto it = m_containers.find(name); it != m_containers.end()) {
        it->second.widget->setVisible(true);
    } else {
        openByName(name, *row, request);
    }
    updateTranslucentBg();
}

// Three ways lead on from here: a cached container comes back at once, a row without a sheet is
// built at once, and a row with one is built when the sheet has arrived.
void LayerPanel::openByName(const std::string& name, const ScreenRow& row, const plat::Value& request) {
    auto cached = std::find_if(m_panelCache.begin(), m_panelCache.end(), [&](const auto& e) { return e.first == name; });
    if (cached != m_panelCache.end()) {
        Container c = cached->second;
        c.widget->stopAllActions();
        // A panel closed by sliding was cached at its off-screen position, so it is put back.
        c.widget->setPosition(c.createPos);
        // The button's handler was bound when the view was built and reads these properties at the
        // tap, so refreshing them is enough for the new request.
        if (auto close = c.widget->findByName("panel_close")) {
            close->setProp("from", request["from"]);
            close->setProp("mParam", request["mParam"]);
        }
        // The cache entry stays, so an open panel can be in the cache as well; putInCache relies
        // on this. The widget is still a child of the layer and need not be added again.
        registerContainer(name, c);
        finishOpen(name, request);
        return;
    }
    // Tried before the container is made, so a failed module leaves nothing behind.
    if (!loadModule(name, row)) return;
    // Registered before its view exists, so that a close during the load finds it and buildView
    // can look it up.
    registerContainer(name, buildContainer(name, row.panel));
    const PanelEntry& entry = row.panel;
    if (!entry.res) {
        buildView(name, row, request);
        return;
    }
    if (!MAIN_IS_IN_GAME) return;
    // Identifies this very container. If the panel is closed and opened again during the load, the
    // name matches but the widget does not, and the late reply is ignored.
    std::weak_ptr<Widget> expected = m_containers.at(name).widget;
    std::string open = name;
    plat::Value req = request;
    asyncload_frames(sheetOf(entry), ".png", [this, open, req, expected](const std::string&) {
        const ScreenRow* r = panelRow(open);
        // A sheet that arrives after the game was left, or for a container since closed, builds nothing.
        if (!MAIN_IS_IN_GAME || !r || !isCurrent(open, expected.lock())) return;
        buildView(open, *r, req);
    }, self());
}

std::shared_ptr<PanelModule> LayerPanel::loadModule(const std::string& name, const ScreenRow& row) {
    // Modules are made once per name and stay after a close, so their state carries over to the
    // next opening.
    if (auto it = m_panelFiles.find(name); it != m_panelFiles.end()) return it->second;
    // The hook, if installed, gets the module's path and the row's maker and decides how to use
    // them.
    std::shared_ptr<ScreenModule> made =
        panelHooks().requireModule ? panelHooks().requireModule("app.panels." + row.panel.name, row.module) : row.module();
    auto panel = std::dynamic_pointer_cast<PanelModule>(made);
    // Not stored on failure, so the next request tries again.
    if (!panel) {
        plat::log::error("panels: the module of \"" + name + "\" is not a screen");
        return nullptr;
    }
    m_panelFiles[name] = panel;
    return panel;
}

// Lays a container out from bottom to top: the optional dim background, then mainWidget, which
// holds the optional frame and later the view.
LayerPanel::Container LayerPanel::buildContainer(const std::string& name, const PanelEntry& entry) {
    auto& director = plat::Director::instance();
    plat::Size screen = director.getWinSize();
    plat::Size visible = director.getVisibleSize();
    Container c;
    // Kept in the container as the place to return to after a slide.
    c.createPos = {screen.width / 2, screen.height / 2};
    c.widget = plat::Widget::create();
    c.widget->setName(name);
    c.widget->setContentSize(visible);
    c.widget->setAnchorPoint({0.5f, 0.5f});
    c.widget->setPosition(c.createPos);
    c.widget->setTouchEnabled(true);
    c.widget->setSwallowTouches(true);
    // Stays hidden until finishOpen, so nothing shows while the sheet is loading.
    c.widget->setVisible(false);
    // Every container swallows a tap outside its screen; only rows without noBg act on it.
    std::string open = name;
    // Captures the name and not the container, so the tap acts on whatever is registered under
    // that name then.
    c.widget->addClickEventListener([this, open](plat::Widget*) { onOutsideTap(open); });
    // Rows with noMask leave dim null, which updateTranslucentBg tests for.
    if (!entry.noMask) {
        c.dim = plat::ImageView::create("bg_4", plat::TextureResType::PLIST);
        c.dim->setName("bg_4");
        c.dim->setScale9Enabled(true);
        c.dim->setContentSize(visible);
        c.dim->setAnchorPoint({0.5f, 0.5f});
        c.dim->setPosition({visible.width / 2, visible.height / 2});
        c.widget->addChild(c.dim);
    }
    c.mainWidget = plat::Widget::create();
    c.mainWidget->setName("mainWidget");
    c.mainWidget->setContentSize(screen);
    c.mainWidget->setAnchorPoint({0.5f, 0.5f});
    c.mainWidget->setPosition({visible.width / 2, visible.height / 2});
    c.widget->addChild(c.mainWidget);
    if (!entry.noBoader) addFrame(c, entry);
    addChild(c.widget, 0);
    return c;
}

// The z-orders stack the frame below the view: inner picture 1, outer frame 2, and the view at 3
// from buildView.
void LayerPanel::addFrame(Container& c, const PanelEntry& entry) {
    plat::Size size = c.mainWidget->getContentSize();
    auto external = plat::ImageView::create("img_external_bg", plat::TextureResType::PLIST);
    external->setName("externalBg");
    external->setAnchorPoint({0.5f, 0.5f});
    external->setPosition({size.width / 2, size.height / 2});
    c.mainWidget->addChild(external, 2);
    auto inner = plat::ImageView::create("img_inner_bg1", plat::TextureResType::PLIST);
    inner->setName("innerBg");
    inner->setAnchorPoint({0.5f, 0});
    inner->setPosition({size.width / 2, 5});
    c.mainWidget->addChild(inner, 1);
    // For value 2 the large picture loads in the background, with the small one shown until then.
    // The panel can be gone by that time, hence the weak handle.
    if (entry.innerRes != 2) return;
    std::weak_ptr<plat::ImageView> weak = inner;
    asyncload_callback("needload/img_inner_bg2.jpg", inner, [weak](const std::string& path, const plat::TexturePtr&) {
        if (auto image = weak.lock()) {
            image->loadTexture(path);
            image->setPositionY(0);
        }
    });
}

void LayerPanel::buildView(const std::string& name, const ScreenRow& row, const plat::Value& request) {
    // Both are looked up again, because this can run from the sheet's callback, well after the
    // open request.
    auto module = m_panelFiles.count(name) ? m_panelFiles.at(name) : nullptr;
    if (!module || !m_containers.count(name)) return;
    plat::NodePtr root = module->initView(request);
    // Building may already have closed the screen (a dialog that answers at once), which
    // drops its container: look it up only now.
    auto it = m_containers.find(name);
    if (!root || it == m_containers.end()) return;
    Container& c = it->second;
    c.root = root;
    if (auto w = plat::widgetCast<plat::Widget>(root)) {
        // Taps on the view stop here; otherwise they would reach the container and count as taps
        // outside.
        w->setTouchEnabled(true);
        w->setSwallowTouches(true);
    }
    plat::Size main = c.mainWidget->getContentSize();
    // mPos is an offset from the centre: in a 1136 x 640 main widget, mPos with x = 20 places the
    // view at (588, 320). Without mAlign the view is anchored at its middle.
    plat::Vec2 offset = pointOf(root->getProp("mPos"), {0, 0});
    root->setAnchorPoint(pointOf(root->getProp("mAlign"), {0.5f, 0.5f}));
    plat::Vec2 placed{main.width / 2 + offset.x, main.height / 2 + offset.y};
    // Overrides both mAlign and mPos: the view sits at the left edge of the visible area at half
    // its height. An origin of (0, 40) and a visible height of 640 give (0, 360).
    if (row.panel.pos == "left") {
        auto& director = plat::Director::instance();
        root->setAnchorPoint({0, 0.5f});
        placed = {director.getVisibleOrigin().x, director.getVisibleOrigin().y + director.getVisibleSize().height / 2};
    }
    root->setPosition(placed);
    // The rest position the slide gesture returns the screen to.
    root->setProp("defaultPos", plat::Value(plat::ValueMap{{"x", placed.x}, {"y", placed.y}}));
    c.mainWidget->addChild(root, 3);
    // A close button from the layout takes precedence; one is made only if the row asks for it and
    // the view is a widget.
    plat::NodePtr close = root->findByName("panel_close");
    if (!close && row.panel.btnClose) {
        if (auto w = plat::widgetCast<plat::Widget>(root)) close = addButtonClose(w);
    }
    if (close) bindCloseButton(name, close, request);
    finishOpen(name, request);
}

void LayerPanel::bindCloseButton(const std::string& name, const plat::NodePtr& button, const plat::Value& request) {
    // Stored on the button and not captured in the handler, so that reopening from the cache can
    // replace them.
    button->setProp("from", request["from"]);
    button->setProp("mParam", request["mParam"]);
    // A strong handle inside the button's own handler would keep the button alive for good.
    std::weak_ptr<plat::Node> weak = button;
    std::string open = name;
    UIRedPoint::addUIPoint(plat::widgetCast<plat::Widget>(button), [this, open, weak](plat::Widget*, UIRedPoint::TouchType) {
        // Read before closePanel, which may destroy the button.
        auto b = weak.lock();
        plat::Value from = b ? b->getProp("from") : plat::Value();
        plat::Value param = b ? b->getProp("mParam") : plat::Value();
        closePanel(open);
        // Goes back to the panel this one was opened from. The new request carries no "from"
        // itself, so the return goes one step only.
        if (from.isString() && !from.asString().empty())
            openPanel(plat::Value(plat::ValueMap{{"str", from}, {"mParam", param}}));
    });
}

// The common end of cached and newly built openings. State is set first, then the module, the
// guide script and the bus listeners are told.
void LayerPanel::finishOpen(const std::string& name, const plat::Value& request) {
    auto it = m_containers.find(name);
    if (it == m_containers.end()) return;
    it->second.widget->setVisible(true);
    const std::string asked = request["str"].isString() ? request["str"].asString() : name;
    // Remembered so that the close reports the same name as the open and resets the recharge flag
    // only for the name that set it.
    it->second.openedAs = asked;
    if (name == "panel_equiptips") game.equipsTipsOn = true;
    if (asked == "panel_chongzhi") {
        game.rechargeOn = true;
        // Auto fight stops only if both hooks are installed and the main task is usable.
        if (panelHooks().checkMainTaskUsable && panelHooks().checkMainTaskUsable() && panelHooks().stopAutoFight)
            panelHooks().stopAutoFight();
    }
    if (auto module = m_panelFiles[name]) module->onPanelOpen(request);
    sendGuideNotice("onPanelOpen", asked);
    if (AppBus) AppBus->dispatchEvent(EVENT_UPDATE_PANELDICT, {{"panels", m_panelDict}, {"pName", name}});
    reportBlockedArea(name);
    // Looked up again because the module or a listener may have closed the panel meanwhile. A
    // panel closed before this flag is set is destroyed and not cached.
    if (auto again = m_containers.find(name); again != m_containers.end()) again->second.loaded = true;
}

void LayerPanel::reportBlockedArea(const std::string& name) {
    auto module = m_panelFiles[name];
    auto it = m_containers.find(name);
    if (!module || it == m_containers.end()) return;
    // No answer means the module blocks nothing; names that are not found are skipped below.
    auto names = module->getBlockedArea();
    if (!names) return;
    plat::ValueList rects;
    const float scale = Const::gameScale();
    for (const auto& wName : *names) {
        plat::NodePtr w = it->second.widget->findByName(wName);
        if (!w) continue;
        float width = w->getContentSize().width * scale, height = w->getContentSize().height * scale;
        // A position is given in the parent's space and marks the anchor point, so the lower left
        // corner is found by taking off the anchor's share. With width 100, scale 2, anchor 0.5
        // and world x 300, the rectangle starts at 200 and is 200 wide.
        plat::Vec2 world = w->getParent() ? w->getParent()->convertToWorldSpace(w->getPosition()) : w->getPosition();
        plat::Vec2 anchor = w->getAnchorPoint();
        rects.push_back(plat::Value(plat::ValueMap{{"x", world.x - width * anchor.x},
                                                   {"y", world.y - height * anchor.y},
                                                   {"width", width},
                                                   {"height", height}}));
    }
    // closePanel sends an empty list, which lifts the block again.
    if (!rects.empty() && AppBus) AppBus->dispatchEvent(EVENT_GESTURE_BLOCK, {{"block", plat::Value(rects)}});
}

// ---- Closing ----

void LayerPanel::handleClosePanel(const plat::Value& event) {
    // Names of a family all lead to its one screen, so any of them closes it.
    if (!event.isMap() || !event["str"].isString()) return;
    const std::string name = familyOf(event["str"].asString());
    if (name.empty()) return;
    if (name == "all") closeAll();
    else if (event["anima"].truthy()) slideOut(name, event["dir"].asInt());
    else closePanel(name);
}

void LayerPanel::handleGestureClose(const plat::Value& event) {
    if (!event.isMap() || event["dir"].isNil() || existPanels.empty()) return;
    const std::string top = existPanels.back();
    const ScreenRow* row = panelRow(top);
    // Rows with noBg ignore the closing gesture just as they ignore taps outside.
    if (row && row->panel.noBg) return;
    slideOut(top, event["dir"].asInt());
}

void LayerPanel::closePanel(const std::string& name) {
    auto it = m_containers.find(name);
    if (it == m_containers.end()) return;
    auto module = m_panelFiles[name];
    if (module) {
        // Only a definite false keeps the panel open; a module without an opinion lets it close.
        if (auto keep = module->checkPanelClose(); keep && !*keep) return;
    }
    const ScreenRow* row = panelRow(name);
    const PanelEntry entry = row ? row->panel : PanelEntry{};
    // A copy, because unregister erases the original while openedAs and loaded are still needed,
    // and because it keeps the widget alive until the end.
    Container c = it->second;
    // Caching needs a fully opened panel whose row allows it, and is off in test mode.
    const bool cached = !config::CONFIG_TEST_MODE && !entry.noCache && c.loaded;
    if (cached) {
        putInCache(name, c);
    } else {
        destroyContainer(c, entry);
        // A screen reopened from the cache and destroyed now leaves no stale entry behind.
        m_panelCache.erase(std::remove_if(m_panelCache.begin(), m_panelCache.end(),
                                          [&](const auto& e) { return e.first == name; }),
                           m_panelCache.end());
    }
    if (name == "panel_equiptips") game.equipsTipsOn = false;
    if (c.openedAs == "panel_chongzhi") game.rechargeOn = false;
    // A cached panel always hears of its close, a destroyed one only if its row has closeCall. In
    // the second case its widget has already left the tree.
    if (module && (entry.closeCall || cached)) module->onPanelClose();
    sendGuideNotice("onPanelClose", c.openedAs.empty() ? name : c.openedAs);
    unregister(name);
    if (AppBus) {
        AppBus->dispatchEvent(EVENT_GESTURE_BLOCK, {{"block", plat::Value::list()}});
        AppBus->dispatchEvent(EVENT_UPDATE_PANELDICT, {{"panels", m_panelDict}});
    }
    // Removes every occurrence, since a panel shown again while open is listed more than once.
    existPanels.erase(std::remove(existPanels.begin(), existPanels.end(), name), existPanels.end());
    // The dim background passes to the panel that is now last.
    updateTranslucentBg();
    LayerAlert::handleAlertClose();
}

void LayerPanel::putInCache(const std::string& name, Container c) {
    // Only hidden: the widget remains a child of the layer, so reopening needs no new parent.
    c.widget->setVisible(false);
    auto same = [&](const auto& e) { return e.first == name; };
    // A panel reopened from the cache still has its entry, which moves to the end as the newest.
    if (auto it = std::find_if(m_panelCache.begin(), m_panelCache.end(), same); it != m_panelCache.end()) {
        auto entry = *it;
        m_panelCache.erase(it);
        m_panelCache.push_back(entry);
        return;
    }
    // If every cached panel is open, there is no victim and the cache grows past cacheLength.
    if (m_panelCache.size() >= cacheLength) {
        // The oldest closed entry goes; entries of screens open right now are skipped.
        auto victim = std::find_if(m_panelCache.begin(), m_panelCache.end(),
                                   [&](const auto& e) { return !isCurrent(e.first, e.second.widget); });
        if (victim != m_panelCache.end()) {
            const ScreenRow* row = panelRow(victim->first);
            destroyContainer(victim->second, row ? row->panel : PanelEntry{});
            m_panelCache.erase(victim);
        }
    }
    m_panelCache.emplace_back(name, std::move(c));
}

void LayerPanel::destroyContainer(const Container& c, const PanelEntry& entry) {
    if (c.widget && c.widget->getParent()) c.widget->removeFromParent();
    // Rows without res loaded no sheet, so there is none to release.
    if (!entry.res) return;
    if (panelHooks().releaseSheet) panelHooks().releaseSheet(sheetOf(entry));
    else defaultReleaseSheet(sheetOf(entry));
}

// dir 0 slides to the left, any other value to the right, measured from the resting position. The
// panel stays registered until the movement ends.
void LayerPanel::slideOut(const std::string& name, int dir) {
    auto it = m_containers.find(name);
    if (it == m_containers.end()) return;
    Container& c = it->second;
    plat::Vec2 target{c.createPos.x + (dir == 0 ? -kSlideDistance : kSlideDistance), c.createPos.y};
    std::weak_ptr<Widget> weak = c.widget;
    std::string open = name;
    c.widget->runAction(plat::Sequence::create(plat::MoveTo::create(kSlideSeconds, target),
                                               plat::CallFunc::create([this, open, weak] {
                                                   closePanel(open);
                                                   // A screen that refused to close comes back into view.
                                                   auto w = weak.lock();
                                                   // Searched after the close: a panel that did close
                                                   // is no longer registered, and a cached one is put
                                                   // back when it opens again.
                                                   auto again = m_containers.find(open);
                                                   if (w && again != m_containers.end() && again->second.widget == w)
                                                       w->setPosition(again->second.createPos);
                                               })));
}

void LayerPanel::closeAll() {
    // Names are copied first because closePanel erases from the map. Panels that refuse stay open.
    std::vector<std::string> names;
    for (const auto& [n, c] : m_containers) names.push_back(n);
    for (const auto& n : names) closePanel(n);
}

void LayerPanel::onOutsideTap(const std::string& name) {
    const ScreenRow* row = panelRow(name);
    if (!row || row->panel.noBg) return;
    auto it = m_containers.find(name);
    if (it == m_containers.end()) return;
    // While the view shows tips, a tap outside closes just the module's top part and not the whole
    // panel.
    if (it->second.root && it->second.root->getProp("showTips").truthy()) {
        if (auto module = m_panelFiles[name]) module->closeTopPanel();
    } else if (row->panel.closeDir) {
        // Tests whether a direction is set, not its value, so direction 0 slides as well.
        slideOut(name, *row->panel.closeDir);
    } else {
        closePanel(name);
    }
}

// Shows the dim background of the last panel only, so that stacked panels do not darken the screen
// several times; hideAll hides that one too. Names without a container are dropped along the way.
void LayerPanel::updateTranslucentBg(bool hideAll) {
    std::vector<std::string> kept;
    for (size_t i = 0; i < existPanels.size(); ++i) {
        auto it = m_containers.find(existPanels[i]);
        if (it == m_containers.end()) continue;  // stale
        kept.push_back(existPanels[i]);
        if (it->second.dim) it->second.dim->setVisible(!hideAll && i + 1 == existPanels.size());
    }
    existPanels = std::move(kept);
}

// ---- Registry and lookups ----

void LayerPanel::sendGuideNotice(const char* action, const std::string& name) {
    // Without a connection the script is not told.
    if (!NetClient) return;
    plat::Value notice(plat::ValueMap{{"actionid", action}, {"pName", name}});
    NetClient->PushLuaTable("gui.moduleGuide.checkGuide", notice.toJson());
}

void LayerPanel::registerContainer(const std::string& name, Container c) {
    // Has to come before the move below, which empties c.
    m_panelDict.set(name, plat::Value(plat::NodePtr(c.widget)));
    m_containers[name] = std::move(c);
}

void LayerPanel::unregister(const std::string& name) {
    // The cache is not touched, so a panel just cached keeps its entry.
    m_containers.erase(name);
    m_panelDict.erase(name);
}

// Compares the widget and not just the name, as a reopened panel may have a new container. A null
// widget is never current.
bool LayerPanel::isCurrent(const std::string& name, const plat::WidgetPtr& widget) const {
    auto it = m_containers.find(name);
    return widget && it != m_containers.end() && it->second.widget == widget;
}

// Searches the open container first, then the cached one. The flag tells whether the container is
// visible, so a widget of a cached, hidden panel comes back with false.
std::optional<std::pair<plat::NodePtr, bool>> LayerPanel::getGuideWidget(const std::string& pName,
                                                                         const std::string& wName) const {
    const std::string name = familyOf(pName);
    plat::WidgetPtr holder;
    if (auto it = m_containers.find(name); it != m_containers.end()) holder = it->second.widget;
    if (!holder) {
        for (const auto& [n, c] : m_panelCache)
            if (n == name) holder = c.widget;
    }
    if (!holder) return std::nullopt;
    // The container itself can be asked for by its own name.
    plat::NodePtr found = holder->getName() == wName ? holder : holder->findByName(wName);
    if (!found) return std::nullopt;
    return std::make_pair(found, holder->isVisible());
}

plat::ButtonPtr LayerPanel::addButtonClose(const plat::WidgetPtr& widget) {
    // Null also means that the widget already has such a button as a direct child.
    if (!widget || widget->getChildByName("panel_close")) return nullptr;
    auto button = plat::Button::create("btn_panel_close", "btn_panel_close", "", plat::TextureResType::PLIST);
    button->setName("panel_close");
    button->setPressedActionEnabled(true);
    button->setZoomScale(-0.12f);
    button->setTouchEnabled(true);
    plat::Size s = widget->getContentSize();
    button->setAnchorPoint({0.5f, 0.5f});
    // Centred on the upper right corner, so half of the button's width and height reaches beyond
    // the widget.
    button->setPosition({s.width, s.height});
    widget->addChild(button);
    return button;
}

std::vector<std::string> LayerPanel::cachedNames() const {
    std::vector<std::string> out;
    // Oldest first; panels open right now can be among them.
    for (const auto& [n, c] : m_panelCache) out.push_back(n);
    return out;
}

const LayerPanel::Container* LayerPanel::container(const std::string& openName) const {
    auto it = m_containers.find(familyOf(openName));
    // Points into m_containers, so it must not be kept across a close.
    return it == m_containers.end() ? nullptr : &it->second;
}

std::shared_ptr<PanelModule> LayerPanel::module(const std::string& openName) const {
    auto it = m_panelFiles.find(familyOf(openName));
    // A module found here does not mean the panel is open, as modules stay after a close.
    return it == m_panelFiles.end() ? nullptr : it->second;
}

}  // namespace app
