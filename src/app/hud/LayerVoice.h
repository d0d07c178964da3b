// The game scene's voice layer: the recording overlay shown while a voice button is held,
// the host's recording and upload callbacks kept for the chat's sending, and the playback
// of voice messages, which plays only a plain file of the voice folder or a web address.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app::LayerVoice {

inline constexpr size_t kMaxRecords = 16;
inline constexpr size_t kMaxUrlBytes = 512;

// A finished recording or upload, for the chat's sending.
struct VoiceRecord {
    std::string channel;
    plat::Value flag;
    std::string file;  // recording stopped: the local file
    std::string url;   // upload done: the server path
    double time = 0;
};

plat::NodePtr init();
// The voice buttons: began {vis true, channel}, ended {vis false, send}, moved {charVis}.
void voiceHandler(const plat::Value& event);
// The host's "voiceRecordStop" and "voiceUploadSucc" callbacks.
void voiceCallback(const plat::Value& event);
// A tap on a voice message widget carrying `filepath`, `url`, `duration`, `flag`.
void playVoice(const plat::NodePtr& sender);
void onPlayVoiceFinish(const plat::Value& result);

// The checks of what other players send: a full path inside the voice folder, or none.
std::optional<std::string> playableFile(const std::string& filepath);
bool playableUrl(const std::string& url);

const std::deque<VoiceRecord>& records();
// The message widget being played, or null.
plat::NodePtr playing();
// The overlay "voiceLayer", or null.
plat::NodePtr overlay();

}  // namespace app::LayerVoice
