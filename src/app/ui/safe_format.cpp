/*
 * Expands label formats against numbers or values through one loop, `formatWith`. The two public
 * functions differ in the callables they hand it, and each callable takes the next argument from a
 * shared position, so arguments are used up in the order of the conversions that read them.
 * Conversions it does not know stay in the text and use up no argument.
 */
#include "src/app/ui/safe_format.h"

#include <cmath>
#include <cctype>
#include <cstdio>
#include <limits>

#include "platform/core/file_utils.h"
#include "platform/core/value.h"

namespace app {

namespace {

// A whole number for %d: a server value beyond the integers' range prints as the nearest
// end, not as whatever an out-of-range conversion gives.
long long wholeOf(double v) {
    // 2^63 is exact as a double while the largest long long, 2^63 - 1, is not, so the range is
    // tested with >= against the power. In range the fraction is dropped: -2.7 gives -2.
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    if (!std::isfinite(v)) return 0;
    if (v >= kTop) return std::numeric_limits<long long>::max();
    if (v <= -kTop) return std::numeric_limits<long long>::min();
    return static_cast<long long>(std::trunc(v));
}

// The one formatting loop: `number` hands the next argument as a number, `text` as text.
template <class NumberArg, class TextArg>
std::string formatWith(const std::string& format, NumberArg number, TextArg text) {
    std::string out;
    // A copy of the callable, but the callers' lambdas capture their position by reference, so %d
    // and %s still advance the same one.
    auto arg = number;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Optional ".N" precision, then the conversion.
        size_t j = i + 1;
        int precision = -1;
        if (format[j] == '.') {
            size_t k = j + 1;
            int p = 0;
            // At most two digits are taken, which keeps the precision within 99. In "%.123f" the 3
            // is then read as the conversion, and the text comes out as written.
            while (k < format.size() && std::isdigit(static_cast<unsigned char>(format[k])) && k - j < 3)
                p = p * 10 + (format[k++] - '0');
            precision = p;
            j = k;
        }
        if (j >= format.size()) {
            out.append(format, i, std::string::npos);
            break;
        }
        char conv = format[j];
        char buf[64];
        if (conv == 'd' || conv == 'i') {
            std::snprintf(buf, sizeof buf, "%lld", wholeOf(arg()));
            out += buf;
        } else if (conv == 'f') {
            std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 6 : precision, arg());
            out += buf;
        } else if (conv == 's') {
            out += text();
        } else {
            // "%5d" copies "%5" here and then "d" as ordinary text.
            out.append(format, i, j - i + 1);
        }
        i = j;
    }
    return out;
}

}  // namespace

std::string safeFormat(const std::string& format, const std::vector<double>& args) {
    size_t next = 0;
    auto number = [&]() { return next < args.size() ? args[next++] : 0.0; };
    return formatWith(format, number, [&]() { return plat::formatNumber(number()); });
}

std::string safeFormatValues(const std::string& format, const std::vector<plat::Value>& args) {
    size_t next = 0;
    auto take = [&]() -> const plat::Value& {
        static const plat::Value nil;
        return next < args.size() ? args[next++] : nil;
    };
    auto number = [&]() { return take().toNumber().value_or(0.0); };
    auto text = [&]() {
        const plat::Value& v = take();
        return v.isString() ? v.asString() : plat::formatNumber(v.toNumber().value_or(0.0));
    };
    return formatWith(format, number, text);
}

bool isPlainFileName(std::string_view name) { return plat::isPlainFileName(name); }

}  // namespace app
