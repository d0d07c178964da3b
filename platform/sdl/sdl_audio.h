// The desktop audio backend on SDL_mixer: one looped music track and effects on
// mixer channels, with play ids and end-of-play callbacks delivered on the frame loop.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/audio.h"

namespace plat::sdl {

class SdlAudio : public AudioEngine {
public:
    // Null when no audio device opens (CI machines): the caller keeps the silent backend.
    static std::shared_ptr<SdlAudio> open();
    ~SdlAudio() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return mMusicVolume; }
    int playEffect(const std::string& path, bool loop = false, float volume = 1.0f) override;
    void stopEffect(int playId) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return mEffectsVolume; }
    void preloadEffect(const std::string& path) override;
    void uncacheEffect(const std::string& path) override;
    void setFinishCallback(int playId, FinishCallback callback) override;

    // Runs the callbacks of effects that ended since the last call (a frame hook
    // calls it; the mixer reports endings on its own thread).
    void deliverFinished();

private:
    SdlAudio() = default;
    Mix_Chunk* chunk(const std::string& path);
    static void onChannelFinished(int channel);

    struct Playing {
        int playId;
        std::string path;
        bool stopped = false;
    };
    std::map<std::string, Mix_Chunk*> mChunks;
    Mix_Music* mMusic = nullptr;
    std::map<int, Playing> mChannels;  // channel -> what plays there
    std::map<int, FinishCallback> mCallbacks;
    std::mutex mFinishedLock;
    std::vector<int> mFinished;  // channels, filled by the mixer thread
    std::vector<Playing> mEnded;  // ended effects whose channel was reused
    float mMusicVolume = 1, mEffectsVolume = 1;
    int mNextId = 1;
    int mHook = 0;
};

}  // namespace plat::sdl
