#include "src/app/ui/safe_format.h"

#include <cmath>
#include <cctype>
#include <cstdio>

#include "platform/core/file_utils.h"
#include "platform/core/value.h"

namespace app {

std::string safeFormat(const std::string& format, const std::vector<double>& args) {
    std::string out;
    size_t next = 0;
    auto arg = [&]() { return next < args.size() ? args[next++] : 0.0; };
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
            double v = arg();
            std::snprintf(buf, sizeof buf, "%lld", std::isfinite(v) ? static_cast<long long>(std::trunc(v)) : 0LL);
            out += buf;
        } else if (conv == 'f') {
            std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 6 : precision, arg());
            out += buf;
        } else if (conv == 's') {
            out += plat::formatNumber(arg());
        } else {
            out.append(format, i, j - i + 1);
        }
        i = j;
    }
    return out;
}

bool isPlainFileName(std::string_view name) { return plat::isPlainFileName(name); }

}  // namespace app
