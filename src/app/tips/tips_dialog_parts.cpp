#include "src/app/tips/tips_dialog_parts.h"

#include "platform/core/log.h"
#include "src/app/net/net_client.h"

namespace app::tips_parts {

void run(const plat::Value& fn, const plat::ValueList& args) {
    if (fn.isCallback()) fn.call(args);
}

std::string textOr(const plat::Value& v, const std::string& fallback) {
    return v.isString() || v.isNumber() ? v.toString() : fallback;
}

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
    if (!keys.has(key.asString()) && keys.size() >= kMaxSuppressKeys) {
        plat::log::info("tips: too many suppressed questions, \"" + key.asString() + "\" not kept");
        return;
    }
    keys.set(key.asString(), true);
}

}  // namespace app::tips_parts
