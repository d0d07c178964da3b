/*
 * Keeps each role's shortcut bar, attack mode and mount state, and answers the requests that
 * change them. On entering the game it sends the status and buff definitions, one running buff,
 * the saved shortcuts and the attack mode, so the client starts from what the server holds.
 */
#include "tools/devserver/combat_feature.h"

#include <array>

#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
using plat::ByteArray;

namespace {

constexpr int kShield = 30001;

struct Slot {
    int type = 0, param = 0;
};

struct CombatRole {
    // Index 0 is unused, so a slot number indexes the array directly. A param of 0 marks an empty
    // slot.
    std::array<Slot, 17> slots{};  // 1..16
    int attackMode = 101;
    int mount = 0;
};

bool validMode(int mode) { return mode == 100 || mode == 101 || mode == 102 || mode == 103 || mode == 105; }

class CombatFeature : public Feature {
public:
    const char* name() const override { return "combat"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        out[msg::cReqSaveShortcut] = [this](Session& s, ByteArray& in) { return save(mRoles.of(s.role), in); };
        out[msg::cReqRelive] = [](Session& s, ByteArray& in) {
            in.readInt();
            // Answers with the role's own id, and only if the request's int could be read in full.
            return in.isShort() ? Answers{} : Answers{result(msg::cResRelive, int(roleGhostId(s)))};
        };
        out[msg::cReqChangeMount] = [this](Session& s, ByteArray&) {
            CombatRole& r = mRoles.of(s.role);
            // The request carries no wanted state; each one flips between 0 and 1.
            r.mount = r.mount > 0 ? 0 : 1;
            ByteArray b = reply(msg::cNotifySetModel);
            b.writeUInt(roleGhostId(s));
            b.writeInt(7);
            b.writeInt(r.mount);
            return Answers{b};
        };
        out[msg::cReqChangeAttackMode] = [this](Session& s, ByteArray& in) {
            int mode = in.readInt();
            CombatRole& r = mRoles.of(s.role);
            // A short or unknown mode leaves the current one, and the reply states the mode in
            // force either way.
            if (!in.isShort() && validMode(mode)) r.attackMode = mode;
            return Answers{result(msg::cResChangeAttackMode, r.attackMode)};
        };
    }

    void onEnterGame(Session& s, Answers& out) override {
        CombatRole& r = mRoles.of(s.role);
        ByteArray status = reply(msg::cNotifyStatusDef);
        status.writeInt(1);
        status.writeInt(2);
        // Each level is its number, 17 ints and a name. Level 2 sends 2, 4, up to 34.
        for (int lv : {1, 2}) {
            status.writeInt(lv);
            for (int i = 0; i < 17; ++i) status.writeInt(lv * (i + 1));
            status.writeString("护体" + std::to_string(lv));
        }
        out.push_back(status);
        // The buff is defined before the list that refers to it by id.
        out.push_back(plat::wmsg::write(plat::wmsg::BuffDef{kShield, "魔法盾", "buff_30001", "减少受到的伤害", 1, 1, 1, 600}));
        ByteArray buffs = reply(msg::cNotifyListBuff);
        buffs.writeInt(int(roleGhostId(s)));
        buffs.writeInt(1);
        buffs.writeInt(kShield);
        buffs.writeDouble(600);
        out.push_back(buffs);
        ByteArray cuts = reply(msg::cNotifyLoadShortcut);
        int n = 0;
        // The count precedes the entries, so this test must match the one that skips empty slots
        // below; otherwise the reader would lose its place.
        for (int i = 1; i <= 16; ++i) n += r.slots[size_t(i)].param != 0;
        cuts.writeInt(n);
        for (int i = 1; i <= 16; ++i) {
            const Slot& slot = r.slots[size_t(i)];
            if (slot.param == 0) continue;
            cuts.writeInt(i);
            cuts.writeInt(slot.type);
            cuts.writeInt(slot.param);
        }
        out.push_back(cuts);
        out.push_back(result(msg::cResChangeAttackMode, r.attackMode));
    }

private:
    // Fields: int n, n x (int slot, int type, int param). The list replaces every slot.
    static Answers save(CombatRole& r, ByteArray& in) {
        int n = in.readInt();
        if (in.isShort() || n < 0 || n > 16) return {};
        std::array<Slot, 17> slots{};
        for (int i = 0; i < n; ++i) {
            int slot = in.readInt(), type = in.readInt(), param = in.readInt();
            if (in.isShort()) return {};
            // An entry outside 1 to 16 is dropped after its three ints are read, which keeps the
            // next entry aligned. If a slot is listed twice, the later entry wins.
            if (slot >= 1 && slot <= 16) slots[size_t(slot)] = Slot{type, param};
        }
        r.slots = slots;
        return {};
    }

    RoleStore<CombatRole> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeCombatFeature() { return std::make_unique<CombatFeature>(); }

}  // namespace devserver
