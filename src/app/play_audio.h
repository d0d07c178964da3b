// `PlayAudio`: the one background track and the short sound effects, honouring the
// music and effect switches of the settings.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class PlayAudioImpl {
public:
    static constexpr int kInvalidId = 0;
    static constexpr int kMusicId = -1;
    static const std::vector<std::string>& preloadList();

    void music(const std::optional<std::string>& file);
    void play(const std::optional<std::string>& file, float volume = 0.7f);
    void stop(const std::string& key);
    void playcallback(int id, const std::string& file);
    void preload();
    void mapMusic(int) {}
    void pause() { effstate = musstate = false; }
    void resume() { effstate = musstate = true; }

    // Play id of the last sound started under a key; kInvalidId when none.
    int cached(const std::string& key) const;

    std::string musicName;
    bool effstate = true;
    bool musstate = true;

private:
    std::map<std::string, int> cache;
};

// The one instance; a module reload creates it afresh.
extern std::unique_ptr<PlayAudioImpl> PlayAudio;

}  // namespace app
