// The boss picture collection's and the official rank's part of the local test server.
// Per role: the 19 pictures (name, boss, bonus, pieces open, activated), the soul level
// and value, the spirit stones. A piece item of the bag names its picture and piece by its
// type; a tap on a covered piece whose item the bag holds uses that item and opens the
// piece; a full picture activates with the burst. "startHuiShow" re-checks each position
// and recycles only piece items into soul value; the soul levels up while the value
// lasts. The offers are bought for diamonds into the bag; the mount activation costs 200
// stones. Every role starts alike: picture 1 with four pieces open, picture 2 with all
// nine, picture 3 marked red, soul value just below a level, 250 stones.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

class ItemsFeature;

class PuzzleFeature : public Feature {
public:
    static constexpr const char* kPath = "gui.PanelBossPictrue.handlePanelData";
    static constexpr const char* kOfficialPath = "gui.PanelOfficial.onPanelData";
    // The account whose soul page gets the offers without asking (the buy button lies off the page).
    static constexpr const char* kOffersAccount = "shot_puzzle_soul_buy";
    static constexpr int kPictures = 19, kPieces = 9;
    static constexpr int kFirstPiece = 33000001;  // picture p, piece i: kFirstPiece + (p-1)*9 + (i-1)
    static constexpr int kStoneCost = 200, kStartStones = 250;
    static constexpr int kSoulPerPiece = 30, kStartSoul = 90, kSoulNeedPerLevel = 100;
    static constexpr size_t kMaxRoles = 1024, kMaxPositions = 200;

    // The piece item type of picture p, piece i; and back.
    static int pieceType(int picture, int piece) { return kFirstPiece + (picture - 1) * kPieces + (piece - 1); }
    static std::optional<std::pair<int, int>> pieceOf(int type);

    explicit PuzzleFeature(ItemsFeature* items) : mItems(items) {}
    const char* name() const override { return "puzzle"; }
    void addRequests(std::map<uint16_t, RequestFn>& out) override;

private:
    struct Picture {
        std::array<bool, kPieces> open{};
        bool activated = false, marked = false;
    };
    struct RoleState {
        std::array<Picture, kPictures> pictures;
        int soulLevel = 3, soul = kStartSoul, stones = kStartStones;
    };

    std::optional<Answers> onScript(Session& s, const std::string& path, const std::string& text);
    RoleState* state(const std::string& role);
    // The picture's reply; `burst` adds the activation burst.
    plat::ByteArray pictureData(const Session& s, RoleState& r, int index, bool burst);
    plat::ByteArray soulData(const RoleState& r, bool burst) const;
    Answers openPiece(Session& s, RoleState& r, int index, int maskid);
    Answers activate(Session& s, RoleState& r, int index);
    Answers recycle(Session& s, RoleState& r, const plat::Value& posArr);
    Answers levelUp(RoleState& r);
    Answers buy(Session& s, const plat::Value& params);
    Answers spendStones(RoleState& r);
    // The bag position holding the item of picture p, piece i, or nothing.
    std::optional<int> heldPiece(const std::string& role, int picture, int piece);

    ItemsFeature* mItems = nullptr;
    std::map<std::string, RoleState> mRoles;
};

// Finds the items feature among those made before it.
std::unique_ptr<Feature> makePuzzleFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
