// The HUD parts on the headless client: the game-scene fixture (network client, fake
// world with the own avatar, screen rows and layouts) without entering the scene; a part
// is built from its shipped layout into the running scene. Frames step the virtual clock.
#pragma once

#include <string>
#include <vector>

#include "platform/core/director.h"
#include "protocol/message_table.h"
#include "src/app/ui/UILuaLoader.h"
#include "tests/app/scenes/game_scene_fixture.h"

namespace hud {

class HudTest : public gs::GameSceneTest {
protected:
    // Loads a shipped layout into the running scene.
    plat::WidgetPtr load(const std::string& layout) {
        auto root = app::UILuaLoader::load("uilayout/" + layout + ".uif");
        if (root) running()->addChild(root);
        return root;
    }
    plat::NodePtr running() { return plat::Director::instance().getRunningScene(); }
    // Records every event of these names from now on.
    void listen(std::initializer_list<const char*> names) {
        for (const char* n : names)
            app::NetClient->addEventListener(n, [this](const plat::Value& e) { events.push_back(e); });
    }
    // Connects to the fake game server, which reads every request from then on.
    void connect() {
        gameServer().accept();
        app::NetClient->connect("127.0.0.1", gameServer().port());
        ASSERT_TRUE(gameServer().pumpUntil([] { return app::NetClient->_connected; }));
        app::NetClient->mGameEntered = true;  // the fixture plays inside an entered game
    }
    // The script-channel requests ("path body") the server has read, after reading `atLeast`.
    std::vector<std::string> scriptRequests(size_t atLeast) {
        for (size_t have = gameServer().receivedCount(plat::msg::cReqPushLuaTable); have < atLeast; ++have)
            gameServer().expect(plat::msg::cReqPushLuaTable);
        gameServer().pumpScript(60);
        std::vector<std::string> out;
        for (const auto& r : gameServer().received()) {
            if (r.id != plat::msg::cReqPushLuaTable) continue;
            auto body = r.body();
            const std::string path = body.readString();
            out.push_back(path + " " + body.readString());
        }
        return out;
    }
    // Overwrites an attribute of the own character.
    void setSelf(int index, double value) { plat::NetCC::instance().getMainGhost()->setAttr(index, plat::Value(value)); }
};

}  // namespace hud
