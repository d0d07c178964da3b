/*
 * Opens the mixer library at run time and fills a table with its functions. The first mixerApi()
 * call runs load(), which has resolve() look up one symbol after another and stops at the first
 * one missing. A half-filled table is never handed out: callers then get null.
 */
#include "platform/sdl/mixer_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/log.h"

namespace plat::sdl {

namespace {

// Tried in order; the plain name is usually installed only with the development package.
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

template <typename F>
bool resolve(void* library, const char* name, F& out) {
    // F comes from the table's field, so the symbol gets the type its header declares.
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) log::error(std::string("audio: the mixer library lacks ") + name);
    return out != nullptr;
}

bool load(MixerApi& api) {
    void* library = nullptr;
    // RTLD_NOW makes unresolved functions fail here, not at a later call; RTLD_LOCAL keeps the
    // library's symbols out of other libraries' lookups.
    for (const char* name : kLibraryNames)
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!library) {
        log::error(std::string("audio: no mixer library, sound is off: ") + dlerror());
        return false;
    }
    // Never closed: its callbacks may run until the process ends.
    return resolve(library, "Mix_Init", api.Init) && resolve(library, "Mix_Quit", api.Quit) &&
           resolve(library, "Mix_OpenAudio", api.OpenAudio) && resolve(library, "Mix_CloseAudio", api.CloseAudio) &&
           resolve(library, "Mix_AllocateChannels", api.AllocateChannels) &&
           resolve(library, "Mix_ChannelFinished", api.ChannelFinished) &&
           resolve(library, "Mix_LoadWAV_RW", api.LoadWAV_RW) && resolve(library, "Mix_FreeChunk", api.FreeChunk) &&
           resolve(library, "Mix_LoadMUS", api.LoadMUS) && resolve(library, "Mix_FreeMusic", api.FreeMusic) &&
           resolve(library, "Mix_PlayChannelTimed", api.PlayChannelTimed) &&
           resolve(library, "Mix_HaltChannel", api.HaltChannel) && resolve(library, "Mix_Playing", api.Playing) &&
           resolve(library, "Mix_Volume", api.Volume) && resolve(library, "Mix_PlayMusic", api.PlayMusic) &&
           resolve(library, "Mix_HaltMusic", api.HaltMusic) && resolve(library, "Mix_PauseMusic", api.PauseMusic) &&
           resolve(library, "Mix_ResumeMusic", api.ResumeMusic) &&
           resolve(library, "Mix_VolumeMusic", api.VolumeMusic);
}

}  // namespace

const MixerApi* mixerApi() {
    static MixerApi api;
    // Other threads wait while this initializer runs; a failed load is remembered, not retried.
    static const bool loaded = load(api);
    return loaded ? &api : nullptr;
}

}  // namespace plat::sdl
