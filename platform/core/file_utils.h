// Files: the resource search path, the writable folder, and whole-file reads and
// atomic writes. Paths use '/'; a search path or the writable path ends with '/'.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What the file layer tells its observer of.
enum class FileOp { Read, Sync };

// The one rule for a file name that comes from outside the client (server messages and
// pushes, markup in any text, layout records, scenario files): a relative name that may
// be looked up under the data search paths, folders allowed. Refused: empty, longer than
// kMaxPlainFileName bytes, starting with '/', a ".." part, a backslash, NUL or any other
// control character.
inline constexpr size_t kMaxPlainFileName = 255;
bool isPlainFileName(std::string_view name);
// isPlainFileName, with one debug line naming where the name came from (`source`) when a
// name is refused; an empty name means "none" and is refused silently.
bool acceptOutsideFileName(std::string_view name, std::string_view source);
// Whether `path` is `folder` (a search path) joined to a plain name, so that it names a
// file inside that folder: a found file's folder joined to a name it gives (a bitmap
// font's pages). An empty folder holds no such path.
bool isPlainNameUnder(std::string_view folder, std::string_view path);

class FileUtils {
public:
    static FileUtils& instance();
    // Forgets the search paths and the writable path (tests call it between cases).
    void reset();

    // Search paths, tried in order. addSearchPath appends, or inserts at the front.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return mSearchPaths; }

    // The folder for files the client writes (settings, downloads). A setting:
    // the desktop build takes it from a flag, tests use a temporary folder.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const { return mWritablePath; }

    // The first search path that holds the file; an absolute path as it is (when
    // it exists); "" when none does. A relative name that climbs out of its
    // search path with ".." is refused.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }
    // The resolver of names from outside the client: the first search path that holds
    // a plain name (acceptOutsideFileName), else "". Never an absolute path or a file
    // beside the working folder.
    std::string fullPathForOutsideName(std::string_view name, std::string_view source) const;
    // `path` as it is when it is a search path joined to a plain name (isPlainNameUnder)
    // and that file exists; "" otherwise.
    std::string pathUnderSearchPaths(std::string_view path) const;
    // Opens the file fullPathForFilename names, each candidate resolved once (screens
    // open their layouts this way): a read-only descriptor the caller closes, and the
    // path in `fullPath`, its size when opened in `size` (the check that it is a regular
    // file already asked, so a reader need not ask again); -1 when no candidate is a
    // regular file.
    int openForReading(const std::string& filename, std::string* fullPath = nullptr,
                       std::uint64_t* size = nullptr) const;
    // What a reader handed an opened candidate found it to be.
    enum class Opened { File, NotAFile };
    // The candidates openForReading would try, in the same order, opened without first
    // asking what each is (a system call a file fewer, for readers that read to the end
    // anyway): `read` gets the descriptor and its path and says NotAFile when reading
    // showed a folder or other non-file, and the next candidate is tried. Each descriptor
    // is closed after `read`. True when a candidate was taken as a file.
    bool readFirstCandidate(const std::string& filename,
                            const std::function<Opened(int fd, const std::string& path)>& read) const;
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads through the search path; "" / empty when the file is missing.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    // Reads a file by its own path, without the search path. Anything but a regular file
    // (a folder, a pipe, a device) is refused with one log line and reads as "".
    static std::string readFile(const std::string& fullPath);

    // Writes the whole file at a full path atomically: a temporary file beside it is
    // written and synced, then renamed over it, so readers see the old or the new
    // content and never a part. False when any step fails (the old file stays).
    bool writeStringToFile(const std::string& data, const std::string& fullPath);
    bool createDirectory(const std::string& path);  // with missing parents
    bool removeFile(const std::string& path);
    bool renameFile(const std::string& from, const std::string& to);
    // Names (not paths) of the entries of a folder, sorted; empty when it is missing.
    std::vector<std::string> listFiles(const std::string& dirPath) const;

    // Test seam: runs after the temporary file is complete and before the rename;
    // returning false stops there, as a crash at that moment would.
    void setBeforeRenameHook(std::function<bool(const std::string& tempPath)> hook) {
        mBeforeRename = std::move(hook);
    }

    // Test and benchmark seam: told of every whole-file read (readFile and the reads
    // built on it) and every file sync, on the thread that does it, with the path.
    void setObserver(std::function<void(FileOp op, const std::string& path)> observer) {
        mObserver = std::move(observer);
    }

private:
    FileUtils();
    // The paths `filename` names, in search order (an absolute one as it is; none for a
    // name that climbs out), each offered to `take` until it takes one.
    bool tryCandidates(const std::string& filename, const std::function<bool(const std::string&)>& take) const;
    void notify(FileOp op, const std::string& path) const {
        if (mObserver) mObserver(op, path);
    }
    std::vector<std::string> mSearchPaths;
    std::string mWritablePath;
    std::function<bool(const std::string&)> mBeforeRename;
    std::function<void(FileOp, const std::string&)> mObserver;
};

}  // namespace plat
