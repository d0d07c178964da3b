// The readability check over the draw records of a small screen: the faults a tester
// sees (text over text, a caption under a later surface, a label past its panel's edge,
// a part outside the frame, text cut by a clipping list of the game's own kind) are
// reported, and the same screen laid out cleanly is not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/input_script.h"
#include "platform/sdl/readability.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/image_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/stand_in_names.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {

const Rect kWindow(0, 0, 1000, 800);

LayoutPtr surface(const std::string& name, Size size, Vec2 pos) {
    auto l = Layout::create();
    l->setName(name);
    l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    l->setBackGroundColor({40, 40, 60});
    l->setContentSize(size);
    l->setAnchorPoint({0, 0});
    l->setPosition(pos);
    return l;
}

TextPtr text(const std::string& name, const std::string& words, Vec2 pos) {
    auto t = Text::create(words, "", 20);
    t->setName(name);
    t->setAnchorPoint({0, 0});
    t->setPosition(pos);
    return t;
}

// A list kind the renderer has no drawer of its own for, as the game's lists are.
class OwnList : public ScrollView {
public:
    const char* kindName() const override { return "OwnList"; }
};

struct Fixture {
    NodePtr top;
    Node* screen = nullptr;
};

// One screen; `faulty` moves its parts onto each other and past their edges.
Fixture buildScreen(bool faulty) {
    Fixture f;
    f.top = Node::create();
    auto root = surface("", {600, 400}, {100, 100});
    root->setProp("screen", Value("Fixture"));
    f.top->addChild(root);
    f.screen = root.get();
    root->addChild(text("first", "甲乙丙", {20, 200}));
    root->addChild(text("second", "丁戊己", {faulty ? 30.f : 300.f, 200}));
    root->addChild(text("caption", "说明文字", {20, 300}));
    root->addChild(surface("box", {60, 40}, faulty ? Vec2{30, 295} : Vec2{450, 300}));
    auto panel = surface("panel", {120, 60}, {300, 40});
    panel->addChild(text("label", faulty ? "一段放不下的很长说明" : "短", {10, 20}));
    root->addChild(panel);
    root->addChild(surface("badge", {40, 40}, faulty ? Vec2{-30, 20} : Vec2{20, 20}));
    auto list = std::make_shared<OwnList>();
    list->setName("list");
    list->setContentSize({200, 60});
    list->setAnchorPoint({0, 0});
    list->setPosition({20, 100});
    list->setClippingEnabled(true);
    list->addChild(text("row", "列表中的一行", {10, faulty ? 50.f : 20.f}));
    root->addChild(list);
    return f;
}

class Readability : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        surfaceSdl = SDL_CreateRGBSurfaceWithFormat(0, 1000, 800, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surfaceSdl);
        ASSERT_TRUE(sdl);
        renderer = std::make_unique<sdl::Renderer>(sdl);
        sdl::registerAllDrawers(*renderer);
        renderer->canvas().setMapping(1, 1, 1000, 800);
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surfaceSdl) SDL_FreeSurface(surfaceSdl);
        HeadlessApp::TearDown();
    }
    std::vector<sdl::DrawRecord> draw(Node& top) {
        std::vector<sdl::DrawRecord> draws;
        renderer->recordDraws(&draws);
        renderer->renderFrame(&top);
        renderer->recordDraws(nullptr);
        return draws;
    }
    std::set<std::string> findings(const Fixture& f) {
        auto draws = draw(*f.top);
        EXPECT_EQ(sdl::screenUnderTest(draws), f.screen);
        std::set<std::string> keys;
        for (const auto& found : sdl::findUnreadable(draws, f.screen, f.screen, kWindow)) keys.insert(found.key());
        return keys;
    }
    SDL_Surface* surfaceSdl = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<sdl::Renderer> renderer;
};

TEST_F(Readability, CleanScreenHasNoFinding) {
    EXPECT_EQ(findings(buildScreen(false)), std::set<std::string>{});
}

TEST_F(Readability, EachFaultOfTheScreenIsReported) {
    std::set<std::string> keys = findings(buildScreen(true));
    const char* expected[] = {
        "text-over-text Fixture/second Fixture/first",
        "covered Fixture/caption Fixture/box",
        "past-edge Fixture/panel/label Fixture/panel",
        "outside-frame Fixture/badge Fixture",
        "cut-off Fixture/list/innerContainer/row",
    };
    for (const char* want : expected) EXPECT_TRUE(keys.count(want)) << want;
}

TEST_F(Readability, OnlyTheWidgetAskedAboutIsChecked) {
    Fixture f = buildScreen(true);
    auto draws = draw(*f.top);
    Node* panel = f.screen->getChildByName("panel").get();
    auto found = sdl::findUnreadable(draws, panel, f.screen, kWindow);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, "past-edge");
}

