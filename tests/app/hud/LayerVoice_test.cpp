// The voice layer: the recording overlay's states, the host callbacks kept for sending,
// and playback that only ever plays a plain file of the voice folder or a web address.
#include "src/app/hud/LayerVoice.h"

#include "platform/core/file_utils.h"
#include "src/app/host_bridge.h"
#include "src/app/net/chat.h"
#include "tests/app/hud/hud_fixture.h"

namespace hud {
namespace {

namespace voice = app::LayerVoice;

// Feeds the voice layer from its three sides: field tables as the voice button sends them,
// callbacks from the host bridge, and chat messages to play. What the layer does is read from the
// commands the test host received, the overlay's nodes, and the records() and playing() state. The
// setup puts real files into the voice folder, since playback depends on what exists there, and
// clears the host's commands last, so that each test counts from zero.
class VoiceLayer : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        layer = voice::init();
        running()->addChild(layer);
        plat::FileUtils::instance().createDirectory(app::voiceFolder());
        // The content is no real recording; the tests look only at the path handed to the host.
        plat::FileUtils::instance().writeStringToFile("amr", app::voiceFolder() + "msg1.amr");
        // This file exists, so when it is refused the cause is its extension and not a missing
        // file.
        plat::FileUtils::instance().writeStringToFile("txt", app::voiceFolder() + "note.txt");
        host().clear();
    }
    plat::NodePtr message(plat::ValueMap props) {
        auto w = plat::Widget::create();
        for (auto& [k, v] : props) w->setProp(k, v);
        return w;
    }
    void handle(plat::ValueMap fields) { voice::voiceHandler(plat::Value(std::move(fields))); }
    plat::NodePtr ring() { return voice::overlay()->findByName("img_voice_circle"); }
    plat::NodePtr layer;
};

TEST_F(VoiceLayer, TheOverlayShowsWhileHeldAndTheRingWhileTheFingerIsOnTheButton) {
    ASSERT_TRUE(voice::overlay());
    EXPECT_FALSE(voice::overlay()->isVisible());
    // The channel is named only here. The layer has to remember it, because the closing message
    // below brings none and stopRecord must still carry it.
    handle({{"vis", plat::Value(true)}, {"channel", plat::Value("VoiceChannelWorld")}});
    EXPECT_TRUE(voice::overlay()->isVisible());
    EXPECT_TRUE(ring()->isVisible());
    // The flag works in reverse for the ring: charVis true hides it and false brings it back,
    // while the overlay stays up.
    handle({{"charVis", plat::Value(true)}});
    EXPECT_FALSE(ring()->isVisible());
    handle({{"charVis", plat::Value(false)}});
    EXPECT_TRUE(ring()->isVisible());
    handle({{"vis", plat::Value(false)}, {"send", plat::Value(false)}});
    EXPECT_FALSE(voice::overlay()->isVisible());
    const auto stops = host().commands("stopRecord");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_FALSE(stops[0]["send"].truthy());
    EXPECT_EQ(stops[0]["channel"].asString(), "VoiceChannelWorld");
    // The two charVis messages in between changed the ring only and did not start a second
    // recording.
    EXPECT_EQ(host().commands("startRecord").size(), 1u);
}

TEST_F(VoiceLayer, HostCallbacksAreKeptOnlyWhenTheirChannelAndFlagSplit) {
    auto& bridge = app::hostBridge();
    // The text splits at the bar into channel "VoiceChannelNear" and flag "7". The two calls with
    // no bar or with two bars add nothing, which leaves two records.
    bridge.onStopRecordLua("rec.amr", 3.5, "VoiceChannelNear|7");
    bridge.onVoiceUploadSucc("http://voice.example/a.amr", "VoiceChannelGuild|1");
    bridge.onStopRecordLua("x.amr", 1, "no separator");
    bridge.onStopRecordLua("x.amr", 1, "a|b|c");
    ASSERT_EQ(voice::records().size(), 2u);
    EXPECT_EQ(voice::records()[0].file, "rec.amr");
    EXPECT_EQ(voice::records()[0].time, 3.5);
    EXPECT_EQ(voice::records()[0].channel, "VoiceChannelNear");
    EXPECT_EQ(voice::records()[1].url, "http://voice.example/a.amr");
    // With the two above, 42 records are offered. The list stops at its cap with r39 last, so a
    // full list gives up older entries for the newest.
    for (int i = 0; i < 40; ++i) bridge.onStopRecordLua("r" + std::to_string(i) + ".amr", 1, "c|f");
    EXPECT_EQ(voice::records().size(), voice::kMaxRecords);
    EXPECT_EQ(voice::records().back().file, "r39.amr");
}

TEST_F(VoiceLayer, OnlyPlainVoiceFilesAndWebAddressesPlay) {
    struct Case {
        const char* what;
        plat::ValueMap props;
    };
    const std::string folder = app::voiceFolder();
    const Case refused[] = {
        {"parent dir", {{"filepath", plat::Value("../msg1.amr")}}},
        {"absolute", {{"filepath", plat::Value(folder + "msg1.amr")}}},
        {"missing", {{"filepath", plat::Value("gone.amr")}}},
        {"other extension", {{"filepath", plat::Value("note.txt")}}},
        {"other scheme", {{"url", plat::Value("file:///etc/passwd")}}},
        {"overlong", {{"url", plat::Value("http://a/" + std::string(600, 'x'))}}},
        {"control char", {{"url", plat::Value("http://a/\nb")}}},
        {"not text", {{"filepath", plat::Value(12)}, {"url", plat::Value(3)}}},
    };
    for (const Case& c : refused) {
        auto w = message(c.props);
        voice::playVoice(w);
        EXPECT_FALSE(voice::playing()) << c.what;
        // The commands pile up over the whole loop, so a single one sent for any case would fail
        // this and the later ones.
        EXPECT_TRUE(host().commands("playVoice").empty()) << c.what;
        EXPECT_TRUE(host().commands("playVoiceUrl").empty()) << c.what;
    }
    auto local = message({{"filepath", plat::Value("msg1.amr")}});
    voice::playVoice(local);
    ASSERT_EQ(host().commands("playVoice").size(), 1u);
    // The message holds the bare name; the layer puts the voice folder in front of it.
    EXPECT_EQ(host().commands("playVoice")[0]["filepath"].asString(), folder + "msg1.amr");
    EXPECT_EQ(voice::playing(), local);
    // A second message stops the first before it plays.
    auto remote = message({{"url", plat::Value("https://voice.example/b.amr")}});
    voice::playVoice(remote);
    EXPECT_EQ(host().commands("stopVoice").size(), 1u);
    // The state is also kept on the message's own widget, so the first one has to be reset when
    // the second takes over.
    EXPECT_FALSE(local->getProp("playing").truthy());
    EXPECT_TRUE(remote->getProp("playing").truthy());
    // The callback names no message; it ends whichever one is playing.
    app::hostBridge().onPlayVoiceFinish(plat::Value("done"));
    EXPECT_FALSE(voice::playing());
    EXPECT_FALSE(remote->getProp("playing").truthy());
}

}  // namespace
}  // namespace hud
