#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "platform/core/node.h"
#include "tests/app/net/net_fixture.h"

using app::EventProxy;
using app::NetClient;
using plat::Value;

using EventBusTest = NetTest;

namespace {
// A typed record of event "E" that counts how often its table is built.
struct CountedRecord {
    static constexpr app::EventName event{"E"};
    int n = 0;
    static inline int tables = 0;
    static CountedRecord fromTable(const Value& table) { return {table["n"].asInt()}; }
    plat::ValueMap table() const {
        ++tables;
        return {{"n", n}};
    }
};
}  // namespace

TEST_F(EventBusTest, NamesMatchWithoutCaseAndListenersSeeUpperCase) {
    std::string seen;
    NetClient->addEventListener("event_connect_on", [&](const Value& ev) { seen = ev["name"].asString(); });
    NetClient->dispatchEvent("Event_Connect_On");
    EXPECT_EQ(seen, "EVENT_CONNECT_ON");
    EXPECT_TRUE(NetClient->hasEventListener(app::EVENT_CONNECT_ON));
}

TEST_F(EventBusTest, EveryListenerGetsTheSameRecordWithItsOwnTag) {
    std::vector<std::string> tags, seen;
    NetClient->addEventListener(app::EVENT_GUI_STATE, [&](const Value& ev) {
        Value rec = ev;
        rec.set("seenBy", "first");
        tags.push_back(ev["tag"].toString());
    }, "A");
    NetClient->addEventListener(app::EVENT_GUI_STATE, [&](const Value& ev) {
        seen.push_back(ev["seenBy"].asString());
        tags.push_back(ev["tag"].toString());
    }, "B");
    NetClient->dispatchEvent(app::EVENT_GUI_STATE);
    EXPECT_EQ(tags, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    NetClient->removeEventListenersByTag("A");
    tags.clear();
    NetClient->dispatchEvent(app::EVENT_GUI_STATE);
    EXPECT_EQ(tags, (std::vector<std::string>{"B"}));
}

// Each listener's tag goes where the record holds it then, even after the listener before
// dropped the tag or crowded the record with keys, on the first event and on refilled ones.
TEST_F(EventBusTest, EachListenerSeesItsTagWhateverTheOneBeforeDidToTheRecord) {
    const std::vector<std::pair<const char*, std::function<void(Value&)>>> changes = {
        {"nothing", [](Value&) {}},
        {"dropped the tag", [](Value& rec) { rec.erase("tag"); }},
        {"added keys", [](Value& rec) { for (int i = 0; i < 20; ++i) rec.set("k" + std::to_string(i), i); }},
    };
    for (const auto& [what, change] : changes) {
        std::vector<std::string> tags;
        auto first = NetClient->addEventListener(app::EVENT_GUI_STATE, [&](const Value& ev) {
            tags.push_back(ev["tag"].toString());
            Value rec = ev;
            change(rec);
        }, "A");
        auto second = NetClient->addEventListener(app::EVENT_GUI_STATE, [&](const Value& ev) {
            tags.push_back(ev["tag"].toString());
        }, "B");
        for (int i = 0; i < 3; ++i) NetClient->dispatchEvent(app::EVENT_GUI_STATE, {{"n", i}});
        EXPECT_EQ(tags, (std::vector<std::string>{"A", "B", "A", "B", "A", "B"})) << what;
        NetClient->removeEventListener(first);
        NetClient->removeEventListener(second);
    }
}

TEST_F(EventBusTest, ListenersMayChangeListenersDuringADispatch) {
    std::vector<std::string> calls;
    app::ListenerHandle second = 0, self = 0;
    self = NetClient->addEventListener("E", [&](const Value&) {
        calls.push_back("first");
        NetClient->removeEventListener(self);    // itself
        NetClient->removeEventListener(second);  // a later one: not called any more
        NetClient->addEventListener("E", [&](const Value&) { calls.push_back("added"); });
        // Re-entrant: the inner dispatch runs to its end before the outer goes on.
        NetClient->dispatchEvent("F");
        calls.push_back("first-end");
    });
    second = NetClient->addEventListener("E", [&](const Value&) { calls.push_back("second"); });
    NetClient->addEventListener("F", [&](const Value&) { calls.push_back("inner"); });

    NetClient->dispatchEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "inner", "first-end"}));
    calls.clear();
    NetClient->dispatchEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(EventBusTest, ProxyRemovesExactlyItsListenersWhenTheWidgetLeaves) {
    auto widget = plat::Node::create();
    scene->addChild(widget);
    int mine = 0, others = 0;
    EventProxy proxy(NetClient, widget);
    proxy.addEventListener(app::EVENT_ITEM_CHANGE, [&](const Value&) { ++mine; })
        .addEventListener(app::EVENT_BAG_UNFULL, [&](const Value&) { ++mine; })
        .addEventListener(app::EVENT_ITEM_CHANGE, [&](const Value&) { ++mine; });
    NetClient->addEventListener(app::EVENT_ITEM_CHANGE, [&](const Value&) { ++others; });
    EXPECT_EQ(NetClient->listenerCount(), 4u);

    widget->removeFromParent();
    EXPECT_EQ(NetClient->listenerCount(), 1u);
    NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE);
    NetClient->dispatchEvent(app::EVENT_BAG_UNFULL);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(others, 1);
}

