/*
 * Fills the compose card from the request's "tipsdata" map: three labels, a picture and a list of
 * rich-text lines. Each value passes through a helper that checks its kind first, so missing or
 * odd data leads to a fallback instead of an error. The card sets up no buttons or callbacks of
 * its own.
 */
#include "src/app/tips/TipsCompose.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/safe_format.h"

namespace app {

using namespace tips_parts;

namespace {

// Numbers are not converted: a level sent as the number 12 gives the fallback, while the text "12"
// is shown.
std::string textOf(const plat::Value& v, const std::string& fallback) {
    return v.isString() ? v.asString() : fallback;
}

// A text gives one line, a list one line per text in it, anything else none.
std::vector<std::string> linesOf(const plat::Value& desp) {
    std::vector<std::string> out;
    if (desp.isString()) out.push_back(desp.asString());
    // A single text leaves here too, with its one line already in the list.
    if (!desp.isList()) return out;
    for (const auto& line : desp.asList()) {
        // Entries that are not texts are skipped before the limit is tested, so they neither use
        // up a line nor trigger the log message.
        if (!line.isString()) continue;
        // From 25 texts the first 20 are kept; the 21st writes one log message and ends the loop.
        if (out.size() == TipsCompose::kMaxLines) {
            plat::log::debug("compose card: lines beyond " + std::to_string(TipsCompose::kMaxLines) + " dropped");
            break;
        }
        out.push_back(line.asString());
    }
    return out;
}

}  // namespace

void TipsCompose::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    // An empty map stands in for missing data, so the lookups below need no test of their own and
    // each field takes its fallback.
    const plat::Value data = request["tipsdata"].isMap() ? request["tipsdata"] : plat::Value::map();
    if (auto t = find<plat::Text>(instance, "lbl_name")) t->setString(textOf(data["name"], ""));
    if (auto t = find<plat::Text>(instance, "lbl_type")) t->setString(textOf(data["type"], "装备"));
    if (auto t = find<plat::Text>(instance, "lbl_level")) t->setString(textOf(data["level"], ""));
    if (auto icon = find<plat::ImageView>(instance, "img_icon")) {
        // "null" is the picture name used both when no icon text was sent and when the name is
        // refused. The name is loaded as it stands, with no folder or extension added.
        std::string file = textOf(data["icon"], "null");
        if (!isPlainFileName(file)) {
            plat::log::debug("compose card: picture name refused");
            file = "null";
        }
        icon->loadTexture(file);
    }
    fillRichLines(instance, "list", linesOf(data["desp"]),
                  RichLines{kLineX, kLineY, kLineHeight, kLineSpace, kFontSize, "TipsCompose"});
}

}  // namespace app
