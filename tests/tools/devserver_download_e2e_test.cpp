// The resource pack end to end against the in-process test server: the screen opened from
// the HUD's entry, the whole pack fetched from the test server's HTTP side (one file failing
// once, so a pause and a resume finish it), the pack reported whole and the reward claimed.
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/native/download_manager.h"
#include "platform/ui/button.h"
#include "src/app/file_list.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UITableView.h"
#include "tests/tools/devserver_client_fixture.h"
#include "tools/devserver/download_feature.h"

namespace devserver_test {
namespace {

class DownloadE2E : public DevserverClientTest {
protected:
    std::shared_ptr<plat::Button> button() { return std::dynamic_pointer_cast<plat::Button>(find("btnget")); }
    std::string title() {
        auto b = button();
        return b ? b->getTitleText() : "";
    }
    bool pressWhenTitled(const std::string& t) {
        if (!pumpWorld([&] { return title() == t; }, 200)) return false;
        return tap("btnget");
    }
    int bagCount(int type) {
        int n = 0;
        for (int pos = 0; pos < 150; ++pos)
            if (const app::NetItem* item = app::NetClient->getNetItem(pos); item && item->mTypeID == type)
                n += item->mNumber;
        return n;
    }
};

TEST_F(DownloadE2E, TheWholePackIsFetchedReportedAndItsRewardClaimed) {
    ASSERT_EQ(world->addRole("pack_fetcher", devserver::Role{"取包人", ""}), 100);
    backend().setPack({devserver::pack::kPrefix,
                       {devserver::pack::files().begin(), devserver::pack::files().end()},
                       0,
                       {devserver::pack::kFailsOnce}});
    enterTheWorld("pack_fetcher");
    plat::DownloadManager::instance().setDownUrl(backend().url(devserver::pack::kPrefix));

    ASSERT_TRUE(pumpWorld([&] { return find("extend_download") != nullptr; }));
    ASSERT_TRUE(tap("extend_download"));
    ASSERT_TRUE(pressWhenTitled("立即下载"));
    const int total = int(devserver::pack::files().size());
    ASSERT_EQ(app::game.totalLoadNum, total);
    // Every file but the one that fails once arrives; the pack is not whole yet.
    ASSERT_TRUE(pumpWorld([] { return app::game.needLoadNum == 1 && !plat::DownloadManager::instance().runningCount(); },
                          2000));
    EXPECT_FALSE(app::game.downloadAll);
    EXPECT_EQ(title(), "暂停下载");

    ASSERT_TRUE(tap("btnget"));  // pause
    ASSERT_TRUE(pressWhenTitled("开始下载"));
    ASSERT_TRUE(pumpWorld([] { return app::game.downloadAll; }, 2000));
    const std::string nds = plat::FileUtils::instance().getWritablePath() + "nds/";
    for (const auto& [path, bytes] : devserver::pack::files())
        EXPECT_EQ(plat::FileUtils::readFile(nds + path), bytes) << path;

    // The hook told the server; its answer makes the reward claimable.
    ASSERT_TRUE(pumpWorld([] { return app::game.isGetLoadAwarded == 1; }));
    const int cards = bagCount(33070023);
    ASSERT_TRUE(pressWhenTitled("领取奖励"));
    ASSERT_TRUE(pumpWorld([] { return app::game.isGetLoadAwarded == 2; }));
    ASSERT_TRUE(pumpWorld([&] { return bagCount(33070023) == cards + 1; }));
    EXPECT_EQ(std::dynamic_pointer_cast<app::UITableView>(find("PanelDownLoad")->findByName("awardList"))->getTableView()->getCellCount(), 3u);
}

}  // namespace
}  // namespace devserver_test

namespace devserver_test {
namespace {

TEST(DownloadPack, TheShippedListIsTheTestServersPack) {
    EXPECT_EQ(plat::FileUtils::readFile(std::string(SOURCE_ROOT) + "/res/" + app::FileList::kListFile),
              devserver::pack::listText());
    auto parsed = app::FileList::parse(devserver::pack::listText());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->size(), devserver::pack::files().size());
}

}  // namespace
}  // namespace devserver_test