TEST_F(EventBusTest, AWidgetMovedOrAddedAgainHearsItsEventsAgain) {
    auto first = plat::Node::create(), second = plat::Node::create();
    scene->addChild(first);
    scene->addChild(second);
    auto widget = plat::Node::create();
    first->addChild(widget);
    int heard = 0;
    EventProxy(NetClient, widget).addEventListener(app::EVENT_ITEM_CHANGE, [&](const Value&) { ++heard; });

    // Moved to another parent: it leaves and enters again.
    widget->removeFromParent(false);
    NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE);
    EXPECT_EQ(heard, 0);  // off the scene meanwhile
    second->addChild(widget);
    NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE);
    EXPECT_EQ(heard, 1);

    // Removed with cleanup and added again.
    widget->removeFromParent();
    scene->addChild(widget);
    NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(NetClient->listenerCount(), 1u);

    // Destroyed: gone for good.
    widget->removeFromParent();
    widget.reset();
    NetClient->dispatchEvent(app::EVENT_ITEM_CHANGE);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(NetClient->listenerCount(), 0u);
}

TEST_F(EventBusTest, ProxyListenersEndWithADestroyedWidgetOrAReplacedClient) {
    {
        auto widget = plat::Node::create();  // never shown
        EventProxy(NetClient, widget).addEventListener("E", [](const Value&) {});
        EXPECT_EQ(NetClient->listenerCount(), 1u);
    }
    EXPECT_EQ(NetClient->listenerCount(), 0u);

    auto widget = plat::Node::create();
    EventProxy proxy(NetClient, widget);
    proxy.addEventListener("E", [](const Value&) {});
    app::createNetClient();  // module reload: the old bus is gone
    widget.reset();           // must not touch the old bus
    EXPECT_EQ(NetClient->listenerCount(), 0u);
}

TEST_F(EventBusTest, InitDropsEverySubscriptionButKeepsTheTicket) {
    int heard = 0;
    auto widget = plat::Node::create();
    scene->addChild(widget);
    EventProxy(NetClient, widget).addEventListener("E", [&](const Value&) { ++heard; });
    NetClient->kuaFuInfo = app::KuaFuInfo{};
    NetClient->kuaFuState = true;
    NetClient->mAttackMode = 5;
    NetClient->mItems[3] = app::NetItem{3, 20000001};
    NetClient->mSortFlag = 0;

    NetClient->init();
    NetClient->dispatchEvent("E");
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(NetClient->kuaFuState);
    EXPECT_TRUE(NetClient->kuaFuInfo.has_value());
    EXPECT_EQ(NetClient->mAttackMode, 101);
    EXPECT_TRUE(NetClient->mItems.empty());
    EXPECT_FALSE(NetClient->mSortFlag.has_value());
    EXPECT_EQ(NetClient->mCharacter.mType, 999);
}

