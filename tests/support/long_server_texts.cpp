/*
 * Builds the fixed table of test strings once, on first use, and looks entries up by name. Each
 * entry is filled with repeated units or nested pairs and then brought to exactly
 * kLongestWireString bytes. Both public functions return references into static storage, so
 * callers may hold them.
 */
#include "tests/support/long_server_texts.h"

namespace test {

namespace {

// `unit` repeated, then `tail`, padded with 'x' to the longest string.
std::string longest(const std::string& unit, const std::string& tail = "") {
    // Stops while the tail still fits, then pads: "<a" goes in 32767 times (65534 bytes) and one
    // 'x' follows. An empty unit would never end the loop.
    std::string s;
    while (s.size() + unit.size() + tail.size() <= kLongestWireString) s += unit;
    s += tail;
    s.resize(kLongestWireString, 'x');
    return s;
}

std::string padded(std::string s) {
    s.resize(kLongestWireString, 'x');
    return s;
}

// Bare "<font>" pairs nested 5000 deep around one letter.
std::string barePairs() {
    // 5000 * 6 + 1 + 5000 * 7 is 65001 bytes, so padding adds 534 'x' after the last closing tag.
    std::string s;
    for (int i = 0; i < 5000; ++i) s += "<font>";
    s += "x";
    for (int i = 0; i < 5000; ++i) s += "</font>";
    return padded(std::move(s));
}

}  // namespace

const std::vector<LongText>& longServerTexts() {
    static const std::vector<LongText> texts = {
        {"an unclosed '<' then text", padded("<" + std::string(kLongestWireString - 1, 'a'))},
        {"20 000 '<'", padded(std::string(20000, '<'))},
        {"unclosed tag names", longest("<a")},
        {"nested links", longest("<a href=event:x>k")},
        {"nested fonts", longest("<font color=#ff0000>")},
        {"bare font pairs", barePairs()},
        {"invalid UTF-8", longest("\xff\xfe\xc0\x80\xe4\xb8")},
        {"a run without blanks", longest("\xe4\xb8\xad")},  // U+4E2D
        {"deep JSON nesting", std::string(32767, '[') + std::string(32768, ']')},
        {"emoticon codes", longest("/01")},
        {"pictures", longest("<pic src=img_em_01/>")},
        {"item markups without an end", longest("<item src=")},
        {"a paragraph of '#'", "<p>" + longest("##").substr(3)},
        {"a run of '@'", longest("@")},
    };
    return texts;
}

const std::string& longServerText(const std::string& name) {
    static const std::string none;
    for (const LongText& t : longServerTexts())
        if (name == t.name) return t.text;
    return none;
}

}  // namespace test
