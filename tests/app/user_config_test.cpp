/*
 * Drives the store of player settings through start, change, save and restart, and looks at the
 * result in memory, in the G_ mirror and on the device. loadConfig reads the record, Base64 over
 * JSON under "userconf", or falls back to an earlier copy or the defaults. setConf changes memory,
 * mirror and side effects at once, while save hands the record to the device store, whose file
 * follows at the next frame or when the settings store is destroyed. Mirror, targets, platform
 * bridge and audio are globals, which the fixture sets up or resets around each test.
 */
#include "src/app/user_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/core/user_default.h"
#include "src/app/platform_tool.h"
#include "tests/support/desktop_platform_bridge.h"
#include "src/app/play_audio.h"
#include "src/app/util_text.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

using plat::Value;

// Reports a chosen platform and keeps the desktop bridge's behaviour for everything else, so the
// frame rate test can pose as a phone.
class PhoneKind : public test::DesktopPlatformBridge {
public:
    explicit PhoneKind(PlatformKind k) : kind(k) {}
    PlatformKind platform() const override { return kind; }
    PlatformKind kind;
};

class Settings : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        G_.clear();
        // The targets are callbacks that a test may fill with lambdas over its own locals. They
        // are reset here and again in TearDown, so none outlives the variables it refers to.
        settingsTargets() = SettingsTargets();
        PlatformTool = std::make_shared<test::DesktopPlatformBridge>();
        store = std::make_unique<UserConfigStore>();
    }
    void TearDown() override {
        // The store goes first, because destroying it writes a pending save, and that needs the
        // app underneath to be still up.
        store.reset();
        PlayAudio.reset();
        PlatformTool.reset();
        settingsTargets() = SettingsTargets();
        HeadlessApp::TearDown();
    }
    static plat::UserDefault& device() { return plat::UserDefault::instance(); }
    // The settings record as the device holds it.
    static Value storedData() {
        // Text that is not Base64 and bytes that do not decode both come back as an empty Value,
        // so a comparison fails instead of reading a missing optional.
        auto raw = util::FromBase64(device().getStringForKey("userconf"));
        if (!raw) return {};
        return util::decode(*raw).value_or(Value());
    }
    static void storeDataText(const std::string& text) {
        // The text goes in as given, without encoding, which lets a test plant a damaged record;
        // storeData is the counterpart for sound ones.
        device().setStringForKey("userconf", text);
        device().flush();
    }
    static void storeData(const Value& record) {
        device().setStringForKey("userconf", util::ToBase64(record.toJson()));
        device().flush();
    }
    std::unique_ptr<UserConfigStore> store;
};

TEST_F(Settings, FirstStartWritesTheDefaultsAndMirrorsThem) {
    store->loadConfig();
    // The comparison is made both ways, so the test does not rest on isSame being symmetric.
    EXPECT_TRUE(util::isSame(store->Data(), UserConfigStore::GameConf()));
    EXPECT_TRUE(util::isSame(UserConfigStore::GameConf(), store->Data()));
    EXPECT_EQ(G_["SmartEatHPPercent"], 60);
    EXPECT_EQ(G_["AutoPickEquip"], 1);
    EXPECT_EQ(G_["ShieldShadow"], 1);
    EXPECT_EQ(G_["VoiceInTimeChannel"], 1);  // a text, even empty, mirrors as 1
    EXPECT_EQ(G_["GroupType"], 2);
    EXPECT_EQ(G_["SwitchMusic"], 0);
    EXPECT_EQ(G_["AutoFightBack"], 1);
    EXPECT_EQ(UserConfigStore::GameConf().get("ShieldShadow"), Value(true));
    EXPECT_TRUE(util::isSame(storedData(), UserConfigStore::GameConf()));
}

TEST_F(Settings, DefaultsAreCopiedNotShared) {
    store->loadConfig();
    // getConf returns a handle on the store's own list, so the push changes the loaded settings.
    // Had loadConfig taken over the default tables themselves, the line would appear in GameConf
    // too.
    store->getConf("ChatRecord").push("line");
    EXPECT_EQ(UserConfigStore::GameConf().get("ChatRecord").size(), 0u);
}

TEST_F(Settings, StoredRecordIsUsedUnmergedAndLosesItsAlertTexts) {
    storeData(Value(plat::ValueMap{{"SmartEatHPPercent", 30},
                                   {"AlertCheckbox", Value(plat::ValueList{"别再提示"})}}));
    store->loadConfig();
    EXPECT_EQ(G_["SmartEatHPPercent"], 30);
    // An absent key reads as 0 through G_, the same as a setting that is off, so only has can tell
    // the two apart.
    EXPECT_FALSE(G_.has("SmartEatMP"));  // a key the record lacks has no mirror
    EXPECT_EQ(G_["SmartEatMP"], 0);
    EXPECT_TRUE(store->getConf("SmartEatMP").isNil());
    EXPECT_EQ(store->getConf("AlertCheckbox").size(), 0u);
    EXPECT_EQ(storedData().get("AlertCheckbox").size(), 0u);
}

