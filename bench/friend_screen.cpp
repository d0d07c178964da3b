// The friends screen: a page of 200 relations rebuilt (the entries sorted, the online ones
// written to the device store, the rows in view drawn; target under 2 ms), and a
// conversation rebuilt from a full history to the 49 bubbles it keeps (under 5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/friend/PanelFriend.h"
#include "src/app/startup/screen_list.h"
#include "src/app/user_config.h"
#include "tests/support/platform/headless_app.h"

namespace {

struct Screen {
    plat::test::HeadlessEnv env;
    app::PanelFriend module;
    plat::NodePtr root;

    Screen() {
        plat::log::setDebugLevel(0);
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::createNetClient();
        if (!app::UserConfig) app::UserConfig = std::make_unique<app::UserConfigStore>();
        app::registerAllScreens();
        app::game.chrName = "我";
        for (int i = 0; i < 200; ++i) {
            auto f = std::make_shared<app::FriendInfo>();
            f->name = "好友" + std::to_string(i);
            f->title = 100;
            f->online_state = i % 3 ? 1 : 0;
            f->level = 1 + (i * 37) % 90;
            f->job = 100 + i % 3;
            f->gender = 200 + i % 2;
            f->guild = "帮会" + std::to_string(i % 7);
            app::NetClient->mFriends[f->name] = f;
        }
        // A full history: the partner's lines and the player's, with emoticons and links.
        for (int i = 0; i < 200; ++i) {
            app::NetChat c;
            c.m_strType = app::Const::str_chat_private;
            c.m_strName = "好友1";
            if (i % 2) c.m_MyName = "我";
            c.m_strMsg = "第" + std::to_string(i) + "句 /01 看 <item src=\"屠龙,5,2\"/> 快来/12";
            app::NetClient->mChatHistroy.push_back(c);
        }
        root = module.initView({});
        env.scene->addChild(root);
        module.switchPage(2);
    }
    ~Screen() {
        root->removeFromParent();
        app::destroyNetClient();
    }
};

void BM_RebuildFriendsPage(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.module.rebuildList();
        screen.env.step(1);  // the rows in view are drawn
    }
    state.counters["rows"] = double(screen.module.contacts().size());
}
BENCHMARK(BM_RebuildFriendsPage)->Unit(benchmark::kMillisecond);

// The same without the frame: the rebuild itself, the store put in the device record but
// its file not yet written (that happens once, at the next frame).
void BM_RebuildFriendsPageWithoutTheFrame(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.module.rebuildList();
}
BENCHMARK(BM_RebuildFriendsPageWithoutTheFrame)->Unit(benchmark::kMillisecond);

void BM_ConversationFromFullHistory(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.module.conversation().refresh("好友1");
    state.counters["bubbles"] = double(screen.module.conversation().view()->getItems().size());
}
BENCHMARK(BM_ConversationFromFullHistory)->Unit(benchmark::kMillisecond);

}  // namespace
