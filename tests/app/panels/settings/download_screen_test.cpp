// The resource-pack download screen: the first listing and its progress and title, pause
// and resume, files finishing while open or paused, the server's reward replies, the
// claim's guard, and the state kept in `game` across openings until it is reset.
#include "src/app/panels/settings/PanelDownLoad.h"

#include <filesystem>
#include <fstream>

#include "platform/core/file_utils.h"
#include "platform/core/lua_event_listener.h"
#include "platform/core/sha256.h"
#include "platform/native/download_manager.h"
#include "platform/native/native_event_codes.h"
#include "src/app/game.h"
#include "src/app/net/native_net_events.h"
#include "src/app/util_widget.h"
#include "tests/app/panels/npc/npc_fixture.h"

namespace npctest {
namespace {

using app::game;
using app::PanelDownLoad;

constexpr const char* kOpen = "extend_download";
constexpr const char* kFresh = "script gui.PanelDownLoad.handlePanelData fresh";
constexpr const char* kDownAll = "script gui.PanelDownLoad.handlePanelData downall";

std::string fileName(int i) { return "f/" + std::to_string(i) + ".dat"; }
// The content differs from file to file, so no two files share a digest and one cannot pass for
// another.
std::string bytesOf(int i) { return "pack file " + std::to_string(i); }

// Works with two folders under the writable path: list/ holds the pack's list and is added as a
// search path, and nds/ is where downloaded files are saved. The tests change what lies in them
// before an opening to choose what the screen finds.
class DownloadScreen : public NpcDialogs {
protected:
    void SetUp() override {
        NpcDialogs::SetUp();
        // The hooks count finished files, not the screen. Without them arrived() would change
        // nothing, and files finishing after a close would be lost to the count.
        app::installNetEventHooks();
        listDir = writablePath() + "list/";
        plat::FileUtils::instance().addSearchPath(listDir, true);
        plat::DownloadManager::instance().setSavePath(writablePath() + "nds/");
        // Drops whatever the set-up sent, so the first check in a test starts from an empty
        // record.
        wire();
    }
    // A pack of `total` files whose first `present` are already in the save folder.
    void pack(int total, int present) {
        std::string text = R"({"files":[)";
        for (int i = 0; i < total; ++i) {
            // Size and digest come from the same bytes that are written below, so a file counted
            // in `present` matches its entry in the list.
            const std::string bytes = bytesOf(i);
            text += std::string(i ? "," : "") + R"({"path":")" + fileName(i) + R"(","size":)" +
                    std::to_string(bytes.size()) + R"(,"digest":")" + plat::sha256Hex(bytes) + R"("})";
            if (i < present) write(writablePath() + "nds/" + fileName(i), bytes);
        }
        write(listDir + "pack/filelist.json", text + "]}");
    }
    // Opening the stream empties an existing file, so a second pack() replaces the list. The
    // stream is a temporary and is closed at the end of its statement, which means the bytes are
    // on disk before the screen opens.
    static void write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Raises the finish event by hand and writes no file. What the tests count afterwards
    // therefore rests on the name in the event, not on the contents of the save folder.
    void arrived(const std::string& name) {
        plat::LuaEventListener::instance().raise(plat::native_event::LUAEVENT_DOWNLOAD_SUCCESS, {plat::Value(name)});
        step();
    }
    std::shared_ptr<plat::Button> button() { return std::dynamic_pointer_cast<plat::Button>(find("btnget")); }
    std::string title() { return button()->getTitleText(); }
    // An empty text stands for a bar that is absent or of another type, so a comparison fails
    // cleanly instead of reading through null.
    std::string percent() {
        auto bar = std::dynamic_pointer_cast<app::UILoadingBar>(find("loadingbar"));
        return bar ? bar->getLabel()->getString() : "";
    }
    bool halo() { return button()->getChildByName(app::util::kHaloName) != nullptr; }
    // The ASSERT ends only this helper; the test goes on and its own expectations then fail.
    void press() {
        ASSERT_TRUE(tap("btnget"));
        step();
    }
    void reply(const std::string& body) { push("PanelDownLoad", body); }
    size_t awardCells() {
        return std::dynamic_pointer_cast<app::UITableView>(find("PanelDownLoad")->findByName("awardList"))->getTableView()->getCellCount();
    }

