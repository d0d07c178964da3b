// Strings of the wire's longest length (65 535 bytes) in the shapes that break text
// readers: an unclosed '<', thousands of '<', deep tag and JSON nesting, broken UTF-8,
// runs without a blank, thousands of emoticon codes. Shared by the tests that push them
// through the client's text paths and the benchmark that times the worst of them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace test {

inline constexpr size_t kLongestWireString = 65535;

struct LongText {
    const char* name;
    std::string text;
};

// Every shape, each exactly kLongestWireString bytes.
const std::vector<LongText>& longServerTexts();

// The shape of that name (an empty text for an unknown name).
const std::string& longServerText(const std::string& name);

}  // namespace test