TEST_F(EventBusTest, AlertLocalMsgQueuesThenRaises) {
    record(app::EVENT_ADD_ALERT);
    NetClient->alertLocalMsg(R"({"msg":"hi","panel":"p"})", "mid");
    ASSERT_EQ(count(app::EVENT_ADD_ALERT), 1u);
    const Value& ev = last(app::EVENT_ADD_ALERT);
    EXPECT_EQ(ev["msg"].asString(), "hi");
    EXPECT_EQ(ev["type"].asString(), "mid");
    EXPECT_EQ(ev["param"]["panel"].asString(), "p");
    EXPECT_FALSE(ev["param"].has("firstInQueue"));
    EXPECT_EQ(NetClient->m_alertListMid.size(), 1u);

    NetClient->alertLocalMsg("x", "nowhere");
    EXPECT_EQ(count(app::EVENT_ADD_ALERT), 1u);
}

// Order of calls is the order of adding, through removals and additions made during a
// dispatch (also a nested one of the same name) and the compaction after it.
TEST_F(EventBusTest, ListenersRunInAddingOrderThroughChangesDuringDispatch) {
    std::string calls;
    std::map<char, app::ListenerHandle> handle;
    auto add = [&](char c, std::function<void()> also = {}) {
        handle[c] = NetClient->addEventListener("E", [&, c, also](const Value&) {
            calls += c;
            if (also) also();
        });
    };
    bool nested = true;
    add('a');
    add('b', [&] {
        NetClient->removeEventListener(handle['c']);
        add('e');
        if (nested) {
            nested = false;
            NetClient->removeEventListener(handle['a']);
            NetClient->dispatchEvent("E");  // b, d and the e added just before it
        }
    });
    add('c');
    add('d');

    NetClient->dispatchEvent("E");
    EXPECT_EQ(calls, "abbded");  // outer a, b, [inner b, d, e], outer d: c never; e's added later wait
    calls.clear();
    NetClient->dispatchEvent("E");
    EXPECT_EQ(calls, "bdee");  // the inner b added a second e, the outer b the first
    EXPECT_EQ(NetClient->listenerCount(), 5u);
}

// Signals and readers of one event run in adding order; the record exists only while a
// reader does, whichever way readers leave.
TEST_F(EventBusTest, SignalsAndReadersRunInAddingOrderAndOnlyReadersNeedTheRecord) {
    const std::vector<std::pair<const char*, std::function<void(app::ListenerHandle)>>> removals = {
        {"by handle", [](app::ListenerHandle h) { NetClient->removeEventListener(h); }},
        {"by handle twice", [](app::ListenerHandle h) { NetClient->removeEventListener(h); NetClient->removeEventListener(h); }},
        {"by tag", [](app::ListenerHandle) { NetClient->removeEventListenersByTag("R"); }},
        {"by event", [](app::ListenerHandle) { NetClient->removeEventListenersByEvent("E"); }},
    };
    for (const auto& [how, remove] : removals) {
        std::string calls;
        NetClient->addEventListener("E", app::EventSignal([&] { calls += 's'; }));
        auto reader = NetClient->addEventListener("E", [&](const Value& ev) { calls += ev["n"].isNil() ? '?' : 'r'; }, "R");
        NetClient->addEventListener("E", app::EventSignal([&] { calls += 't'; }));
        const app::EventId id = app::internEventName("E");
        EXPECT_TRUE(NetClient->hasRecordListener(id)) << how;
        // A reader listens: nobody hears it, the sender is to build the record.
        EXPECT_FALSE(NetClient->dispatchToSignalsOnly(id)) << how;
        NetClient->dispatchEvent(id, {{"n", 1}});
        EXPECT_EQ(calls, "srt") << how;
        remove(reader);
        EXPECT_FALSE(NetClient->hasRecordListener(id)) << how;
        calls.clear();
        NetClient->dispatchEvent(id, {{"n", 2}});
        NetClient->dispatchEvent(plat::Value(plat::ValueMap{{"name", "E"}}));
        NetClient->dispatchEvent(id, plat::ValueMap{{"n", 3}});
        EXPECT_TRUE(NetClient->dispatchToSignalsOnly(id)) << how;
        EXPECT_EQ(calls, std::string(std::string_view(how) == "by event" ? "" : "stststst")) << how;
        NetClient->removeAllEventListeners();
        EXPECT_FALSE(NetClient->hasRecordListener(id)) << how;
    }
}