    std::string listDir;
};

// 12 of 20 files give 60.00% and the start title, while none at all gives the separate title for a
// first download. With all 20 present the pack is complete at the listing, so the notice of a
// whole pack goes out before the usual "fresh".
TEST_F(DownloadScreen, TheFirstOpeningListsThePackAndShowsItsProgress) {
    struct Case {
        int present;
        const char* percent;
        const char* title;
        bool halo;
        std::vector<std::string> sent;
    } cases[] = {
        {12, "60.00%", PanelDownLoad::kStart, false, {kFresh}},
        {0, "0.00%", PanelDownLoad::kDownloadNow, false, {kFresh}},
        {20, "100.00%", PanelDownLoad::kClaim, true, {kDownAll, kFresh}},
    };
    for (const auto& c : cases) {
        // Both resets are needed in each round. `game` would otherwise keep the list of the round
        // before, and the 12 files saved in the first case would be counted in the second.
        game.initVar();
        std::filesystem::remove_all(writablePath() + "nds/");
        pack(20, c.present);
        open(kOpen);
        ASSERT_TRUE(isOpen(kOpen)) << c.present;
        EXPECT_EQ(game.totalLoadNum, 20) << c.present;
        EXPECT_EQ(game.needLoadNum, 20 - c.present) << c.present;
        EXPECT_EQ(percent(), c.percent) << c.present;
        EXPECT_EQ(title(), c.title) << c.present;
        EXPECT_EQ(halo(), c.halo) << c.present;
        EXPECT_EQ(game.downloadAll, c.present == 20) << c.present;
        EXPECT_EQ(wire(), c.sent) << c.present;
        close(kOpen);
    }
}

TEST_F(DownloadScreen, AMissingOrMalformedListIsAnEmptyPackAndNoCompleteOne) {
    // An empty file, an entry whose path climbs out of the folder with a digest of "0", and an
    // array where an object is expected. Each leaves a total of 0, and nothing left to load must
    // not be taken for a finished pack.
    for (const char* list : {"", "{\"files\":[{\"path\":\"../x\",\"size\":1,\"digest\":\"0\"}]}", "[1,2]"}) {
        game.initVar();
        write(listDir + "pack/filelist.json", list);
        open(kOpen);
        EXPECT_EQ(game.totalLoadNum, 0) << list;
        EXPECT_FALSE(game.downloadAll) << list;
        EXPECT_EQ(wire(), std::vector<std::string>{kFresh}) << list;
        close(kOpen);
    }
}

TEST_F(DownloadScreen, PauseAndResumeQueueTheWholeListReadAtTheStart) {
    auto& manager = plat::DownloadManager::instance();
    pack(20, 0);
    open(kOpen);
    press();
    EXPECT_EQ(title(), PanelDownLoad::kPause);
    EXPECT_TRUE(game.isDownloadAllState);
    EXPECT_EQ(manager.queuedCount(), 20u);  // no download address: nothing leaves the queue
    // 3 of 20 files make 15.00%.
    for (int i : {0, 1, 2}) arrived(fileName(i));
    EXPECT_EQ(percent(), "15.00%");
    press();
    EXPECT_EQ(title(), PanelDownLoad::kStart);
    EXPECT_FALSE(game.isDownloadAllState);
    // Pausing takes every file out of the queue, not just the ones behind the current one.
    EXPECT_EQ(manager.queuedCount(), 0u);

    // A file finishing while paused is counted, and the screen stays as it was.
    arrived(fileName(3));
    // Four files are in by now, 20 - 4 = 16. A redrawn bar would read 20.00%, so the 15.00% below
    // shows that the paused screen was left alone.
    EXPECT_EQ(game.needLoadNum, 16);
    EXPECT_EQ(percent(), "15.00%");
    press();
    EXPECT_EQ(title(), PanelDownLoad::kPause);
    EXPECT_EQ(manager.queuedCount(), 20u) << "the four arrived files are queued again";
    // Neither pausing nor resuming tells the server anything; the one request is from the opening.
    EXPECT_TRUE(wire() == std::vector<std::string>{kFresh});
    // An arrived file that arrives again is not counted twice.
    arrived(fileName(0));
    EXPECT_EQ(game.needLoadNum, 16);
}

TEST_F(DownloadScreen, OnlyListedFilesCountAndOnlyOnceSoTheServerHearsOfAWholePack) {
    pack(3, 0);
    open(kOpen);
    press();
    wire();
    // Only f/0.dat and f/1.dat count. The repeat, the unlisted name, the capital F and the
    // trailing space do not, because names must match exactly. That leaves 3 - 2 = 1.
    for (const char* name : {"f/0.dat", "f/0.dat", "elsewhere.dat", "f/1.dat", "F/2.dat", "f/2.dat "}) arrived(name);
    EXPECT_EQ(game.needLoadNum, 1);
    EXPECT_FALSE(game.downloadAll);
    EXPECT_EQ(title(), PanelDownLoad::kPause);
    EXPECT_TRUE(wire().empty());

    const size_t alertsBefore = alerts().size();
    arrived("f/2.dat");
    EXPECT_EQ(game.needLoadNum, 0);
    EXPECT_TRUE(game.downloadAll);
    EXPECT_EQ(percent(), "100.00%");
    EXPECT_EQ(title(), PanelDownLoad::kClaim);
    EXPECT_TRUE(halo());
    ASSERT_EQ(alerts().size(), alertsBefore + 1);
    EXPECT_EQ(alerts().back(), "资源包下载完成!");
    EXPECT_EQ(wire(), std::vector<std::string>{kDownAll});
    arrived("f/2.dat");  // the pack is whole: nothing more is said
    EXPECT_TRUE(wire().empty());
}

TEST_F(DownloadScreen, RewardRepliesSetTheStateAndTheCells) {
    struct Case {
        const char* body;
        int state;     // isGetLoadAwarded after it
        size_t cells;  // reward cells shown
        const char* title;
    } cases[] = {
        {R"({"con":0,"award":[{"id":10001,"num":1},{"id":20001001,"num":5},{"id":40001001,"num":10}]})", 0, 3,
         PanelDownLoad::kDownloadNow},
        {R"({"con":"1","award":[{"id":10001,"num":1e30}]})", 1, 1, PanelDownLoad::kClaim},
        {R"({"con":"many","award":[]})", 1, 0, PanelDownLoad::kClaim},
        {R"({"con":1e30,"award":[{"id":"x"},{"id":1.5},{"id":10001}]})", 2147483647, 3, PanelDownLoad::kClaim},
        {R"({"con":-3})", -3, 0, PanelDownLoad::kClaim},  // a reply never sets another title
        {"not json", -3, 0, PanelDownLoad::kClaim},
    };
    pack(4, 0);
    open(kOpen);
    // The replies follow each other on one screen, and `game` keeps its state between them. The 1
    // expected after "many" and the -3 after the text that is no JSON are what earlier replies
    // set, while 1e30 is held at the largest int. Once the claim title is up, no later reply takes
    // it down.
    for (const auto& c : cases) {
        reply(c.body);
        EXPECT_EQ(game.isGetLoadAwarded, c.state) << c.body;
        EXPECT_EQ(awardCells(), c.cells) << c.body;
        EXPECT_EQ(title(), c.title) << c.body;
        EXPECT_TRUE(button()->isTouchEnabled()) << c.body;
    }
    std::string many;
    // Five more entries than the limit; the table must stop at kMaxAwards.
    for (size_t i = 0; i < PanelDownLoad::kMaxAwards + 5; ++i) many += std::string(i ? "," : "") + R"({"id":10001})";
    reply(R"({"award":[)" + many + "]}");
    EXPECT_EQ(awardCells(), PanelDownLoad::kMaxAwards);
}

TEST_F(DownloadScreen, TheClaimGoesOutOnlyForAWholeOrClaimablePack) {
    pack(2, 0);
    open(kOpen);
    // The first reply brings up the claim title and the second takes the right to claim away
    // again. Only this order gets a press to the guard, because under another title the button
    // would start the download.
    reply(R"({"con":1})");
    reply(R"({"con":0})");  // the server no longer holds the pack as whole: the title stays
    wire();
    ASSERT_EQ(title(), PanelDownLoad::kClaim);
    press();
    EXPECT_EQ(alerts().back(), "下载未完成，无法领取奖励！");
    EXPECT_TRUE(wire().empty());

    reply(R"({"con":1})");
    press();
    EXPECT_EQ(wire(), std::vector<std::string>{"script gui.PanelDownLoad.handlePanelData get"});
    // State 2 fills the bar although neither file was ever present. The button is switched off
    // only while the screen is being built, hence the close and second opening below.
    reply(R"({"con":2})");
    EXPECT_EQ(percent(), "100.00%");
    EXPECT_TRUE(button()->isTouchEnabled());  // until it is built again
    close(kOpen);
    open(kOpen);
    EXPECT_FALSE(button()->isTouchEnabled());
    EXPECT_EQ(percent(), "100.00%");
}

TEST_F(DownloadScreen, CloseClosesInEveryState) {
    // None, one or both files present give the three states of the button. With one present the
    // press below starts the download, so the close reply arrives while it is running.
    for (int present : {0, 1, 2}) {
        game.initVar();
        std::filesystem::remove_all(writablePath() + "nds/");
        pack(2, present);
        open(kOpen);
        if (present == 1) press();
        const size_t before = closes().size();
        // The reply carries a state as well as the close, and the check on isGetLoadAwarded shows
        // that the state is ignored.
        reply(R"({"cmd":"close","con":2})");
        ASSERT_EQ(closes().size(), before + 1) << present;
        EXPECT_EQ(closes().back(), kOpen) << present;
        EXPECT_FALSE(isOpen(kOpen)) << present;
        EXPECT_EQ(game.isGetLoadAwarded, 0) << "a close reply sets nothing else";
    }
}

TEST_F(DownloadScreen, TheStateOutlivesTheScreenUntilTheClientStateIsReset) {
    pack(10, 0);
    open(kOpen);
    press();
    arrived(fileName(0));
    close(kOpen);
    arrived(fileName(1));  // closing does not stop the download; the hook still counts
    pack(10, 10);          // a list read again would find the whole pack
    open(kOpen);
    // 2 of 10: one file arrived while the screen was open and one after it closed. The title still
    // offers the pause, since closing left the download running.
    EXPECT_EQ(percent(), "20.00%");
    EXPECT_EQ(title(), PanelDownLoad::kPause);
    close(kOpen);

    game.initVar();
    // With the list and the arrivals gone, the next opening reads filelist.json again and finds
    // the ten files that pack() wrote above.
    EXPECT_TRUE(game.needLoadRes.empty());
    EXPECT_TRUE(game.loadResArrived.empty());
    open(kOpen);
    EXPECT_EQ(title(), PanelDownLoad::kClaim);
    EXPECT_EQ(percent(), "100.00%");
}

}  // namespace
}  // namespace npctest
