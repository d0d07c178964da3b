// The consignment market's rules that need no widget: the listing rows read from an
// answer, which answers a page takes, the duration text, the hint lines, and what a
// typed price or count becomes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::consign {

// The item classes of a query; 5 asks for the player's own listings.
inline constexpr int kClassAll = 0, kClassOwn = 5;
// Where nothing is chosen.
inline constexpr int kNoSeed = -1, kNoRow = -1, kNoPos = -999;

// One listing as the pages show it. Counts, prices and times are kept wide, so a figure
// from the server is shown as sent.
struct Listing {
    int seedId = 0, typeId = 0, level = 0, zlevel = 0;
    long long number = 0, price = 0, timeLeft = 0;
};
// The `items` of a list answer in the order received; entries that are not records are
// dropped, missing fields read as 0.
std::vector<Listing> readListings(const plat::Value& items);

// A number from outside limited to the 64-bit range (NaN gives 0).
long long saturate(double v);

// "2小时15分钟": whole hours and the whole minutes left over; 0 or less gives "0小时0分钟".
std::string formatTime(long long seconds);

// The buy page takes an answer of its own class (below 5), of any job or its own, of its band.
bool buyAccepts(const plat::Value& param, int type, int job, int band);
// The shelf page takes only the own listings asked without job and band.
bool shelfAccepts(const plat::Value& param);

// The page keys in order, and each page's hint: its title, then the lines of the box
// (the title again first, in green).
const std::vector<std::string>& pageKeys();
std::string hintTitle(const std::string& key);
plat::Value hintLines(const std::string& key);

// A typed figure: the whole text one decimal number; nullopt for anything else.
std::optional<double> readFigure(const std::string& text);

// What an entry becomes, and the notice it gives ("" for none).
struct Entry {
    long long value = 0;
    std::string notice;
};
// The unit price: above `max` takes `max`, then below `min` takes `min`, rounded up.
Entry priceEntry(double typed, long long min, long long max);
// The count: above `limit` takes `limit`, rounded up.
Entry countEntry(double typed, long long limit);

// The listing fee's mixData id for a duration in hours; 0 for another duration.
int feeId(int hours);

}  // namespace app::consign
