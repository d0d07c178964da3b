/*
 * Plays music and effects through the MixerApi table and carries effect endings from the mixer's
 * thread to the frame loop. open() has to succeed first, since it sets that table and the instance
 * the static mixer callback reports to. An ending goes from onChannelFinished, which queues a
 * channel number under a lock, to deliverFinished, which a frame hook runs to find the play id and
 * call its callback.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/sdl/mixer_library.h"

namespace plat::sdl {

namespace {
SdlAudio* gActive = nullptr;
const MixerApi* gMix = nullptr;  // set by open(); every other call runs on an opened backend
constexpr int kChannels = 32;

// Rounds to the nearest step after clamping: 0.7 gives 89.6 + 0.5, so 90 of 128.
int mixVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

std::string resolve(const std::string& path) {
    std::string full = FileUtils::instance().fullPathForFilename(path);
    return full;
}
}  // namespace

std::shared_ptr<SdlAudio> SdlAudio::open() {
    gMix = mixerApi();
    if (!gMix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::debug(std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    gMix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (gMix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::debug(std::string("no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    gMix->AllocateChannels(kChannels);
    std::shared_ptr<SdlAudio> a(new SdlAudio());
    gActive = a.get();
    gMix->ChannelFinished(&SdlAudio::onChannelFinished);
    SdlAudio* raw = a.get();
    // The hook holds a plain pointer, as a shared one would keep the backend alive; the destructor
    // removes the hook.
    a->mHook = Director::instance().addFrameHook(FramePhase::Input, [raw](float) {
        if (gActive == raw) raw->deliverFinished();
    });
    return a;
}

SdlAudio::~SdlAudio() {
    // Detached first, because halting a channel reports it as finished and would call into an
    // object being torn down. Playback then stops before the data it reads is freed.
    gMix->ChannelFinished(nullptr);
    if (gActive == this) gActive = nullptr;
    Director::instance().removeFrameHook(mHook);
    gMix->HaltChannel(-1);
    gMix->HaltMusic();
    if (mMusic) gMix->FreeMusic(mMusic);
    for (auto& [p, c] : mChunks) gMix->FreeChunk(c);
    gMix->CloseAudio();
    gMix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::onChannelFinished(int channel) {
    // Called on the mixer's thread: only note it, the frame loop does the rest.
    if (!gActive) return;
    std::lock_guard<std::mutex> lock(gActive->mFinishedLock);
    gActive->mFinished.push_back(channel);
}

void SdlAudio::deliverFinished() {
    std::vector<int> done;
    {
        // Held just for the swap: a callback below may stop an effect, and halting its channel
        // enters onChannelFinished on this same thread, which takes the lock again.
        std::lock_guard<std::mutex> lock(mFinishedLock);
        done.swap(mFinished);
    }
    std::vector<Playing> ended;
    ended.swap(mEnded);
    // If id 5 ended on channel 3 and id 6 took it over, 5 comes from mEnded and channel 3 is
    // skipped as playing. If 6 has ended too, 3 is queued twice: the first delivers 6, the second
    // finds no entry.
    for (int ch : done) {
        auto it = mChannels.find(ch);
        // A channel already playing again carries a newer effect; its old one
        // was moved to mEnded when the channel was taken.
        if (it == mChannels.end() || gMix->Playing(ch)) continue;
        ended.push_back(it->second);
        mChannels.erase(it);
    }
    for (const Playing& p : ended) {
        auto cb = mCallbacks.find(p.playId);
        if (cb == mCallbacks.end()) continue;
        // Moved out and erased before the call, so it runs at most once and may itself play
        // effects or set callbacks.
        FinishCallback fn = std::move(cb->second);
        mCallbacks.erase(cb);
        if (!p.stopped && fn) fn(p.playId, p.path);
    }
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    gMix->HaltMusic();
    if (mMusic) gMix->FreeMusic(mMusic);
    mMusic = nullptr;
    std::string full = resolve(path);
    mMusic = full.empty() ? nullptr : gMix->LoadMUS(full.c_str());
    if (!mMusic) {
        log::debug("music not playable: " + path);
        return;
    }
    gMix->VolumeMusic(mixVolume(mMusicVolume));
    // Music counts plays, so 1 means once; effect channels count repeats, so there 0 means once.
    gMix->PlayMusic(mMusic, loop ? -1 : 1);
}

void SdlAudio::stopMusic() { gMix->HaltMusic(); }
void SdlAudio::pauseMusic() { gMix->PauseMusic(); }
void SdlAudio::resumeMusic() { gMix->ResumeMusic(); }

void SdlAudio::setMusicVolume(float volume) {
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    gMix->VolumeMusic(mixVolume(mMusicVolume));
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    auto it = mChunks.find(path);
    if (it != mChunks.end()) return it->second;
    std::string full = resolve(path);
    Mix_Chunk* c = full.empty() ? nullptr : gMix->LoadWAV_RW(SDL_RWFromFile(full.c_str(), "rb"), 1);
    if (!c) {
        log::debug("sound not playable: " + path);
        return nullptr;
    }
    mChunks[path] = c;
    return c;
}

int SdlAudio::playEffect(const std::string& path, bool loop, float volume) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    int ch = gMix->PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
    if (ch < 0) return 0;  // every channel busy
    gMix->Volume(ch, mixVolume(volume * mEffectsVolume));
    int id = mNextId++;
    auto old = mChannels.find(ch);
    // The mixer picked a free channel, so an entry still here has ended but was not delivered; it
    // is kept for the next deliverFinished.
    if (old != mChannels.end()) mEnded.push_back(old->second);
    mChannels[ch] = {id, path, false};
    return id;
}

void SdlAudio::stopEffect(int playId) {
    for (auto& [ch, p] : mChannels) {
        if (p.playId != playId) continue;
        // The entry stays until the halt is reported and deliverFinished erases it; the flag keeps
        // that ending silent.
        p.stopped = true;
        mCallbacks.erase(playId);
        gMix->HaltChannel(ch);
        return;
    }
}

void SdlAudio::stopAllEffects() {
    for (auto& [ch, p] : mChannels) p.stopped = true;
    mCallbacks.clear();
    gMix->HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    mEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    gMix->Volume(-1, mixVolume(mEffectsVolume));
}

void SdlAudio::preloadEffect(const std::string& path) { chunk(path); }

void SdlAudio::uncacheEffect(const std::string& path) {
    auto it = mChunks.find(path);
    if (it == mChunks.end()) return;
    // A chunk still playing must not be freed under the mixer.
    for (auto& [ch, p] : mChannels)
        if (p.path == path && !p.stopped) {
            p.stopped = true;
            mCallbacks.erase(p.playId);
            gMix->HaltChannel(ch);
        }
    gMix->FreeChunk(it->second);
    mChunks.erase(it);
}

void SdlAudio::setFinishCallback(int playId, FinishCallback callback) {
    for (auto& [ch, p] : mChannels)
        if (p.playId == playId && !p.stopped) {
            // A second callback replaces the first, and an id without an unstopped entry in
            // mChannels is ignored.
            mCallbacks[playId] = std::move(callback);
            return;
        }
}

}  // namespace plat::sdl
