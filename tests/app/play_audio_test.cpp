/*
 * Checks how the player turns music and effect requests into calls on the headless audio engine. A
 * request passes the pause state, the switches in `G_` and the build flag before it reaches the
 * engine, and the tests read both ends: the player's own `musicName` and cached effect ids, and
 * what the engine recorded. The switches and the flag are global, so the fixture resets them
 * around the tests.
 */
#include "src/app/play_audio.h"

#include <gtest/gtest.h>

#include "src/app/user_config.h"
#include "src/config.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

class Audio : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        // Drops SwitchMusic and SwitchEffect, which a test sets to 1 to turn sound off; left over,
        // they would silence the next one.
        G_.clear();
        config::PLATFORM_BANSHU = false;
        player = std::make_unique<PlayAudioImpl>();
    }
    void TearDown() override {
        config::PLATFORM_BANSHU = false;
        HeadlessApp::TearDown();
    }
    std::unique_ptr<PlayAudioImpl> player;
};

TEST_F(Audio, MusicReplacesTheTrack) {
    player->music("sound/login.mp3");
    player->music("sound/role.mp3");
    EXPECT_EQ(audio().currentMusic(), "sound/role.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.7f);
    EXPECT_EQ(player->musicName, "sound/role.mp3");
}

TEST_F(Audio, MusicSwitchedOffDoesNothing) {
    player->music("sound/login.mp3");
    G_.set("SwitchMusic", 1);
    player->music("sound/role.mp3");
    EXPECT_EQ(player->musicName, "sound/login.mp3");
    EXPECT_EQ(audio().currentMusic(), "sound/login.mp3");
}

TEST_F(Audio, ReviewBuildSilencesMusicButNotEffects) {
    config::PLATFORM_BANSHU = true;
    player->music("sound/login.mp3");
    player->play("sound/click.mp3", 1);
    EXPECT_EQ(audio().currentMusic(), "");
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"sound/click.mp3"});
}

// One id is cached per path, so the second play overwrites the first. stop() then ends just the
// second sound and forgets its id, while the first plays on out of the path's reach.
TEST_F(Audio, SameEffectTwiceKeepsOnlyTheSecondId) {
    player->play("sound/gold.mp3");
    int first = player->cached("sound/gold.mp3");
    player->play("sound/gold.mp3");
    int second = player->cached("sound/gold.mp3");
    ASSERT_NE(first, second);
    player->stop("sound/gold.mp3");
    EXPECT_EQ(audio().playingEffects().count(first), 1u);
    EXPECT_EQ(audio().playingEffects().count(second), 0u);
    EXPECT_EQ(player->cached("sound/gold.mp3"), PlayAudioImpl::kInvalidId);
}

TEST_F(Audio, EffectsHonourTheSwitchAndTheDefaultVolume) {
    player->play("sound/walk.mp3");
    ASSERT_EQ(audio().playingEffects().size(), 1u);
    EXPECT_FLOAT_EQ(audio().playingEffects().begin()->second.volume, 0.7f);
    G_.set("SwitchEffect", 1);
    player->play("sound/gold.mp3");
    player->play(std::nullopt);
    EXPECT_EQ(audio().effectsPlayed().size(), 1u);
}

TEST_F(Audio, StopMusicWithoutTrackOnlyClearsTheName) {
    player->musicName = "sound/login.mp3";
    // "music" is a keyword here, not a path: it clears the name even though no track was started.
    player->stop("music");
    EXPECT_EQ(player->musicName, "");
    player->stop("sound/none.mp3");  // nothing cached: no call
    for (const auto& c : audio().calls()) EXPECT_NE(c.op, "stopEffect");
}

TEST_F(Audio, PausedModuleIsSilent) {
    player->pause();
    player->music("sound/login.mp3");
    player->play("sound/click.mp3");
    EXPECT_EQ(audio().currentMusic(), "");
    EXPECT_TRUE(audio().effectsPlayed().empty());
    player->resume();
    // A count of 1 shows that the click requested during the pause was dropped, not held back for
    // resume().
    player->play("sound/click.mp3");
    EXPECT_EQ(audio().effectsPlayed().size(), 1u);
}

}  // namespace
}  // namespace app
