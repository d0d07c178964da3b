/*
 * Starts and stops sounds through the platform's audio engine and keeps the last play id under
 * each key, so that a later stop can find it. Effects are keyed by file path, music by the fixed
 * key "music". A start goes ahead only if the switch in G_ and the pause flag both allow it.
 */
#include "src/app/play_audio.h"

#include "platform/core/audio.h"
#include "src/app/platform_tool.h"
#include "src/app/user_config.h"
#include "src/config.h"

namespace app {

std::unique_ptr<PlayAudioImpl> PlayAudio;

const std::vector<std::string>& PlayAudioImpl::preloadList() {
    static const std::vector<std::string> files = {
        "sound/walk.mp3",  "sound/role.mp3",  "sound/gold.mp3",  "sound/equipweapon.mp3",
        "sound/equipcloth.mp3", "sound/click.mp3", "sound/btnclose.mp3", "sound/btnclick.mp3",
        "sound/bagsort.mp3", "sound/accept.mp3", "sound/50001.mp3", "sound/30700.mp3",
        "sound/30600.mp3", "sound/30401.mp3", "sound/30400.mp3", "sound/30300.mp3",
        "sound/30200.mp3", "sound/30100.mp3", "sound/30002.mp3", "sound/30001.mp3",
        "sound/30000.mp3", "sound/20500.mp3", "sound/20400.mp3", "sound/20300.mp3",
        "sound/20201.mp3", "sound/20200.mp3", "sound/20100.mp3", "sound/20001.mp3",
        "sound/10400.mp3", "sound/10300.mp3", "sound/10200.mp3", "sound/10100.mp3",
        "sound/10010.mp3", "sound/10000.mp3"};
    return files;
}

int PlayAudioImpl::cached(const std::string& key) const {
    auto it = cache.find(key);
    return it == cache.end() ? kInvalidId : it->second;
}

// The background track goes to the engine's music channel, which has no play id; the
// cache keeps kMusicId under "music" while a track plays.
void PlayAudioImpl::music(const std::optional<std::string>& file) {
    if (config::PLATFORM_BANSHU) return;
    // A blocked call returns before the stop below, so a track already playing carries on.
    if (G_["SwitchMusic"] > 0 || !file || !musstate) return;
    auto& engine = plat::AudioEngine::current();
    // Asking for the track that is already playing also stops it and starts it from the beginning.
    if (cached("music") != kInvalidId && !musicName.empty()) {
        engine.stopMusic();
        cache["music"] = kInvalidId;
    }
    musicName = *file;
    engine.setMusicVolume(0.7f);
    engine.playMusic(*file, true);
    cache["music"] = kMusicId;
}

void PlayAudioImpl::play(const std::optional<std::string>& file, float volume) {
    if (G_["SwitchEffect"] > 0 || !file || !effstate) return;
    auto& engine = plat::AudioEngine::current();
    int id = engine.playEffect(*file, false, volume);
    // A second start of the same file overwrites the id: after ids 7 and 8 the entry holds 8, and
    // stop passes only 8 to stopEffect.
    cache[*file] = id;
    if (id != kInvalidId)
        engine.setFinishCallback(id, [](int playId, const std::string& path) {
            // Uses the global rather than a captured this, because a reload may have replaced the
            // instance before the sound ends.
            if (PlayAudio) PlayAudio->playcallback(playId, path);
        });
}

void PlayAudioImpl::stop(const std::string& key) {
    auto it = cache.find(key);
    if (it != cache.end() && it->second != kInvalidId) {
        auto& engine = plat::AudioEngine::current();
        // kMusicId is only a marker, so it must not reach stopEffect.
        if (key == "music") {
            engine.stopMusic();
        } else {
            engine.stopEffect(it->second);
            engine.uncacheEffect(key);
        }
        it->second = kInvalidId;
    }
    if (key == "music") musicName.clear();
}

void PlayAudioImpl::playcallback(int id, const std::string&) {
    if (PlatformTool && PlatformTool->platform() == PlatformKind::Ios) plat::AudioEngine::current().stopEffect(id);
}

void PlayAudioImpl::preload() {
    for (const auto& f : preloadList()) plat::AudioEngine::current().preloadEffect(f);
}

}  // namespace app
