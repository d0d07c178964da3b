// What covers what on the desktop: the world (ground, avatars, their names and plates)
// draws under every layer the game scene puts above its map, so an open panel's images
// and words are never crossed by an avatar standing behind it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/native/ghost_manager.h"
#include "platform/native/native_game_scene.h"
#include "platform/native/world_constants.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "tests/support/platform/fake_world.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;
using plat::test::FakeWorld;
namespace w = plat::world;

namespace {

// Climbs the parent links up to the root. A node counts as below itself, and a null node is below
// nothing.
bool below(const Node* n, const Node* top) {
    for (; n; n = n->getParent())
        if (n == top) return true;
    return false;
}

class DrawOrder : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1500, 1200, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        // A failure here leaves SetUp early, but gtest still runs TearDown, which is why that
        // checks its pointers before freeing them.
        ASSERT_TRUE(sdl);
        renderer = std::make_unique<sdl::Renderer>(sdl);
        sdl::registerAllDrawers(*renderer);
        renderer->canvas().setMapping(1, 1, 1500, 1200);
    }
    // Takes things down in reverse: the world while the app still stands, then the drawing
    // renderer before the SDL one it uses, then the surface under both, and the app last.
    void TearDown() override {
        world.reset();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        HeadlessApp::TearDown();
    }
    std::unique_ptr<FakeWorld> world;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<sdl::Renderer> renderer;
};

// Builds a scene with two avatars under a panel, records one frame's draws in order, and checks
// that the last draw from the map comes before the first from the panel.
TEST_F(DrawOrder, EveryPanelDrawComesAfterEveryWorldDraw) {
    auto scene = NativeGameScene::create();
    director().runWithScene(scene);
    world = std::make_unique<FakeWorld>();
    world->enterMap("v001", FakeWorld::openGrid(60, 60));
    world->enterSelf(1, 30, 30);
    world->enterGhost(2, w::GHOST_NPC, "老村长", 31, 30);
    step(3);
    // A HUD part and an open panel over the avatars, as the game scene stacks them.
    auto hud = Widget::create();
    scene->addChild(hud, 9);
    hud->addChild(Text::create("等级", "", 20));
    auto panel = Widget::create();
    panel->setContentSize({900, 760});
    panel->setPosition({300, 200});
    auto bg = ImageView::create("no_such_panel_bg.png");
    // Keeps the size set on the next line instead of taking the picture's own.
    bg->ignoreContentAdaptWithSize(false);
    bg->setContentSize({900, 760});
    bg->setAnchorPoint({0, 0});
    panel->addChild(bg);
    auto text = Text::create("等级", "", 24);
    text->setPosition({450, 400});
    panel->addChild(text);
    scene->addChild(panel, 50);

    std::vector<sdl::DrawRecord> draws;
    renderer->recordDraws(&draws);
    renderer->renderFrame(scene.get());
    // Recording stops here, so the renderer is not left writing to a local vector.
    renderer->recordDraws(nullptr);

    Node* map = scene->getMapLayer().get();
    // These starting values would pass the order check even if nothing had been drawn, so the two
    // counts have to prove that both sides were. Draws of the HUD part belong to neither side and
    // are passed over.
    int lastWorld = -1, firstPanel = int(draws.size()), ghosts = 0, panelDraws = 0;
    for (int i = 0; i < int(draws.size()); ++i) {
        if (below(draws[size_t(i)].node, map)) {
            lastWorld = i;
            ghosts += draws[size_t(i)].kind == "PixesGhost";
        } else if (below(draws[size_t(i)].node, panel.get())) {
            firstPanel = std::min(firstPanel, i);
            ++panelDraws;
        }
    }
    // One is the player's own avatar from enterSelf, the other the NPC from enterGhost.
    EXPECT_EQ(ghosts, 2) << "both avatars are drawn";
    EXPECT_GE(panelDraws, 2) << "the backdrop and the words";
    EXPECT_LT(lastWorld, firstPanel);
}

}  // namespace