// Typed listeners take the sender's record; the table is built once, only for readers.
TEST_F(EventBusTest, TypedListenersRunInAddingOrderAndTheTableIsBuiltOnlyForReaders) {
    std::string calls;
    auto typed = [&](char who) {
        return [&calls, who](const CountedRecord& r) { calls += who + std::to_string(r.n); };
    };
    NetClient->addTypedListener<CountedRecord>(typed('a'));
    auto reader = NetClient->addEventListener("E", [&](const Value& ev) {
        calls += "r" + ev["n"].toString() + ev["name"].asString() + ev["tag"].asString();
    }, "T");
    NetClient->addEventListener("E", app::EventSignal([&] { calls += 's'; }));
    NetClient->addTypedListener<CountedRecord>(typed('b'));
    CountedRecord::tables = 0;
    NetClient->dispatchTyped(CountedRecord{7});
    EXPECT_EQ(calls, "a7r7ETsb7");
    EXPECT_EQ(CountedRecord::tables, 1);

    NetClient->removeEventListener(reader);
    calls.clear();
    NetClient->dispatchTyped(CountedRecord{8});
    EXPECT_EQ(calls, "a8sb8");
    EXPECT_EQ(CountedRecord::tables, 1);

    // A plain record of the event reaches them through their type's reading of the table,
    // even when no reader of the table listens any more.
    calls.clear();
    EXPECT_TRUE(NetClient->hasRecordListener(CountedRecord::event));
    NetClient->dispatchEvent(CountedRecord::event, {{"n", 9}});
    NetClient->dispatchEvent(plat::Value(plat::ValueMap{{"name", "e"}, {"n", 10}}));
    EXPECT_EQ(calls, "a9sb9a10sb10");
    NetClient->removeEventListenersByEvent("E");
    EXPECT_FALSE(NetClient->hasEventListener(CountedRecord::event));
    EXPECT_EQ(NetClient->addTypedListener<CountedRecord>(std::function<void(const CountedRecord&)>()), 0);
}

TEST_F(EventBusTest, AProxyTypedListenerIsSuspendedAndResumedWithItsWidget) {
    auto widget = plat::Node::create();
    std::vector<int> heard;
    scene->addChild(widget);
    EventProxy(NetClient, widget).addTypedListener<CountedRecord>([&](const CountedRecord& r) { heard.push_back(r.n); });
    NetClient->dispatchTyped(CountedRecord{1});
    widget->removeFromParent(false);
    NetClient->dispatchTyped(CountedRecord{2});
    scene->addChild(widget);
    NetClient->dispatchTyped(CountedRecord{3});
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

// A reader added by a signal while no reader listens waits for the next event, which it
// then reads in full.
TEST_F(EventBusTest, AReaderAddedByASignalReadsTheNextEvent) {
    std::vector<int> read;
    bool added = false;
    NetClient->addEventListener("E", app::EventSignal([&] {
        if (added) return;
        added = true;
        NetClient->addEventListener("E", [&](const Value& ev) { read.push_back(ev["n"].asInt()); });
    }));
    const app::EventId id = app::internEventName("E");
    NetClient->dispatchEvent(id, {{"n", 1}});
    EXPECT_TRUE(read.empty());
    NetClient->dispatchEvent(id, {{"n", 2}});
    EXPECT_EQ(read, std::vector<int>{2});
}

TEST_F(EventBusTest, AProxySignalIsSuspendedAndResumedWithItsWidget) {
    auto widget = plat::Node::create();
    int heard = 0;
    scene->addChild(widget);
    EventProxy(NetClient, widget).addEventListener("E", app::EventSignal([&] { ++heard; }));
    NetClient->dispatchEvent("E");
    widget->removeFromParent(false);
    NetClient->dispatchEvent("E");
    scene->addChild(widget);
    NetClient->dispatchEvent("E");
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(NetClient->hasRecordListener(app::internEventName("E")));
}

TEST_F(EventBusTest, InternedIdsAreTheNamesInAnyCase) {
    app::EventId id = app::internEventName("Event_Gui_State");
    EXPECT_EQ(app::internEventName(app::EVENT_GUI_STATE), id);
    EXPECT_EQ(app::eventName(id), "EVENT_GUI_STATE");
    std::vector<std::string> seen;
    NetClient->addEventListener(id, [&](const Value& ev) { seen.push_back(ev["name"].asString() + ev["v"].toString()); });
    NetClient->dispatchEvent(id, {{"v", 1}});
    NetClient->dispatchEvent("event_gui_state", {{"v", 2}});
    NetClient->dispatchEvent(Value(plat::ValueMap{{"name", "EVENT_gui_STATE"}, {"v", 3}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"EVENT_GUI_STATE1", "EVENT_GUI_STATE2", "EVENT_GUI_STATE3"}));
    EXPECT_FALSE(NetClient->hasEventListener("EVENT_NEVER_LISTENED"));
    NetClient->dispatchEvent("EVENT_NEVER_LISTENED", {{"v", 4}});  // nobody listens: nothing happens
}

// Records are reused between events of a name only when nobody kept one: a kept record
// stays as it was, and fields a listener set do not reach the next event.
TEST_F(EventBusTest, ARecordKeptByAListenerIsNotReused) {
    std::vector<Value> kept;
    std::vector<std::string> extra;
    NetClient->addEventListener("E", [&](const Value& ev) {
        extra.push_back(ev["scratch"].toString());
        Value rec = ev;
        rec.set("scratch", "set by a listener");
        if (ev["keep"].truthy()) kept.push_back(ev);
    });
    NetClient->dispatchEvent("E", {{"n", 1}});
    NetClient->dispatchEvent("E", {{"n", 2}, {"keep", true}});
    NetClient->dispatchEvent("E", {{"n", 3}});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["n"].asInt(), 2);
    EXPECT_EQ(extra, (std::vector<std::string>{"nil", "nil", "nil"}));
}

