// Gift codes on the gift-code screen and the reward hall's code page, through the fake
// login backend: the empty code, spaces, a full bag, a second press after a send, the
// backend's answers, an answer for a screen already gone, and the screen's "init".
#include "src/app/panels/rewards/PanelCDKey.h"

#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/rewards/rewardhall/gift_code_entry.h"
#include "tests/app/panels/rewards/reward_hall_fixture.h"

namespace rewardstest {
namespace {

using app::PanelCDKey;
using testsupport::FakeLoginBackend;

class GiftCodes : public RewardHall {
protected:
    void SetUp() override {
        RewardHall::SetUp();
        app::game.giftUrl = backend().url(FakeLoginBackend::kGiftPath);
        app::game.chrName = "兑换侠";
        app::game.seedName = "seed-1";
    }
    std::shared_ptr<plat::EditBox> box() {
        return std::dynamic_pointer_cast<plat::EditBox>(find(app::rewardhall::kCodeBoxName));
    }
    // Types `code` (after emptying the box) and presses the place's confirm button.
    void redeem(const std::string& button, const std::string& code) {
        box()->setText("");
        mAlertsBefore = alerts().size();  // the answer may come within the press's own frame
        if (!code.empty()) {
            ASSERT_TRUE(typeInto(app::rewardhall::kCodeBoxName, code));
        }
        ASSERT_TRUE(tap(button));
        step();
    }
    // The codes the backend received so far.
    std::vector<std::string> sentCodes() {
        std::vector<std::string> out;
        for (const auto& r : backend().requests(FakeLoginBackend::kGiftPath)) out.push_back(r.param("code"));
        return out;
    }
    // The first notice since the last press, once the answer is in.
    std::string nextNotice() {
        if (!pumpUntil([&] { return alerts().size() > mAlertsBefore; })) return "<none>";
        return alerts()[mAlertsBefore];
    }
    void fillBag() {
        for (int pos = 0; pos < app::Const::ITEM_BAG_SIZE; ++pos) {
            app::NetItem item;
            item.position = pos;
            item.mTypeID = 20001001;
            app::NetClient->mItems[pos] = item;
        }
    }
    size_t mAlertsBefore = 0;
};

TEST_F(GiftCodes, TheScreenChecksTheCodeAndTheBagAndSendsItAsTyped) {
    open(PanelCDKey::kOpen);
    EXPECT_EQ(box()->getPlaceHolder(), app::Const::str_input);
    redeem("btnConfirm", "");
    EXPECT_EQ(alerts().back(), "请输入正确的激活码！");
    fillBag();
    redeem("btnConfirm", "VIP888");
    EXPECT_EQ(alerts().back(), "背包已满，先清理再兑换！");
    EXPECT_EQ(box()->getText(), "VIP888");  // the code stays for after the bag is cleared
    app::NetClient->mItems.clear();
    redeem("btnConfirm", "   ");
    EXPECT_EQ(nextNotice(), "礼包码无效");
    EXPECT_EQ(sentCodes(), std::vector<std::string>{"   "});  // spaces are a code
    EXPECT_EQ(box()->getText(), "");
}

TEST_F(GiftCodes, ASecondPressAfterASendSendsNothingOnBothPlaces) {
    for (int place = 0; place < 2; ++place) {
        SCOPED_TRACE(place ? "hall page" : "screen");
        const std::string button = place ? "btnCdk" : "btnConfirm";
        if (place) openOn(4);
        else open(PanelCDKey::kOpen);
        backend().clearRequests();
        redeem(button, "CODE-1");
        nextNotice();
        ASSERT_TRUE(tap(button));  // the box was emptied: the prompt is only its placeholder
        step(5);
        EXPECT_EQ(sentCodes(), std::vector<std::string>{"CODE-1"});
        EXPECT_EQ(alerts().back(), "请输入正确的激活码！");
    }
    // A later choice of the hall's code tab starts empty too.
    ASSERT_TRUE(typeInto(app::rewardhall::kCodeBoxName, "HALF"));
    chooseTab(1);
    chooseTab(4);
    EXPECT_EQ(box()->getText(), "");
}

TEST_F(GiftCodes, EachAnswerOfTheBackendIsShown) {
    open(PanelCDKey::kOpen);
    const std::pair<const char*, std::string> cases[] = {
        {"VIP888", "兑换成功！"},
        {"VIP888", "该礼包码已使用"},
        {"OTHER", "礼包码无效"},
        {"HTML", "＜html＞＜head＞＜title＞502 Bad Gateway＜/title＞"},
    };
    for (const auto& [code, notice] : cases) {
        redeem("btnConfirm", code);
        const std::string shown = nextNotice();
        EXPECT_EQ(shown.substr(0, notice.size()), notice) << code;
        EXPECT_EQ(shown.find('<'), std::string::npos) << code;
    }
    backend().setReply(FakeLoginBackend::kGiftPath, {500, "oops"});
    redeem("btnConfirm", "VIP888");
    EXPECT_EQ(nextNotice(), "兑换请求失败,请重试");
}

TEST_F(GiftCodes, AnAnswerForAScreenThatIsGoneShowsNothing) {
    setFlags(PanelCDKey::kOpen, [](app::PanelEntry& e) { e.noCache = true; });
    open(PanelCDKey::kOpen);
    redeem("btnConfirm", "VIP888");
    close(PanelCDKey::kOpen);
    ASSERT_EQ(find("PanelCDKey"), nullptr);
    const size_t before = alerts().size();
    pumpUntil([&] { return backend().requestCount(FakeLoginBackend::kGiftPath) > 0; });
    step(20);
    EXPECT_EQ(alerts().size(), before);
}

TEST_F(GiftCodes, EveryOpeningOfTheScreenAsksForInit) {
    const std::string init = framed(PanelCDKey::kScript, R"({"actionid":"init"})");
    open(PanelCDKey::kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{init});
    push("PanelCDKey", R"({"cmd":"init","table":{"awards":[{"typeId":20001001}],"state":0}})");
    close(PanelCDKey::kOpen);
    open(PanelCDKey::kOpen);
    EXPECT_EQ(wire(), std::vector<std::string>{init});
}

}  // namespace
}  // namespace rewardstest
