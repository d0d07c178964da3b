/*
 * Checks the services that scripts and widgets call on: text length, frame rate and font settings,
 * the registry of event handlers, audio, and native alerts. Most of them are shared instances, so
 * what a test registers there lasts beyond a single call. Audio goes to a recording backend,
 * reached through audio(), which lets a test read back the calls and end an effect by hand. Alerts
 * are likewise answered by the test in place of a user.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/audio.h"
#include "platform/core/log.h"
#include "platform/core/lua_event_listener.h"
#include "platform/core/native_alert.h"
#include "platform/core/system_util.h"
#include "tests/support/platform/headless_app.h"

using namespace plat;

namespace {
class NativeServices : public test::HeadlessApp {};
}  // namespace

TEST_F(NativeServices, Utf8LengthCountsCharactersAndEachInvalidByte) {
    struct Case {
        const char* text;
        size_t length;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"朕知道了", 4},
        {"a朕b", 3},
        {"\xF0\x9F\x98\x80", 1},      // four-byte character
        {"\xE6\x9C", 2},              // truncated three-byte character: two stray bytes
        {"\xC0\xAF", 2},              // overlong form
        {"\xED\xA0\x80", 3},          // surrogate
        {"a\xFF" "b", 3},             // byte that never starts a character
    };
    // A valid character counts 1 and each byte that belongs to none counts 1 too, so the
    // surrogate's three bytes give 3. In the last case the literal is split because "\xFFb" would
    // be read as one longer hex escape.
    for (auto& c : cases) EXPECT_EQ(SystemUtil::getUtf8StrLen(c.text), c.length) << c.text;
}

TEST_F(NativeServices, SystemUtilReadsAndSetsTheDirector) {
    auto& su = SystemUtil::instance();
    double t0 = su.getTime();
    advance(1);
    EXPECT_NEAR(su.getTime() - t0, 1000, 1e-3);
    su.setRenderFps(30);
    EXPECT_EQ(su.getRenderFps(), 30);
    EXPECT_NEAR(director().getAnimationInterval(), 1.0 / 30, 1e-9);
    // A rate of 0 is ignored and 30 stays in force; as an interval it would mean a division by
    // zero.
    su.setRenderFps(0);
    EXPECT_EQ(su.getRenderFps(), 30);
    su.setDefaultFont("DFYuan.ttf");
    EXPECT_EQ(su.getDefaultFont(), "DFYuan.ttf");
}

TEST_F(NativeServices, EventRegistryCallsTheHandlerOfACode) {
    auto& reg = LuaEventListener::instance();
    ValueList got;
    EXPECT_TRUE(reg.addLuaEventListener(27, "mainrole_action_start", [&](const ValueList& args) {
        got = args;
        return Value(args.at(0).asInt() == 1 ? 1 : 0);
    }));
    EXPECT_TRUE(reg.raiseTakenOver(27, {Value(1), Value("avatar")}));
    EXPECT_EQ(got.size(), 2u);
    // The handler runs here too but answers 0, so the result tells whether it took the event over,
    // not whether one exists.
    EXPECT_FALSE(reg.raiseTakenOver(27, {Value(2)}));
    EXPECT_EQ(reg.listenerName(27), "mainrole_action_start");
    EXPECT_TRUE(reg.raise(5).isNil());  // no handler: no effect
    EXPECT_FALSE(reg.addLuaEventListener(40, "x", [](const ValueList&) { return Value(); }));
    EXPECT_FALSE(reg.addLuaEventListener(-1, "x", [](const ValueList&) { return Value(); }));

    // A handler may drop its own registration while it runs; one that throws answers nil.
    reg.addLuaEventListener(3, "once", [&](const ValueList&) {
        // The function being run is the one removed, so the registry has to keep it alive until it
        // returns; its answer of 1 must still come through.
        reg.removeLuaEventListener(3);
        return Value(1);
    });
    EXPECT_EQ(reg.raise(3).asInt(), 1);
    EXPECT_FALSE(reg.hasListener(3));
    // Both functions discard their text, which keeps the expected error of the throwing handler
    // out of the test's output.
    log::setErrorHandler([](std::string_view, std::string_view) {});
    log::setSink([](std::string_view) {});
    reg.addLuaEventListener(4, "bad", [](const ValueList&) -> Value { throw std::runtime_error("bad"); });
    EXPECT_TRUE(reg.raise(4).isNil());
    log::setSink(nullptr);
    log::setErrorHandler(nullptr);
    // The handler for 27 writes to a local of this test, so the shared registry must let go of it
    // before the test ends.
    reg.clear();
    EXPECT_FALSE(reg.hasListener(27));
}

TEST_F(NativeServices, RecordingAudioRecordsAndFinishesEffects) {
    auto& engine = AudioEngine::current();
    EXPECT_EQ(&engine, &audio());
    engine.playMusic("sound/bg.mp3", true);
    engine.setEffectsVolume(1.5f);
    int click = engine.playEffect("sound/click.mp3", false, 0.5f);
    int loop = engine.playEffect("sound/rain.mp3", true);
    std::vector<std::string> finished;
    engine.setFinishCallback(click, [&](int, const std::string& path) { finished.push_back(path); });
    EXPECT_TRUE(audio().finishEffect(click));
    EXPECT_FALSE(audio().finishEffect(click));  // only once
    EXPECT_EQ(finished, (std::vector<std::string>{"sound/click.mp3"}));
    engine.stopEffect(loop);
    EXPECT_TRUE(audio().playingEffects().empty());
    EXPECT_EQ(audio().effectsPlayed(), (std::vector<std::string>{"sound/click.mp3", "sound/rain.mp3"}));
    // Index 2 is the click: playMusic and setEffectsVolume were recorded before it. Its volume is
    // the 0.5 passed in, not multiplied by the general effects volume.
    EXPECT_EQ(audio().calls()[2].volume, 0.5f);
    EXPECT_EQ(engine.getEffectsVolume(), 1.0f);  // clamped
    EXPECT_EQ(audio().currentMusic(), "sound/bg.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
    engine.pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());

    AudioEngine::setBackend(nullptr);  // back to the silent backend
    EXPECT_GT(AudioEngine::current().playEffect("sound/x.mp3"), 0);
}

TEST_F(NativeServices, AlertsQueueAndAnswerByIndexFromOne) {
    auto& alerts = NativeAlert::instance();
    std::vector<int> answers;
    alerts.show("提示", "网络断开", {"重试", "退出"}, [&](int i) { answers.push_back(i); });
    alerts.show("提示", "second", {}, [&](int i) { answers.push_back(10 + i); });
    ASSERT_TRUE(alerts.hasPending());
    EXPECT_EQ(alerts.pending()->message, "网络断开");
    // Buttons count from 1, so with two of them 0 and 3 are out of range. A refused answer leaves
    // the alert in front, and the next one can still pick button 2.
    EXPECT_FALSE(alerts.answer(0));
    EXPECT_FALSE(alerts.answer(3));
    EXPECT_TRUE(alerts.answer(2));
    // Answering the first alert brings up the second, whose empty button list was replaced by a
    // single default button. Its index 1 is logged as 10 + 1 = 11.
    EXPECT_EQ(alerts.pending()->buttons, (std::vector<std::string>{"确定"}));
    EXPECT_TRUE(alerts.answer(1));
    EXPECT_EQ(answers, (std::vector<int>{2, 11}));

    auto widget = Node::create();
    alerts.show("t", "m", {"好"}, [&](int i) { answers.push_back(99); }, widget);
    widget.reset();
    // The answer is accepted and the alert leaves the queue, although its callback is not run.
    EXPECT_TRUE(alerts.answer(1));
    EXPECT_EQ(answers.size(), 2u);  // its widget is gone: dropped
    EXPECT_FALSE(alerts.hasPending());
}
