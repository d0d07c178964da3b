// Closing a screen never waits for the disk: what the settings and chat screens save as
// they close is written and synced by the settings store's writer thread, never by the
// frame's.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/core/file_utils.h"
#include "platform/core/user_default.h"
#include "src/app/bus/events.h"
#include "src/app/layers/panel_table.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/UITipsManager.h"
#include "src/app/user_config.h"
#include "tests/support/panel_host.h"

namespace test {
namespace {

class ScreenClose : public PanelHost {
protected:
    void SetUp() override {
        PanelHost::SetUp();
        plat::UserDefault::instance().waitForWrites();  // the start-up's own write is not a close's
        const auto frameThread = std::this_thread::get_id();
        plat::FileUtils::instance().setObserver([this, frameThread](plat::FileOp op, const std::string&) {
            if (op != plat::FileOp::Sync) return;
            std::lock_guard lock(mutex);
            ++(std::this_thread::get_id() == frameThread ? onFrame : offFrame);
        });
    }
    void TearDown() override {
        plat::UserDefault::instance().waitForWrites();
        plat::FileUtils::instance().setObserver(nullptr);
        PanelHost::TearDown();
    }
    std::mutex mutex;
    int onFrame = 0, offFrame = 0;
};

TEST_F(ScreenClose, NoScreenOrDialogSyncsAFileOnTheFrame) {
    int change = 0;
    for (const auto& [name, row] : app::panel_all()) {
        // Every close finds a change to save.
        app::UserConfig->setConf("SmartEatHPPercent", 10 + 10 * (++change % 9));
        open(name);
        close(name);
        step(3);
    }
    for (const auto& t : app::UITipsManager::tipsConfig()) {
        app::NetClient->dispatchEvent(app::EVENT_SHOW_TIPS, {{"str", t.key}});
        step(2);
        app::NetClient->dispatchEvent(app::EVENT_HIDE_TIPS, {{"str", t.key}});
        step(3);
    }
    plat::UserDefault::instance().waitForWrites();
    std::lock_guard lock(mutex);
    EXPECT_EQ(onFrame, 0);
    EXPECT_GT(offFrame, 0);  // the settings and chat screens did save, off the frame
}

}  // namespace
}  // namespace test
