// One line of the chat screen: which tab shows it, its markup (the screen's own label
// picture and name link beside the sender's words, which may only show something), the
// width estimate, and the widget (a rich label, or a copy of the voice template). Shared
// with the friends screen's private page, which shows lines of the same design.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/widget.h"
#include "src/app/net/social_records.h"
#include "src/app/util_richtext.h"

namespace app::chat {

// CHANNEL_TAG: the channel numbers the chat screen and the HUD chat strip share.
enum Channel : int { ALL = 1, WORLD = 2, GUILD = 3, GROUP = 4, CURRENT = 5, PRIVATE = 6, SYSTEM = 7 };

inline constexpr float kMargin = 10;          // gap between lines
inline constexpr float kCharSize = 16;        // font size of lines
inline constexpr float kImgChannelLength = 46;  // width of a channel picture in the estimate
inline constexpr float kMinLineWidth = 30;
inline constexpr const char* kLinkContext = "panel_chat";

// msg_img_key: a channel label's picture and text colour (six hex digits).
struct LabelLook {
    const char* label;
    const char* picture;
    const char* colour;
};
const LabelLook* labelLook(const std::string& label);
// channelInfo: the label of channel 1 to 6; null for any other number.
const char* channelLabel(int channel);

// isMsgShow: tab 1 every line with text, tab 2 world lines, tab 3 guild lines.
bool isMsgShow(const NetChat& line, int tab);

// The name as it may stand in a link: markup characters, quotes and blanks become their
// full-width forms, so a crafted name neither breaks the link nor reads as another one.
std::string linkName(const std::string& name);

// The markup of a line in three pieces: the screen's prefix (label, name link, colour),
// the line's own text with emoticon pictures (untrusted when the line has a sender), the
// closing tag; and the estimated width before it is bounded to the view.
struct LineMarkup {
    std::vector<utilapp::TextSpan> spans;
    double width = 0;
};
LineMarkup lineMarkup(const NetChat& line, const std::string& ownName, double size = 22);

// callength: the text with emoticon codes and a leading channel label made pictures,
// and its estimated width at font size `size`.
struct Estimate {
    std::string text;
    double width = 0;
};
Estimate callength(const std::string& text, double size = 22);

// Every emoticon code of the text made its picture markup, up to
// util::kMaxEmoticonPictures; the count of codes replaced.
int emoticonPictures(std::string& text);
// The bytes of the names of the item markups in a text.
double itemNameBytes(const std::string& text);

// The shown seconds of a voice line: its milliseconds rounded up; negative, absurd or
// absent durations show 0.
int voiceSeconds(double durationMs);
bool hasVoice(const NetChat& line);

// The line's widget, anchored at its bottom-left: a copy of `voiceTemplate` for a voice
// line (null template: the line as text), else a rich label "other" of the estimated
// width bounded to [30, viewWidth]. `onName` runs on a tap on a voice line's name.
plat::WidgetPtr newModelBox(const NetChat& line, const std::string& ownName, float viewWidth,
                            const plat::WidgetPtr& voiceTemplate, std::function<void()> onName);

}  // namespace app::chat
