#include "src/app/world/stand_in_names.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/ui/stand_in_names.h"
#include "src/app/net/net_client.h"

namespace app {

namespace {

constexpr std::string_view kIconFolder = "picicon/";
constexpr std::string_view kSkillStem = "skill";

// The number `text` is made of, nothing else.
std::optional<int> numberOf(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

std::string skillName(int id) {
    for (const auto& s : NetClient->m_skillsDesp)
        if (s.skill_id == id) return s.mName;
    return {};
}

// Icons are shared by items of one look: the first item known with that icon names it.
std::string itemName(int iconId) {
    for (const auto& [type, def] : NetClient->mItemDesp)
        if (def.mIconID == iconId) return def.mName;
    return {};
}

// The digit pictures of the rolling number rows ("rExp7", "lv7") show their digit.
std::string digitName(std::string_view name) {
    for (std::string_view prefix : {std::string_view("rExp"), std::string_view("lv")})
        if (name.size() == prefix.size() + 1 && name.substr(0, prefix.size()) == prefix && name.back() >= '0' &&
            name.back() <= '9')
            return std::string(1, name.back());
    return {};
}

}  // namespace

std::string iconStandInName(const std::string& image) {
    std::string_view name = image;
    if (std::string digit = digitName(name); !digit.empty()) return digit;
    if (!NetClient || name.substr(0, kIconFolder.size()) != kIconFolder) return {};
    name.remove_prefix(kIconFolder.size());
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    name = name.substr(0, dot);
    if (name.substr(0, kSkillStem.size()) == kSkillStem) {
        name.remove_prefix(kSkillStem.size());
        name = name.substr(0, name.find('_'));  // an angry variant shows the same skill
        auto id = numberOf(name);
        return id ? skillName(*id) : std::string();
    }
    auto icon = numberOf(name);
    return icon ? itemName(*icon) : std::string();
}

void installStandInNames() { plat::setStandInNamer(iconStandInName); }

}  // namespace app
