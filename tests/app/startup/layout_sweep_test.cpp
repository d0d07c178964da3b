// Every layout file the client ships parses and builds, and every declared screen's
// layout holds the widgets its module looks up.
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

// Directory iteration has no defined order; sorting keeps the list of test cases the same from run
// to run.
std::vector<std::string> shippedLayouts() {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(std::string(SOURCE_ROOT) + "/res/uilayout"))
        if (f.path().extension() == ".uif") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Called while the test parameters are being collected, before any SetUp has run, so it has to
// register the screens itself.
std::vector<std::string> declaredLayouts() {
    registerAllScreens();
    std::vector<std::string> out;
    for (const auto& [layout, needs] : ScreenRegistry::instance().layoutNeeds()) out.push_back(layout);
    return out;
}

// Gives each test a headless app, the resource search path that relative layout names need, and
// the registered screens.
class LayoutSweep : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        registerAllScreens();
    }
};

class ShippedLayout : public LayoutSweep, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedLayout, Builds) { EXPECT_TRUE(UILuaLoader::load("uilayout/" + GetParam() + ".uif")) << GetParam(); }

// The layout name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLayout, ::testing::ValuesIn(shippedLayouts()),
                         [](const auto& info) { return info.param; });

class DeclaredLayout : public LayoutSweep, public ::testing::WithParamInterface<std::string> {};

// Looks up the widgets in the built node tree, not in the file's records.
TEST_P(DeclaredLayout, HoldsEveryWidgetItsScreensNeed) {
    const std::string layout = GetParam();
    auto root = UILuaLoader::load("uilayout/" + layout + ".uif");
    ASSERT_TRUE(root) << layout << ".uif is declared but not shipped";
    const auto needs = ScreenRegistry::instance().layoutNeeds().at(layout);
    for (const auto& need : needs) {
        if (need.optional) continue;
        // Binds one need at a time, so every missing widget is reported by name; optional ones
        // were skipped above.
        EXPECT_TRUE(bindWidgets(root, layout, {need})) << layout << ".uif lacks \"" << need.name << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Declared, DeclaredLayout, ::testing::ValuesIn(declaredLayouts()),
                         [](const auto& info) { return info.param; });

// The reverse of the declared sweep: a shipped file that no screen declares fails here.
TEST_F(LayoutSweep, EveryShippedLayoutBelongsToADeclaredScreen) {
    const auto needs = ScreenRegistry::instance().layoutNeeds();
    for (const auto& layout : shippedLayouts()) EXPECT_TRUE(needs.count(layout)) << layout << ".uif is not declared";
}

}  // namespace
}  // namespace app
