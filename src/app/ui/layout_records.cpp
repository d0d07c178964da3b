#include "src/app/ui/layout_records.h"

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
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

const LayoutField* WidgetRecord::findPastReach(LayoutKey key) const {
    for (uint32_t i = mCount; i-- > 0;)
        if (layoutKeyOf(mFields[i].key) == key) return &mFields[i];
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

char* LayoutRecords::growTextRoom(size_t used, size_t size) {
    if (mText && mTextRoom >= size) return mText.get();
    std::unique_ptr<char[]> larger(new char[size + kLayoutTextPadding]);
    if (used) std::memcpy(larger.get(), mText.get(), std::min(used, mTextRoom));
    mText = std::move(larger);
    mTextRoom = size;
    return mText.get();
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

enum class WholeRead { Read, TooLarge, NotAFile, Failed };

// The whole file into the records' room, without asking its size first: the room starts
// as large as an earlier file's (or kFirstTextRoom, above every shipped layout) and
// doubles while a read fills it. A regular file reads short only at its end, so one read
// usually takes it all. A folder fails to read and a pipe or device with nothing ready
// fails too (it was opened not blocking): neither is a file. A pipe with no writer reads
// as empty, and a device that never ends stops at the limit.
WholeRead readWhole(int fd, LayoutRecords& records, size_t& size) {
    size_t room = std::max(records.textRoomSize(), kFirstTextRoom);
    char* text = records.textRoom(room);
    size = 0;
    while (true) {
        ssize_t n = ::read(fd, text + size, room - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno == EISDIR || errno == EAGAIN || errno == EINVAL ? WholeRead::NotAFile : WholeRead::Failed;
        size += size_t(n);
        if (size < room) return WholeRead::Read;
        if (room > kMaxLayoutTextBytes) return WholeRead::TooLarge;
        room = std::min(room * 2, kMaxLayoutTextBytes + 1);
        text = records.growTextRoom(size, room);
    }
}

}  // namespace

LayoutRead readLayoutFrom(int fd, const std::string& path, LayoutRecords& records) {
    records.clear();
    size_t size = 0;
    switch (readWhole(fd, records, size)) {
    case WholeRead::Read: break;
    case WholeRead::NotAFile: return LayoutRead::NotAFile;
    case WholeRead::TooLarge: plat::log::error("layout " + path + ": file is too large"); return LayoutRead::Failed;
    case WholeRead::Failed: plat::log::error("layout " + path + ": cannot be read"); return LayoutRead::Failed;
    }
    LayoutParseError err;
    if (parseLayoutInPlace(records, size, &err)) return LayoutRead::Parsed;
    plat::log::error("layout " + path + ": does not parse: " + err.describe());
    return LayoutRead::Failed;
}

bool readLayoutFileInto(const std::string& path, LayoutRecords& records) {
    records.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        plat::log::error("layout " + path + ": file not found");
        return false;
    }
    LayoutRead result = readLayoutFrom(fd, path, records);
    ::close(fd);
    if (result == LayoutRead::NotAFile) plat::log::error("layout " + path + ": cannot be read");
    return result == LayoutRead::Parsed;
}

std::optional<LayoutRecords> readLayoutFile(const std::string& path) {
    LayoutRecords records;
    if (!readLayoutFileInto(path, records)) return std::nullopt;
    return records;
}

}  // namespace app
