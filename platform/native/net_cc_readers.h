// The world messages the native net client reads: one reader per kind, each turning
// the message into table state and dropping (with a debug line) what it cannot trust;
// and the map enter, which reads the map file.
#pragma once

namespace plat {

class ByteArray;
class NetCC;
struct NetCCMap;

class NetCCReaders {
public:
    // Fills the net client's reader table.
    static void install(NetCC& cc);

private:
    // A new map record with its grid; the entities of the old map are forgotten.
    static void enterMap(NetCC& cc, ByteArray& msg);
    // The grid from the map file, or the fallback grid with one log line.
    static void loadMapFile(NetCCMap& map);
};

}  // namespace plat