// "expect readable NAME" fails with the findings about that widget in the frame drawn.
TEST_F(Readability, ScriptCheckFailsWithTheWidgetsFindings) {
    Director::instance().setDesignResolutionSize(1000, 800, ResolutionPolicy::FIXED_WIDTH);
    Fixture f = buildScreen(true);
    sdl::InputInjector inject;
    inject.draws = [&] { return draw(*f.top); };
    struct Case {
        const char* line;
        const char* failure;  // empty: the check passes
    } cases[] = {
        {"1 expect readable caption", "covered Fixture/caption Fixture/box"},
        {"1 expect readable label", "past-edge Fixture/panel/label Fixture/panel"},
        {"1 expect readable badge", "outside-frame Fixture/badge Fixture"},
        {"1 expect readable box", ""},
    };
    for (const auto& c : cases) {
        sdl::InputScriptPlayer player(sdl::parseInputScript(c.line), inject, [&] { return f.top.get(); });
        for (int i = 0; i < sdl::kMaxScriptWait + 3; ++i) player.step();
        player.finish();
        if (!*c.failure) {
            EXPECT_TRUE(player.failures().empty()) << c.line << ": " << player.failures().front();
            continue;
        }
        ASSERT_EQ(player.failures().size(), 1u) << c.line;
        EXPECT_NE(player.failures()[0].find(c.failure), std::string::npos) << player.failures()[0];
    }
}

TEST_F(Readability, PartsParkedOffTheWindowAreNotReported) {
    Fixture f = buildScreen(false);
    f.screen->getChildByName("badge")->setPosition({10000, 10000});
    EXPECT_EQ(findings(f), std::set<std::string>{});
}

// A dialog over the panel is the screen under test; the panel's words it hides are not
// a finding of the panel, while a plain surface over them is.
TEST_F(Readability, ADialogOverThePanelHidesItOnPurpose) {
    for (bool isDialog : {true, false}) {
        Fixture f = buildScreen(false);
        auto over = surface("over", {200, 100}, {10, 280});
        over->setProp("screen", Value("Over"));
        if (isDialog) over->setProp("screenIsDialog", Value(true));
        f.screen->addChild(over);
        auto draws = draw(*f.top);
        EXPECT_EQ(sdl::screenUnderTest(draws), f.screen);
        EXPECT_EQ(sdl::findUnreadable(draws, f.screen, f.screen, kWindow).empty(), isDialog) << isDialog;
    }
    Fixture f = buildScreen(false);
    auto dialog = surface("dialog", {200, 100}, {300, 300});
    dialog->setProp("screen", Value("Dialog"));
    f.top->addChild(dialog);
    EXPECT_EQ(sdl::screenUnderTest(draw(*f.top)), dialog.get());
}

// A card of its own held beside the screen (a compare card left of an item card) keeps
// to its own frame, not to its holder's.
TEST_F(Readability, ACardBesideItsHolderKeepsToItsOwnFrame) {
    for (bool overhang : {false, true}) {
        Fixture f = buildScreen(false);
        auto card = surface("card", {90, 200}, {-90, 0});
        card->setProp("screen", Value("Card"));
        card->setProp("screenIsDialog", Value(true));
        card->addChild(surface("part", {40, 40}, overhang ? Vec2{70, 10} : Vec2{10, 10}));
        f.screen->addChild(card);
        std::set<std::string> keys = findings(f);
        EXPECT_EQ(keys, overhang ? std::set<std::string>{"outside-frame Card/part Fixture"} : std::set<std::string>{})
            << overhang;
    }
}

// An item cell of a clipped grid is covered only where it can be seen: the row the
// grid's clip hides may lie under the buttons below it.
class CellKind : public Layout {
public:
    const char* kindName() const override { return "ItemCell"; }
};

TEST_F(Readability, AnItemCellIsCoveredOnlyWhereItShows) {
    for (bool shown : {false, true}) {
        Fixture f = buildScreen(false);
        auto list = f.screen->getChildByName("list");
        auto cell = std::make_shared<CellKind>();
        cell->setName("cell");
        cell->setContentSize({40, 40});
        cell->addChild(surface("face", {40, 40}, {0, 0}));
        cell->setAnchorPoint({0, 0});
        cell->setPosition({150, shown ? 10.f : -50.f});
        list->addChild(cell);
        f.screen->addChild(surface("button", {60, 30}, {160, shown ? 105.f : 55.f}));
        std::set<std::string> keys = findings(f);
        EXPECT_EQ(keys.count("covered Fixture/list/innerContainer/cell Fixture/button"), shown ? 1u : 0u) << shown;
    }
}