TEST_F(Settings, AnUnreadableRecordIsKeptAsideLoggedAndNotOverwrittenUnasked) {
    // GroupType is 5 here and 2 in the defaults, so a damaged record that was read in part would
    // show up as a 5.
    std::string good = util::ToBase64(R"({"GroupType":5,"SmartEatHPPercent":30})");
    std::string oneCharChanged = good;
    // The brace is byte 0x7B, whose top six bits are 30, written as 'e'. With 'A' those bits
    // become 0 and the byte 0x03, so the text is still valid Base64 but no longer JSON.
    oneCharChanged[0] = 'A';  // the opening brace no longer decodes
    // The cases fail at different depths: text that is not Base64, bytes that are not JSON, and
    // JSON such as 42 or [1,2] that is not a map. The halved record keeps 26 of 52 characters,
    // enough for {"GroupType":5,"Sma at most.
    const std::string cases[] = {"%%%not base64", oneCharChanged, good.substr(0, good.size() / 2),
                                 util::ToBase64("{broken"), util::ToBase64("42"), util::ToBase64("[1,2]")};
    std::vector<std::string> logged;
    plat::log::setSink([&logged](std::string_view line) { logged.emplace_back(line); });
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        logged.clear();
        storeDataText(text);
        // No good record before it: the earlier case's is not this one's past.
        std::filesystem::remove(device().storePath() + plat::UserDefault::kPreviousSuffix);
        store->loadConfig();
        // Two frames give an unasked save the time to reach the device, so the checks below would
        // catch it.
        step(2);
        EXPECT_EQ(store->getConf("GroupType"), Value(2));  // the defaults, for this run
        EXPECT_EQ(device().getStringForKey("userconf"), text);
        // Reading the store file again makes the next check cover the file and not just the value
        // in memory.
        device().reload();
        EXPECT_EQ(device().getStringForKey("userconf"), text);  // the file was not rewritten
        std::string aside = device().storePath() + ".userconf.unreadable";
        EXPECT_EQ(plat::FileUtils::readFile(aside), text);
        // The copy is removed so that the next case can use the same name; with one already there,
        // a new copy would get a number at its end.
        std::filesystem::remove(aside);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("userconf"), std::string::npos);
        // A change the player makes is saved, over the unreadable record.
        store->setConf("GroupType", 3);
        store->save();
        step();
        device().reload();
        EXPECT_EQ(storedData().get("GroupType"), Value(3));
    }
    plat::log::setSink({});
}

// One changed character in the stored record: the previous good record is read instead,
// so only the last change is lost; the damaged text is kept, and a second damage keeps
// its own copy beside the first.
TEST_F(Settings, ADamagedRecordFallsBackToThePreviousGoodOne) {
    store->loadConfig();
    store->setConf("GroupType", 3);
    store->save();
    // This frame writes a file with GroupType 3 and the default 60 percent. The next save turns
    // that file into the previous copy, which is the one the recovery must find.
    step();
    store->setConf("SmartEatHPPercent", 30);
    store->save();
    step();
    // Damages the record inside an otherwise sound store file, as a flipped byte on the
    // device would.
    auto damageRecord = [] {
        // The file is written on another thread, so it has to be complete before it is read and
        // changed here.
        device().waitForWrites();
        std::string file = plat::FileUtils::readFile(device().storePath());
        const std::string record = device().getStringForKey("userconf");
        size_t at = file.find(record);
        EXPECT_NE(at, std::string::npos);
        // Choosing between two letters guarantees that the character really changes, even if the
        // record already began with 'A'.
        file[at] = file[at] == 'A' ? 'B' : 'A';  // the opening brace no longer decodes
        std::ofstream(device().storePath(), std::ios::binary | std::ios::trunc) << file;
        device().reload();
        return device().getStringForKey("userconf");
    };
    std::vector<std::string> logged;
    plat::log::setSink([&logged](std::string_view line) { logged.emplace_back(line); });
    const std::string firstDamage = damageRecord();
    // The old store is destroyed here. The step above left it nothing to write, so it cannot
    // replace the damaged record with a good one.
    store = std::make_unique<UserConfigStore>();
    store->loadConfig();
    // Recovery alone changes only memory at first; this frame lets the good record reach the file
    // before reload reads it.
    step();
    EXPECT_EQ(store->getConf("GroupType"), Value(3));
    EXPECT_EQ(store->getConf("SmartEatHPPercent"), Value(60));  // the last change is lost
    device().reload();
    EXPECT_EQ(storedData().get("GroupType"), Value(3));  // the good record is written back
    const std::string aside = device().storePath() + ".userconf.unreadable";
    EXPECT_EQ(plat::FileUtils::readFile(aside), firstDamage);
    // The damaged file did not become the previous copy: a second damage still recovers.
    const std::string secondDamage = damageRecord();
    store = std::make_unique<UserConfigStore>();
    store->loadConfig();
    EXPECT_EQ(store->getConf("GroupType"), Value(3));
    EXPECT_EQ(plat::FileUtils::readFile(aside), firstDamage);
    EXPECT_EQ(plat::FileUtils::readFile(aside + "1"), secondDamage);
    plat::log::setSink({});
    EXPECT_FALSE(logged.empty());
}

