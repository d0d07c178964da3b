// Scenario files of the local test server are edited by hand: any text must be read into
// a scenario within its caps or refused with a reason, without a crash; a scenario name
// reaches only a plain file of the scenario folder.
//   byte 0: 0x01 reads the rest as a scenario name to load, else the rest is the file
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "tools/devserver/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        plat::log::setDebugLevel(0);
        plat::log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    std::optional<devserver::ScenarioRoles> s;
    if (data[0] == 0x01) {
        s = devserver::loadScenario(std::string(SOURCE_ROOT) + "/tools/devserver/scenarios", rest, &error);
        // Only a plain name of letters, digits, '_' and '-' is looked up.
        if (s && rest.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") !=
                     std::string::npos)
            std::abort();
    } else {
        s = devserver::parseScenario(rest, &error);
    }
    if (!s) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    using S = devserver::Scenario;
    if (s->empty()) std::abort();  // a file holds at least one role
    for (const S& role : *s) {
        const size_t bag = role.bag ? role.bag->size() : 0, worn = role.worn ? role.worn->size() : 0;
        if (role.afterEnter.size() > S::kMaxMessages || bag > S::kMaxItems || worn > S::kMaxItems) std::abort();
        if (role.role.level < 1 || role.role.level > 999 || role.hp < 0) std::abort();
        if (role.vip < 0 || role.vip > S::kMaxVip || role.rebirth < 0 || role.rebirth > S::kMaxRebirth) std::abort();
        for (const auto& m : role.afterEnter)
            if (m.bytes().size() < 2) std::abort();  // every message starts with its id
    }
    return 0;
}