// A reused record carries exactly the fields of its own event, whatever the listeners
// of the previous one did to it (renamed it, dropped or overwrote its fields).
TEST_F(EventBusTest, AReusedRecordHoldsOnlyItsOwnEventsFields) {
    std::vector<std::string> seen;
    NetClient->addEventListener("E", [&](const Value& ev) {
        std::string keys;
        for (const auto& [k, v] : ev.asMap()) keys += k + "=" + v.toString() + " ";
        seen.push_back(keys);
        Value rec = ev;
        rec.set("name", "OTHER");
        rec.set("target", 7);
        rec.erase("tag");
        rec.erase("a");
        rec.set("b", "overwritten");
    });
    NetClient->dispatchEvent("E", {{"a", 1}, {"b", 2}});
    NetClient->dispatchEvent("E", {{"b", 3}});
    NetClient->dispatchEvent("E", {{"a", 4}, {"c", 5}, {"a", 6}});
    EXPECT_EQ(seen, (std::vector<std::string>{"a=1 b=2 name=E tag=nil target=NetClient ",
                                              "b=3 name=E tag=nil target=NetClient ",
                                              "a=6 c=5 name=E tag=nil target=NetClient "}));
}

// Whether the listeners read the record or are signals.
TEST_F(EventBusTest, AListenerReplacingTheBusEndsTheDispatch) {
    // "typed reader": a typed record heard by readers of its table.
    for (const char* kind : {"reader", "signal", "typed", "typed reader"}) {
        std::vector<std::string> calls;
        auto first = [&] {
            calls.push_back("first");
            app::createNetClient();  // module reload from inside a listener
        };
        auto second = [&] { calls.push_back("second"); };
        const std::string_view k = kind;
        if (k == "signal") {
            NetClient->addEventListener("E", app::EventSignal(first));
            NetClient->addEventListener("E", app::EventSignal(second));
        } else if (k == "typed") {
            NetClient->addTypedListener<CountedRecord>([&](const CountedRecord&) { first(); });
            NetClient->addTypedListener<CountedRecord>([&](const CountedRecord&) { second(); });
        } else {
            NetClient->addEventListener("E", [&](const Value&) { first(); });
            NetClient->addEventListener("E", [&](const Value&) { second(); });
        }
        if (k == "typed" || k == "typed reader") NetClient->dispatchTyped(CountedRecord{1});
        else NetClient->dispatchEvent("E");
        EXPECT_EQ(calls, std::vector<std::string>{"first"}) << kind;
        EXPECT_EQ(NetClient->listenerCount(), 0u) << kind;
    }
}

