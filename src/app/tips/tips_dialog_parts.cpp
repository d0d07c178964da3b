/*
 * Gives the tips dialogs their common steps: optional callbacks, text with a fallback, the
 * suppress box and rich text lists. A dialog asks `isSuppressed` before it shows a question, gets
 * its box from `suppressBox`, and passes key and box to `recordSuppress` when it is answered. The
 * kept keys sit in `NetClient->AlertCheckbox`, so without a client nothing is suppressed or
 * recorded.
 */
#include "src/app/tips/tips_dialog_parts.h"

#include <memory>

#include "platform/core/log.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/UITableView.h"

namespace app::tips_parts {

void run(const plat::Value& fn, const plat::ValueList& args) {
    if (fn.isCallback()) fn.call(args);
}

std::string textOr(const plat::Value& v, const std::string& fallback) {
    return v.isString() || v.isNumber() ? v.toString() : fallback;
}

// A box made here is named "checkBox", so the next call finds it and adds no second one. Null
// comes back only when the dialog has no root widget.
AlertCheckboxPtr suppressBox(const TipsInstance& instance) {
    if (auto box = find<AlertCheckbox>(instance, "checkBox")) return box;
    if (!instance.xmlTips) return nullptr;
    auto box = AlertCheckbox::create("");
    box->setPosition({120, 120});
    box->setName("checkBox");
    box->setVisible(false);
    box->setString("下次不再提示");
    instance.xmlTips->addChild(box);
    return box;
}

bool isSuppressed(const plat::Value& key) {
    return key.isString() && NetClient && NetClient->AlertCheckbox[key.asString()].truthy();
}

void recordSuppress(const plat::Value& key, const AlertCheckboxPtr& box) {
    if (!key.isString() || !box || !box->isSelected() || !NetClient) return;
    auto& keys = NetClient->AlertCheckbox;
    // The cap stops new keys only: with 256 kept, a known key is still set again, while a 257th is
    // logged and dropped.
    if (!keys.has(key.asString()) && keys.size() >= kMaxSuppressKeys) {
        plat::log::info("tips: too many suppressed questions, \"" + key.asString() + "\" not kept");
        return;
    }
    keys.set(key.asString(), true);
}

void fillRichLines(const TipsInstance& instance, const std::string& listName, std::vector<std::string> lines,
                   const RichLines& look) {
    auto list = find<UITableView>(instance, listName);
    if (!list) return;
    // The row callback can run after this function has returned, so it shares ownership of the
    // lines.
    auto shared = std::make_shared<std::vector<std::string>>(std::move(lines));
    const float width = list->getViewSize().width;
    list->reloadData(static_cast<int>(shared->size()), [shared, width, look](plat::Widget& row) {
        const int k = UITableView::itemIndexOf(row);
        // Item indexes start at 1: with three lines, 1 to 3 are filled and 0 or 4 is left alone.
        if (k < 1 || k > static_cast<int>(shared->size())) return;
        auto label = std::dynamic_pointer_cast<UIRichLabel>(row.getChildByName("richLabel"));
        if (!label) {
            UIRichLabelParams p;
            p.size = {width, look.height};
            p.space = look.space;
            p.name = "richLabel";
            label = UIRichLabel::create(p);
            label->setName("richLabel");
            label->setPosition({look.x, look.y});
            row.addChild(label);
        }
        label->setRichLabel((*shared)[static_cast<size_t>(k - 1)], plat::Value(look.owner), look.fontSize);
    }, false);
}

}  // namespace app::tips_parts
