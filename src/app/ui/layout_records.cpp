#include "src/app/ui/layout_records.h"

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

char* LayoutRecords::textRoom(size_t size) {
    mRecords.clear();
    if (!mText || mTextRoom < size) {
        mText.reset(new char[size + kLayoutTextPadding]);
        mTextRoom = size;
    }
    return mText.get();
}

void LayoutRecords::trimRoom() {
    if (mTextRoom <= kKeptTextRoom) return;
    *this = LayoutRecords();
}

namespace {

LayoutParseError tooLarge() { return {1, 1, "layout text is too large"}; }

}  // namespace

std::optional<LayoutRecords> parseLayoutText(std::string_view text, LayoutParseError* error) {
    if (text.size() > kMaxLayoutTextBytes) {
        if (error) *error = tooLarge();
        return std::nullopt;
    }
    LayoutRecords records;
    std::memcpy(records.textRoom(text.size()), text.data(), text.size());
    if (!parseLayoutInPlace(records, text.size(), error)) return std::nullopt;
    return records;
}

namespace {

// The whole file into the records' room, through one descriptor (the path is resolved
// once); `found` is its size when opened. `size` is what was read, or the size found when
// it is too large.
bool readWhole(int fd, uintmax_t found, LayoutRecords& records, size_t& size) {
    if (found > kMaxLayoutTextBytes) {
        size = size_t(std::min<uintmax_t>(found, SIZE_MAX));
        return false;
    }
    char* text = records.textRoom(size_t(found));
    size = 0;
    // A file that shrank meanwhile is read as it is now, one that grew up to the size found.
    while (size < found) {
        ssize_t n = ::read(fd, text + size, size_t(found) - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        size += size_t(n);
    }
    return true;
}

}  // namespace

bool readLayoutFileInto(const std::string& path, LayoutRecords& records) {
    records.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        plat::log::error("layout " + path + ": file not found");
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        plat::log::error("layout " + path + ": cannot be read");
        return false;
    }
    return readLayoutFileInto(fd, static_cast<std::uint64_t>(info.st_size), path, records);
}

bool readLayoutFileInto(int fd, std::uint64_t found, const std::string& path, LayoutRecords& records) {
    records.clear();
    size_t size = 0;
    bool read = readWhole(fd, found, records, size);
    ::close(fd);
    if (!read) {
        plat::log::error("layout " + path + (size > kMaxLayoutTextBytes ? ": file is too large" : ": cannot be read"));
        return false;
    }
    LayoutParseError err;
    if (parseLayoutInPlace(records, size, &err)) return true;
    plat::log::error("layout " + path + ": does not parse: " + err.describe());
    return false;
}

std::optional<LayoutRecords> readLayoutFile(const std::string& path) {
    LayoutRecords records;
    if (!readLayoutFileInto(path, records)) return std::nullopt;
    return records;
}

}  // namespace app