// Replaced from a nested dispatch: every dispatch under way stops, and the listeners still
// running (the outer one goes on after its inner dispatch returns) stay alive meanwhile.
TEST_F(EventBusTest, ABusReplacedInANestedDispatchEndsEveryDispatch) {
    std::vector<std::string> calls;
    auto note = std::make_shared<std::string>("outer-after");
    NetClient->addEventListener("E", [&, note](const Value&) {
        calls.push_back("outer");
        NetClient->dispatchEvent("F");
        calls.push_back(*note);  // the closure is still there
    });
    NetClient->addEventListener("E", [&](const Value&) { calls.push_back("outer-second"); });
    NetClient->addEventListener("F", [&](const Value&) {
        calls.push_back("inner");
        app::createNetClient();
    });
    NetClient->addEventListener("F", [&](const Value&) { calls.push_back("inner-second"); });
    NetClient->dispatchEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "outer-after"}));
    EXPECT_EQ(NetClient->listenerCount(), 0u);
}

// A refilled record is delivered where the bus keeps it. A listener raising the same event
// meanwhile gets a record of its own, and the outer listeners still read theirs, whether
// it was refilled or new.
TEST_F(EventBusTest, AnEventRaisedByItsOwnListenerLeavesTheOuterRecordAlone) {
    std::vector<std::string> seen;
    NetClient->addEventListener(app::EVENT_GUI_STATE, [&](const Value& ev) {
        int n = ev["n"].asInt();
        if (n % 10 == 1) {
            plat::Value table = NetClient->takeSpareMap(app::EVENT_GUI_STATE.id(), "t");
            EXPECT_TRUE(table.asMap().empty());  // not the outer record's table
            NetClient->dispatchEvent(app::EVENT_GUI_STATE, {{"n", n + 1}, {"t", std::move(table)}});
        }
        seen.push_back(std::to_string(n) + ":" + ev["n"].toString() + ":" + ev["t"]["k"].toString());
    });
    for (int round : {1, 11, 21}) {
        plat::Value table = NetClient->takeSpareMap(app::EVENT_GUI_STATE.id(), "t");
        table.set("k", round);
        NetClient->dispatchEvent(app::EVENT_GUI_STATE, {{"n", round}, {"t", std::move(table)}});
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2:2:nil", "1:1:1", "12:12:nil", "11:11:11", "22:22:nil", "21:21:21"}));
}

// A listener that throws while a kept record is delivered leaves it free for the next event:
// its table is handed out again for refilling.
TEST_F(EventBusTest, AListenerThrowingLeavesTheKeptRecordFreeForTheNextEvent) {
    NetClient->addEventListener(app::EVENT_GUI_STATE, [](const Value& ev) {
        if (ev["t"]["k"].asInt() == 3) throw std::runtime_error("listener failed");
    });
    // The first events settle the kept record; the third is delivered in place.
    for (int k = 1; k <= 3; ++k) {
        plat::Value table = NetClient->takeSpareMap(app::EVENT_GUI_STATE.id(), "t");
        table.set("k", k);
        if (k < 3) NetClient->dispatchEvent(app::EVENT_GUI_STATE, {{"t", std::move(table)}});
        else EXPECT_THROW(NetClient->dispatchEvent(app::EVENT_GUI_STATE, {{"t", std::move(table)}}), std::runtime_error);
    }
    EXPECT_EQ(NetClient->takeSpareMap(app::EVENT_GUI_STATE.id(), "t")["k"].asInt(), 3);
}

// A listener that replaces the bus while a refilled record is delivered may go on reading it.
TEST_F(EventBusTest, ARefilledRecordOutlivesABusReplacedByItsListener) {
    std::vector<std::string> seen;
    auto listen = [&] {
        NetClient->addEventListener(app::EVENT_GUI_STATE, [&](const Value& ev) {
            if (ev["n"].asInt() == 3) app::createNetClient();
            seen.push_back(ev["n"].toString() + ev["name"].asString());
        });
    };
    listen();
    for (int n = 1; n <= 3; ++n) NetClient->dispatchEvent(app::EVENT_GUI_STATE, {{"n", n}});
    listen();
    NetClient->dispatchEvent(app::EVENT_GUI_STATE, {{"n", 4}});
    EXPECT_EQ(seen, (std::vector<std::string>{"1EVENT_GUI_STATE", "2EVENT_GUI_STATE", "3EVENT_GUI_STATE",
                                              "4EVENT_GUI_STATE"}));
}

// The same call refills the previous record in place; a listener that swapped one key for
// another (same count of keys) or renamed the record must not leak into the next event.
TEST_F(EventBusTest, ARefilledRecordSurvivesKeysSwappedByAListener) {
    std::vector<std::string> seen;
    int round = 0;
    NetClient->addEventListener(app::EVENT_GUI_STATE, [&](const Value& ev) {
        std::string keys;
        for (const auto& [k, v] : ev.asMap()) keys += k + "=" + v.toString() + " ";
        seen.push_back(keys);
        Value rec = ev;
        if (++round == 3) {
            rec.erase("a");
            rec.set("z", "swapped in");
            rec.set("name", "RENAMED");
        }
    });
    for (int i = 1; i <= 5; ++i) NetClient->dispatchEvent(app::EVENT_GUI_STATE, {{"a", i}, {"b", -i}});
    ASSERT_EQ(seen.size(), 5u);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(seen[i - 1], "a=" + std::to_string(i) + " b=" + std::to_string(-i) +
                                   " name=EVENT_GUI_STATE tag=nil target=NetClient ");
}

// A listener that drops the record's name or target and adds another key keeps the count
// the same; the next event still gets a whole record of its own.
TEST_F(EventBusTest, ARecordMissingItsNameAfterAListenerIsRebuilt) {
    std::vector<std::string> seen;
    for (const char* dropped : {"name", "target"}) {
        seen.clear();
        auto handle = NetClient->addEventListener(app::EVENT_GUI_STATE, [&](const Value& ev) {
            std::string keys;
            for (const auto& [k, v] : ev.asMap()) keys += k + "=" + v.toString() + " ";
            seen.push_back(keys);
            Value rec = ev;
            rec.erase(dropped);
            rec.set("extra", 1);
        });
        for (int i = 1; i <= 3; ++i) NetClient->dispatchEvent(app::EVENT_GUI_STATE, {{"a", i}, {"b", -i}});
        NetClient->removeEventListener(handle);
        ASSERT_EQ(seen.size(), 3u) << dropped;
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(seen[i - 1], "a=" + std::to_string(i) + " b=" + std::to_string(-i) +
                                       " name=EVENT_GUI_STATE tag=nil target=NetClient ")
                << dropped;
    }
}

// fillTable leaves exactly the given fields, and writes over the table itself only when
// its keys are the fields' keys in order; a table another holder shares keeps its old
// values when it is not the one written.
TEST(FillTable, HoldsExactlyTheFieldsAndReusesOnlyAMatchingTable) {
    struct Case {
        const char* what;
        Value table;
        bool shared;
        bool reused;
    };
    const Case cases[] = {
        {"same keys", Value(plat::ValueMap{{"a", Value(1)}, {"b", Value("x")}, {"c", Value(3)}}), false, true},
        {"same keys, shared", Value(plat::ValueMap{{"a", Value(1)}, {"b", Value("x")}, {"c", Value(3)}}), true, true},
        {"last key differs", Value(plat::ValueMap{{"a", Value(1)}, {"b", Value("x")}, {"d", Value(3)}}), false, false},
        {"middle key differs, shared", Value(plat::ValueMap{{"a", Value(1)}, {"bb", Value("x")}, {"c", Value(3)}}), true, false},
        {"fewer keys", Value(plat::ValueMap{{"a", Value(1)}}), false, false},
        {"not a table", Value(), false, false},
    };
    for (const auto& c : cases) {
        Value table = c.table.isMap() ? *Value::fromJson(c.table.toJson()) : Value();  // a table of its own
        Value other = c.shared ? table : Value();
        const std::string before = table.toJson();
        const plat::ValueMap* map = table.isMap() ? &table.asMap() : nullptr;
        app::fillTable(table, {{"a", 10}, {"b", std::string(40, 'y')}, {"c", "z"}});
        EXPECT_EQ(table.toJson(), Value(plat::ValueMap{{"a", Value(10)}, {"b", Value(std::string(40, 'y'))},
                                                       {"c", Value("z")}}).toJson()) << c.what;
        EXPECT_EQ(&table.asMap() == map, c.reused) << c.what;
        if (c.shared) { EXPECT_EQ(other.toJson(), c.reused ? table.toJson() : before) << c.what; }
    }
}
