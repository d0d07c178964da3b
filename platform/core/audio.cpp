/*
 * Holds the process-wide audio backend in one shared slot and implements two engines that make no
 * sound. The silent one stores clamped volumes here; the recording one updates its playing state
 * and then logs the call with the values it kept. An effect stays under its play id from
 * playEffect until a stop or finishEffect removes it, and its finish callback is held under the
 * same id.
 */
#include "platform/core/audio.h"

#include <algorithm>

namespace plat {

namespace {

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Built on first use, so static initialisers elsewhere can already call it, and it starts filled
// so that current() has an engine to dereference.
std::shared_ptr<AudioEngine>& backendSlot() {
    static std::shared_ptr<AudioEngine> slot = std::make_shared<SilentAudio>();
    return slot;
}

}  // namespace

AudioEngine& AudioEngine::current() { return *backendSlot(); }

// The slot gives up its share of the previous engine, so a reference from an earlier current()
// stays valid only while someone else owns that engine.
AudioEngine& AudioEngine::setBackend(std::shared_ptr<AudioEngine> backend) {
    backendSlot() = backend ? std::move(backend) : std::make_shared<SilentAudio>();
    return *backendSlot();
}

void SilentAudio::setMusicVolume(float volume) { mMusicVolume = clampVolume(volume); }
void SilentAudio::setEffectsVolume(float volume) { mEffectsVolume = clampVolume(volume); }

void RecordingAudio::record(std::string op, std::string path, bool loop, float volume, int id) {
    mCalls.push_back({std::move(op), std::move(path), loop, volume, id});
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    mMusic = path;
    mMusicLoop = loop;
    mMusicPaused = false;
    record("playMusic", path, loop, mMusicVolume);
}

void RecordingAudio::stopMusic() {
    mMusic.clear();
    mMusicPaused = false;
    record("stopMusic");
}

void RecordingAudio::pauseMusic() {
    // With no music the flag stays off, yet the call is still recorded.
    if (!mMusic.empty()) mMusicPaused = true;
    record("pauseMusic");
}

void RecordingAudio::resumeMusic() {
    mMusicPaused = false;
    record("resumeMusic");
}

void RecordingAudio::setMusicVolume(float volume) {
    mMusicVolume = clampVolume(volume);
    // Logs the clamped value: a request for 1.5 is recorded as 1.
    record("setMusicVolume", "", false, mMusicVolume);
}

int RecordingAudio::playEffect(const std::string& path, bool loop, float volume) {
    int id = mNextId++;
    float v = clampVolume(volume);
    mPlaying[id] = {path, loop, v};
    record("playEffect", path, loop, v, id);
    return id;
}

void RecordingAudio::stopEffect(int playId) {
    mPlaying.erase(playId);
    // Dropped with the effect, so a stopped effect does not report a finish.
    mCallbacks.erase(playId);
    record("stopEffect", "", false, 0, playId);
}

void RecordingAudio::stopAllEffects() {
    mPlaying.clear();
    mCallbacks.clear();
    record("stopAllEffects");
}

void RecordingAudio::setEffectsVolume(float volume) {
    mEffectsVolume = clampVolume(volume);
    record("setEffectsVolume", "", false, mEffectsVolume);
}

void RecordingAudio::preloadEffect(const std::string& path) {
    mPreloaded.insert(path);
    record("preloadEffect", path);
}

void RecordingAudio::uncacheEffect(const std::string& path) {
    mPreloaded.erase(path);
    record("uncacheEffect", path);
}

void RecordingAudio::setFinishCallback(int playId, FinishCallback callback) {
    // A callback for an id that is not playing is discarded, and nothing is logged.
    if (mPlaying.count(playId)) mCallbacks[playId] = std::move(callback);
}

bool RecordingAudio::finishEffect(int playId) {
    auto it = mPlaying.find(playId);
    if (it == mPlaying.end()) return false;
    // Copied because the erase below destroys the entry, and the callback still needs the path.
    std::string path = it->second.path;
    mPlaying.erase(it);
    FinishCallback cb;
    if (auto c = mCallbacks.find(playId); c != mCallbacks.end()) {
        // Taken out before it runs, so the callback may start or stop effects without disturbing
        // this look-up.
        cb = std::move(c->second);
        mCallbacks.erase(c);
    }
    if (cb) cb(playId, path);
    return true;
}

std::vector<std::string> RecordingAudio::effectsPlayed() const {
    std::vector<std::string> out;
    // Reads the log, so stopped effects still count and clearCalls forgets them.
    for (auto& c : mCalls)
        if (c.op == "playEffect") out.push_back(c.path);
    return out;
}

}  // namespace plat
