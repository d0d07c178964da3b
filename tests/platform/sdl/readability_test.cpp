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
#include "platform/ui/button.h"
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

// A clipping list of the game's own kind, its corner at `pos`.
std::shared_ptr<OwnList> clippedList(const std::string& name, Size size, Vec2 pos) {
    auto list = std::make_shared<OwnList>();
    list->setName(name);
    list->setContentSize(size);
    list->setAnchorPoint({0, 0});
    list->setPosition(pos);
    list->setClippingEnabled(true);
    return list;
}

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
    auto list = clippedList("list", {200, 60}, {20, 100});
    list->addChild(text("row", "列表中的一行", {10, faulty ? 50.f : 20.f}));
    root->addChild(list);
    return f;
}

// An effect sprite whose animation data did not load.
SpritePtr missingEffect(const std::string& name) {
    auto effect = Sprite::create();
    effect->setName(name);
    effect->setProp("missingEffect", Value("anim/4/50017"));
    return effect;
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

// A screen's parts lie on a body: its own, or the frame its holder draws around it. A
// screen without one floats over what is behind it; a scene is the whole window.
TEST_F(Readability, AScreenWithoutABodyIsReported) {
    struct Case {
        const char* what;
        bool ownBody, holderFrame, wholeWindow, reported;
    } cases[] = {{"own body", true, false, false, false},
                 {"frame of its holder", false, true, false, false},
                 {"no body", false, false, false, true},
                 {"a scene", false, false, true, false}};
    for (const auto& c : cases) {
        Fixture f;
        f.top = Node::create();
        auto holder = Node::create();
        f.top->addChild(holder);
        if (c.holderFrame) holder->addChild(surface("frame", {620, 420}, {90, 90}));
        const Size size = c.wholeWindow ? Size{1000, 800} : Size{600, 400};
        const Vec2 at = c.wholeWindow ? Vec2{0, 0} : Vec2{100, 100};
        LayoutPtr root = c.ownBody ? surface("", size, at) : Layout::create();
        root->setContentSize(size);
        root->setPosition(at);
        root->setProp("screen", Value("Fixture"));
        root->addChild(text("title", "角色信息", {250, 360}));
        root->addChild(surface("cell", {68, 68}, {450, 200}));
        holder->addChild(root);
        f.screen = root.get();
        EXPECT_EQ(findings(f).count("no-body Fixture"), c.reported ? 1u : 0u) << c.what;
    }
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

// A tab's page fills most of the screen beside its title and tabs: a title its top edge
// cuts is covered, and so is a tab it half hides. Words it hides wholly, and words a small
// popup lays itself over, are hidden on purpose.
TEST_F(Readability, APageCuttingTheScreensPartsAtItsEdgeCoversThem) {
    log::setDebugLevel(1);  // stand-ins show while debugging
    struct Case {
        const char* what;
        Size size;
        float pageX;
        Vec2 title;  // the title "角色" on the 600 x 400 screen
        float tabX;  // the 70-wide tab right of the 560-wide page
        std::set<std::string> expected;
    } cases[] = {{"title and tab beside the page", {560, 360}, 0, {260, 368}, 565, {}},
                 {"title cut by the page's top edge", {560, 360}, 0, {260, 350}, 565, {"covered Fixture/title Page"}},
                 {"tab half under the page", {560, 360}, 0, {260, 368}, 525, {"covered Fixture/tab Page"}},
                 {"title wholly under the page", {560, 360}, 0, {260, 300}, 565, {}},
                 {"title cut by a popup's edge", {200, 120}, 0, {180, 100}, 565, {}},
                 {"words cut by the side of a large popup", {400, 300}, 150, {130, 200}, 565, {}}};
    for (const auto& c : cases) {
        Fixture f = buildScreen(false);
        f.screen->addChild(text("title", "角色", c.title));
        auto tab = Button::create("btn_missing_tab", "btn_missing_tab", "", TextureResType::PLIST);
        tab->setName("tab");
        tab->ignoreContentAdaptWithSize(false);
        tab->setContentSize({70, 90});
        tab->setAnchorPoint({0, 0});
        tab->setPosition({c.tabX, 150});
        f.screen->addChild(tab);
        auto page = surface("", c.size, {c.pageX, 0});
        page->setProp("screen", Value("Page"));
        page->setProp("screenIsDialog", Value(true));
        f.screen->addChild(page);
        std::set<std::string> keys;
        for (const auto& k : findings(f))
            if (k.find(" Page") != std::string::npos) keys.insert(k);
        EXPECT_EQ(keys, c.expected) << c.what;
    }
    log::setDebugLevel(0);
}

// A drawer slid up over the page hides the words wholly under its body, and its own
// parts over them are not in the way: nobody sees those words. Words it cuts at its edge
// are covered, and so are words under a bare opaque surface, and the drawer's own words
// when its body is attached after them (a question box that shows only its background).
TEST_F(Readability, APanelOverThePageHidesWhatLiesWhollyUnderIt) {
    struct Case {
        const char* what;
        float x;
        bool holdsParts, bodyLast;
        std::set<std::string> expected;
    } cases[] = {
        {"drawer over the words", 10, true, false, {}},
        {"drawer cutting the words", 50, true, false,
         {"covered Fixture/caption Fixture/drawer/body", "covered Fixture/first Fixture/drawer/body",
          "covered Fixture/caption Fixture/drawer/buy"}},
        {"bare surface over the words", 10, false, false,
         {"covered Fixture/caption Fixture/drawer/body", "covered Fixture/first Fixture/drawer/body",
          "covered Fixture/second Fixture/drawer/body"}},
        {"body attached after the drawer's words", 10, true, true, {"covered Fixture/drawer/row Fixture/drawer/body"}},
    };
    for (const auto& c : cases) {
        Fixture f = buildScreen(false);
        auto drawer = Layout::create();
        drawer->setName("drawer");
        drawer->setContentSize({400, 200});
        drawer->setAnchorPoint({0, 0});
        drawer->setPosition({c.x, 190});
        if (!c.bodyLast) drawer->addChild(surface("body", {400, 200}, {0, 0}));
        if (c.holdsParts) {
            drawer->addChild(text("row", "初心足迹", {20, 60}));
            drawer->addChild(surface("buy", {60, 30}, {20, 110}));  // over the caption below
        }
        if (c.bodyLast) drawer->addChild(surface("body", {400, 200}, {0, 0}));
        f.screen->addChild(drawer);
        EXPECT_EQ(findings(f), c.expected) << c.what;
    }
}

// A caption ending in a colon names the value written after it on its line; a value
// placed somewhere else on the page leaves the caption naming nothing.
TEST_F(Readability, ACaptionWithoutItsValueBesideItIsReported) {
    struct Case {
        const char* what;
        const char* caption;
        Vec2 value;  // where the value "12" stands
        bool reported;
    } cases[] = {{"value after the caption", "护体等级：", {530, 250}, false},
                 {"value far below, by the next caption", "护体等级：", {260, 40}, true},
                 {"value on the line but far to the right", "等级:", {580, 250}, true},
                 {"value starting under a heading", "活动说明：", {422, 222}, false},
                 {"no colon: a title, not a caption", "护体等级", {260, 40}, false}};
    for (const auto& c : cases) {
        Fixture f = buildScreen(false);
        f.screen->addChild(text("cap_level", c.caption, {420, 250}));
        f.screen->addChild(text("lbl_level", "12", c.value));
        EXPECT_EQ(findings(f).count("lone-caption Fixture/cap_level"), c.reported ? 1u : 0u) << c.what;
    }
}

// A grid's cells draw their frames even when empty; cells without one leave a blank in
// the middle of the screen. A list without cells (nothing to show) is not a grid.
TEST_F(Readability, AGridWhoseCellsDrawNothingIsReported) {
    struct Case {
        const char* what;
        int cells;
        bool framed, reported;
    } cases[] = {{"framed cells", 4, true, false}, {"frame-less cells", 4, false, true}, {"no cells", 0, false, false}};
    for (const auto& c : cases) {
        Fixture f = buildScreen(false);
        auto grid = clippedList("grid", {160, 160}, {420, 20});
        for (int i = 0; i < c.cells; ++i) {
            auto cell = Layout::create();
            cell->setContentSize({70, 70});
            cell->setPosition({float(80 * (i % 2)), float(80 * (i / 2))});
            if (c.framed) cell->addChild(surface("frame", {68, 68}, {1, 1}));
            grid->addChild(cell);
        }
        f.screen->addChild(grid);
        EXPECT_EQ(findings(f).count("blank-cells Fixture/grid"), c.reported ? 1u : 0u) << c.what;
    }
}

// A caption-less button whose caption is a word picture laid on it: without the art the
// picture says its words and the button does not write its name under them.
TEST_F(Readability, AWordPictureOnAButtonIsItsCaption) {
    log::setDebugLevel(1);  // stand-ins show while debugging
    for (bool says : {true, false}) {
        Fixture f = buildScreen(false);
        auto button = Button::create("btn_missing_face", "btn_missing_face", "", TextureResType::PLIST);
        button->setName("switch");
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({120, 48});
        button->setPosition({300, 330});
        auto word = ImageView::create("word_missing_kind", TextureResType::PLIST);
        word->setName("word");
        word->ignoreContentAdaptWithSize(false);
        word->setContentSize({80, 30});
        word->setPosition({300, 330});
        if (says) word->setProp("standInLabel", Value("星座"));
        f.screen->addChild(button);
        f.screen->addChild(word);
        EXPECT_EQ(findings(f), says ? std::set<std::string>{} : std::set<std::string>{"covered Fixture/switch Fixture/word"})
            << says;
        if (says) {
            auto draws = draw(*f.top);
            auto it = std::find_if(draws.begin(), draws.end(), [&](const auto& d) { return d.node == word.get(); });
            ASSERT_NE(it, draws.end());
            EXPECT_GT(it->text.size.width, 0) << "the picture says its words";
        }
    }
    log::setDebugLevel(0);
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

// A list at rest starts with its first row and column whole; past its far sides lie the
// rows that scroll in.
TEST_F(Readability, AnItemCellCutAtTheListsStartIsCutOff) {
    const struct {
        const char* side;
        Vec2 at;  // in the 200 x 60 list
        bool reported;
    } cases[] = {{"top", {80, 30}, true}, {"left", {-10, 10}, true}, {"bottom", {80, -10}, false},
                 {"right", {180, 10}, false}, {"inside", {80, 10}, false}};
    for (const auto& c : cases) {
        Fixture f = buildScreen(false);
        auto cell = std::make_shared<CellKind>();
        cell->setName("cell");
        cell->setContentSize({40, 40});
        cell->addChild(surface("face", {40, 40}, {0, 0}));
        cell->setAnchorPoint({0, 0});
        cell->setPosition(c.at);
        f.screen->getChildByName("list")->addChild(cell);
        EXPECT_EQ(findings(f).count("cut-off Fixture/list/innerContainer/cell"), c.reported ? 1u : 0u) << c.side;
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
    for (const auto& d : draw(*f.top)) {
        if (std::find(empties.begin(), empties.end(), d.node) != empties.end()) {
            EXPECT_EQ(d.cover.size.width, 0) << "the empty frame hides nothing";
        }
    }
    log::setDebugLevel(0);
}

// An item's name a little wider than its cell takes a smaller size, not cut at its side.
TEST_F(Readability, AnItemNameWiderThanItsCellFitsIt) {
    log::setDebugLevel(1);
    setStandInNamer([](const std::string& image) { return image == "img_long_name" ? "轻型盔甲" : ""; });
    Fixture f = buildScreen(false);
    auto cell = std::make_shared<CellKind>();
    cell->setContentSize({60, 60});
    cell->setPosition({250, 300});
    auto icon = ImageView::create("img_long_name", TextureResType::PLIST);
    icon->setPosition({30, 30});
    cell->addChild(icon);
    f.screen->addChild(cell);
    Rect name;
    for (const auto& d : draw(*f.top))
        if (d.node == icon.get()) name = d.text;
    setStandInNamer(nullptr);
    log::setDebugLevel(0);
    const float left = 100 + 250;  // the screen lies at 100, 100
    EXPECT_GE(name.minX(), left + 2);
    EXPECT_LE(name.maxX(), left + 58) << "the whole name within the cell's margins";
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

// A sheet as large as its screen stands in as a backdrop that hides the screen under
// it; marked as a mask, it shades the screen and hides nothing.
TEST_F(Readability, AMaskedSheetDimsTheScreenBehind) {
    log::setDebugLevel(1);  // stand-ins show while debugging
    for (bool mask : {false, true}) {
        Fixture f = buildScreen(false);
        auto sheet = ImageView::create("img_mask_missing");
        sheet->ignoreContentAdaptWithSize(false);
        sheet->setContentSize({600, 400});
        sheet->setAnchorPoint({0, 0});
        if (mask) sheet->setProp(kStandInDim, Value(true));
        f.screen->addChild(sheet);
        auto draws = draw(*f.top);
        auto it = std::find_if(draws.begin(), draws.end(), [&](const auto& d) { return d.node == sheet.get(); });
        ASSERT_NE(it, draws.end()) << mask;
        EXPECT_EQ(it->cover.size.width > 0, !mask) << mask;
        EXPECT_EQ(it->solid.size.width > 0, !mask) << mask;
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
    auto effect = missingEffect("autoFightEffect");
    effect->setPosition({200, 200});
    top->addChild(effect);
    auto draws = draw(*top);
    auto it = std::find_if(draws.begin(), draws.end(), [&](const auto& d) { return d.node == effect.get(); });
    ASSERT_NE(it, draws.end());
    EXPECT_GT(it->text.size.width, 0) << "its name is drawn";
    EXPECT_EQ(it->cover.size.width, 0) << "it hides nothing under it";
    log::setDebugLevel(0);
}

// On a button it glows round the face: a rim there, nothing over the caption in the middle.
TEST_F(Readability, AnEffectWithoutItsFramesOnAButtonIsARimRoundItsFace) {
    log::setDebugLevel(1);
    auto top = Node::create();
    auto button = Button::create("btn_start_game", "", "", TextureResType::PLIST);
    button->setName("btn_start_game");
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({180, 64});
    button->setPosition({300, 300});
    top->addChild(button);
    auto pixels = [&] {
        draw(*top);
        auto* p = static_cast<const uint32_t*>(surfaceSdl->pixels);
        return std::vector<uint32_t>(p, p + surfaceSdl->w * surfaceSdl->h);
    };
    const auto plain = pixels();
    auto effect = missingEffect("welcomeEffect");
    effect->setPosition({90, 32});
    effect->setScale(0.75f);
    button->addChild(effect);
    const auto glowing = pixels();
    auto draws = draw(*top);
    auto it = std::find_if(draws.begin(), draws.end(), [&](const auto& d) { return d.node == effect.get(); });
    ASSERT_NE(it, draws.end());
    EXPECT_EQ(it->text.size.width, 0) << "no name over the caption";
    // The face spans x 210..390 and rows 800-332..800-268 of the picture.
    int onRim = 0, inside = 0;
    for (int y = 0; y < surfaceSdl->h; ++y)
        for (int x = 0; x < surfaceSdl->w; ++x) {
            if (plain[y * surfaceSdl->w + x] == glowing[y * surfaceSdl->w + x]) continue;
            bool deep = x > 216 && x < 384 && y > 474 && y < 526;
            ++(deep ? inside : onRim);
        }
    EXPECT_GT(onRim, 0) << "its rim is drawn";
    EXPECT_EQ(inside, 0) << "the caption's middle is left alone";
    log::setDebugLevel(0);
}

}  // namespace
