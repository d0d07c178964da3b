// The official rank screen: one count request per opening under both names, tab 2 that
// only takes the highlight, tab 1 again reusing its page, and both replies' count and colour.
#include "src/app/panels/growth/PanelOfficial.h"

#include <nlohmann/json.hpp>

#include "platform/ui/text.h"
#include "src/app/ui/UITab.h"
#include "tests/app/panels/items/item_screens_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace officialtest {
namespace {

using app::PanelOfficial;
using nlohmann::json;

// Opens the rank screen on the item screens' host and checks both directions of its talk with the
// server. requests() takes what the screen sent, reply() raises the event that carries server data
// to it, and count() and colour() read the label that a reply changes. Order matters: each test
// takes the opening's own request with requests(1) before it acts, so a later requests(n) speaks
// only of what the action sent.
const json kAskCount = {{"actionid", "reqSwData"}, {"params", json::object()}};

class Official : public itemscreens::ItemScreens {
protected:
    std::vector<json> requests(size_t count) {
        std::vector<json> out;
        // The expected ids are `count` copies of the same message, so 0 states that nothing was
        // sent.
        for (auto& b : sent(std::vector<uint16_t>(count, itemscreens::msg::cReqPushLuaTable))) {
            auto [path, text] = script(b);
            EXPECT_EQ(path, PanelOfficial::kPath);
            out.push_back(json::parse(text));
        }
        return out;
    }
    // The body travels as JSON text inside the event, not as a nested value. Passing another
    // `type` imitates data meant for a different panel.
    void reply(const json& data, const std::string& type = PanelOfficial::kType) {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA, {{"type", type}, {"data", data.dump()}});
    }
    plat::NodePtr root(const std::string& open) {
        auto m = std::dynamic_pointer_cast<PanelOfficial>(panels().module(open));
        return m ? find("PanelOfficial") : nullptr;
    }
    void press(const std::string& name) {
        auto w = find(name);
        // A failed ASSERT leaves only this helper; the calling test runs on to its own checks.
        ASSERT_TRUE(w) << name;
        plat::testing::tapAt(plat::testing::centreOf(*w));
    }
    std::shared_ptr<plat::Text> count() { return std::dynamic_pointer_cast<plat::Text>(find("labCurSw")); }
    uint32_t colour() {
        const auto c = count()->getTextColor();
        // Packs the channels as 0xRRGGBB without alpha: 255, 62, 62 gives 0xFF3E3E.
        return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    }
};

TEST_F(Official, EveryOpeningAsksOnceUnderBothNames) {
    // kOpen comes twice, so its second pass covers a reopening after a close.
    for (const char* name : {PanelOfficial::kOpen, PanelOfficial::kMenuOpen, PanelOfficial::kOpen}) {
        open(name);
        EXPECT_EQ(requests(1), std::vector<json>{kAskCount}) << name;
        ASSERT_TRUE(find("PanelOfficial_guanwei")) << name;
        EXPECT_EQ(count()->getString(), "0") << name;
        EXPECT_EQ(colour(), 0xFF3E3Eu) << name;
        auto tabs = plat::widgetCast<app::UITab>(find("tablistv"));
        ASSERT_TRUE(tabs);
        EXPECT_EQ(tabs->getCurIndex(), 1);
        EXPECT_EQ(tabs->getParent()->getLocalZOrder(), PanelOfficial::kTabZ);
        EXPECT_TRUE(find("btn_tab_post"));
        EXPECT_TRUE(find("btn_tab_chop"));
        close(name);
    }
}

TEST_F(Official, TabTwoOnlyTakesTheHighlightAndTabOneAgainReusesThePage) {
    open(PanelOfficial::kOpen);
    requests(1);
    reply({{"cmd", "exchangeSwSucceed"}, {"curSw", 12}, {"upNeedSw", 200}});
    auto page = find("PanelOfficial_guanwei");
    press("btn_tab_chop");
    requests(0);
    EXPECT_EQ(plat::widgetCast<app::UITab>(find("tablistv"))->getCurIndex(), 2);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(count()->getString(), "12");
    press("btn_tab_post");
    EXPECT_EQ(requests(1), std::vector<json>{kAskCount});
    // `page` still owns the old node, so an equal pointer proves the page was kept and not rebuilt
    // at the same address.
    EXPECT_EQ(find("PanelOfficial_guanwei"), page);
}

TEST_F(Official, BothRepliesShowTheCountInOneColour) {
    struct Case {
        json data;
        const char* shown;
    };
    // The cases run in turn on one open screen. 30 lies below the needed 200 and 250 above it, yet
    // the colour is the same. 1e30 does not fit 64 bits and stops at the largest signed value;
    // "none" is no object, so that figure stays.
    const Case cases[] = {
        {{{"cmd", "exchangeSwSucceed"}, {"curSw", 30}, {"upNeedSw", 200}}, "30"},
        {{{"cmd", "updateGuanWei"}, {"dataSw", {{"curSw", 30}, {"upNeedSw", 200}}}}, "30"},
        {{{"cmd", "updateGuanWei"}, {"dataSw", {{"curSw", 250}, {"upNeedSw", 200}}}}, "250"},
        {{{"cmd", "exchangeSwSucceed"}, {"curSw", 1e30}}, "9223372036854775807"},
        {{{"cmd", "updateGuanWei"}, {"dataSw", "none"}}, "9223372036854775807"},
    };
    open(PanelOfficial::kMenuOpen);
    requests(1);
    for (const Case& c : cases) {
        reply(c.data);
        EXPECT_EQ(count()->getString(), c.shown) << c.data.dump();
        EXPECT_EQ(colour(), PanelOfficial::kCountColour) << c.data.dump();
    }
    // Either reply would turn the count into 5 if it were accepted: the first has a foreign type,
    // the second an unknown cmd.
    reply({{"cmd", "exchangeSwSucceed"}, {"curSw", 5}}, "PanelBossPictrue");
    reply({{"cmd", "other"}, {"curSw", 5}});
    EXPECT_EQ(count()->getString(), "9223372036854775807");
}

TEST_F(Official, TheButtonAsksToActivateTheMount) {
    open(PanelOfficial::kOpen);
    requests(1);
    press("btnSuiPian1");
    // json::object() is needed for the empty params, as bare braces would make a null.
    EXPECT_EQ(requests(1), std::vector<json>{json({{"actionid", "reqGyData1"}, {"params", json::object()}})});
}

}  // namespace
}  // namespace officialtest
