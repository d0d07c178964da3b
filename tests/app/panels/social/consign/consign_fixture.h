// The consignment screen's tests: the item screens' host (panel manager, tips, the fake
// game server, the avatar on a small map) with a fixed mixData, list answers sent by the
// fake game server as the market sends them, and the queries read back off the wire.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/mix_data.h"
#include "src/app/panels/social/consign/PanelConsign.h"
#include "src/app/ui/UITableView.h"
#include "tests/app/panels/items/item_screens_fixture.h"
#include "tests/support/platform/widget_helpers.h"

namespace consigntest {

using namespace itemscreens;
using app::PanelConsign;

// Fees 100/200/400, unit price 2 to 1000, at most 20 a listing.
inline const std::map<int, app::mixData::Entry> kMix = {
    {301, {100}}, {302, {200}}, {303, {400}}, {305, {2}}, {306, {1000}}, {307, {20}}};

struct Row {
    int seed = 1, type = 1001;
    int price = 10, time = 3600, number = 1, level = 0, zlevel = 0;
};

// A query as it went out.
struct Query {
    int type, index, job, band;
    std::string filter;
    bool operator==(const Query& o) const {
        return std::tie(type, index, job, band, filter) == std::tie(o.type, o.index, o.job, o.band, o.filter);
    }
};
inline std::ostream& operator<<(std::ostream& os, const Query& q) {
    return os << "{" << q.type << "," << q.index << "," << q.job << "," << q.band << ",\"" << q.filter << "\"}";
}

class Consign : public ItemScreens {
protected:
    void SetUp() override {
        ItemScreens::SetUp();
        app::mixData::setTable(kMix);
        cache({def(1001, app::Const::ITEM_TYPE_DRUG)});  // the listings' default item: no definition asked
        record(app::EVENT_HANDLE_TIPS);
        record(app::EVENT_PANEL_ON_ALERT);
    }
    void TearDown() override {
        app::mixData::reset();
        ItemScreens::TearDown();
    }
    std::shared_ptr<PanelConsign> consign() {
        return std::dynamic_pointer_cast<PanelConsign>(panels().module(PanelConsign::kOpen));
    }
    PanelConsign::View& v() { return consign()->view(); }
    void openConsign(plat::ValueMap fields = {}) {
        open(PanelConsign::kOpen, std::move(fields));
        step(2);
        ASSERT_TRUE(consign() && consign()->root());
    }
    void answer(int type, int job, int band, const std::vector<Row>& rows) {
        gameServer().send(msg::cResGetConsignableItems, [=](plat::ByteArray& b) {
            for (int x : {type, job, band, int(rows.size())}) b.writeInt(x);
            int index = 0;
            for (const Row& r : rows) {
                for (int x : {r.seed, index++, r.price, r.time, r.type, 10, 10, 0}) b.writeInt(x);
                b.writeShort(0);
                b.writeInt(r.level);
                b.writeInt(r.number);
                for (int i = 0; i < 13; ++i) b.writeShort(0);
                for (int x : {0, 0, r.zlevel, 0}) b.writeInt(x);
            }
        });
        gameServer().pumpScript();
        step(2);
    }
    // The server's answer to a purchase or a take-back.
    void result(uint16_t id, int ret, int seed) {
        gameServer().send(id, [=](plat::ByteArray& b) {
            b.writeInt(ret);
            b.writeInt(seed);
        });
        gameServer().pumpScript();
    }
    void redPoint(const std::string& json) {
        app::NetClient->dispatchEvent(app::EVENT_PUSH_PANEL_DATA,
                                      plat::ValueMap{{"type", PanelConsign::kRedPointReply}, {"data", json}});
    }
    static Query query(plat::ByteArray& b) {
        Query q{};
        q.type = b.readInt();
        q.index = b.readInt();
        q.job = b.readInt();
        q.band = b.readInt();
        q.filter = b.readString();
        return q;
    }
    // The queries sent since the last look, which must be all that was sent.
    std::vector<Query> queries(size_t n) {
        std::vector<uint16_t> ids(n, msg::cReqGetConsignableItems);
        std::vector<Query> out;
        for (auto& b : sent(ids)) out.push_back(query(b));
        return out;
    }
    plat::WidgetPtr row(const std::string& page, const std::string& list, int n) {
        auto l = std::dynamic_pointer_cast<app::UITableView>(consign()->page(page)->findByName(list));
        return l ? l->getModelByIndex(n) : nullptr;
    }
    std::string text(const plat::NodePtr& root, const std::string& name) {
        auto t = std::dynamic_pointer_cast<plat::Text>(root ? root->findByName(name) : nullptr);
        return t ? t->getString() : "<none>";
    }
    bool shown(const plat::NodePtr& root, const std::string& name) {
        auto w = root ? root->findByName(name) : nullptr;
        return w && w->isVisible();
    }
    void tap(const plat::NodePtr& root, const std::string& name) {
        ASSERT_TRUE(root && root->findByName(name)) << name;
        ASSERT_TRUE(plat::testing::tapWidget(*root, name)) << name;
        step(1);
    }
    void tapNode(const plat::NodePtr& node) {
        ASSERT_TRUE(node);
        plat::testing::tapAt(plat::testing::centreOf(*node));
        step(1);
    }
    // The tip card a chosen listing raised closes, as a tap anywhere would.
    void hideTips() {
        app::NetClient->dispatchEvent(app::EVENT_HANDLE_TIPS, plat::ValueMap{{"visible", false}});
        step(1);
    }
    std::string visiblePage() {
        std::string out;
        for (const char* key : {"buy", "sale", "shelf"})
            if (auto p = consign()->page(key); p && p->isVisible()) out += key;
        return out;
    }
};

}  // namespace consigntest
