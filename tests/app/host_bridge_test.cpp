/*
 * Drives the host bridge in both directions against a recording backend: text messages from the
 * host must change fields and run callbacks, and calls from the game must arrive at the host as
 * commands with the right fields. The callbacks append short tags to `fired`, and comparing the
 * whole list also catches a callback that should have stayed quiet. Time-outs run on the shared
 * director's clock, which the fixture resets around each test. Commands read role and account from
 * the global `game`, so a test that fills it has to put it back.
 */
#include "src/app/host_bridge.h"
#include "tests/support/desktop_platform_bridge.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

#include "platform/core/director.h"
#include "src/app/game.h"
#include "src/app/net/host_link.h"

namespace app {
namespace {

using plat::Value;
using plat::ValueMap;

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is a single shared object; without the reset its clock and a time-out left
        // by another test could reach into this one.
        plat::Director::instance().reset();
        host = std::make_shared<RecordingHost>();
        bridge = std::make_shared<HostBridge>(host);
        bridge->setSDKInitCallBack([this](const std::string&) { fired.push_back("init"); });
        bridge->setSDKLoginCallBack([this] { fired.push_back("login"); });
        bridge->setSDKLoginOutCallBack([this] { fired.push_back("logout"); });
        bridge->setSDKChangeAccount([this] { fired.push_back("change"); });
        bridge->setSDKSessionInvalid([this] { fired.push_back("session"); });
        bridge->setSDKPayFinishCallBack([this](const std::optional<std::string>& p) {
            fired.push_back("pay:" + p.value_or("<none>"));
        });
        // Field 0 is the message name, 1 the JSON body and 2 the address. at() throws when a field
        // is missing, so the handler checks the split as well as the value.
        bridge->onLoginZk = [this](const std::vector<std::string>& f) { fired.push_back("zk:" + f.at(2)); };
        bridge->onPayStart = [this](const std::vector<std::string>& f) { fired.push_back("order:" + f.at(1)); };
    }
    void TearDown() override { plat::Director::instance().reset(); }

    std::shared_ptr<RecordingHost> host;
    std::shared_ptr<HostBridge> bridge;
    std::vector<std::string> fired;
};

