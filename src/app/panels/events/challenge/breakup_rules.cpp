/*
 * Turns a reply into a Progress whose positions are within range, then answers questions about it
 * without touching widgets. readFresh reads the chapters through readChapter and readStage, and
 * the page functions derive from the result how many chapters to page and which to show. The box
 * functions share taken, which reads one character per box.
 */
#include "src/app/panels/events/challenge/breakup_rules.h"

#include <algorithm>

#include "platform/core/log.h"
#include "src/app/panels/events/event_kit.h"

namespace app::breakup {

namespace {

using plat::Value;

std::string textOf(const Value& v) { return v.isString() ? events::shown(v) : std::string(); }

// Out-of-range numbers are pulled to the nearest bound, so 5 stars become 3; a value that is no
// whole number gives the fallback.
int wholeIn(const Value& v, int lo, int hi, int fallback) {
    auto n = events::wholeInt(v);
    return n ? std::clamp(*n, lo, hi) : fallback;
}

// A malformed entry still yields a default Stage, so the stages after it keep their positions.
Stage readStage(const Value& e) {
    Stage s;
    if (!e.isMap()) return s;
    s.boss = e["name"].isString() && e["name"].asString() != "normal";
    s.bossname = events::shown(e["bossname"]);
    s.bosslv = events::number(e["bosslv"]);
    if (events::number(e["ticket"]) || e["ticket"].isString()) s.ticket = e["ticket"];
    if (events::number(e["challengeTimes"]) || e["challengeTimes"].isString()) s.challengeTimes = e["challengeTimes"];
    const Value& con = e["con"];
    if (events::number(con["passtimes"]) || con["passtimes"].isString()) s.passtimes = con["passtimes"];
    s.stars = wholeIn(con["stars"], 0, 3, 0);
    return s;
}

}  // namespace

Chapter readChapter(const Value& entry) {
    Chapter c;
    if (!entry.isMap()) return c;
    c.stars = events::number(entry["stars"]).value_or(0);
    c.maxStar = events::number(entry["maxStar"]).value_or(0);
    c.boxCon = textOf(entry["boxCon"]);
    c.firstCon = textOf(entry["firstCon"]);
    const Value& conf = entry["conf"];
    if (conf.isList())
        for (size_t i = 0; i < conf.size() && i < static_cast<size_t>(kStages); ++i) c.stages.push_back(readStage(conf[i]));
    return c;
}

Progress readFresh(const Value& data) {
    Progress p;
    const Value& list = data["data"];
    if (list.isList()) {
        if (list.size() > kMaxChapters)
            plat::log::info("PanelBreakUp: " + std::to_string(list.size()) + " chapters, the first " +
                            std::to_string(kMaxChapters) + " paged");
        for (size_t i = 0; i < list.size() && i < kMaxChapters; ++i) p.chapters.push_back(readChapter(list[i]));
    }
    // At least 1 even without chapters, because std::clamp needs its lower bound not to exceed the
    // upper.
    const int sent = std::max<int>(1, static_cast<int>(p.chapters.size()));
    p.curChapter = wholeIn(data["curChapter"], 1, sent, 1);
    p.curSection = wholeIn(data["curSection"], 1, kStages, 1);
    p.ticket = events::number(data["ticket"]) || data["ticket"].isString() ? data["ticket"] : Value(0);
    return p;
}

// Finishing a chapter's last stage opens the next page if that chapter was sent. With three
// chapters sent, chapter 2 at stage kStages gives 3 pages, and at an earlier stage 2. No chapters
// give 0.
int pagedChapters(const Progress& p) {
    const int sent = static_cast<int>(p.chapters.size());
    const int n = p.curSection == kStages && p.curChapter + 1 <= sent ? p.curChapter + 1 : p.curChapter;
    return std::min(n, sent);
}

int shownChapter(const Progress& p) {
    const int want = p.curSection == kStages ? p.curChapter + 1 : p.curChapter;
    // The inner max keeps the result at 1 when there are no pages.
    return std::clamp(want, 1, std::max(1, pagedChapters(p)));
}

// Boxes count from 1 and '0' means untaken: in "010", boxes 1 and 3 are untaken. A position
// outside the text counts as taken, so missing data never offers a box.
bool taken(const std::string& con, int i) { return i < 1 || static_cast<size_t>(i) > con.size() || con[i - 1] != '0'; }

bool starBoxGlows(const Chapter& c, int i) { return !taken(c.boxCon, i) && c.stars >= kStarsPerBox * i; }

bool hasUnclaimedBox(const Progress& p, int c) {
    if (c < 1 || static_cast<size_t>(c) > p.chapters.size()) return false;
    const Chapter& ch = p.chapters[static_cast<size_t>(c - 1)];
    for (int i = 1; i <= kStarBoxes; ++i)
        if (starBoxGlows(ch, i)) return true;
    // First-pass boxes belong to even stages, and firstCon is indexed by the stage number itself,
    // not by a count of boxes. The stage must also be within the player's progress.
    for (int j = 2; j <= kStages; j += 2)
        if (stageNumber(c, j) <= progressNumber(p) && !taken(ch.firstCon, j)) return true;
    return false;
}

// Without a boss level the line is just the scroll part; with level 30 and 5 scrolls it reads
// "等级:30 :5".
std::string costLine(const Stage& s) {
    const std::string scrolls = ":" + events::shown(s.ticket);
    if (!s.bosslv) return scrolls;
    return "等级:" + events::shown(Value(*s.bosslv)) + " " + scrolls;
}

// Chapter 10 maps to the single character "0"; other numbers keep their usual digits.
std::string chapterDigits(int chapter) { return chapter == 10 ? "0" : std::to_string(chapter); }

}  // namespace app::breakup
