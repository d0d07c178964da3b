// The settings file on the device may be damaged by a crash, a full disk or a hand
// edit: any content must load (what cannot be read is set aside, the rest kept) without a
// crash, and a setting the player changes afterwards must still be there after a
// restart (the target aborts when it is not).
//   byte 0: the form of the device file: raw bytes, or a JSON object whose settings
//           record (and the lists beside it) is built from the rest
//   rest:   the file, or the record's text
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_env.h"
#include "platform/core/file_utils.h"
#include "platform/core/user_default.h"
#include "src/app/panels/social/trade/PanelTrade.h"
#include "src/app/role_log.h"
#include "src/app/user_config.h"
#include "src/app/util_text.h"

namespace {

const char* const kStoreKeys[] = {"userconf", "LotteryList", "FriendList", "EnemyList",
                                  "BlackList", "DieRecords", "GongXunOpenAward", "other"};

void clearFolder(const std::string& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
}

// A device file whose values are texts: the record's text as given, Base64 of it, or a
// value that is no text at all.
std::string deviceFile(uint8_t form, const std::string& record) {
    nlohmann::json doc = nlohmann::json::object();
    const std::string key = kStoreKeys[(form >> 1) % 8];
    switch ((form >> 4) % 4) {
    case 0: doc[key] = app::util::ToBase64(record); break;
    case 1: doc[key] = record; break;
    case 2: doc[key] = nlohmann::json::parse(record, nullptr, false); break;
    default:
        doc["userconf"] = app::util::ToBase64(record);
        doc[key] = record;
        break;
    }
    if (doc[key].is_discarded()) doc[key] = nullptr;
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The lists the screens keep in the store, read back as they are when a screen opens.
void readStoredLists(const std::string& record) {
    for (const app::RoleLog& log : {app::lotteryLog(), app::meritLog()})
        for (const char* role : {"r", "", "中文名"}) (void)log.read(role);
    for (const auto& line : app::PanelTrade::readRecord(record))
        if (line.size() > app::PanelTrade::kRecordLineBytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::test::HeadlessEnv& env = fuzzenv::quietEnv(true);
    if (size == 0) return 0;
    clearFolder(env.writablePath);
    app::G_.clear();  // the mirrors take every key a record holds
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    auto& device = plat::UserDefault::instance();
    plat::FileUtils::instance().writeStringToFile(data[0] & 1 ? deviceFile(data[0], rest) : rest, device.storePath());
    device.reload();

    // Start-up reads the settings; the player changes one.
    {
        app::UserConfig = std::make_unique<app::UserConfigStore>();
        auto& store = *app::UserConfig;
        store.loadConfig();
        for (const char* key : {"SaveEnergy", "ShieldPet", "AutoFightBack", "OpenRocker"}) (void)store.getConf(key);
        readStoredLists(rest);
        store.setConf("SwitchMusic", plat::Value(double(size)));
        store.save();
        store.flushPending();
        app::UserConfig.reset();
    }
    // The save scheduled its next-frame flush; that frame comes, as in the game, so no
    // queued call outlives the input.
    env.step(1);
    // A restart finds the change.
    device.reload();
    app::UserConfigStore again;
    again.loadConfig();
    const plat::Value kept = again.getConf("SwitchMusic");
    if (!kept.isNumber() || kept.asNumber() != double(size)) {
        std::fprintf(stderr, "a changed setting was lost at the restart\n");
        std::abort();
    }
    return 0;
}
