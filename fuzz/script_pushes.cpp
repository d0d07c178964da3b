// Server-script pushes reach the client's own rows, the HUD and the open screens: any
// body for any type they read must leave them standing, without a crash, a stall or
// unbounded growth. Random type names almost never match, so the first byte picks a type
// some consumer compares against (the consumed table, the HUD's and the screens' own,
// every reply router's), the second the body's form (with 0x40: open the screen whose
// router subscribes the type), then a prefix opens any screens of the panel table and a
// tips dialog, and the rest builds the body: a value of any shape (lists of records
// alike in their keys among them) with the keys those readers look up, written as JSON or
// as the Lua-table text a script server might send by mistake, or taken raw. With 0x80 in
// the form the body is the next length-led bytes and another push or a tap (type byte
// 0xfe) follows, so a screen can get its list, have a tab tapped and get the reply about
// one of its rows; 0xfd and a byte between them lets one to eight seconds of frames pass
// (sixteen at most an input), for what waits on the clock. The game scene and its HUD
// always listen; every input starts with the screens closed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_env.h"
#include "platform/net/byte_array.h"
#include "protocol/message_table.h"
#include "src/app/net/net_client.h"
#include "tests/support/fuzz_game.h"

namespace {

// Keys the rows and the screens look up in a body.
const char* const kKeys[] = {
    "name", "data", "visible", "info", "type", "vis", "mType", "id", "state", "num", "lv", "func", "x", "y", "ui",
    "str", "skill_type", "second", "pName", "pID", "mode", "mTaskID", "lock", "level", "icon", "extend", "uisort",
    "tips", "tipType", "tipId", "time", "svrPath", "skillType", "skillId", "show", "seq", "pos", "path", "other",
    "mine", "mState", "mParam", "mName", "mFlags", "labLink", "index", "imgindex", "cmd", "channel", "callFunc",
    "allfunc", "allFuncs", "url", "tab", "t", "srcId", "sid", "send", "selected", "result", "rank", "position",
    "passStar", "param", "param_id", "panelName", "opCode", "monId", "key", "job", "hp", "hide", "from", "flag",
    "desp", "dir", "dmg", "condition", "checkBox", "actionid", "buff_id", "buff_level", "stars", "award",
    "buttons", "time_left", "list", "page", "value", "count", "award", "btnAction", "close", "effect_type"};

const char* const kTexts[] = {"", "x", "menu_bag", "main_avatar", "panel_chat", "main_skill", "btn_main_bag",
                              "<font color=#ff0000>红</font>", "event:local_goto_v001_3_4", "0", "-1", "1e300",
                              "中文", "a|b|c", "\xff\xfe", "menu_wing", "extend_newacti"};
const double kNumbers[] = {0, 1, -1, 2, 3, 7, 100, 0.5, -0.5, 2147483647.0, 2147483648.0, -2147483649.0,
                           4294967296.0, 9.3e18, 1e300, -1e308, 1e-320};

test::FuzzGame* gGame = nullptr;

// The byte between pushes that lets the clock run, and how far it may run in one input.
constexpr uint8_t kWait = 0xfd;
constexpr int kFramesPerSecond = 40;
constexpr int kMaxWaitFrames = 16 * kFramesPerSecond;

// Reads the body's bytes in order; past the end every read is 0.
struct Bytes {
    const uint8_t* data;
    size_t size, pos = 0;
    uint8_t next() { return pos < size ? data[pos++] : 0; }
    bool done() const { return pos >= size; }
};

// The hand-picked words, then the ones read from the readers' sources.
struct Words {
    std::vector<std::string> keys, texts;
};
const Words& words(const test::FuzzGame& game) {
    static const Words w = [&game] {
        Words made{{std::begin(kKeys), std::end(kKeys)}, {std::begin(kTexts), std::end(kTexts)}};
        made.keys.insert(made.keys.end(), game.keys().begin(), game.keys().end());
        made.texts.insert(made.texts.end(), game.texts().begin(), game.texts().end());
        return made;
    }();
    return w;
}

// One byte picks among the first 256 words (the hand-picked ones first); a table longer
// than that takes a second byte.
const std::string& pick(const std::vector<std::string>& table, Bytes& in) {
    size_t i = in.next();
    if (table.size() > 256) i |= size_t(in.next()) << 8;
    return table[i % table.size()];
}

std::string textOf(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Where a body's map keys come from: the readers' words, and mostly a screen's own keys
// for a reply to it.
struct Keys {
    const std::vector<std::string>* own = nullptr;
    const std::string& pick(Bytes& in) const {
        const uint8_t from = own ? in.next() : 0;
        return ::pick(from & 3 ? *own : words(*gGame).keys, in);
    }
};

void value(Bytes& in, int depth, bool lua, const Keys& keys, std::string& out);

void member(Bytes& in, const std::string& key, int depth, bool lua, const Keys& keys, std::string& out) {
    out += lua ? key + "=" : textOf(key) + ":";
    value(in, depth + 1, lua, keys, out);
}

// A list of records that share their keys, as a screen's rows come.
void records(Bytes& in, int depth, bool lua, const Keys& keys, std::string& out) {
    std::vector<std::string> names;
    for (int n = 1 + in.next() % 6; n > 0 && !in.done(); --n) names.push_back(keys.pick(in));
    out += lua ? "{" : "[";
    for (int n = 1 + in.next() % 5; n > 0 && !in.done(); --n) {
        out += "{";
        for (size_t k = 0; k < names.size(); ++k) {
            if (k) out += ",";
            member(in, names[k], depth + 1, lua, keys, out);
        }
        out += "}";
        if (n > 1) out += ",";
    }
    out += lua ? "}" : "]";
}

// One value of any shape, as JSON (lua false) or as Lua-table text (lua true).
void value(Bytes& in, int depth, bool lua, const Keys& keys, std::string& out) {
    const uint8_t op = in.next();
    switch (depth > 3 ? op % 6 : op % 10) {
    case 0: out += lua ? "nil" : "null"; break;
    case 1: out += op & 0x10 ? "true" : "false"; break;
    case 2: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", kNumbers[in.next() % (sizeof kNumbers / sizeof kNumbers[0])]);
        out += buf;
        break;
    }
    case 3: out += std::to_string(int(in.next()) - 8); break;
    case 4: out += textOf(pick(words(*gGame).texts, in)); break;
    case 5: {
        std::string s;
        for (int n = in.next() % 12; n > 0 && !in.done(); --n) s += char(in.next());
        out += textOf(s);
        break;
    }
    case 6:
    case 7: {  // a list
        out += lua ? "{" : "[";
        for (int n = in.next() % 6; n > 0 && !in.done(); --n) {
            value(in, depth + 1, lua, keys, out);
            if (n > 1) out += ",";
        }
        out += lua ? "}" : "]";
        break;
    }
    case 8: records(in, depth, lua, keys, out); break;
    default: {  // a map with the readers' keys
        out += "{";
        for (int n = in.next() % 7; n > 0 && !in.done(); --n) {
            member(in, keys.pick(in), depth, lua, keys, out);
            if (n > 1) out += ",";
        }
        out += "}";
        break;
    }
    }
}

// The body of one push of `type` in `form` from `in`.
std::string bodyOf(const test::FuzzGame& game, const std::string& type, uint8_t form, Bytes in) {
    std::string body;
    if ((form & 3) == 3) {
        body.assign(reinterpret_cast<const char*>(in.data), in.size);
    } else if (form & 8) {
        // A screen's reply: an object led by one of the cmds its screen compares against,
        // its keys mostly those its screen's own sources look up.
        const bool lua = (form & 3) == 2;
        const Keys own{&game.keysOf(type)};
        const auto& cmds = game.cmdTextsOf(type);
        body = lua ? "{cmd=" : "{\"cmd\":";
        if (cmds.empty()) value(in, 1, lua, own, body);
        else body += textOf(cmds[in.next() % cmds.size()]);
        for (int n = in.next() % 8; n > 0 && !in.done(); --n) {
            body += ",";
            member(in, own.pick(in), 0, lua, own, body);
        }
        body += "}";
    } else {
        value(in, 0, (form & 3) == 2, Keys{}, body);
    }
    return body;
}

void push(const std::string& type, uint8_t form, const std::string& body) {
    plat::ByteArray msg;
    msg.writeShort(plat::msg::cNotifyPushLuaTable);
    msg.writeString(type);
    const int flag = form & 4 ? 1 : 0;  // packed now and then
    msg.writeInt(flag);
    if (flag) msg.writeStringByZip(body);
    else msg.writeString(body);
    msg.rewind();
    app::NetClient->ParseMsg(msg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static test::FuzzGame& game = *(gGame = new test::FuzzGame(fuzzenv::quietEnv()));
    game.reset();
    size_t pos = 0;
    int waited = 0;
    // A few pushes and taps at most: each a frame or more of the whole scene.
    for (int n = 0; n < 16 && pos < size; ++n) {
        if (n > 0 && data[pos] == kWait) {
            // A wait between pushes: the next byte's seconds of frames, so a flow that
            // waits on the clock (a duel's opening, a countdown) reaches its end; bounded
            // per input so no input runs long.
            const int frames = std::min(kFramesPerSecond * (1 + (pos + 1 < size ? data[pos + 1] : 0) % 8),
                                        kMaxWaitFrames - waited);
            pos += 2;
            waited += frames;
            game.step(frames);
            continue;
        }
        if (n > 0 && data[pos] == 0xfe) {
            // A tap between pushes: on the widget named up to a 0 byte, or with no name on
            // the shown button of the screens the next byte picks.
            size_t used = 0;
            const std::string name = test::fuzzName(data + pos + 1, size - pos - 1, used);
            pos += 1 + used;
            const uint8_t which = name.empty() && pos < size ? data[pos++] : 0;
            game.tap(name, which);
            continue;
        }
        std::string type;
        const size_t used = game.pushType(data + pos, size - pos, type);
        if (used == 0 || pos + used >= size) return 0;
        pos += used;
        const uint8_t form = data[pos++];
        if (n == 0) pos += game.openScreens(data + pos, size - pos);
        if (form & 0x40) game.openOwner(type);
        size_t end = size;
        if (form & 0x80) {
            const size_t len = pos + 2 <= size ? size_t(data[pos]) | size_t(data[pos + 1]) << 8 : 0;
            pos = std::min(pos + 2, size);
            end = std::min(pos + len, size);
        }
        push(type, form, bodyOf(game, type, form, Bytes{data + pos, end - pos}));
        game.step(1 + (form >> 4) % 4);
        if (!(form & 0x80)) break;
        pos = end;
    }
    return 0;
}
