/*
 * Plays the server to the native world layer without a socket: each helper encodes one message and
 * deliver() passes it straight to the net client. Messages queued with at() wait in a map keyed by
 * absolute frame, and run() delivers them before stepping the director. In the other direction, a
 * request sender and one listener per world code append what the layer sends and raises to two
 * lists that tests read. The net client, ghost manager and hooks are process-wide, so they are
 * reset at both ends of this object's life.
 */
#include "tests/support/platform/fake_world.h"

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/native_hooks.h"
#include "platform/native/net_cc.h"
#include "platform/native/world_constants.h"
#include "protocol/message_table.h"

namespace plat::test {

namespace {
// The codes the world layer raises.
constexpr int kWorldCodes[] = {5, 6, 15, 16, 21, 22, 27, 28, 29, 30, 31, 32, 33, 34};

void resetWorld() {
    NetCC::instance().initClient();
    NetCC::instance().setRequestSender({});
    CCGhostManager::instance().reset();
    NativeHooks::instance().clear();
}
}  // namespace

// The reset must come first, because it also clears the request sender installed next.
FakeWorld::FakeWorld() {
    resetWorld();
    NetCC::instance().setRequestSender([this](const ByteArray& msg) { mRequests.push_back(msg); });
    for (int code : kWorldCodes) recordCode(code);
    FileUtils::instance().addSearchPath(FileUtils::instance().getWritablePath(), true);
}

// The listeners and the sender capture this object, so both are taken out before it goes away.
FakeWorld::~FakeWorld() {
    for (int code : kWorldCodes) LuaEventListener::instance().removeLuaEventListener(code);
    resetWorld();
}

// The event is stored before its handler runs, so a handler already finds it in events(). Handlers
// are looked up when the event is raised and may be set at any time; without one the answer is an
// empty Value.
void FakeWorld::recordCode(int code) {
    LuaEventListener::instance().addLuaEventListener(code, "fake_world", [this, code](const ValueList& args) {
        mEvents.push_back({code, args});
        auto it = mHandlers.find(code);
        return it != mHandlers.end() && it->second ? it->second(args) : Value();
    });
}

// The first row sets the width: for {"..#", "."} the grid is 3 by 2, and the two missing cells of
// the second row keep the flags MapGrid gave them. Longer rows are cut, and characters other than
// '.' and 's' give a cell with no flags.
MapGrid FakeWorld::grid(const std::vector<std::string>& rows, int tile) {
    int h = static_cast<int>(rows.size());
    int w = h ? static_cast<int>(rows[0].size()) : 0;
    MapGrid g(w, h, tile, tile);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w && x < static_cast<int>(rows[y].size()); ++x) {
            char c = rows[y][x];
            uint8_t f = c == '.' ? MapGrid::kWalkable : c == 's' ? (MapGrid::kWalkable | MapGrid::kSafeZone) : 0;
            g.setFlags(x, y, f);
        }
    return g;
}

MapGrid FakeWorld::openGrid(int w, int h) {
    MapGrid g(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) g.setFlags(x, y, MapGrid::kWalkable);
    return g;
}

std::shared_ptr<NativeGameScene> FakeWorld::gameScene() {
    auto scene = NativeGameScene::create();
    auto map = Node::create();
    map->setName("map_dest");
    scene->addChild(map);
    const auto& living = CCGhostManager::instance().getLivingLayer();
    // The living layer belongs to the ghost manager and is shared, so a second scene takes it away
    // from the first.
    if (living->getParent()) living->removeFromParent(false);
    map->addChild(living);
    return scene;
}

void FakeWorld::writeMapFile(const std::string& file, const MapGrid& g) {
    auto& fu = FileUtils::instance();
    std::string dir = fu.getWritablePath() + "map/";
    fu.createDirectory(dir);
    auto bytes = g.toBytes();
    fu.writeStringToFile(std::string(bytes.begin(), bytes.end()), dir + file + ".map");
}

// The file is written before the message, so it exists by the time the layer is told of the map.
// The id doubles as the file name.
void FakeWorld::enterMap(const std::string& mapId, const MapGrid& g) {
    writeMapFile(mapId, g);
    deliver(wmsg::writeMapEnter(mapId, mapId, "map " + mapId));
}

