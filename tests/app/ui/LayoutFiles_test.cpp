// Every layout file the client ships parses, builds, and holds the widget names its
// module looks up.
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "src/app/ui/LayoutRequirements.h"
#include "src/app/ui/UILuaLoader.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

// Returns the layout names without their extension. They are sorted because a directory iterator
// gives no fixed order, and the test list should not change between machines.
std::vector<std::string> shippedLayouts() {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(std::string(SOURCE_ROOT) + "/res/uilayout"))
        if (f.path().extension() == ".uif") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LayoutFileSweep : public plat::test::HeadlessApp, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        // This path lets the relative "uilayout/..." names used by the loader resolve to the
        // shipped files.
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        // Runs again for each layout and in a test below, so registering must tolerate repetition.
        registerAllLayoutRequirements();
    }
};

TEST_P(LayoutFileSweep, BuildsAndHoldsTheNamesItsModuleNeeds) {
    const std::string layout = GetParam();
    auto root = UILuaLoader::load("uilayout/" + layout + ".uif");
    ASSERT_TRUE(root) << layout;
    auto it = layoutRequirements().find(layout);
    if (it == layoutRequirements().end()) return;  // no module looks names up in it yet
    // The root's own name counts too. EXPECT lets the loop go on, so one run reports each name
    // that a layout lacks.
    for (const auto& name : it->second)
        EXPECT_TRUE(root->getName() == name || root->findByName(name)) << layout << ".uif lacks \"" << name << "\"";
}

// The layout name becomes the test name. GoogleTest accepts only letters, digits and underscores
// there, so a file name with a hyphen would stop the test program.
INSTANTIATE_TEST_SUITE_P(Shipped, LayoutFileSweep, ::testing::ValuesIn(shippedLayouts()),
                         [](const auto& info) { return info.param; });

// Covers the other direction: the sweep walks over existing files and can't notice a required
// layout that has none.
TEST(LayoutRequirements, EveryRequiredLayoutIsShipped) {
    registerAllLayoutRequirements();
    auto shipped = shippedLayouts();
    for (const auto& [layout, names] : layoutRequirements())
        EXPECT_NE(std::find(shipped.begin(), shipped.end(), layout), shipped.end()) << layout << ".uif is missing";
}

// Resolving is all or nothing: one missing name, or a null root, gives no result, even though "a"
// could be found.
TEST(LayoutRequirements, ResolveNamesTheMissingWidget) {
    auto root = plat::Node::create();
    auto a = plat::Node::create();
    a->setName("a");
    root->addChild(a);
    auto found = resolveLayoutWidgets(root, "Demo", {"a"});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->at("a"), a);
    EXPECT_FALSE(resolveLayoutWidgets(root, "Demo", {"a", "b"}));
    EXPECT_FALSE(resolveLayoutWidgets(nullptr, "Demo", {"a"}));
}

}  // namespace
}  // namespace app
