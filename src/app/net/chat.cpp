// Chat: the senders refuse long texts, forbidden characters and too quick world lines;
// the echoes and notifications become history lines. The last channel and the world
// chat time live on the client itself, so they outlive init.
#include "src/app/net/chat.h"

#include <cmath>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/pixes_ghost.h"
#include "protocol/message_table.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/util_text.h"

namespace app {

using namespace plat::msg;

std::function<void(plat::PixesGhost&, const std::string&)>& addTypewritterEntry() {
    static std::function<void(plat::PixesGhost&, const std::string&)> f;
    return f;
}

std::string voiceFolder() { return plat::FileUtils::instance().getWritablePath() + "voice/"; }

namespace {

constexpr size_t kChatLimit = 511, kHornLimit = 256;
constexpr double kWorldInterval = 10;

double nowSeconds() { return plat::Director::instance().getClock().millis() / 1000.0; }

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A download address is kept only when it is a web address.
std::optional<std::string> safeAddress(const std::optional<std::string>& url) {
    if (!url) return std::nullopt;
    if (startsWith(*url, "http://") || startsWith(*url, "https://")) return url;
    plat::log::debug("net: voice address dropped (not http or https)");
    return std::nullopt;
}

// A device path is kept only as a plain file name inside the voice folder, so another
// player's message cannot make the client play or touch any other file.
std::optional<std::string> safeDevicePath(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    std::string name = *path;
    const std::string folder = voiceFolder();
    if (startsWith(name, folder)) name = name.substr(folder.size());
    bool plain = !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                 name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
    if (!plain) {
        plat::log::debug("net: voice device path dropped (not a plain file name)");
        return std::nullopt;
    }
    return folder + name;
}

std::vector<std::string> splitAt(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

NetClientImpl::VoiceParts NetClientImpl::SeparateVipAndMsg(const std::string& text) {
    VoiceParts out;
    out.text = text;
    if (text.find("<voice>") == std::string::npos) return out;
    std::vector<std::string> parts = splitAt(text, '|');
    if (parts.size() < 3) return out;
    std::optional<std::string> url = util::FromBase64(parts[1]);
    out.httpPath = safeAddress(url ? url : std::optional<std::string>(""));
    out.flag = plat::Value(parts[2]);
    if (parts.size() > 3) out.localPath = safeDevicePath(util::FromBase64(parts[3]));
    if (parts.size() > 4) out.duration = plat::Value(parts[4]).toNumber().value_or(0);
    if (!std::isfinite(out.duration)) out.duration = 0;
    out.text = "语音消息";
    return out;
}

// ---- Senders ----

namespace {

enum class Channel { Near, None, Private, World, Group, Guild };

struct SendRule {
    uint16_t id;
    size_t limit;
    const char* recorded;  // null: the last channel stays as it was
};

// Checks in order: length, characters, record the channel, the world interval. True
// when the text may go out.
bool passesChecks(NetClientImpl& c, const std::string& text, size_t limit, const char* recorded, bool world) {
    if (text.size() > limit) {
        c.alertLocalMsg(Const::str_msg_too_long, "alert");
        return false;
    }
    if (util::checkInvalidChar(text, true)) {
        c.alertLocalMsg("请不要发送非法字符", "alert");
        return false;
    }
    if (recorded) c.lastChatChannel = recorded;
    if (world) {
        double now = nowSeconds();
        double wait = c.WorldChatTime + kWorldInterval - now;
        if (c.WorldChatTime > 0 && wait > 0) {
            // The fixed format "距下次世界频道发言%d秒" with the whole seconds to wait.
            c.alertLocalMsg("距下次世界频道发言" + std::to_string(static_cast<long long>(std::ceil(wait))) + "秒",
                            "alert");
            return false;
        }
        c.WorldChatTime = now;
    }
    return true;
}

void sendText(NetClientImpl& c, uint16_t id, const std::string& text) {
    plat::ByteArray ba = NetClientImpl::BuildBA(id);
    ba.writeString(text);
    c.sendMsg(ba);
}

}  // namespace

void NetClientImpl::NormalChat(const std::string& text) {
    if (passesChecks(*this, text, kChatLimit, Const::str_chat_near, false)) sendText(*this, cReqNormalChat, text);
}

void NetClientImpl::MapChat(const std::string& text) {
    if (passesChecks(*this, text, kChatLimit, nullptr, false)) sendText(*this, cReqMapChat, text);
}

void NetClientImpl::PrivateChat(const std::string& target, const std::string& text) {
    if (!passesChecks(*this, text, kChatLimit, Const::str_chat_private, false)) return;
    ByteArray ba = BuildBA(cReqPrivateChat);
    ba.writeString(target);
    ba.writeString(text);
    sendMsg(ba);
}

void NetClientImpl::WorldChat(const std::string& text) {
    if (passesChecks(*this, text, kChatLimit, Const::str_chat_world, true)) sendText(*this, cReqWorldChat, text);
}

// A horn line leaves the last channel as it was: recording the private channel here
// would send the next item link to the private partner.
void NetClientImpl::HornChat(const std::string& text) {
    if (passesChecks(*this, text, kHornLimit, nullptr, false)) sendText(*this, cReqHornChat, text);
}

void NetClientImpl::GuildChat(const std::string& text) {
    if (passesChecks(*this, text, kChatLimit, Const::str_chat_guild, false)) sendText(*this, cReqGuildChat, text);
}

void NetClientImpl::GroupChat(const std::string& text) {
    if (passesChecks(*this, text, kChatLimit, Const::str_chat_group, false)) sendText(*this, cReqGroupChat, text);
}

void NetClientImpl::sendChatToLastChannel(const std::string& text) {
    const std::string last = lastChatChannel.value_or("");
    if (last == Const::str_chat_group) return GroupChat(text);
    if (last == Const::str_chat_guild) return GuildChat(text);
    if (last == Const::str_chat_private) {
        if (m_strPrivateChatTarget.empty()) return alertLocalMsg("你还没有聊天对象！", "alert");
        return PrivateChat(m_strPrivateChatTarget, text);
    }
    if (last == Const::str_chat_near) return MapChat(text);
    WorldChat(text);
}

// The friends screen holds private conversations; the chat screen's third tab is the
// guild channel, where words meant for one player would reach the whole guild.
void NetClientImpl::privateChatTo(const std::string& name) {
    if (name == game.chrName) return;
    addChatRecentPlayer(name);
    dispatchEvent(EVENT_OPEN_PANEL, {{"str", "main_friend"}, {"tab", 1}});
}

void NetClientImpl::addToMsgHistory(NetChat record) { keepChatLine(record); }

void NetClientImpl::keepChatLine(NetChat& line) {
    if (line.m_strName && getRelation(*line.m_strName) == 102) return;
    mChatHistroy.pushSwap(line);
    // Signals only hear that a line came; the record is built for readers alone.
    if (hasRecordListener(EVENT_CHAT_MSG)) dispatchEvent(EVENT_CHAT_MSG, {{"msg", mChatHistroy.back().toValue()}});
    else dispatchEvent(EVENT_CHAT_MSG);
}

// ---- Receive handlers ----

namespace {

// Sets the voice fields from the line's text as it came (r.m_strMsg): a voice line's
// parts are split out of it, a plain line's text stays where it was read.
void splitVoice(NetChat& r) {
    if (r.m_strMsg.find("<voice>") == std::string::npos) {
        r.localPath.reset();
        r.httpPath.reset();
        r.duration = 0;
        r.flag = 0;
        return;
    }
    NetClientImpl::VoiceParts v = NetClientImpl::SeparateVipAndMsg(r.m_strMsg);
    r.m_strMsg = std::move(v.text);
    r.localPath = std::move(v.localPath);
    r.httpPath = std::move(v.httpPath);
    r.duration = v.duration;
    r.flag = v.flag;
}

void setText(NetChat& r, const std::string& text) {
    r.m_strMsg = text;
    splitVoice(r);
}

// The text slot of an optional field, keeping the room of the text it held.
std::string& roomOf(std::optional<std::string>& field) {
    if (!field) field.emplace();
    return *field;
}

// An echo of the player's own line: the own name, the channel label.
void echo(NetClientImpl& c, ByteArray& msg, const char* label) {
    std::string text = msg.readString();
    if (msg.isShort()) return;
    NetChat r;
    r.m_strName = game.chrName;
    r.m_strType = label;
    setText(r, text);
    c.addToMsgHistory(std::move(r));
}

void on_cResNormalChat(NetClientImpl& c, ByteArray& msg) { echo(c, msg, Const::str_chat_near); }
void on_cResWorldChat(NetClientImpl& c, ByteArray& msg) { echo(c, msg, Const::str_chat_world); }
void on_cResGuildChat(NetClientImpl& c, ByteArray& msg) { echo(c, msg, Const::str_chat_guild); }
void on_cResGroupChat(NetClientImpl& c, ByteArray& msg) { echo(c, msg, Const::str_chat_group); }

void raiseRecentPrivate(NetClientImpl& c) { c.dispatchEvent(EVENT_CHAT_RECENT, {{"str", "private"}}); }

void on_cResPrivateChat(NetClientImpl& c, ByteArray& msg) {
    std::string partner = msg.readString();
    std::string text = msg.readString();
    if (msg.isShort()) return;
    NetChat r;
    r.m_strName = partner;
    r.m_MyName = game.chrName;
    r.m_strType = Const::str_chat_private;
    setText(r, text);
    c.addToMsgHistory(std::move(r));
    c.addChatRecentPlayer(partner);
    if (c.getRelation(partner) == 0) {
        auto it = c.mFriends.find(partner);
        if (it != c.mFriends.end() && it->second->online_state == 0) {
            it->second->online_state = 1;
            raiseRecentPrivate(c);
        }
    }
}

void addHornLine(NetClientImpl& c, std::string line) {
    c.mHornChat.push_back(std::move(line));
    if (c.mHornChat.size() > social_caps::kHornLines) c.mHornChat.pop_front();
    c.dispatchEvent(EVENT_HORN_CHAT);
}

void on_cResHornChat(NetClientImpl& c, ByteArray& msg) {
    std::string text = msg.readString();
    if (msg.isShort()) return;
    NetChat r;
    r.m_strName = game.chrName;
    r.m_strType = Const::str_chat_horn;
    setText(r, game.chrName + ":" + text);
    std::string shown = r.m_strMsg;
    c.addToMsgHistory(std::move(r));
    addHornLine(c, std::string(Const::str_chat_horn) + shown);
}

// Fields: src id, name, level, gender, job, vip, guild, text. Read into `r` field by
// field, over what it held (every field is set); false for a short message or a
// blacklisted sender.
bool readNotice(NetClientImpl& c, ByteArray& msg, const char* label, NetChat& r) {
    r.m_uSrcId = msg.readInt();
    msg.readString(roomOf(r.m_strName));
    r.m_lv = msg.readInt();
    r.m_gender = msg.readInt();
    r.m_job = msg.readInt();
    r.m_vip = msg.readInt();
    msg.readString(roomOf(r.m_guild));
    msg.readString(r.m_strMsg);
    if (msg.isShort()) return false;
    if (c.getRelation(*r.m_strName) == 102) return false;
    r.m_strType = label;
    r.m_MyName.reset();
    splitVoice(r);
    return true;
}

// The line is read into the room of the last line the history dropped.
void notice(NetClientImpl& c, ByteArray& msg, const char* label) {
    if (readNotice(c, msg, label, c.mChatIncoming)) c.keepChatLine(c.mChatIncoming);
}

void on_cNotifyNoramlChat(NetClientImpl& c, ByteArray& msg) { notice(c, msg, Const::str_chat_near); }
void on_cNotifyWorldChat(NetClientImpl& c, ByteArray& msg) { notice(c, msg, Const::str_chat_world); }
void on_cNotifyGuildChat(NetClientImpl& c, ByteArray& msg) { notice(c, msg, Const::str_chat_guild); }
void on_cNotifyGroupChat(NetClientImpl& c, ByteArray& msg) { notice(c, msg, Const::str_chat_group); }

void on_cNotifyHornChat(NetClientImpl& c, ByteArray& msg) {
    NetChat r;
    if (!readNotice(c, msg, Const::str_chat_horn, r)) return;
    std::string line = std::string(Const::str_chat_horn) + "[" + *r.m_strName + "]" + r.m_strMsg;
    c.addToMsgHistory(std::move(r));
    addHornLine(c, std::move(line));
}

void on_cNotifyPrivateChat(NetClientImpl& c, ByteArray& msg) {
    NetChat r;
    if (!readNotice(c, msg, Const::str_chat_private, r)) return;
    const std::string name = *r.m_strName;
    if (c.getRelation(name) == 0) {
        FriendInfo stranger{name, 0, 0, *r.m_gender, *r.m_job, *r.m_lv, *r.m_guild};
        auto it = c.mFriends.find(name);
        FriendPtr entry;
        if (it != c.mFriends.end()) {
            entry = it->second;
            int online = entry->online_state;
            *entry = stranger;
            entry->online_state = online;
        } else if (c.mFriends.size() < social_caps::kFriends) {
            entry = std::make_shared<FriendInfo>(stranger);
            c.mFriends.emplace(name, entry);
        } else {
            plat::log::debug("net: relation entries at their cap; stranger " + name + " not kept");
        }
        if (entry && entry->online_state != 1) {
            entry->online_state = 1;
            raiseRecentPrivate(c);
        }
    }
    plat::Value tip = r.toValue();
    c.addToMsgHistory(std::move(r));
    c.addTipsMsg("tip_private", tip);
    c.addChatRecentPlayer(name);
}

// Fields: entity id, text.
void on_cNotifyMonsterChat(NetClientImpl&, ByteArray& msg) {
    int id = msg.readInt();
    std::string text = msg.readString();
    if (msg.isShort()) return;
    plat::PixesGhost* avatar = plat::CCGhostManager::instance().getPixesGhostByID(id);
    if (!avatar) return;
    if (auto& bubble = addTypewritterEntry()) bubble(*avatar, text);
}

}  // namespace

const MessageGroup& chatGroup() {
    static const MessageGroup group{"chat",
                                    {
                                        {cResNormalChat, on_cResNormalChat},
                                        {cResMapChat, on_cResNormalChat},
                                        {cResPrivateChat, on_cResPrivateChat},
                                        {cResWorldChat, on_cResWorldChat},
                                        {cResGuildChat, on_cResGuildChat},
                                        {cResGroupChat, on_cResGroupChat},
                                        {cResHornChat, on_cResHornChat},
                                        {cNotifyNoramlChat, on_cNotifyNoramlChat},
                                        {cNotifyMapChat, on_cNotifyNoramlChat},
                                        {cNotifyWorldChat, on_cNotifyWorldChat},
                                        {cNotifyGuildChat, on_cNotifyGuildChat},
                                        {cNotifyGroupChat, on_cNotifyGroupChat},
                                        {cNotifyHornChat, on_cNotifyHornChat},
                                        {cNotifyPrivateChat, on_cNotifyPrivateChat},
                                        {cNotifyMonsterChat, on_cNotifyMonsterChat},
                                    }};
    return group;
}

}  // namespace app
