/*
 * Checks a registry of screens, where a row holds a name, kind, layout, needed widgets and
 * factory, and the binding of those widgets in a node tree. Rows go in through add, and open hands
 * its argument to the row's factory. bindScreen takes the needs from the named row, while
 * bindWidgets is given them directly. The registry is one shared object, so the fixture empties it
 * before and after each test.
 */
#include "src/app/ui/screen_registry.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

class ScreenRegistryTest : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        reg.clear();
    }
    void TearDown() override {
        reg.clear();
        HeadlessApp::TearDown();
    }
    ScreenRegistry& reg = ScreenRegistry::instance();
};

TEST_F(ScreenRegistryTest, RefusesADuplicateOrEmptyName) {
    // The refused adds must leave the first row as it was: its layout is still PanelBag, not
    // Other, and three attempts leave one row.
    EXPECT_TRUE(reg.add({"panel_bag", ScreenKind::Panel, "PanelBag", {}, nullptr}));
    EXPECT_FALSE(reg.add({"panel_bag", ScreenKind::Panel, "Other", {}, nullptr}));
    EXPECT_FALSE(reg.add({"", ScreenKind::Panel, "", {}, nullptr}));
    ASSERT_TRUE(reg.find("panel_bag"));
    EXPECT_EQ(reg.find("panel_bag")->layout, "PanelBag");
    EXPECT_EQ(reg.rows().size(), 1u);
}

TEST_F(ScreenRegistryTest, ARowWithoutAFactoryRefusesToOpen) {
    reg.add({"panel_todo", ScreenKind::Panel, "", {}, nullptr});
    int made = 0;
    reg.add({"panel_ok", ScreenKind::Panel, "", {}, [&](const plat::Value& extend) {
                 ++made;
                 EXPECT_EQ(extend.get("tab").toString(), "2");
                 return plat::Node::create();
             }});
    EXPECT_FALSE(reg.open("panel_todo"));
    EXPECT_FALSE(reg.open("panel_unknown"));
    // The value given to open reaches the factory as extend. A count of one afterwards shows that
    // the two refused opens ran no factory.
    EXPECT_TRUE(reg.open("panel_ok", plat::Value(plat::ValueMap{{"tab", "2"}})));
    EXPECT_EQ(made, 1);
}

TEST_F(ScreenRegistryTest, LayoutNeedsMergeScreensThatShareALayout) {
    reg.add({"a", ScreenKind::Panel, "Shared", needs({"x", "y"}), nullptr});
    reg.add({"b", ScreenKind::Tips, "Shared", needs({"y", "z"}), nullptr});
    reg.add({"c", ScreenKind::Hud, "", needs({"w"}), nullptr});
    // Needs x, y and y, z under the same layout merge to x, y, z, with y listed once. The third
    // row has no layout name and adds no entry, which keeps the map at one.
    auto all = reg.layoutNeeds();
    ASSERT_EQ(all.size(), 1u);
    std::vector<std::string> names;
    for (const auto& n : all.at("Shared")) names.push_back(n.name);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(reg.rowsOfKind(ScreenKind::Tips).size(), 1u);
}

struct BindCase {
    const char* label;
    std::vector<WidgetNeed> needs;
    bool bound;
    // Size of the result when bound is true; an optional widget that is absent is not counted, so
    // btn with a missing optional gone gives 1.
    size_t found;
};

TEST_F(ScreenRegistryTest, BindingIsAllOrNothing) {
    auto root = plat::Node::create();
    root->setName("root");
    auto button = plat::Button::create();
    button->setName("btn");
    root->addChild(button);
    auto label = plat::Text::create("t", "", 20);
    label->setName("lbl");
    // The label hangs under the button, not the root, so finding lbl needs a search below the
    // first level.
    button->addChild(label);
    const BindCase cases[] = {
        {"all present, any kind", {{"btn", "", false}, {"lbl", "", false}}, true, 2},
        {"the root itself", {{"root", "", false}}, true, 1},
        {"right kind", {{"btn", "Button", false}}, true, 1},
        {"wrong kind", {{"lbl", "Button", false}}, false, 0},
        {"a required one missing", {{"btn", "", false}, {"gone", "", false}}, false, 0},
        {"an optional one missing", {{"btn", "", false}, {"gone", "", true}}, true, 1},
    };
    for (const auto& c : cases) {
        auto bound = bindWidgets(root, "Demo", c.needs);
        EXPECT_EQ(bound.has_value(), c.bound) << c.label;
        if (bound) { EXPECT_EQ(bound->size(), c.found) << c.label; }
    }
    EXPECT_FALSE(bindWidgets(nullptr, "Demo", needs({"btn"})));
}

TEST_F(ScreenRegistryTest, AScreenMissingARequiredWidgetLogsOneLineAndDoesNotBind) {
    reg.add({"panel_x", ScreenKind::Panel, "PanelX", needs({"btnClose", "listItems"}), nullptr});
    auto root = plat::Node::create();
    auto close = plat::Node::create();
    close->setName("btnClose");
    root->addChild(close);
    std::vector<std::string> lines;
    plat::log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    auto bound = bindScreen(root, "panel_x");
    // The sink is detached before the assertions, since it writes to a local vector and ASSERT_EQ
    // can leave the test early.
    plat::log::setSink(nullptr);
    EXPECT_FALSE(bound);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("uilayout/PanelX.uif: widget \"listItems\" is missing"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace app
