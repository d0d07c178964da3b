// The audio engine seam: music (one looped track) and sound effects by play id.
// A process-wide backend serves the client: silent by default, the desktop's mixer
// on the desktop, a recording one in tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace plat {

class AudioEngine {
public:
    using FinishCallback = std::function<void(int playId, const std::string& path)>;

    virtual ~AudioEngine() = default;

    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0 to 1
    virtual float getMusicVolume() const = 0;

    // Starts an effect and answers its play id (above 0), or 0 when it cannot play.
    virtual int playEffect(const std::string& path, bool loop = false, float volume = 1.0f) = 0;
    virtual void stopEffect(int playId) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0 to 1
    virtual float getEffectsVolume() const = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void uncacheEffect(const std::string& path) = 0;
    // Called once when the effect ends by itself (not when it is stopped).
    virtual void setFinishCallback(int playId, FinishCallback callback) = 0;

    // The current backend; never null.
    static AudioEngine& current();
    // Installs a backend (null puts the silent one back); answers the installed one.
    static AudioEngine& setBackend(std::shared_ptr<AudioEngine> backend);
};

// Plays nothing but keeps the state a caller can read back.
class SilentAudio : public AudioEngine {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return mMusicVolume; }
    int playEffect(const std::string&, bool, float) override { return mNextId++; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return mEffectsVolume; }
    void preloadEffect(const std::string&) override {}
    void uncacheEffect(const std::string&) override {}
    void setFinishCallback(int, FinishCallback) override {}

private:
    float mMusicVolume = 1, mEffectsVolume = 1;
    int mNextId = 1;
};

// Records every call for tests, keeps the playing state, and can end an effect as if
// it had finished playing.
class RecordingAudio : public AudioEngine {
public:
    struct Call {
        std::string op;  // "playMusic", "playEffect", "stopEffect", ...
        std::string path;
        bool loop = false;
        float volume = 0;
        int playId = 0;
    };
    struct Effect {
        std::string path;
        bool loop = false;
        float volume = 1;
    };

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

    // Ends a playing effect as if it had played out; false when it is not playing.
    bool finishEffect(int playId);

    const std::vector<Call>& calls() const { return mCalls; }
    // Paths of the effects started, in order.
    std::vector<std::string> effectsPlayed() const;
    const std::map<int, Effect>& playingEffects() const { return mPlaying; }
    const std::string& currentMusic() const { return mMusic; }
    bool isMusicPlaying() const { return !mMusic.empty() && !mMusicPaused; }
    bool isMusicPaused() const { return mMusicPaused; }
    bool isMusicLooping() const { return mMusicLoop; }
    bool isPreloaded(const std::string& path) const { return mPreloaded.count(path) > 0; }
    void clearCalls() { mCalls.clear(); }

private:
    void record(std::string op, std::string path = "", bool loop = false, float volume = 0, int id = 0);
    std::vector<Call> mCalls;
    std::map<int, Effect> mPlaying;
    std::map<int, FinishCallback> mCallbacks;
    std::set<std::string> mPreloaded;
    std::string mMusic;
    bool mMusicLoop = false, mMusicPaused = false;
    float mMusicVolume = 1, mEffectsVolume = 1;
    int mNextId = 1;
};

}  // namespace plat
