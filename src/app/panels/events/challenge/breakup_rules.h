// The chapter challenge's rules over the server's "fresh" reply, without widgets: the
// chapters read with their caps, stage numbers and progress, which chapters are paged,
// the box states and the stage's cost line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace app::breakup {

inline constexpr int kStages = 6;         // stages of a chapter
inline constexpr size_t kMaxChapters = 100;
inline constexpr int kStarBoxes = 3;      // opened by 6, 12 and 18 stars
inline constexpr int kStarsPerBox = 6;

struct Stage {
    bool boss = false;
    std::string bossname;
    std::optional<double> bosslv;
    plat::Value ticket;
    plat::Value challengeTimes, passtimes;
    int stars = 0;  // 0..3
};

struct Chapter {
    double stars = 0, maxStar = 0;
    std::string boxCon, firstCon;
    std::vector<Stage> stages;  // by section, at most six
};

struct Progress {
    int curChapter = 1, curSection = 1;
    std::vector<Chapter> chapters;  // chapter c at c - 1
    plat::Value ticket;
};

// The "fresh" reply read: chapters capped, every field of the wrong kind as absent, the
// progress held to the chapters sent and to the six sections.
Progress readFresh(const plat::Value& data);
Chapter readChapter(const plat::Value& entry);

inline int stageNumber(int chapter, int section) { return kStages * (chapter - 1) + section; }
inline int progressNumber(const Progress& p) { return stageNumber(p.curChapter, p.curSection); }

// Chapters the page view holds: 1..curChapter, and the next one after a last section
// when it was sent.
int pagedChapters(const Progress& p);
// The chapter shown after "fresh".
int shownChapter(const Progress& p);

// A box is taken unless its character is "0"; a text too short counts it as taken.
bool taken(const std::string& con, int i);
bool starBoxGlows(const Chapter& c, int i);
// Whether chapter `c` (from 1) has a box to claim: a star box earned and not taken, or a
// passed even stage's first-pass box not taken.
bool hasUnclaimedBox(const Progress& p, int c);

// ":" and the scrolls, with "等级:" and the boss level in front when there is one.
std::string costLine(const Stage& s);
// The chapter number as its digit label shows it: chapter 10 as "0".
std::string chapterDigits(int chapter);

}  // namespace app::breakup
