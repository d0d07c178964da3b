/*
 * Builds a small resource pack whose bytes follow from the file paths alone, and answers the
 * download screen's script requests for one reward per role. The pack functions hold no role data:
 * the list text is computed from the same table that supplies the bytes, so sizes and digests
 * agree with them. A script request passes from the path check to the state machine, where
 * "downall" moves a role from 0 to 1, "get" moves it from 1 to 2, and "fresh" just reads the
 * state.
 */
#include "tools/devserver/download_feature.h"

#include "platform/core/sha256.h"
#include "platform/core/value.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;
namespace msg = plat::msg;

namespace pack {

const std::vector<std::pair<std::string, std::string>>& files() {
    static const std::vector<std::pair<std::string, std::string>> all = [] {
        const char* paths[] = {"extra/maps/v003.dat",        "extra/maps/v004.dat",         "extra/music/field.dat",
                               "extra/music/town.dat",       "extra/music/battle.dat",      "extra/effects/e6521000.dat",
                               "extra/effects/e6521100.dat", "extra/effects/e6521200.dat",  "extra/looks/cloth_2001.dat",
                               "extra/looks/cloth_2002.dat", "extra/looks/weapon_3001.dat", "extra/readme.txt"};
        std::vector<std::pair<std::string, std::string>> out;
        // Each file repeats its line eight times more than the one before, so sizes grow along the
        // list: the first is 8 lines of 35 bytes, 280 bytes, and the twelfth has 96 lines.
        // Reordering the paths therefore changes sizes and digests too.
        int lines = 8;
        for (const char* path : paths) {
            std::string bytes;
            for (int i = 0; i < lines; ++i) bytes += "pack test file " + std::string(path) + "\n";
            out.emplace_back(path, bytes);
            lines += 8;
        }
        return out;
    }();
    return all;
}

std::string listText() {
    std::string out = "{\"files\": [\n";
    bool first = true;
    for (const auto& [path, bytes] : files()) {
        // The JSON is joined by hand without escaping, so a path must not contain quotes or
        // backslashes.
        out += std::string(first ? "" : ",\n") + "  {\"path\": \"" + path + "\", \"size\": " +
               std::to_string(bytes.size()) + ", \"digest\": \"" + plat::sha256Hex(bytes) + "\"}";
        first = false;
    }
    return out + "\n]}\n";
}

}  // namespace pack

namespace {

constexpr const char* kScript = "gui.PanelDownLoad.handlePanelData";
// The reward, from the test server's catalogue (items whose stand-ins read apart).
const int kAward[][2] = {{28000012, 1}, {33070023, 1}, {28000013, 2}};

class DownloadFeature : public Feature {
public:
    explicit DownloadFeature(ItemsFeature* items) : mItems(items) {}
    const char* name() const override { return "download"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        chainRequest(out, msg::cReqPushLuaTable, [this](Session& s, ByteArray& in) -> std::optional<Answers> {
            const std::string path = in.readString();
            const std::string text = in.readString();
            // Both strings are read before the short check, so a truncated body is declined with
            // nullopt, like another script's path.
            if (!in.isShort() && path == kScript) return answer(s, text);
            return std::nullopt;
        });
    }

private:
    // The reward state: 0 none, 1 claimable (the pack reported whole), 2 claimed.
    Answers answer(Session& s, const std::string& text) {
        int& state = mStates.of(s.role);
        if (text == "fresh") return {stateReply(state)};
        if (text == "downall") {
            // A repeated "downall" leaves a claimed reward at 2, so it cannot be claimed again.
            if (state == 0) state = 1;
            return {stateReply(state)};
        }
        if (text == "get") {
            if (state == 0) return {notice("资源包尚未下载完成，无法领取")};
            if (state == 2) return {notice("资源包奖励已领取")};
            Answers out = giveAward(s);
            state = 2;
            out.push_back(stateReply(state));
            out.push_back(notice("领取成功：资源包奖励已放入背包"));
            return out;
        }
        return {};
    }

    static ByteArray stateReply(int con) {
        ValueList award;
        // The award list goes out in every state, so the screen can show it before the claim.
        for (const auto& a : kAward) award.push_back(Value(ValueMap{{"id", a[0]}, {"num", a[1]}}));
        return scriptPushBody("PanelDownLoad", Value(ValueMap{{"con", con}, {"award", Value(award)}}));
    }

    // Each reward item into a free bag cell, as the items feature keeps the bag.
    Answers giveAward(Session& s) {
        Answers out;
        for (const auto& a : kAward)
            if (!mItems || !mItems->giveToBag(s.role, a[0], a[1], out)) break;
        return out;
    }

    // Not owned, so the items feature has to outlive this one; it may be null.
    ItemsFeature* mItems;
    RoleStore<int> mStates;
};

}  // namespace

std::unique_ptr<Feature> makeDownloadFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    return std::make_unique<DownloadFeature>(ItemsFeature::among(before));
}

}  // namespace devserver
