// The next-function preview: built from the cached push, shown and hidden by later
// pushes, its level image and art keys checked, and its place following the layout.
#include "src/app/hud/UIFuncPreview.h"

#include "platform/ui/image_view.h"
#include "tests/app/hud/hud_fixture.h"

namespace hud {
namespace {

namespace fp = app::UIFuncPreview;

class FuncPreview : public HudTest {
protected:
    // Sends a push in the shape the handler expects: "visible" beside the data as well as inside
    // it. It is copied out first, because the map is moved into the event afterwards; without the
    // key it goes as an empty value.
    void push(plat::ValueMap data) {
        const plat::Value visible = data.count("visible") ? data["visible"] : plat::Value();
        raise("EVENT_HANDLE_FUNC_PREVIEW", {{"visible", visible}, {"data", plat::Value(std::move(data))}});
    }
    // Reads the level back from the name of the image on show. It needs a preview, so callers push
    // a visible one first.
    std::string levelFrame() {
        return std::static_pointer_cast<plat::ImageView>(fp::preview()->findByName("word_func_level"))->getImage().name;
    }
};

TEST_F(FuncPreview, ACachedPushShowsAtOnceAtTheTopRight) {
    // Stored before init, as if the push had come before the HUD was there; init must build from
    // it without waiting for another event.
    app::NetClient->mFuncPreview =
        plat::Value(plat::ValueMap{{"visible", plat::Value(true)}, {"data", plat::Value(plat::ValueMap{{"level", 2}})}});
    fp::init(running());
    auto preview = fp::preview();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->getParent(), running().get());
    EXPECT_EQ(preview->getLocalZOrder(), 10);
    EXPECT_EQ(preview->getAnchorPoint(), plat::Vec2(1, 1));
    // Anchored by its top right corner, the preview touches the window's right edge at 1500 and
    // hangs 195 below the top, at 1005.
    EXPECT_EQ(preview->getPosition(), plat::Vec2(1500, 1200 - 195));
}

TEST_F(FuncPreview, NothingIsMadeWithoutAShownPush) {
    fp::init(running());
    EXPECT_FALSE(fp::preview());
    // A push that hides must not create a preview just to hide it. The later one, with a preview
    // present, hides the node and keeps it.
    push({{"visible", plat::Value(false)}});
    EXPECT_FALSE(fp::preview());
    push({{"visible", plat::Value(true)}});
    ASSERT_TRUE(fp::preview());
    push({{"visible", plat::Value(false)}});
    EXPECT_FALSE(fp::preview()->isVisible());
}

TEST_F(FuncPreview, LevelsOutsideOneToFiveAndANullIconChangeNothing) {
    fp::init(running());
    // Sets a valid level first, so that an ignored value can be told from one that fell back to
    // some default.
    push({{"visible", plat::Value(true)}, {"level", plat::Value(3)}});
    ASSERT_EQ(levelFrame(), "word_func_level_3");
    // Two are out of range, 2.5 is not whole, and "4" would be in range but is text and not a
    // number. The rest of such a push still counts: the preview stays visible.
    for (const plat::Value& bad : {plat::Value(6), plat::Value(0), plat::Value(2.5), plat::Value("4")}) {
        push({{"visible", plat::Value(true)}, {"level", bad}, {"pushicon", plat::Value("null")}});
        EXPECT_EQ(levelFrame(), "word_func_level_3") << bad.toString();
        EXPECT_TRUE(fp::preview()->isVisible());
    }
    EXPECT_EQ(fp::preview()->findByName("img_func_icon")->getScale(), 1);
}

TEST_F(FuncPreview, ArtKeysAreLettersDigitsAndUnderscoresOnly) {
    struct Case {
        std::string key;
        bool ok;
    };
    // The pair of 64 and 65 letters fixes the longest key allowed. A dot or a slash is enough to
    // refuse a key, and letters outside ASCII do not count as letters here.
    const Case cases[] = {{"wing_01", true},  {"", false},          {"../x", false},
                          {"a/b", false},     {"a.png", false},     {std::string(64, 'a'), true},
                          {std::string(65, 'a'), false}, {"名字", false}};
    for (const Case& c : cases) EXPECT_EQ(fp::isArtKey(c.key), c.ok) << c.key;
}

TEST_F(FuncPreview, APreviewMadeInTheMenuLayoutStartsSlidOut) {
    fp::init(running());
    // No preview exists yet, so the layout has to be remembered for the one the push makes.
    fp::set_UIFuncPreview_visible(false);
    push({{"visible", plat::Value(true)}});
    // Checked without letting time pass: the new preview is placed outside at once, whereas coming
    // back takes the short slide below.
    EXPECT_EQ(fp::preview()->getPositionX(), 1500 + 900);
    fp::set_UIFuncPreview_visible(true);
    advance(0.25);
    EXPECT_EQ(fp::preview()->getPositionX(), 1500);
}

}  // namespace
}  // namespace hud