void FakeWorld::enterSelf(int id, int x, int y, std::vector<wmsg::Attr> attrs) {
    deliver(wmsg::write(wmsg::GhostEnter{static_cast<uint32_t>(id), world::GHOST_THIS, "me", x, y, 4, std::move(attrs)}));
}

void FakeWorld::enterGhost(int id, int kind, const std::string& name, int x, int y, std::vector<wmsg::Attr> attrs) {
    deliver(wmsg::write(wmsg::GhostEnter{static_cast<uint32_t>(id), kind, name, x, y, 4, std::move(attrs)}));
}

void FakeWorld::enterItem(int id, int itemType, const std::string& name, int x, int y, int owner) {
    deliver(wmsg::write(wmsg::GroundItem{static_cast<uint32_t>(id), itemType, name, x, y, static_cast<uint32_t>(owner)}));
}

void FakeWorld::leave(int id) { deliver(wmsg::write(wmsg::GhostLeave{static_cast<uint32_t>(id)})); }

void FakeWorld::stepGhost(int id, int fromX, int fromY, int toX, int toY, bool run) {
    deliver(wmsg::write(wmsg::GhostStep{static_cast<uint32_t>(id), run ? 2 : 1, fromX, fromY, toX, toY}));
}

void FakeWorld::forceMove(int id, int x, int y, int dir) {
    deliver(wmsg::write(wmsg::ForceMove{static_cast<uint32_t>(id), x, y, dir}));
}

void FakeWorld::refuseStep(int x, int y, int dir) { deliver(wmsg::write(wmsg::WalkStepResult{1, x, y, dir})); }

void FakeWorld::die(int id) { deliver(wmsg::write(wmsg::GhostDie{static_cast<uint32_t>(id), 0})); }

void FakeWorld::action(int id, int act, int skill, int dir, int target) {
    deliver(wmsg::write(wmsg::GhostAction{static_cast<uint32_t>(id), act, skill, dir, static_cast<uint32_t>(target)}));
}

bool FakeWorld::deliver(const ByteArray& msg) { return NetCC::instance().onMessage(msg); }

// Counts from the current frame: after run(3), at(2, msg) is stored under frame 5 and goes out in
// the third frame of the next run. A negative `frame` would name a past frame, which run() never
// looks at again.
FakeWorld& FakeWorld::at(int frame, ByteArray msg) {
    mQueued.emplace(mFrame + frame, std::move(msg));
    return *this;
}

void FakeWorld::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Messages for one frame go out in the order they were queued, since a multimap keeps
        // equal keys in insertion order.
        auto range = mQueued.equal_range(mFrame);
        for (auto it = range.first; it != range.second; ++it) deliver(it->second);
        mQueued.erase(range.first, range.second);
        Director::instance().step();
        ++mFrame;
    }
}

std::vector<wmsg::WalkStep> FakeWorld::walkSteps() const {
    std::vector<wmsg::WalkStep> out;
    for (const auto& r : mRequests) {
        // Reading moves the position inside the array, so a copy is read and the record stays as
        // it was. The leading id must be consumed before readWalkStep gets the rest.
        ByteArray b = r;
        b.rewind();
        if (b.readUShort() != msg::cReqWalkStep) continue;
        if (auto s = wmsg::readWalkStep(b)) out.push_back(*s);
    }
    return out;
}

std::vector<RaisedEvent> FakeWorld::eventsOf(int code) const {
    std::vector<RaisedEvent> out;
    for (const auto& e : mEvents)
        if (e.code == code) out.push_back(e);
    return out;
}

std::vector<int> FakeWorld::eventCodes() const {
    std::vector<int> out;
    for (const auto& e : mEvents) out.push_back(e.code);
    return out;
}

// Clears only the two records; queued messages, handlers and the frame count carry on.
void FakeWorld::clearRecords() {
    mEvents.clear();
    mRequests.clear();
}

// A later handler replaces the earlier one for that code. A code not in kWorldCodes has no
// listener here, so its handler is never called.
void FakeWorld::onEvent(int code, std::function<Value(const ValueList&)> handler) { mHandlers[code] = std::move(handler); }

}  // namespace plat::test
