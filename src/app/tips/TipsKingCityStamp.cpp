/*
 * Fills the dialog's rich-text list with a fixed set of coloured lines, laid out by the header's
 * constants; the request is not read.
 */
#include "src/app/tips/TipsKingCityStamp.h"

#include "src/app/tips/tips_dialog_parts.h"

namespace app {

using namespace tips_parts;

const std::vector<std::string>& TipsKingCityStamp::lines() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> texts = {
        "<font color=#F3CD67 size=20>专属特权：</font>",
        "<font color=#AAFF85 size=18>    称号：皇家城主专属称号，全服唯一</font>",
        "<font color=#FF40F8 size=18>    福利：成为城主，获得海量钻石</font>",
    };
    return texts;
}

void TipsKingCityStamp::initView(TipsInstance& instance, const plat::Value&) {
    fillRichLines(instance, "list", lines(), RichLines{kLineX, kLineY, kLineHeight, kLineSpace, kFontSize, "TipsKingCityStamp"});
}

}  // namespace app