// Each row gives a message, the tags it must leave in order, and an optional look at the bridge's
// fields.
TEST_F(HostBridgeTest, HostMessagesRunTheirEffect) {
    struct Case {
        const char* message;
        std::vector<std::string> fired;
        std::function<void(HostBridge&)> check;
    };
    // Logout and relogin messages both end in the logout callback. An id that is no number, "abc",
    // reads as 0, and unknown or empty messages run nothing.
    const std::vector<Case> cases = {
        {"onInit|xiaomi|17|SKU9|android 9|vend|dev-1|phone|http://center",
         {"init"},
         [](HostBridge& b) {
             EXPECT_EQ(b.getPlatform(), "xiaomi");
             EXPECT_EQ(b.getPlatformId(), 17);
             EXPECT_EQ(b.getSku(), "SKU9");
             EXPECT_EQ(b.getDeviceOs(), "android 9");
             EXPECT_EQ(b.getDeviceVender(), "vend");
             EXPECT_EQ(b.getDeviceId(), "dev-1");
             EXPECT_EQ(b.getDeviceType(), "phone");
             EXPECT_EQ(b.getCenterUrl(), "http://center");
         }},
        // A short message changes only what it carries.
        {"onInit|oppo|5",
         {"init"},
         [](HostBridge& b) {
             EXPECT_EQ(b.getPlatform(), "oppo");
             EXPECT_EQ(b.getPlatformId(), 5);
             // The message ends before this field, so the SKU is the default that reset() brought
             // back, not the SKU9 of the row before.
             EXPECT_EQ(b.getSku(), "VORNIS");
         }},
        {"onInit||abc", {"init"}, [](HostBridge& b) { EXPECT_EQ(b.getPlatformId(), 0); }},
        {"onLogin|acc|x|y",
         {"login"},
         [](HostBridge& b) {
             // The token is the whole text after the message name, separators included, while the
             // account is only its first field.
             EXPECT_EQ(b.getToken(), "acc|x|y");
             EXPECT_EQ(b.getAccount(), "acc");
         }},
        {"onLogout|1", {"logout"}, nullptr},
        {"onRelogin", {"logout"}, nullptr},
        {"onChangeAccount|p", {"change"}, nullptr},
        {"onSessionInvalid", {"session"}, nullptr},
        {"onPayFinish|ok", {"pay:ok"}, nullptr},
        {"onPayFinish", {"pay:<none>"}, nullptr},
        {"onLoginZk|{\"a\":1}|http://c/login", {"zk:http://c/login"}, nullptr},
        {"onPayStart|{\"o\":1}|http://c/order", {"order:{\"o\":1}"}, nullptr},
        // A JSON body may hold the separator; only the first and last one split.
        {"onLoginZk|{\"a\":\"x|y\"}|http://c/login", {"zk:http://c/login"}, nullptr},
        {"onPayStart|{\"o\":\"1|2|3\"}|http://c/order", {"order:{\"o\":\"1|2|3\"}"}, nullptr},
        {"onBattery|80", {}, [](HostBridge& b) { EXPECT_EQ(b.getBattery(), 80); }},
        {"onNetwork|5", {}, [](HostBridge& b) { EXPECT_EQ(b.getNetwork(), 5); }},
        {"onBattery", {}, [](HostBridge& b) { EXPECT_EQ(b.getBattery(), 0); }},
        {"onAnnc|x", {}, [](HostBridge& b) { EXPECT_EQ(b.getSku(), "VORNIS"); }},
        {"onLoadServer", {}, nullptr},
        {"onPay|1", {}, nullptr},
        {"somethingElse|1|2", {}, [](HostBridge& b) { EXPECT_EQ(b.getAccount(), ""); }},
        {"", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        bridge->reset();
        // These three are installed again after the reset. The init, login, logout, change and
        // session callbacks are not, yet later rows still expect their tags, so those must outlive
        // a reset.
        bridge->onLoginZk = [this](const std::vector<std::string>& f) { fired.push_back("zk:" + f.at(2)); };
        bridge->onPayStart = [this](const std::vector<std::string>& f) { fired.push_back("order:" + f.at(1)); };
        bridge->setSDKPayFinishCallBack([this](const std::optional<std::string>& p) {
            fired.push_back("pay:" + p.value_or("<none>"));
        });
        // Cleared after the reset and just before the message, so that only the tags of this row
        // are compared.
        fired.clear();
        bridge->platform_listener(c.message);
        EXPECT_EQ(fired, c.fired);
        if (c.check) c.check(*bridge);
    }
}

// The callback must tell three cases apart: a field with text, a field that is there but empty,
// and no field at all. Anything after the first field is left out, as with the "x" in the second
// row.
TEST_F(HostBridgeTest, ChangeAccountCarriesTheHostField) {
    const std::pair<const char*, const char*> cases[] = {
        {"onChangeAccount|uid7", "uid7"},
        {"onChangeAccount||x", ""},
        {"onChangeAccount", "<none>"},
    };
    bridge->setSDKChangeAccount([this](const std::optional<std::string>& f) {
        fired.push_back(f.value_or("<none>"));
    });
    for (const auto& [message, field] : cases) {
        SCOPED_TRACE(message);
        fired.clear();
        bridge->platform_listener(message);
        // The plain slot registered in SetUp stays quiet.
        EXPECT_EQ(fired, std::vector<std::string>{field});
    }
}

// This bridge has no callbacks, so each must be tested before it is called. The message still
// takes effect on the state: the account is "k" although nobody listens for the login.
TEST_F(HostBridgeTest, MissingCallbacksAreSkipped) {
    HostBridge bare(host);
    bare.platform_listener("onInit|a");
    bare.platform_listener("onLogin|k");
    bare.platform_listener("onLoginZk|{}|http://x");
    EXPECT_EQ(bare.getAccount(), "k");
}

// Before the handover send() reports false and the message is lost, not queued: after the second
// message `fired` holds one login, and the token comes from "a|b".
TEST_F(HostBridgeTest, PhoneHostMessagesReachTheListenerOnlyOnceHandedOver) {
    host->platform = "android";
    EXPECT_FALSE(host->send("onLogin|a"));
    bridge->setPlatfromListener();
    EXPECT_TRUE(host->send("onLogin|a|b"));
    EXPECT_EQ(fired, std::vector<std::string>{"login"});
    EXPECT_EQ(bridge->getToken(), "a|b");
}

// The recording host keeps its starting platform here, which the bridge treats as a desktop, so
// the handover must not make a single host call.
TEST_F(HostBridgeTest, DesktopNeverHandsOverTheListener) {
    bridge->setPlatfromListener();
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(HostBridgeTest, CommandsCarryTheirFields) {
    // Filled before the calls, because the commands take role, zone and account from the global at
    // the time they are sent.
    game.seedName = "seed";
    game.chrName = "hero";
    game.level = "12";
    game.zoneId = "3";
    game.zoneName = "z3";
    game.vip = "";
    game.accountId = "acc-7";
    bridge->roleBalance = [] { return 250.0; };
    bridge->doSubmitExtendData(TYPE_SELECT_SERVER);
    bridge->doSdkLogin();
    bridge->doTestLogin("u", "p");
    bridge->doSdkPay(Value(60), Value(6), Value(1));
    // An argument that is not a record is dropped without a command, so the list below ends with
    // "pay".
    bridge->callPlatformFunc(Value("not a record"));
    EXPECT_EQ(host->commandNames(), (std::vector<std::string>{"submitExtendData", "login", "testlogin", "pay"}));

    Value sub = host->commands("submitExtendData").at(0);
    EXPECT_EQ(sub["subType"], Value(1));
    EXPECT_EQ(sub["roleBalance"], Value(250));
    EXPECT_EQ(sub["roleId"], Value("seed"));
    EXPECT_EQ(sub["roleName"], Value("hero"));
    EXPECT_EQ(sub["zoneName"], Value("z3"));
    // The empty VIP text is sent as the number 0, not as an empty string.
    EXPECT_EQ(sub["roleVip"], Value(0));
    EXPECT_EQ(sub["accountId"], Value("acc-7"));
    EXPECT_EQ(sub["partyName"], Value(""));
    // Nothing in this test sets the power or the party role, so these are the values sent when the
    // game has none. The power goes out as text, not as a number.
    EXPECT_EQ(sub["rolePower"], Value("100"));
    EXPECT_EQ(sub["partyRoleName"], Value("普通"));

    Value pay = host->commands("pay").at(0);
    // The first argument of doSdkPay() ends up under "goodsname". Note the key below: "accountid"
    // is all lower case here but "accountId" in the submitted role data.
    EXPECT_EQ(pay["goodsname"], Value(60));
    EXPECT_EQ(pay["accountid"], Value("acc-7"));
    EXPECT_EQ(pay["partyName"], Value(""));
    EXPECT_EQ(host->commands("testlogin").at(0)["password"], Value("p"));
    // The fixture does not reset the global game, so later tests would otherwise see this role and
    // account.
    game = Game();
}

TEST_F(HostBridgeTest, BusyIndicatorShowsOnceAndTimesOut) {
    bridge->showWaiting(Value(ValueMap{{"msg", "正在登录..."}}));
    bridge->showWaiting(Value(ValueMap{{"msg", "other"}, {"delay", 1}}));
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].args["msg"], Value("正在登录..."));
    plat::Director::instance().advance(9.5);
    EXPECT_TRUE(host->toasts().empty());
    plat::Director::instance().advance(1);
    EXPECT_EQ(host->toasts(), std::vector<std::string>{"请求超时"});
    EXPECT_FALSE(bridge->isWaiting());
}

