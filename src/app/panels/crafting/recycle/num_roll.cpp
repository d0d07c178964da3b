/*
 * Settles an amount on a row of digit cells: amountOf turns an outside value into a whole number,
 * prepare lays the row out for its digits, and start runs the tick action that changes the images.
 * prepare and start both first stop the action tagged kRollTag, so two rolls do not write to the
 * same row. Cells missing from the row are skipped.
 */
#include "src/app/panels/crafting/recycle/num_roll.h"

#include <cmath>
#include <memory>

#include "platform/core/actions.h"
#include "platform/ui/image_view.h"

namespace app::numroll {

namespace {

std::shared_ptr<plat::ImageView> cell(plat::Widget& numBox, int k) {
    return std::dynamic_pointer_cast<plat::ImageView>(numBox.findByName("num" + std::to_string(k)));
}

void show(plat::Widget& numBox, int k, const std::string& prefix, int digit) {
    if (auto c = cell(numBox, k)) c->loadTexture(prefix + std::to_string(digit), plat::TextureResType::PLIST);
}

}  // namespace

std::optional<long long> amountOf(const plat::Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.asNumber();
    // Values below 1 are refused before the fraction is dropped, so 0.5 gives nothing while 1.9
    // gives 1.
    if (!std::isfinite(d) || d < 1) return std::nullopt;
    // The cap is tested before the cast, because converting a double beyond the range of long long
    // is undefined.
    return d >= double(kMaxAmount) ? kMaxAmount : static_cast<long long>(d);
}

int digitCount(long long amount) {
    int n = 1;
    for (long long a = amount; a >= 10 && n < kCells; a /= 10) ++n;
    return n;
}

int prepare(plat::Widget& numBox, const Row& row, long long amount, bool resetImages) {
    numBox.stopAllActionsByTag(kRollTag);
    const int n = digitCount(amount);
    for (int k = 1; k <= kCells; ++k) {
        if (auto c = cell(numBox, k)) c->setVisible(k <= n);
        if (resetImages) show(numBox, k, row.prefix, 0);
    }
    // For 1234, n is 4 and six cells are hidden, so x becomes fullX minus six times stepPerHidden.
    numBox.setPositionX(row.fullX - row.stepPerHidden * float(kCells - n));
    return n;
}

void start(plat::Widget& numBox, const std::string& prefix, long long amount, float delay) {
    numBox.stopAllActionsByTag(kRollTag);
    const int n = digitCount(amount);
    std::weak_ptr<plat::Node> weak = numBox.shared_from_this();
    // One counter for the whole roll: tick t of cell k shows digit t, the tenth its own.
    auto ticks = std::make_shared<int>(0);
    auto tick = plat::CallFunc::create([weak, ticks, prefix, amount] {
        auto node = std::dynamic_pointer_cast<plat::Widget>(weak.lock());
        if (!node) return;
        // For 305, ticks 10 to 19 belong to cell 2: the first nine show 1 to 9 and the last shows
        // 305 / 10 % 10 = 0.
        const int k = *ticks / kTicksPerDigit + 1, t = *ticks % kTicksPerDigit + 1;
        ++*ticks;
        long long place = 1;
        for (int i = 1; i < k; ++i) place *= 10;
        show(*node, k, prefix, t < kTicksPerDigit ? t : int(amount / place % 10));
    });
    auto roll = plat::Repeat::create(plat::Sequence::create(plat::DelayTime::create(kTickSeconds), tick),
                                     unsigned(n * kTicksPerDigit));
    auto action = delay > 0 ? plat::FiniteActionPtr(plat::Sequence::create(plat::DelayTime::create(delay), roll))
                            : plat::FiniteActionPtr(roll);
    action->setTag(kRollTag);
    numBox.runAction(action);
}

}  // namespace app::numroll
