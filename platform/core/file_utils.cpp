#include "platform/core/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

std::string asFolder(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// A ".." part anywhere; scanned in place, since every file look-up asks.
bool climbsOut(std::string_view name) {
    for (size_t start = 0; start <= name.size();) {
        size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// A plain stat: screens look files up as they open, and a filesystem path object would
// split and allocate the name each time.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// What a byte of a plain name is: most are ordinary and passed over in a tight loop;
// '/' and '.' matter for ".." parts.
enum NameByte : uint8_t { kOrdinary, kSlash, kDot, kRefused };

constexpr std::array<uint8_t, 256> makeNameBytes() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[c] = kRefused;
    t[0x7f] = kRefused;
    t['\\'] = kRefused;
    t['/'] = kSlash;
    t['.'] = kDot;
    return t;
}
constexpr std::array<uint8_t, 256> kNameBytes = makeNameBytes();

// Eight bytes at once, none of them one that is not ordinary: a control byte, DEL, '\\',
// '/' or '.' (as the table has them).
bool allOrdinary(const char* p) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    auto hasZeroByte = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    uint64_t control = (w - kOnes * 0x20) & ~w & kHighs;  // a byte below 0x20
    return !(control | hasZeroByte(w ^ (kOnes * 0x7f)) | hasZeroByte(w ^ (kOnes * '\\')) |
             hasZeroByte(w ^ (kOnes * '/')) | hasZeroByte(w ^ (kOnes * '.')));
}

}  // namespace

// One pass over the bytes: every picture name of a screen's layout comes through here.
bool isPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPlainFileName || name.front() == '/') return false;
    const char* p = name.data();
    const char* const end = p + name.size();
    const char* partStart = p;
    auto climbs = [&](const char* partEnd) { return partEnd - partStart == 2 && partStart[0] == '.' && partStart[1] == '.'; };
    while (true) {
        while (end - p >= 8 && allOrdinary(p)) p += 8;
        while (p != end && kNameBytes[static_cast<unsigned char>(*p)] == kOrdinary) ++p;
        if (p == end) return !climbs(end);
        switch (kNameBytes[static_cast<unsigned char>(*p)]) {
        case kDot: ++p; break;
        case kSlash:
            if (climbs(p)) return false;
            partStart = ++p;
            break;
        default: return false;
        }
    }
}

bool acceptOutsideFileName(std::string_view name, std::string_view source) {
    if (isPlainFileName(name)) return true;
    if (!name.empty()) {
        // Printable and short, so a hostile name cannot forge or flood the log.
        std::string shown;
        for (unsigned char ch : name.substr(0, 64)) shown += ch < 0x20 || ch == 0x7f ? '?' : char(ch);
        log::debug(std::string(source) + ": not a plain file name, refused: " + shown);
    }
    return false;
}

bool isPlainNameUnder(std::string_view folder, std::string_view path) {
    if (folder.empty() || folder.back() != '/' || path.size() <= folder.size()) return false;
    return path.substr(0, folder.size()) == folder && isPlainFileName(path.substr(folder.size()));
}

FileUtils& FileUtils::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static FileUtils& f = *new FileUtils;
    return f;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    mSearchPaths.clear();
    setWritablePath(".");
    mBeforeRename = nullptr;
    mObserver = nullptr;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string folder = asFolder(path);
    mSearchPaths.erase(std::remove(mSearchPaths.begin(), mSearchPaths.end(), folder), mSearchPaths.end());
    if (front) mSearchPaths.insert(mSearchPaths.begin(), folder);
    else mSearchPaths.push_back(folder);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    mSearchPaths.clear();
    for (auto& p : paths) addSearchPath(p);
}

void FileUtils::setWritablePath(const std::string& path) {
    // Kept absolute so a later change of the working folder does not move it.
    std::error_code ec;
    fs::path full = fs::absolute(path.empty() ? "." : path, ec);
    mWritablePath = asFolder((ec ? fs::path(path) : full).lexically_normal().string());
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename.front() == '/') return isRegularFile(filename) ? filename : "";
    if (climbsOut(filename)) {
        log::debug("file name leaves the search path, refused: " + filename);
        return "";
    }
    for (auto& folder : mSearchPaths) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

std::string FileUtils::fullPathForOutsideName(std::string_view name, std::string_view source) const {
    if (!acceptOutsideFileName(name, source)) return "";
    std::string candidate;
    for (auto& folder : mSearchPaths) {
        candidate.assign(folder).append(name);
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

std::string FileUtils::pathUnderSearchPaths(std::string_view path) const {
    for (auto& folder : mSearchPaths) {
        if (!isPlainNameUnder(folder, path)) continue;
        std::string candidate(path);
        return isRegularFile(candidate) ? candidate : "";
    }
    return "";
}

namespace {
// A regular file's descriptor and its size, or -1. Not blocking, so that a pipe under a
// resource name cannot hang the opening; reads of a regular file are unaffected.
int openRegularFile(const std::string& path, std::uint64_t* size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (size) *size = static_cast<std::uint64_t>(info.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}
}  // namespace

bool FileUtils::tryCandidates(const std::string& filename, const std::function<bool(const std::string&)>& take) const {
    if (filename.empty()) return false;
    if (filename.front() == '/') return take(filename);
    if (climbsOut(filename)) {
        log::debug("file name leaves the search path, refused: " + filename);
        return false;
    }
    std::string candidate;
    for (auto& folder : mSearchPaths) {
        candidate.assign(folder).append(filename);
        if (take(candidate)) return true;
    }
    return false;
}

int FileUtils::openForReading(const std::string& filename, std::string* fullPath, std::uint64_t* size) const {
    int fd = -1;
    tryCandidates(filename, [&](const std::string& path) {
        fd = openRegularFile(path, size);
        if (fd >= 0 && fullPath) *fullPath = path;
        return fd >= 0;
    });
    return fd;
}

bool FileUtils::readFirstCandidate(const std::string& filename,
                                   const std::function<Opened(int fd, const std::string& path)>& read) const {
    // Not blocking, so that a pipe under a resource name cannot hang the read.
    return tryCandidates(filename, [&](const std::string& path) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return false;
        Opened kind = read(fd, path);
        ::close(fd);
        return kind == Opened::File;
    });
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    return path.empty() ? "" : readFile(path);
}

std::string FileUtils::readFile(const std::string& fullPath) {
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "";
    // A folder opens too, and its "size" is no length to reserve; a pipe or device could
    // stall or never end. Only a regular file is read.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        log::error("not a regular file, not read: " + fullPath);
        return "";
    }
    instance().notify(FileOp::Read, fullPath);
    // Straight into a string of the file's size: a string stream grew and copied the
    // bytes again and again (the 5 MB font took some 20 ms). A file that grows meanwhile
    // is still read to its end.
    std::string text;
    if (info.st_size > 0) text.reserve(size_t(info.st_size));
    char block[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(block, size_t(n));
    }
    ::close(fd);
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string text = getStringFromFile(filename);
    return std::vector<uint8_t>(text.begin(), text.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
    if (fullPath.empty()) return false;
    std::string temp = fullPath + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error("cannot write " + temp);
        return false;
    }
    bool ok = writeAll(fd, data);
    if (ok) notify(FileOp::Sync, temp);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        log::error("cannot write " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (mBeforeRename && !mBeforeRename(temp)) return false;
    if (::rename(temp.c_str(), fullPath.c_str()) != 0) {
        log::error("cannot replace " + fullPath);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dirPath, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace plat
