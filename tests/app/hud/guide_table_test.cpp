// The guide table: its levels and step counts, the step fields, and every target name
// against the layout of its screen or part where that layout ships.
#include "src/app/hud/guide_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/core/file_utils.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_widget.h"
#include "tests/support/platform/headless_app.h"

namespace app::guide {
namespace {

TEST(GuideTable, HoldsItsTwentyOneLevelsOfFiftyTwoWeakSteps) {
    const std::map<int, size_t> counts = {{1, 2},  {2, 1},  {3, 2},  {4, 2},  {5, 1},  {6, 2},  {7, 5},
                                          {8, 3},  {9, 1},  {10, 3}, {11, 1}, {12, 4}, {13, 6}, {15, 2},
                                          {16, 3}, {19, 2}, {21, 3}, {22, 3}, {23, 3}, {24, 2}, {31, 1}};
    ASSERT_EQ(guideTable().size(), counts.size());
    size_t total = 0;
    for (const auto& [lv, steps] : guideTable()) {
        ASSERT_TRUE(counts.count(lv)) << lv;
        EXPECT_EQ(steps.size(), counts.at(lv)) << lv;
        total += steps.size();
        for (const auto& s : steps) {
            EXPECT_EQ(s.gType, GUIDE_TYPE::WEAK) << lv;
            EXPECT_TRUE(s.bubble.empty()) << lv;
            EXPECT_EQ(s.root == "LayerPanel", !s.panel.empty()) << lv << " " << s.node;
            EXPECT_TRUE(s.root == "LayerPanel" || s.root == "m_lcPartUI") << lv;
        }
    }
    EXPECT_EQ(total, 52u);
    for (int missing : {0, 14, 17, 18, 20, 25, 30, 32, 1000}) EXPECT_FALSE(level(missing)) << missing;
    EXPECT_EQ(arrowImage(ARROW_TYPE::RIGHT), std::string(arrowImage(ARROW_TYPE::LEFT)));
    EXPECT_TRUE(arrowMirrored(ARROW_TYPE::RIGHT));
    EXPECT_FALSE(arrowMirrored(ARROW_TYPE::LEFT));
}

class GuideTargets : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        registerAllScreens();
    }
    static bool shipped(const std::string& layout) {
        return !layout.empty() &&
               std::filesystem::exists(std::string(SOURCE_ROOT) + "/res/uilayout/" + layout + ".uif");
    }
    // The layouts a step's target may live in (the left-centre part carries its cards).
    static std::vector<std::string> layoutsOf(const guideStep& s) {
        if (s.root == "m_lcPartUI") return {"LCPart", "CaiLiaoTip", "DefendTip", "ShaozhuTip"};
        const ScreenRow* row = ScreenRegistry::instance().find(s.panel);
        if (!row) return {};
        const std::string own = row->layout.empty() ? row->panel.name : row->layout;
        // A screen's pages are layouts of their own, named after it ("PanelAvatar_innerPower").
        std::vector<std::string> out = {own};
        for (const auto& f : std::filesystem::directory_iterator(std::string(SOURCE_ROOT) + "/res/uilayout")) {
            const std::string stem = f.path().stem().string();
            if (stem.rfind(own + "_", 0) == 0) out.push_back(stem);
        }
        return out;
    }
};

TEST_F(GuideTargets, EveryTargetIsAWidgetOfItsShippedLayout) {
    // Rows the task tracker builds from a template are named by code, not by the layout.
    const std::map<std::string, std::string> builtFrom = {
        {"taskItem1000", "item_task_desp"}, {"item_boss1", "listBoss"}, {"item_quick4", "listYao"}, {"item_drug", "listBag"},
        // The official rank screen names its first tab button when it builds its tab strip.
        {"btn_tab_post", "tablistv"}};
    // The bag's portable shop is not part of the bag screen yet; its guide waits for it.
    // The official rank page has no rank-up button: the guide's second step of level 23
    // finds nothing there.
    const std::set<std::pair<int, std::string>> notBuiltYet = {{7, "btnShangDian"}, {7, "btnBuy1"}, {23, "btnGwUp"}};
    size_t checked = 0;
    for (const auto& [lv, steps] : guideTable()) {
        for (const auto& s : steps) {
            if (s.root == "LayerPanel") { EXPECT_TRUE(ScreenRegistry::instance().find(s.panel)) << s.panel; }
            const std::string node = builtFrom.count(s.node) ? builtFrom.at(s.node) : s.node;
            bool anyShipped = false, found = false;
            for (const auto& layout : layoutsOf(s)) {
                if (!shipped(layout)) continue;
                anyShipped = true;
                auto root = UILuaLoader::load("uilayout/" + layout + ".uif");
                found = found || (root && util::getChildFromNode(root, node));
            }
            // A screen that frames itself gets its close button from the panel manager.
            if (!anyShipped || s.node == "panel_close" || notBuiltYet.count({lv, s.node})) continue;
            EXPECT_TRUE(found) << "level " << lv << ": " << s.node;
            ++checked;
        }
    }
    EXPECT_GE(checked, 7u);  // levels 1 and 13 at least
}

}  // namespace
}  // namespace app::guide
