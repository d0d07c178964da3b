// The gain/loss notice of an amount: which text, which number, and when nothing is shown.
#include "tests/app/net/net_fixture.h"

namespace {

struct ChangeCase {
    plat::Value change;
    const char* shown;  // nullptr: no notice
};

class ChangeAlertTest : public NetTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeAlertTest, QueuesOneRightNoticeForANonZeroChange) {
    record(app::EVENT_ADD_ALERT);
    app::NetClient->dispatchChangeAlertMsg("获得金币:", "失去金币:", GetParam().change);
    const plat::Value& queue = app::NetClient->m_alertListRight;
    if (!GetParam().shown) {
        EXPECT_EQ(queue.size(), 0u);
        EXPECT_EQ(count(app::EVENT_ADD_ALERT), 0u);
        return;
    }
    ASSERT_EQ(queue.size(), 1u);
    std::string expected = std::string("[[\"") + GetParam().shown + "\",\"30FF00\"]]";
    EXPECT_EQ(queue[size_t{0}].asString(), expected);
    EXPECT_EQ(last(app::EVENT_ADD_ALERT)["type"].asString(), "right");
    EXPECT_EQ(last(app::EVENT_ADD_ALERT)["param"].toJson(), expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ChangeAlertTest,
                         ::testing::Values(ChangeCase{plat::Value(250), "获得金币:250"},
                                           ChangeCase{plat::Value(-30), "失去金币:30"},
                                           ChangeCase{plat::Value(12.5), "获得金币:12.5"},
                                           ChangeCase{plat::Value(0), nullptr},
                                           ChangeCase{plat::Value(), nullptr},
                                           ChangeCase{plat::Value("many"), nullptr}));

// A one-segment notice is queued with the same text and param as the list it stands for.
TEST_F(NetTest, OneSegmentNoticeQueuesTheListsJson) {
    record(app::EVENT_ADD_ALERT);
    for (const char* text : {"获得经验:120", "say \"hi\" \\ now", "tab\there\x01", ""}) {
        app::NetClient->alertLocalSegment(text, "00BFFF", "right");
        plat::Value line(plat::ValueList{plat::Value(plat::ValueList{plat::Value(text), plat::Value("00BFFF")})});
        EXPECT_EQ(app::NetClient->m_alertListRight.asList().back().asString(), line.toJson()) << text;
        const plat::Value& param = last(app::EVENT_ADD_ALERT)["param"];
        ASSERT_TRUE(param.isList()) << text;
        EXPECT_EQ(param.toJson(), line.toJson()) << text;
    }
}

}  // namespace

// Later notices write into the last one's text and list only where nobody kept them: a
// listener that keeps one notice's param still holds that notice afterwards.
TEST_F(NetTest, ReusedNoticeTablesNeverChangeAKeptParam) {
    const std::vector<std::string> texts = {"获得经验:120", "获得金币:15", "a longer text than the first two notices", "x"};
    std::vector<std::string> seenMsg, seenParam;
    plat::Value kept;
    size_t n = 0;
    app::NetClient->addEventListener(app::EVENT_ADD_ALERT, [&](const plat::Value& ev) {
        seenMsg.push_back(ev["msg"].asString());
        seenParam.push_back(ev["param"].toJson());
        if (n++ == 1) kept = ev["param"];
    });
    for (const auto& text : texts) app::NetClient->alertLocalSegment(text, "00BFFF", "right");
    ASSERT_EQ(seenMsg.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        plat::Value line(plat::ValueList{plat::Value(plat::ValueList{plat::Value(texts[i]), plat::Value("00BFFF")})});
        EXPECT_EQ(seenMsg[i], line.toJson()) << i;
        EXPECT_EQ(seenParam[i], line.toJson()) << i;
        EXPECT_EQ(app::NetClient->m_alertListRight[i].asString(), line.toJson()) << i;
    }
    EXPECT_EQ(kept.toJson(), R"([["获得金币:15","00BFFF"]])");
}

// A notice raised by a listener of notices gets a record of its own, so the record the
// outer listeners read keeps its text; the next notice refills the last one's again.
TEST_F(NetTest, ANoticeRaisedWhileOneIsDeliveredLeavesTheOuterRecordAlone) {
    std::vector<std::string> seen;
    bool raised = false;
    app::NetClient->addTypedListener<app::AddAlertRecord>([&](const app::AddAlertRecord& r) {
        if (!raised) {
            raised = true;
            app::NetClient->alertLocalSegment("inner", "00BFFF", "right");
        }
        seen.push_back(r.msg + " " + r.type + " " + r.param().toJson());
    });
    app::NetClient->alertLocalSegment("outer", "00BFFF", "right");
    app::NetClient->alertLocalSegment("next", "00BFFF", "right");
    const std::vector<std::string> expected = {
        R"([["inner","00BFFF"]] right [["inner","00BFFF"]])",
        R"([["outer","00BFFF"]] right [["outer","00BFFF"]])",
        R"([["next","00BFFF"]] right [["next","00BFFF"]])",
    };
    EXPECT_EQ(seen, expected);
}

// Module reload from inside a listener of a notice: the record outlives the old client.
TEST_F(NetTest, AListenerReplacingTheClientDuringANoticeEndsItsDelivery) {
    int heard = 0;
    app::NetClient->addTypedListener<app::AddAlertRecord>([&](const app::AddAlertRecord&) {
        ++heard;
        app::createNetClient();
    });
    app::NetClient->addTypedListener<app::AddAlertRecord>([&](const app::AddAlertRecord&) { ++heard; });
    app::NetClient->alertLocalSegment("x", "00BFFF", "right");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(app::NetClient->listenerCount(), 0u);
    app::NetClient->alertLocalSegment("y", "00BFFF", "right");
    EXPECT_EQ(app::NetClient->m_alertListRight.size(), 1u);
}

// The texts a gain notice is written from without escaping: whatever the check lets
// through must be what JSON writes as it stands.
TEST(PlainLiteralTest, PlainTextsAreTheirOwnJson) {
    const struct {
        const char* text;
        bool plain;
    } cases[] = {
        {"获得城战积分:", true}, {"00BFFF", true}, {"", true},       {"say \"hi\"", false}, {"a\\b", false},
        {"tab\t", false},        {"\x7f", false},  {"\xc3\xa9", false}, {"\xe0\xa4\x85", false}, {"\xed\x9f\xbf", false},
        {"\xe4\xb8", false},     {"\xf0\x9f\x98\x80", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::PlainLiteral::isPlain(c.text), c.plain) << c.text;
        if (c.plain) { EXPECT_EQ(plat::Value(c.text).toJson(), std::string("\"") + c.text + "\"") << c.text; }
    }
}
