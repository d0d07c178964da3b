/*
 * Adds the corner parts of the HUD around handlers registered earlier. It pushes shortcuts, buffs
 * and an equipment preview when a role enters, and the corner data once the client reports its own
 * entry. Two facts are kept per role: whether it has saved shortcuts, which ends the defaults, and
 * whether the pet is out, which decides if a summon or recall is answered here. Script requests it
 * gives no answer to go on to the earlier handler.
 */
#include "tools/devserver/corner_hud_feature.h"


#include "platform/core/value.h"
#include "platform/native/world_constants.h"
#include "platform/native/world_messages.h"
#include "protocol/message_table.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace msg = plat::msg;
namespace wmsg = plat::wmsg;
using plat::ByteArray;

namespace {

constexpr int kHpPotion = 20001001;
constexpr int kHasteBuff = 30002, kGuardBuff = 30003;
constexpr uint32_t kPetId = 900001;
constexpr int kTownX = 30, kTownY = 30;  // where the town's arrivals stand

// The first three skills of the role's job (after the plain attack).
std::vector<int> jobSkills(int job) {
    // Lists differ in length, so the shortcut message counts them. A job other than 101 or 102
    // gets the last list.
    if (job == 101) return {401, 405, 412};
    if (job == 102) return {501, 503};
    return {103, 104, 106};
}

struct CornerRole {
    bool saved = false;  // the role has saved its own shortcuts: the defaults stop
    bool petOut = false;
};

class CornerHudFeature : public Feature {
public:
    const char* name() const override { return "corner hud"; }

    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn save = out.count(msg::cReqSaveShortcut) ? out[msg::cReqSaveShortcut] : RequestFn();
        out[msg::cReqSaveShortcut] = [this, save](Session& s, ByteArray& in) {
            // Noted before the earlier handler runs, so the defaults stop even when no handler is
            // there to store the shortcuts.
            mRoles.of(s.role).saved = true;
            return save ? save(s, in) : Answers{};
        };
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& s, ByteArray& in) {
            ByteArray copy = in;
            // Reading the path moves the position, so it is done on a second copy; the original
            // stays unread for onScript and the first copy for the earlier handler.
            ByteArray peek = in;
            if (peek.readString() == "player.onClientData") {
                // The HUD is built when the client reports its entry: the corner pushes follow
                // whatever else answers that report.
                Answers out = before ? before(s, copy) : Answers{};
                for (ByteArray& m : cornerPushes()) out.push_back(std::move(m));
                return out;
            }
            Answers own = onScript(s, in);
            // An empty list means not answered here, so a request that matches no case still
            // reaches the earlier handler.
            if (!own.empty() || !before) return own;
            return before(s, copy);
        };
    }

    void onEnterGame(Session& s, Answers& out) override {
        CornerRole& r = mRoles.of(s.role);
        // The pet does not outlast a login: without this reset, a role that left with the pet out
        // could not summon it again.
        r.petOut = false;
        if (!r.saved) out.push_back(defaultShortcuts(s.job));
        out.push_back(wmsg::write(wmsg::BuffDef{kHasteBuff, "疾风", "buff_30002", "移动速度提高10%", 1, 11, 2, 120}));
        out.push_back(wmsg::write(wmsg::BuffDef{kGuardBuff, "护身", "buff_30003", "吸收伤害", 1, 41, 3, 0}));
        // Each change names a buff whose definition was queued above, so the definitions stay
        // first.
        for (auto [id, remain] : {std::pair{kHasteBuff, 65.0}, std::pair{kGuardBuff, 5000.0}}) {
            ByteArray b = reply(msg::cNotifyBuffChange);
            b.writeInt(int(roleGhostId(s)));
            b.writeInt(id);
            b.writeInt(1);
            b.writeDouble(remain);
            out.push_back(b);
        }
        out.push_back(scriptPush("equippreview",
                                 R"({"show":true,"showEquip":10001,"condition":{"mType":"level","num":60}})"));
    }

private:
    static Answers cornerPushes() {
        return {scriptPush("weiZhiAnDian", R"([{"bossName":"暗殿魔王","upTime":3900,"index":3},)"
                                           R"({"bossName":"暗殿卫士","upTime":0,"index":1},)"
                                           R"({"bossName":"暗殿统领","upTime":300,"index":2}])"),
                scriptPush("showhongbao", R"({"visible":true})")};
    }

    static ByteArray defaultShortcuts(int job) {
        // Fields: int n, n x (int slot, int type, int param).
        const std::vector<int> skills = jobSkills(job);
        ByteArray b = reply(msg::cNotifyLoadShortcut);
        // The count covers the skills plus the potion in slot 9: job 102 sends 3, job 101 sends 4.
        // It must match the entries written below.
        b.writeInt(int(skills.size()) + 1);
        for (size_t i = 0; i < skills.size(); ++i) {
            b.writeInt(int(i) + 1);
            b.writeInt(2);
            b.writeInt(skills[i]);
        }
        b.writeInt(9);
        b.writeInt(1);
        b.writeInt(kHpPotion);
        return b;
    }

    Answers onScript(Session& s, ByteArray& in) {
        const std::string path = in.readString();
        const std::string text = in.readString();
        if (in.isShort()) return {};
        auto body = plat::Value::fromJson(text);
        // A body that is not a map leaves the action empty, yet the path-only case below can still
        // answer.
        const std::string action = body && body->isMap() ? body->get("actionid").toString() : "";
        CornerRole& r = mRoles.of(s.role);
        if (path == "gui.PanelBaiHu.handlePanelData" && action == "zhaohuan" && !r.petOut) {
            r.petOut = true;
            // The pet stands one cell beside the town's arrival point. Its owner attribute carries
            // the same ghost id as the role, which ties the two together.
            wmsg::GhostEnter pet{kPetId, plat::world::GHOST_SLAVE, "神兽", kTownX + 1, kTownY, 4, {}};
            pet.attrs.push_back({plat::world::net_item_owner, int(roleGhostId(s))});
            return {wmsg::write(pet)};
        }
        // Uses the same id as the summon, so the client removes that very ghost. With no pet out
        // the request passes on.
        if (path == "gui.PanelBaiHu.handlePanelData" && action == "reqZhaoHui" && r.petOut) {
            r.petOut = false;
            return {wmsg::write(wmsg::GhostLeave{kPetId})};
        }
        if (path == "mon.bossRefresh.onPanelData" && action == "reqGotoTarget")
            return {notice("正在前往首领" + body->get("index").toString() + "所在处")};
        if (path == "npc.hongbao.openHongBao")
            return {notice("恭喜获得红包：金币 888"), scriptPush("showhongbao", R"({"visible":false})")};
        return {};
    }

    RoleStore<CornerRole> mRoles;
};

}  // namespace

std::unique_ptr<Feature> makeCornerHudFeature() { return std::make_unique<CornerHudFeature>(); }

}  // namespace devserver
