// The audio mixer library, loaded when the audio device first opens rather than linked:
// it brings some forty codec and sound-server libraries with it, and a run without a
// window (tests, screenshots, start-up measuring) never plays a sound.
#pragma once

#include <SDL_mixer.h>

namespace plat::sdl {

// The mixer functions the audio backend calls, by their names without the prefix.
struct MixerApi {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_ChannelFinished) ChannelFinished;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_PauseMusic) PauseMusic;
    decltype(&::Mix_ResumeMusic) ResumeMusic;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
};

// The loaded library's functions; null (with one log line) when it cannot be loaded or
// lacks one of them. Loaded once; later calls answer the same.
const MixerApi* mixerApi();

}  // namespace plat::sdl
