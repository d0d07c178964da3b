/*
 * Reads and writes the store of player-made roles as text: a header line, then one line of
 * tab-separated fields for each role. Writing escapes the strings, puts the whole text into a
 * temporary file and renames that over the old one. Reading goes the other way, splitting lines,
 * then fields, then undoing the escapes, and gives up the whole file at the first line that does
 * not parse. The field order in writeAccountFile and parseRole has to stay the same.
 */
#include "tools/devserver/account_file.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace devserver {

namespace {

// Compared as a whole line, so changing this text makes existing files unreadable to
// readAccountFile.
constexpr std::string_view kHeader = "devserver accounts 1";
constexpr size_t kFields = 7;  // account, name, seed, job, gender, level, fresh

// Names come from clients: a tab, a line break or a '%' in one is written as %XX so
// that it cannot split a line.
std::string escape(const std::string& text) {
    std::string out;
    // The bytes must be unsigned: where char is signed, the bytes of Chinese names would be
    // negative, count as below 0x20 and be escaped too.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '%') {
            // Room for '%', two hex digits and the closing zero: a tab becomes %09.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool unescape(std::string_view text, std::string* out) {
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out->push_back(text[i]);
            continue;
        }
        unsigned value = 0;
        // Two characters must follow the '%'. For "a%0" i is 1 and 1 + 2 reaches the size of 3, so
        // it is refused before the read below could pass the end.
        if (i + 2 >= text.size()) return false;
        auto [p, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // from_chars stops quietly at the first character that is no digit, so "%4G" would pass as
        // 4 without the check on p.
        if (ec != std::errc() || p != text.data() + i + 3) return false;
        out->push_back(char(value));
        i += 2;
    }
    return true;
}

bool toInt(std::string_view text, int* out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    // The whole field has to be the number: "12x" stops early and is refused, as is an empty
    // field.
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    // Empty fields are kept, so n tabs give n + 1 fields and the count in parseRole is exact. The
    // views point into the line and must not outlive it.
    for (size_t start = 0;;) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

// One role line; false when it is not one of ours.
bool parseRole(std::string_view line, KeptRole* kept) {
    auto f = fields(line);
    if (f.size() != kFields) return false;
    Role& r = kept->role;
    int fresh = 0;
    if (!unescape(f[0], &kept->account) || !unescape(f[1], &r.name) || !unescape(f[2], &r.seed)) return false;
    if (!toInt(f[3], &r.job) || !toInt(f[4], &r.gender) || !toInt(f[5], &r.level) || !toInt(f[6], &fresh))
        return false;
    // A role without account, name or seed is refused, and fresh may be just 0 or 1.
    if (kept->account.empty() || r.name.empty() || r.seed.empty() || (fresh != 0 && fresh != 1)) return false;
    r.fresh = fresh == 1;
    return true;
}

}  // namespace

std::vector<KeptRole> readAccountFile(const std::string& path, std::string* problem) {
    std::error_code ec;
    // No file is the normal first run: *problem is left untouched, so the caller should pass in an
    // empty string to tell the cases apart.
    if (!std::filesystem::exists(path, ec)) return {};
    auto size = std::filesystem::file_size(path, ec);
    // The size is checked before anything is read, so a huge file is not loaded into memory first.
    if (ec || size > kMaxAccountFileBytes) {
        *problem = ec ? "cannot be read" : "is larger than " + std::to_string(kMaxAccountFileBytes) + " bytes";
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        *problem = "cannot be read";
        return {};
    }
    // rest and each line are views into the buffer of text, which must stay alive and unchanged
    // until the loop ends; the roles hold strings of their own.
    std::string_view rest = text.view();
    std::vector<KeptRole> roles;
    for (int number = 1; !rest.empty(); ++number) {
        size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            // Every line ends with its break: a file cut short was not written by us.
            *problem = "line " + std::to_string(number) + " is cut short";
            return {};
        }
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (number == 1) {
            if (line != kHeader) {
                *problem = "does not begin with '" + std::string(kHeader) + "'";
                return {};
            }
            continue;
        }
        KeptRole kept;
        if (!parseRole(line, &kept)) {
            *problem = "line " + std::to_string(number) + " is no role";
            return {};
        }
        roles.push_back(std::move(kept));
    }
    return roles;
}

bool writeAccountFile(const std::string& path, const std::vector<KeptRole>& roles) {
    std::string text(kHeader);
    text += '\n';
    for (const KeptRole& k : roles) {
        const Role& r = k.role;
        text += escape(k.account) + '\t' + escape(r.name) + '\t' + escape(r.seed) + '\t' + std::to_string(r.job) +
                '\t' + std::to_string(r.gender) + '\t' + std::to_string(r.level) + '\t' + (r.fresh ? "1" : "0") + '\n';
    }
    // The temporary file lies beside the real one, so the rename stays within one directory.
    const std::string temporary = path + ".tmp";
    {
        // The enclosing block closes the file before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Without the flush, a full disk might show up only on closing, after the check of out had
        // passed.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (!ec) return true;
    // The old file is still in place here; only the leftover temporary is removed.
    std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace devserver
