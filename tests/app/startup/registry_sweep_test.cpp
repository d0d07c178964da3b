// The registry as a whole: every screen with a module has a layout that is shipped, and
// open names are unique (the registry refuses a second row of a name).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/core/file_utils.h"
#include "src/app/layers/LayerPanel.h"
#include "src/app/layers/panel_table.h"
#include "src/app/startup/screen_list.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

class RegistrySweep : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        registerAllScreens();
    }
};

TEST_F(RegistrySweep, EveryModuleHasARowAndALayout) {
    for (const auto& row : ScreenRegistry::instance().rows()) {
        if (!row.module) continue;
        EXPECT_FALSE(row.layout.empty()) << row.name;
        EXPECT_TRUE(UILuaLoader::load("uilayout/" + row.layout + ".uif")) << row.name;
    }
}

TEST_F(RegistrySweep, RowsAreUniqueAndTheTablesAreDeclared) {
    std::set<std::string> names;
    for (const auto& row : ScreenRegistry::instance().rows()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_FALSE(ScreenRegistry::instance().add({"menu_bag", ScreenKind::Panel, "", {}, nullptr}));
    for (const auto& t : UITipsManager::tipsConfig()) EXPECT_TRUE(ScreenRegistry::instance().find(t.key)) << t.key;
    EXPECT_EQ(UITipsManager::tipsConfig().size(), 21u);
    const auto panels = panel_all();
    for (const char* open : {"menu_bag", "menu_baihu", "panel_vip", "extend_strengthen"})
        EXPECT_TRUE(panels.count(open)) << open;
    EXPECT_TRUE(panels.at("menu_bag")->panel.res);
    EXPECT_EQ(panels.at("menu_bag")->panel.innerRes, 2);
    EXPECT_EQ(panels.at("menu_baihu")->panel.name, "PanelBaiHu");
}

// Rows that make one module are one family, so the panel manager builds one instance for
// all their names. The boss-look twin shares the wardrobe's layout and sheet but is a
// screen of its own.
TEST_F(RegistrySweep, RowsOfOneModuleAreOneFamily) {
    std::map<std::string, std::set<std::string>> servedBy;  // module -> the names whose screens serve it
    for (const auto& [name, row] : panel_all())
        if (row->module && !row->panel.name.empty()) servedBy[row->panel.name].insert(LayerPanel::familyOf(name));
    for (const auto& [module, names] : servedBy) {
        if (module == "PanelWboss") continue;
        std::string list;
        for (const auto& n : names) list += " " + n;
        EXPECT_EQ(names.size(), 1u) << module << ":" << list;
    }
}

}  // namespace
}  // namespace app