TEST_F(HostBridgeTest, BusyIndicatorVariants) {
    // No time-out with delay 0.
    bridge->showWaiting(Value(ValueMap{{"delay", 0}}));
    // Far longer than the default time-out, so a delay of 0 that fell back to the default would
    // show up as a toast.
    plat::Director::instance().advance(30);
    EXPECT_TRUE(bridge->isWaiting());
    EXPECT_TRUE(host->toasts().empty());
    bridge->hideWaiting();
    EXPECT_FALSE(bridge->isWaiting());

    // The caller's time-out replaces the toast; hiding first cancels it.
    int timedOut = 0;
    bridge->showWaiting(Value(ValueMap{{"delay", 2}, {"outtime", plat::Callback([&](const plat::ValueList&) {
                                            ++timedOut;
                                            return Value();
                                        })}}));
    plat::Director::instance().advance(2.5);
    EXPECT_EQ(timedOut, 1);
    // The time-out above has ended the waiting state, so this show starts a new one. It is hidden
    // at once, and 3 seconds on, past its delay of 2, there must be no toast from it or from the
    // callback case before.
    bridge->showWaiting(Value(ValueMap{{"delay", 2}}));
    bridge->hideWaiting();
    plat::Director::instance().advance(3);
    EXPECT_TRUE(host->toasts().empty());

    // A failed hide keeps the flag, so later shows do nothing until a hide succeeds.
    bridge->showWaiting(Value(ValueMap{{"delay", 0}}));
    host->failCalls = true;
    bridge->hideWaiting();
    EXPECT_TRUE(bridge->isWaiting());
    host->failCalls = false;
    // Counted after the failed hide, so the comparison shows that the next show does not reach the
    // host at all.
    size_t before = host->calls.size();
    bridge->showWaiting(Value(ValueMap{{"delay", 0}}));
    EXPECT_EQ(host->calls.size(), before);
    bridge->showWaiting(Value());
}

