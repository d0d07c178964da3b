/*
 * Sets up a game scene with the panel manager and its neighbour layers, connects the client to the
 * fake server, and lets tests drive screens through the same bus events the game uses. A test
 * completes a panel row with a TestPanel, raises open or close requests, then reads the panel's
 * counters, the recorded events or the notices the server received. SetUp installs hooks that
 * capture the fixture, and TearDown replaces them before the base fixture goes down.
 */
#include "tests/support/panel_host.h"

#include "platform/core/file_utils.h"
#include "platform/ui/widget.h"
#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/layers/LayerTips.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/ui/item_seams.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UIRedDot.h"
#include "src/app/util_widget.h"
#include "src/config.h"

namespace test {

// Counts and records the call before anything can fail, so a rootless panel still shows that the
// manager tried to build it.
plat::NodePtr TestPanel::initView(const plat::Value& extend) {
    ++builds;
    calls.push_back("init");
    lastExtend = extend;
    if (mScript.rootless) return nullptr;
    auto r = plat::Widget::create();
    r->setName("root_" + mOpen);
    r->setContentSize({400, 300});
    for (const auto& name : mScript.children) {
        auto child = plat::Widget::create();
        child->setName(name);
        child->setContentSize({80, 40});
        child->setAnchorPoint({0.5f, 0.5f});
        child->setPosition({200, 150});
        r->addChild(child);
    }
    if (mScript.withCloseButton) {
        auto close = plat::Widget::create();
        close->setName("panel_close");
        close->setContentSize({40, 40});
        close->setTouchEnabled(true);
        close->setPosition({360, 260});
        r->addChild(close);
    }
    // Runs last, so the callback finds the scripted children and the close button already in
    // place.
    if (mScript.onBuild) mScript.onBuild(*r);
    // Held weakly: the panel does not keep its widget alive, so a test can see when the tree has
    // been released.
    root = r;
    return r;
}

bool TestPanel::onPanelOpen(const plat::Value& extend) {
    ++opens;
    calls.push_back("open");
    lastExtend = extend;
    return true;
}

bool TestPanel::onPanelClose() {
    ++closes;
    calls.push_back("close");
    return true;
}

std::optional<bool> TestPanel::checkPanelClose() {
    return mScript.checkClose ? mScript.checkClose() : std::nullopt;
}

void PanelHost::SetUp() {
    AppFixture::SetUp();
    plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
    gameServer();  // no login backend: nothing here logs in
    if (!app::NetClient) app::createNetClient();
    app::registerAllScreens();
    app::MAIN_IS_IN_GAME = true;
    config::CONFIG_TEST_MODE = false;  // the phone's rule: closed screens are cached

    auto& hooks = app::panelHooks();
    // Starts from empty hooks, so only the three set below differ from the defaults. They read the
    // fixture's public fields at call time, so a test can change `dead` or `closedFunctions` after
    // set-up.
    hooks = app::PanelHooks{};
    hooks.isAvatarDead = [this] { return dead; };
    hooks.checkFuncOpened = [this](const std::string& name) {
        auto it = closedFunctions.find(name);
        return it == closedFunctions.end() ? app::FuncOpenInfo{} : it->second;
    };
    hooks.releaseSheet = [this](const std::string& sheet) { releasedSheets.push_back(sheet); };

    mPanels = app::LayerPanel::create();
    scene()->addChild(mPanels, 50);
    scene()->addChild(app::UITipsManager::init(), 105);
    scene()->addChild(app::LayerTips::init(), 106);
    scene()->addChild(app::LayerAlert::init(), 110);
    // Names under the root "LayerPanel" are looked up inside the panel given by `holder`; for
    // other roots `holder` is ignored and the whole scene is searched by name.
    app::UIRedDot::widgetLocator() = [this](const std::string& root, const std::string& holder,
                                            const std::string& name) -> plat::NodePtr {
        if (root == "LayerPanel") {
            auto found = mPanels->getGuideWidget(holder, name);
            return found ? found->first : nullptr;
        }
        return app::util::getChildFromNode(scene(), name);
    };
    app::UIRedDot::init(scene());

    gameServer().accept();
    app::NetClient->connect("127.0.0.1", gameServer().port());
    // A failed connection returns from SetUp here, leaving the client not entered and no events
    // recorded.
    ASSERT_TRUE(gameServer().pumpUntil([] { return app::NetClient->_connected; }));
    app::NetClient->mGameEntered = true;  // the screens live inside an entered game
    for (const std::string& name : {app::EVENT_UPDATE_PANELDICT, app::EVENT_GESTURE_BLOCK, app::EVENT_HANDLE_TIPS,
                             app::EVENT_PANEL_ON_ALERT})
        record(name);
}

// The locator and the panel hooks capture this fixture, so they must be gone before it is
// destroyed. The manager and the test panels are let go while the base fixture is still up.
void PanelHost::TearDown() {
    app::UIRedDot::widgetLocator() = nullptr;
    app::item_seams::seams() = app::item_seams::Seams{};
    app::panelHooks() = app::PanelHooks{};
    app::MAIN_IS_IN_GAME = false;
    mPanels.reset();
    mModules.clear();
    AppFixture::TearDown();
}

// The module name is the argument if given, else the name already in the row, else "PanelTest".
// The factory hands out the same instance on each call, so the counters add up over rebuilds: a
// panel built twice shows builds == 2.
std::shared_ptr<TestPanel> PanelHost::addTestPanel(const std::string& open, TestPanel::Script script,
                                                   const std::string& module) {
    auto made = std::make_shared<TestPanel>(open, std::move(script));
    const app::ScreenRow* row = app::panelRow(open);
    EXPECT_TRUE(row) << open << " has no panel row";
    std::string name = !module.empty() ? module : (row && !row->panel.name.empty() ? row->panel.name : "PanelTest");
    app::completePanelRow(app::ScreenRegistry::instance(), open, name, {}, [made] { return made; });
    // Test screens have no layout file of their own.
    app::ScreenRegistry::instance().edit(open)->layout.clear();
    mModules[open] = made;
    return made;
}

// A name without a row is skipped silently, and `edit` is not called.
void PanelHost::setFlags(const std::string& open, const std::function<void(app::PanelEntry&)>& edit) {
    if (app::ScreenRow* row = app::ScreenRegistry::instance().edit(open)) edit(row->panel);
}

void PanelHost::open(const std::string& name, plat::ValueMap fields) {
    request(name, std::move(fields));
    step(2);  // a sheet the test data lack arrives on the next frame
}

// The name is written last and replaces any "str" the caller put in `fields`.
void PanelHost::request(const std::string& name, plat::ValueMap fields) {
    fields["str"] = name;
    app::NetClient->dispatchEvent(app::EVENT_OPEN_PANEL, std::move(fields));
}

void PanelHost::close(const std::string& name, plat::ValueMap fields) {
    fields["str"] = name;
    app::NetClient->dispatchEvent(app::EVENT_CLOSE_PANEL, std::move(fields));
}

// A container that exists but is hidden counts as closed, which matters because closed screens may
// stay cached.
bool PanelHost::isOpen(const std::string& name) const {
    const auto* c = mPanels->container(name);
    return c && c->widget->isVisible();
}

std::vector<plat::Value> PanelHost::guideNotices(size_t atLeast) {
    // The body is read in order: first the script function's name, then its argument as JSON.
    // Requests for other functions and arguments that do not parse are left out.
    auto collect = [this] {
        std::vector<plat::Value> out;
        for (const auto& r : gameServer().received()) {
            if (r.id != plat::msg::cReqPushLuaTable) continue;
            auto body = r.body();
            if (body.readString() != "gui.moduleGuide.checkGuide") continue;
            if (auto v = plat::Value::fromJson(body.readString())) out.push_back(*v);
        }
        return out;
    };
    // The fake server reads only what its script expects.
    for (size_t have = gameServer().receivedCount(plat::msg::cReqPushLuaTable); have < atLeast; ++have)
        gameServer().expect(plat::msg::cReqPushLuaTable);
    // Only the shortfall was added to the script above: with atLeast 3 and one request already
    // received, two more are expected; with 0, none.
    gameServer().pumpScript(40);
    return collect();
}

std::vector<plat::Value> PanelHost::events(const std::string& name) const {
    std::vector<plat::Value> out;
    for (const auto& e : mEvents)
        if (e["name"].asString() == name) out.push_back(e);
    return out;
}

// All recorded names share one list in the order raised; events() picks them apart by their "name"
// field.
void PanelHost::record(const std::string& name) {
    app::NetClient->addEventListener(name, [this](const plat::Value& e) { mEvents.push_back(e); });
}

}  // namespace test
