// The fake world: a scripted server for the world layer on the virtual clock. It writes
// map files, feeds world messages to the native net client (at once or at a given
// frame), records the requests the layer sends and every native event the layer
// raises. Use it inside a HeadlessApp (or a HeadlessEnv); it resets the world layer on
// construction and destruction.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/native/map_grid.h"
#include "platform/native/native_game_scene.h"
#include "platform/native/world_messages.h"
#include "platform/net/byte_array.h"

namespace plat::test {

struct RaisedEvent {
    int code;
    ValueList args;
};

class FakeWorld {
public:
    FakeWorld();
    ~FakeWorld();
    FakeWorld(const FakeWorld&) = delete;
    FakeWorld& operator=(const FakeWorld&) = delete;

    // A grid from text rows: '.' walkable, '#' blocked, 's' walkable safe zone.
    static MapGrid grid(const std::vector<std::string>& rows, int tile = 48);
    // An open grid of w x h walkable tiles.
    static MapGrid openGrid(int w, int h);
    // A native game scene whose map layer "map_dest" holds the entities' living layer.
    static std::shared_ptr<NativeGameScene> gameScene();
    // Writes the grid as map/<file>.map under the writable folder (a search path).
    void writeMapFile(const std::string& file, const MapGrid& grid);
    // Writes the map file and sends the map enter for it.
    void enterMap(const std::string& mapId, const MapGrid& grid);

    // The own character and the other entities.
    void enterSelf(int id, int x, int y, std::vector<wmsg::Attr> attrs = {});
    void enterGhost(int id, int kind, const std::string& name, int x, int y, std::vector<wmsg::Attr> attrs = {});
    void enterItem(int id, int itemType, const std::string& name, int x, int y, int owner = 0);
    void leave(int id);
    void stepGhost(int id, int fromX, int fromY, int toX, int toY, bool run = false);
    void forceMove(int id, int x, int y, int dir = 0);
    void refuseStep(int x, int y, int dir = 0);
    void die(int id);
    void action(int id, int action, int skill, int dir, int target);

    // Hands one message to the net client now; true when the layer read it.
    bool deliver(const ByteArray& msg);
    // Queues a message for the start of a later frame (0: the next frame).
    FakeWorld& at(int frame, ByteArray msg);
    // Runs frames, delivering queued messages at their frames.
    void run(int frames);
    int frame() const { return mFrame; }

    // Requests the layer sent, and the steps among them.
    const std::vector<ByteArray>& requests() const { return mRequests; }
    std::vector<wmsg::WalkStep> walkSteps() const;

    // Native events in the order raised; a handler set for a code answers for it.
    const std::vector<RaisedEvent>& events() const { return mEvents; }
    std::vector<RaisedEvent> eventsOf(int code) const;
    std::vector<int> eventCodes() const;
    void clearRecords();
    void onEvent(int code, std::function<Value(const ValueList&)> handler);

private:
    void recordCode(int code);

    int mFrame = 0;
    std::multimap<int, ByteArray> mQueued;
    std::vector<ByteArray> mRequests;
    std::vector<RaisedEvent> mEvents;
    std::map<int, std::function<Value(const ValueList&)>> mHandlers;
};

}  // namespace plat::test
