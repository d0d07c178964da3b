#include "src/app/ui/layout_records.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "src/app/ui/layout_parser.h"

namespace app {

const LayoutField* WidgetRecord::find(std::string_view key) const {
    LayoutKey known = layoutKeyOf(key);
    if (known != LayoutKey::Count) return find(known);
    // Other keys are rare and never repeated in a real file; the last one wins.
    for (uint32_t i = mCount; i-- > 0;)
        if (mFields[i].key == key) return &mFields[i];
    return nullptr;
}

double WidgetRecord::numberOfText(std::string_view text, double def) {
    auto n = plat::Value(text).toNumber();
    return n ? *n : def;
}

std::string WidgetRecord::strOf(const LayoutField* f, std::string_view def) {
    if (isKind(f, LayoutField::Kind::String)) return std::string(f->text);
    if (isKind(f, LayoutField::Kind::Number)) return plat::formatNumber(f->number);
    return std::string(def);
}

std::string LayoutParseError::describe() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

namespace {

std::unique_ptr<char[]> paddedBuffer(size_t size) {
    std::unique_ptr<char[]> text(new char[size + kLayoutTextPadding]);
    std::memset(text.get() + size, 0, kLayoutTextPadding);
    return text;
}

LayoutParseError tooLarge() { return {1, 1, "layout text is too large"}; }

}  // namespace

std::optional<LayoutRecords> parseLayoutText(std::string_view text, LayoutParseError* error) {
    if (text.size() > kMaxLayoutTextBytes) {
        if (error) *error = tooLarge();
        return std::nullopt;
    }
    auto copy = paddedBuffer(text.size());
    std::memcpy(copy.get(), text.data(), text.size());
    return parseLayoutBuffer(std::move(copy), text.size(), error);
}

namespace {

// The whole file in one read into a padded buffer; `size` is what was read, or the size
// found when it is too large.
std::unique_ptr<char[]> readWhole(const std::string& path, std::FILE* file, size_t& size) {
    std::error_code error;
    uintmax_t found = std::filesystem::file_size(path, error);
    if (error) return nullptr;
    if (found > kMaxLayoutTextBytes) {
        size = size_t(std::min<uintmax_t>(found, SIZE_MAX));
        return nullptr;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);  // straight into our buffer, no stream buffer
    auto text = paddedBuffer(size_t(found));
    size = std::fread(text.get(), 1, size_t(found), file);  // a file that shrank meanwhile is read as it is now
    std::memset(text.get() + size, 0, kLayoutTextPadding);
    return text;
}

}  // namespace

std::optional<LayoutRecords> readLayoutFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        plat::log::error("layout " + path + ": file not found");
        return std::nullopt;
    }
    size_t size = 0;
    auto text = readWhole(path, file, size);
    std::fclose(file);
    if (!text) {
        plat::log::error("layout " + path + (size > kMaxLayoutTextBytes ? ": file is too large" : ": cannot be read"));
        return std::nullopt;
    }
    LayoutParseError err;
    auto records = parseLayoutBuffer(std::move(text), size, &err);
    if (!records) plat::log::error("layout " + path + ": does not parse: " + err.describe());
    return records;
}

}  // namespace app