// Cells side by side in a row, their art missing: each part stands in inside its own
// cell (the icon fills it, a corner badge takes a corner), and the empty frame draws
// nothing, so no cell lies over its neighbour.
TEST_F(Readability, TheStandInsOfAnItemCellKeepToTheCell) {
    log::setDebugLevel(1);  // stand-ins show while debugging
    Fixture f = buildScreen(false);
    std::vector<Node*> empties;
    for (int i = 0; i < 2; ++i) {
        auto cell = std::make_shared<CellKind>();
        cell->setName("cell" + std::to_string(i));
        cell->setContentSize({64, 64});
        cell->setAnchorPoint({0, 0});
        cell->setPosition({250.f + 68 * i, 300});
        auto add = [&](const char* frame, Vec2 anchor, Vec2 at) {
            auto image = ImageView::create(frame, TextureResType::PLIST);
            image->setAnchorPoint(anchor);
            image->setPosition(at);
            cell->addChild(image);
            return image.get();
        };
        empties.push_back(add("null", {0.5f, 0.5f}, {32, 32}));
        add("img_missing_icon", {0.5f, 0.5f}, {32, 32});
        add("img_missing_arrow", {0, 1}, {6, 58});
        f.screen->addChild(cell);
    }
    EXPECT_EQ(findings(f), std::set<std::string>{});
    for (const auto& d : draw(*f.top))
        if (std::find(empties.begin(), empties.end(), d.node) != empties.end())
            EXPECT_EQ(d.cover.size.width, 0) << "the empty frame hides nothing";
    log::setDebugLevel(0);
}

// Words under a dialog read through it unless its body is wholly opaque.
TEST_F(Readability, OnlyASolidBodyHidesTheWordsUnderIt) {
    for (int opacity : {255, 210}) {
        Fixture f = buildScreen(false);
        auto body = surface("body", {300, 150}, {10, 180});
        body->setBackGroundColorOpacity(uint8_t(opacity));
        body->addChild(text("words", "复仇宣言", {20, 25}));
        f.screen->addChild(body);
        std::set<std::string> keys = findings(f);
        EXPECT_EQ(keys.count("text-over-text Fixture/body/words Fixture/first"), opacity == 255 ? 0u : 1u) << opacity;
    }
}

// Without its art, a card that holds a dialog's parts (or a body marked as one) stands in
// opaque, as its art is; a bare picture of the same size stays see-through.
TEST_F(Readability, AMissingCardThatHoldsPartsStandsInOpaque) {
    log::setDebugLevel(1);  // stand-ins show while debugging
    struct Case {
        const char* what;
        bool holds, marked, solid;
    } cases[] = {{"card with words", true, false, true}, {"marked body", false, true, true}, {"bare picture", false, false, false}};
    for (const auto& c : cases) {
        Fixture f = buildScreen(false);
        auto card = ImageView::create("img_tips_missing");
        card->ignoreContentAdaptWithSize(false);
        card->setContentSize({300, 150});
        card->setAnchorPoint({0, 0});
        card->setPosition({10, 180});
        if (c.holds) card->addChild(text("words", "习得新技能", {20, 25}));
        if (c.marked) card->setProp(kStandInBody, Value(true));
        f.screen->addChild(card);
        auto draws = draw(*f.top);
        auto it = std::find_if(draws.begin(), draws.end(), [&](const auto& d) { return d.node == card.get(); });
        ASSERT_NE(it, draws.end()) << c.what;
        EXPECT_EQ(it->solid.size.width > 0, c.solid) << c.what;
    }
    log::setDebugLevel(0);
}

// The HUD's notices run over every screen on purpose; their words over the screen's
// are not the screen's fault.
TEST_F(Readability, NoticesOfTheHudOverTheScreenAreNotReported) {
    Fixture f = buildScreen(false);
    auto notice = text("notice", "公告：今晚八点攻城", {120, 295});
    notice->setProp("screen", Value("Notices"));
    notice->setProp("screenIsHud", Value(true));
    f.top->addChild(notice);
    auto draws = draw(*f.top);
    EXPECT_EQ(sdl::screenUnderTest(draws), f.screen);
    EXPECT_TRUE(sdl::findUnreadable(draws, f.screen, f.screen, kWindow).empty());
}

TEST_F(Readability, AnEffectWithoutItsFramesSaysItsName) {
    log::setDebugLevel(1);  // stand-ins show while debugging
    auto top = Node::create();
    auto effect = Sprite::create();
    effect->setName("autoFightEffect");
    effect->setProp("missingEffect", Value("anim/4/50017"));
    effect->setPosition({200, 200});
    top->addChild(effect);
    auto draws = draw(*top);
    auto it = std::find_if(draws.begin(), draws.end(), [&](const auto& d) { return d.node == effect.get(); });
    ASSERT_NE(it, draws.end());
    EXPECT_GT(it->text.size.width, 0) << "its name is drawn";
    EXPECT_EQ(it->cover.size.width, 0) << "it hides nothing under it";
    log::setDebugLevel(0);
}

}  // namespace