// A desktop backend answers "version" with 1.0 unless its settings lookup supplies one, and an
// unknown key gives an empty string. On a phone whose calls fail, the version is empty rather than
// the desktop's 1.0, while the network state still reads 2.
TEST_F(HostBridgeTest, ConfigStringsAndFallbacks) {
    HostBridge desktop(std::make_shared<DesktopHostBackend>());
    EXPECT_EQ(desktop.getConfigString("version"), "1.0");
    EXPECT_EQ(desktop.getConfigString("assets_code"), "");
    EXPECT_EQ(desktop.getNetState(), 2);
    HostBridge fromSettings(std::make_shared<DesktopHostBackend>([](const std::string& k) -> std::optional<std::string> {
        if (k == "version") return "2.3";
        return std::nullopt;
    }));
    EXPECT_EQ(fromSettings.getConfigString("version"), "2.3");

    host->platform = "ios";
    host->failCalls = true;
    EXPECT_EQ(bridge->getConfigString("version"), "");
    EXPECT_EQ(bridge->getNetState(), 2);
}

// The extra text must split into exactly two fields, channel and flag. "world" and the empty text
// have one and "world|1|x" has three, so none of these reaches the callback.
TEST_F(HostBridgeTest, VoiceCallbacksNeedChannelAndFlag) {
    std::vector<Value> got;
    bridge->voiceCallback = [&](const Value& v) { got.push_back(v); };
    bridge->onStopRecordLua("a.amr", 3, "world");
    bridge->onStopRecordLua("a.amr", 3, "world|1|x");
    bridge->onVoiceUploadSucc("http://v", "");
    ASSERT_TRUE(got.empty());
    bridge->onStopRecordLua("a.amr", 3, "world|1");
    bridge->onVoiceUploadSucc("http://v", "guild|0");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]["func"], Value("voiceRecordStop"));
    EXPECT_EQ(got[0]["channel"], Value("world"));
    // The flag is passed on as the text it arrived as, not as a number or a boolean.
    EXPECT_EQ(got[0]["flag"], Value("1"));
    EXPECT_EQ(got[0]["send"], Value(true));
    EXPECT_EQ(got[1]["url"], Value("http://v"));
}

// There is one field more than there are separators: "a||b|" has three and gives four fields.
// Empty text still gives one empty field, so index 0 can be read for every input.
TEST(SplitFields, EmptyFieldsCount) {
    EXPECT_EQ(splitFields("a||b|"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(splitFields(""), std::vector<std::string>{""});
}

// A bridge of another kind (a test's or an embedder's) must survive the calls a login
// makes through the full bridge: its callbacks and its platform stay.
TEST(HostBridgeInstall, ABridgeOfAnotherKindStaysInstalledThroughALogin) {
    // Says it is an Android phone but derives from the desktop test bridge, so it is not a
    // HostBridge and code that needs the full one cannot simply cast it.
    struct PhoneBridge : test::DesktopPlatformBridge {
        PlatformKind platform() const override { return PlatformKind::Android; }
    };
    // The installed bridge is global. It is put back at the end, since the callback below refers
    // to a local counter.
    auto saved = PlatformTool;
    auto phone = std::make_shared<PhoneBridge>();
    int logins = 0;
    phone->setSDKLoginCallBack([&logins] { ++logins; });
    PlatformTool = phone;

    // The results do not matter here. What counts is that looking up platform and settings on the
    // way to a login leaves the installed bridge in place.
    net_host::getPlatformId();  // what an authentication request reads
    net_host::getConfigString("system_code");
    EXPECT_EQ(PlatformTool, phone);
    // The full bridge must take its platform from the installed one and so report a phone.
    EXPECT_FALSE(hostBridge().isDesktop());
    // The callback was registered before the lookups; a count of exactly 1 shows that it was
    // neither lost nor doubled.
    PlatformTool->onLogin();
    EXPECT_EQ(logins, 1);
    PlatformTool = saved;
}

}  // namespace
}  // namespace app
