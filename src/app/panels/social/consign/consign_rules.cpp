/*
 * Turns loosely typed server values and typed figures into bounded integers, and holds the
 * market's fixed texts and lookups. Listing fields and entry results all pass through saturate, so
 * NaN or an oversized number ends as a defined value. The accept functions compare an answer's
 * class, job and band with what the page expects. Nothing is kept between calls except constant
 * static tables, so the functions can be called in any order.
 */
#include "src/app/panels/social/consign/consign_rules.h"

#include <cmath>
#include <limits>

#include "src/app/mix_data.h"
#include "src/app/number_text.h"

namespace app::consign {

namespace {

long long field(const plat::Value& row, const char* name) {
    auto n = row[name].toNumber();
    return n ? saturate(*n) : 0;
}

// Limits the value where a plain cast would change it: 3000000000 becomes 2147483647.
int intField(const plat::Value& row, const char* name) {
    const long long v = field(row, name);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

// Only a number counts: the answer's codes are integers on the wire.
bool is(const plat::Value& v, long long want) { return v.isNumber() && v.asNumber() == double(want); }

// Rounds toward positive infinity before limiting: 10.2 gives 11, -1.5 gives -1.
long long ceilSaturated(double v) { return saturate(std::ceil(v)); }

}  // namespace

long long saturate(double v) {
    // NaN compares false with both limits below, so without this test it would reach the cast,
    // whose result would be undefined.
    if (std::isnan(v)) return 0;
    // 2^63 is the first double past the range.
    if (v >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

std::vector<Listing> readListings(const plat::Value& items) {
    std::vector<Listing> out;
    if (!items.isList()) return out;
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const plat::Value& row = items[i];
        // Skipped entries make the result shorter than the input, so a position in one need not
        // match the other.
        if (!row.isMap()) continue;
        Listing l;
        l.seedId = intField(row, "mSeedId");
        l.typeId = intField(row, "mTypeID");
        l.level = intField(row, "mLevel");
        l.zlevel = intField(row, "mZLevel");
        l.number = field(row, "mNumber");
        l.price = field(row, "mPrice");
        l.timeLeft = field(row, "mTimeLeft");
        out.push_back(l);
    }
    return out;
}

std::string formatTime(long long seconds) {
    if (seconds <= 0) return "0小时0分钟";
    // 8100 seconds give 8100 / 3600 = 2 hours, and the remaining 900 / 60 = 15 minutes. Seconds
    // left over are cut off, so 59 reads as zero minutes.
    return std::to_string(seconds / 3600) + "小时" + std::to_string(seconds % 3600 / 60) + "分钟";
}

bool buyAccepts(const plat::Value& param, int type, int job, int band) {
    // The own class is refused before the comparison, so an answer meant for the shelf cannot pass
    // even when `type` equals it.
    if (type >= kClassOwn || !is(param["mType"], type)) return false;
    if (!is(param["job"], 0) && !is(param["job"], job)) return false;
    return is(param["condition"], band);
}

bool shelfAccepts(const plat::Value& param) {
    return is(param["mType"], kClassOwn) && is(param["job"], 0) && is(param["condition"], 0);
}

const std::vector<std::string>& pageKeys() {
    static const std::vector<std::string> keys = {"buy", "sale", "shelf"};
    return keys;
}

namespace {

struct Hint {
    const char* title;
    std::vector<const char*> lines;
};

// The pointers lead to function statics and stay valid after the call. An unknown key gives null,
// which the callers turn into an empty title or an empty list.
const Hint* hintOf(const std::string& key) {
    static const Hint buy{"购买说明",
                          {"1．购买物品前，需先打开背包里面的赞助列表，兑换寄售币进行购买。",
                           "2．兑换寄售币的额度决定可购买物品价格的范围。"}};
    static const Hint sale{"寄售说明",
                           {"1．绑定物品无法出售",
                            "2．出售物品需要按照时间扣除相应的手续费，出售时间越长，手续费也越多"}};
    static const Hint shelf{"货架说明",
                            {"1．自己出售的所有物品都在我的货架中展示",
                             "2．下架可以取消正在出售中的物品，下架物品可以自动进入到背包内",
                             "3．手动下架物品，手续费不退还", "4．剩余寄售时间为0时，玩家可以从我的货架中取出"}};
    if (key == "buy") return &buy;
    if (key == "sale") return &sale;
    if (key == "shelf") return &shelf;
    return nullptr;
}

}  // namespace

std::string hintTitle(const std::string& key) {
    const Hint* h = hintOf(key);
    return h ? h->title : "";
}

plat::Value hintLines(const std::string& key) {
    plat::Value lines = plat::Value::list();
    const Hint* h = hintOf(key);
    if (!h) return lines;
    lines.push(std::string("<font color=#18d129 size=18>") + h->title + "</font>");
    for (const char* l : h->lines) lines.push(std::string(l));
    return lines;
}

std::optional<double> readFigure(const std::string& text) { return numtext::readNumber(text); }

Entry priceEntry(double typed, long long min, long long max) {
    Entry e;
    double v = typed;
    if (v > double(max)) {
        e.notice = "出售单价不可高于" + std::to_string(max) + "!";
        v = double(max);
    }
    // Tested after the upper limit, so the minimum wins if the two cross: 8 typed with min 10 and
    // max 5 becomes 5, then 10, and the second notice replaces the first.
    if (v < double(min)) {
        e.notice = "出售单价不可低于" + std::to_string(min) + "!";
        v = double(min);
    }
    e.value = ceilSaturated(v);
    return e;
}

Entry countEntry(double typed, long long limit) {
    Entry e;
    double v = typed;
    if (v > double(limit)) {
        e.notice = "超出最大寄售数量!";
        v = double(limit);
    }
    // A fraction within the limit rounds up without a notice: 2.1 with limit 5 gives 3. No lower
    // limit applies here, so 0 stays 0.
    e.value = ceilSaturated(v);
    return e;
}

int feeId(int hours) {
    switch (hours) {
    case 12: return mixData::kFee12h;
    case 24: return mixData::kFee24h;
    case 48: return mixData::kFee48h;
    default: return 0;
    }
}

}  // namespace app::consign
