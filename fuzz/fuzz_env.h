// What the client's fuzz targets set up once: quiet logs and a headless environment
// (virtual clock, a writable folder) that lives to the end of the process; the folder
// goes when the process exits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "tests/support/platform/headless_app.h"

namespace fuzzenv {

// `filesInMemory`: the target writes files for every input; a synced write to disk per
// input would hold it to a few dozen inputs a second, so its folders go to memory.
inline plat::test::HeadlessEnv& quietEnv(bool filesInMemory = false) {
    static plat::test::HeadlessEnv& env = [filesInMemory]() -> plat::test::HeadlessEnv& {
        plat::log::setDebugLevel(0);
        plat::log::setSink([](std::string_view) {});
        if (filesInMemory && !std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm"))
            setenv("TMPDIR", "/dev/shm", 1);
        auto& made = *new plat::test::HeadlessEnv;
        static const std::string folder = made.writablePath;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return made;
    }();
    return env;
}

}  // namespace fuzzenv
