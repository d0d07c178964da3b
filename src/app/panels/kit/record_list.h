// A record list: a vertical list view of rich-text lines fed by the server (draw, prize
// or purchase records), clipped, without a scroll bar, 2 between lines, holding at most
// `cap` lines (the oldest goes after each append).
//
//   RecordList records(listView, {.width = 300, .height = 20, .fontSize = 18, .cap = 20,
//                                 .untrusted = true});
//   records.append(line);                        // one more line
//   records.endBatch(RecordList::Settle::Scroll);  // 0.1 s later, a 1 s eased scroll to the bottom
//   records.endBatch(RecordList::Settle::Jump);    // to the bottom at once
//   records.replace(lines, RecordList::Settle::Scroll);  // empty, append each, end the batch
//   records.appendAll(lines, settle);            // append each, end the batch
//   records.lines();                             // the texts shown, oldest first
//
// Lines that hold other players' names are shown with the rich label's untrusted option
// (`untrusted` true), so their links may only show something. A line made of pieces of
// different origin goes through `append(spans)`. Lines longer than kMaxLineBytes are cut
// before a character. A batch builds only the lines that survive the cap. The list view
// may go away first: every call then does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/list_view.h"
#include "src/app/util_richtext.h"

namespace app {

struct RecordListStyle {
    float width = 300;      // of each line's rich label
    float height = 20;      // a line's least height (a wrapped line is taller)
    float fontSize = 18;
    float lineSpace = 2;    // inside a line's label
    size_t cap = 20;        // lines kept; 0 keeps none
    bool untrusted = false; // the lines hold other players' words
    std::string owner = "label";  // the context name the lines' links report
};

class RecordList {
public:
    enum class Settle { Scroll, Jump, None };
    static constexpr size_t kMaxLineBytes = 1024;
    // The delayed scroll: its delay and length in seconds.
    static constexpr float kScrollDelay = 0.1f;
    static constexpr float kScrollSeconds = 1.0f;

    RecordList() = default;
    // Sets the list view up (clipping on, scroll bar off, 2 between lines, vertical).
    RecordList(const plat::ListViewPtr& list, RecordListStyle style);

    void append(const std::string& line);
    void append(const std::vector<utilapp::TextSpan>& spans);
    void appendAll(const std::vector<std::string>& lines, Settle settle);
    void replace(const std::vector<std::string>& lines, Settle settle);
    void clear();
    void endBatch(Settle settle);

    size_t size() const;
    std::vector<std::string> lines() const;
    const RecordListStyle& style() const { return mStyle; }
    plat::ListViewPtr view() const { return mList.lock(); }

    // The texts of a server list field: its text entries (others skipped), at most the
    // last `keep`; nothing for a field that is no list.
    static std::vector<std::string> textsOf(const plat::Value& field, size_t keep);
    // A line cut to kMaxLineBytes before a character.
    static std::string capped(const std::string& line);

private:
    void add(const std::vector<utilapp::TextSpan>& spans, const std::string& shown);
    void trim();

    std::weak_ptr<plat::ListView> mList;
    RecordListStyle mStyle;
};

}  // namespace app