// The one line says what the settings come from: the previous good copy when there is
// one, else the defaults.
TEST_F(Settings, AZeroByteStoreFileIsLoggedWithWhatIsUsed) {
    const struct {
        bool previous;
        const char* said;
        double percent;
    } cases[] = {{true, "using the previous good copy", 33}, {false, "starting empty", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const std::string path = device().storePath();
        // A previous copy left by the case before would make the "starting empty" case recover 33
        // instead of the default 60.
        std::filesystem::remove(path + plat::UserDefault::kPreviousSuffix);
        if (c.previous) {
            // The trip through JSON gives a separate table, so setting 33 leaves the defaults
            // alone.
            Value record = *Value::fromJson(UserConfigStore::GameConf().toJson());  // tables are shared
            record.set("SmartEatHPPercent", 33);
            storeData(record);
            // The second flush pushes the record with 33 into the previous copy. The current file
            // is emptied next, so a result of 33 can come only from that copy.
            storeData(UserConfigStore::GameConf());  // the record before is the previous copy
        }
        plat::FileUtils::instance().writeStringToFile("", path);
        std::vector<std::string> logged;
        plat::log::setSink([&logged](std::string_view line) { logged.emplace_back(line); });
        device().reload();
        store->loadConfig();
        plat::log::setSink({});
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("zero bytes"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(c.said), std::string::npos) << logged[0];
        EXPECT_EQ(G_["SmartEatHPPercent"], c.percent);
    }
}

TEST_F(Settings, ABurstOfChangesIsWrittenOnceAtTheNextFrameAndAtExit) {
    store->loadConfig();
    step();
    // Reads the file itself and undoes each layer in turn: the store's JSON, the Base64 text under
    // "userconf", then the record. The device object may already hold a newer value in memory. A
    // failure at any layer gives an empty Value.
    auto onDisk = [] {
        device().waitForWrites();  // the writer thread's work, once done
        std::string text = plat::FileUtils::readFile(device().storePath());
        auto doc = Value::fromJson(text);
        auto raw = doc ? util::FromBase64(doc->get("userconf").toString()) : std::nullopt;
        auto v = raw ? util::decode(*raw) : std::nullopt;
        return v ? v->get("SmartEatHPPercent") : Value();
    };
    for (int i = 1; i <= 50; ++i) {
        store->setConf("SmartEatHPPercent", i);
        store->save();
    }
    EXPECT_EQ(onDisk(), Value(60));  // nothing written yet in this frame
    step();
    EXPECT_EQ(onDisk(), Value(50));
    store->setConf("SmartEatHPPercent", 7);
    store->save();
    store.reset();  // the exit writes what is pending
    EXPECT_EQ(onDisk(), Value(7));
}

TEST_F(Settings, MirrorRules) {
    store->loadConfig();
    struct Case { const char* key; Value value; double mirror; };
    const Case cases[] = {
        {"SmartEatHPPercent", 70, 70}, {"SmartEatHP", false, 0}, {"ShieldWing", true, 1},
        {"VoiceModel", "", 1},         {"ChatRecord", Value::list(), 1},  {"SkillX", Value(), 0},
        {"AutoFightBack", true, 1},    {"AutoFightBack", 1, 0},           {"AutoFightBack", "yes", 0},
        {"AutoFightBack", false, 0},   {"ShieldPet", 0, 0},
    };
    for (const auto& c : cases) {
        // A number mirrors as itself, a truth value as 1 or 0, a text or list as 1 even when
        // empty, and nil as 0. AutoFightBack is the exception: only exactly true gives 1, so the
        // number 1 and "yes" both give 0.
        store->setConf(c.key, c.value);
        EXPECT_EQ(G_[c.key], c.mirror) << c.key << " " << c.value.toJson();
    }
}

TEST_F(Settings, SwitchSideEffectsTakeZeroAsYes) {
    std::vector<std::pair<std::string, bool>> calls;
    auto& t = settingsTargets();
    t.setHideSlave = [&](bool b) { calls.push_back({"slave", b}); };
    t.setHidePlayerTitle = [&](bool b) { calls.push_back({"title", b}); };
    t.updatePlayerName = [&] { calls.push_back({"names", true}); };
    t.setRockerVisible = [&](bool b) { calls.push_back({"rocker", b}); };
    // The number 0 counts as yes here and hides the slave, although its mirror is 0; only the
    // false given to ShieldTitle is passed on as no.
    store->setConf("ShieldPet", 0);
    store->setConf("ShieldTitle", false);
    store->setConf("OpenRocker", true);
    // The order is compared too: the title is switched before the names are updated.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{
                         {"slave", true}, {"title", false}, {"names", true}, {"rocker", true}}));
}

