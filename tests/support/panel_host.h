// The host of the screens opened by name: a test game scene holding the panel manager
// (50), the tips manager (105), the item tips layer (106) and the alert layer (110),
// the player in the game with a living avatar, a scripted feature gate, the red dots
// wired to the manager's lookups, and the network client connected to a fake game
// server that records what the client asks. Every screen's tests start from it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/layers/LayerPanel.h"
#include "tests/support/app_fixture.h"

namespace test {

// A screen for tests: a 400 by 300 root named "root_<open name>" holding the widgets
// asked for, and a record of every hook the manager called.
class TestPanel : public app::PanelModule {
public:
    struct Script {
        std::vector<std::string> children;          // plain widgets under the root
        bool withCloseButton = false;               // a "panel_close" of its own
        bool rootless = false;                      // initView answers null
        std::optional<std::vector<std::string>> blocked;
        std::function<std::optional<bool>()> checkClose;  // absent: no hook
        std::function<void(plat::Node& root)> onBuild;
    };
    // A script filled by `edit` (designated initializers of many fields read badly).
    static Script script(const std::function<void(Script&)>& edit) {
        Script s;
        edit(s);
        return s;
    }
    TestPanel(std::string openName, Script script) : mOpen(std::move(openName)), mScript(std::move(script)) {}

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;
    std::optional<bool> checkPanelClose() override;
    std::optional<std::vector<std::string>> getBlockedArea() override { return mScript.blocked; }
    bool closeTopPanel() override { ++topCloses; return true; }

    int builds = 0, opens = 0, closes = 0, topCloses = 0;
    std::vector<std::string> calls;  // "init", "open", "close" in order
    plat::Value lastExtend;
    std::weak_ptr<plat::Node> root;

private:
    std::string mOpen;
    Script mScript;
};

class PanelHost : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Completes the panel row `open` (declared by the panel table) with a test screen.
    std::shared_ptr<TestPanel> addTestPanel(const std::string& open, TestPanel::Script script = {},
                                            const std::string& module = "");
    // Also adjusts the row's panel fields.
    void setFlags(const std::string& open, const std::function<void(app::PanelEntry&)>& edit);

    // Raises the open request and steps past the sheet load.
    void open(const std::string& name, plat::ValueMap fields = {});
    // Raises it without stepping.
    void request(const std::string& name, plat::ValueMap fields = {});
    void close(const std::string& name, plat::ValueMap fields = {});
    bool isOpen(const std::string& name) const;  // registered and visible

    // The notices "gui.moduleGuide.checkGuide" the fake server received, as records; it
    // reads `atLeast` script requests in all first (bounded wait).
    std::vector<plat::Value> guideNotices(size_t atLeast = 0);
    // Every event of `name` raised on the bus since set-up (or since record()).
    std::vector<plat::Value> events(const std::string& name) const;
    void record(const std::string& name);

    app::LayerPanel& panels() { return *mPanels; }

public:
    bool dead = false;
    std::map<std::string, app::FuncOpenInfo> closedFunctions;  // by open name
    std::vector<std::string> releasedSheets;

private:
    std::shared_ptr<app::LayerPanel> mPanels;
    std::map<std::string, std::shared_ptr<TestPanel>> mModules;
    std::vector<plat::Value> mEvents;
};

}  // namespace test