TEST_F(Settings, SaveEnergySetsTheFrameRate) {
    struct Case { PlatformKind kind; Value value; int fps; };
    const Case cases[] = {{PlatformKind::Desktop, true, 40}, {PlatformKind::Android, true, 40},
                          {PlatformKind::Ios, true, 30},     {PlatformKind::Desktop, false, 60},
                          {PlatformKind::Ios, false, 60},    {PlatformKind::Desktop, 0, 40}};
    for (const auto& c : cases) {
        // The bridge is replaced before setConf because the rate is chosen at that moment: true
        // gives 30 on Ios and 40 on the other two, and false gives 60. The last case shows that 0
        // again counts as on.
        PlatformTool = std::make_shared<PhoneKind>(c.kind);
        store->setConf("SaveEnergy", c.value);
        EXPECT_EQ(plat::Director::instance().getFrameRate(), c.fps) << c.value.toJson();
    }
}

TEST_F(Settings, ChangesReachTheDeviceOnlyThroughSave) {
    store->loadConfig();
    store->setConf("SmartEatHP", false);
    EXPECT_EQ(G_["SmartEatHP"], 0);
    EXPECT_EQ(storedData().get("SmartEatHP"), Value(true));
    store->save();
    // No frame has passed, yet the new value is already there: save updates the device store's
    // memory at once, and only the file waits.
    EXPECT_EQ(storedData().get("SmartEatHP"), Value(false));
}

TEST_F(Settings, ListGroupsAreStoredAsPlainJson) {
    store->loadConfig();
    store->setInfos("张三", Value(plat::ValueMap{{"level", 12}}), "FriendList");
    store->save("FriendList");
    // This group is stored under its own name as readable JSON, without the Base64 layer that
    // "userconf" has.
    EXPECT_EQ(device().getStringForKey("FriendList"), R"({"张三":{"level":12}})");
    // A second store shares no memory with the first, so the level it returns must have come from
    // the device.
    UserConfigStore again;
    again.loadConfig();
    EXPECT_EQ(again.getInfos("张三", "FriendList").get("level"), Value(12));
}

TEST_F(Settings, GroupWithoutStoreKeyLivesInMemoryOnly) {
    store->loadConfig();
    EXPECT_TRUE(store->getInfos("x", "recentContacts").isNil());
    // A group that was never filled is already a map, while a name looked up in it gives nil.
    EXPECT_TRUE(store->group("recentContacts").isMap());
    store->setInfos("x", 1, "recentContacts");
    store->save("recentContacts");
    // A key that was never written reads as an empty text, so this shows that save left the device
    // alone.
    EXPECT_EQ(device().getStringForKey("recentContacts"), "");
}

TEST_F(Settings, SwitchingMusicOffStopsTheTrack) {
    // The player is created before the settings load and exists only in this test, so the other
    // tests change settings without one.
    PlayAudio = std::make_unique<PlayAudioImpl>();
    store->loadConfig();
    PlayAudio->music("sound/login.mp3");
    ASSERT_TRUE(audio().isMusicPlaying());
    store->setConf("SwitchMusic", 1);  // only exactly true stops it
    EXPECT_TRUE(audio().isMusicPlaying());
    store->setConf("SwitchMusic", true);
    EXPECT_FALSE(audio().isMusicPlaying());
    // Stopping also clears the track's name, so switching the music back on has nothing to resume.
    EXPECT_EQ(PlayAudio->musicName, "");
    store->setConf("SwitchMusic", false);  // switching back on starts nothing
    EXPECT_FALSE(audio().isMusicPlaying());
}

}  // namespace
}  // namespace app
