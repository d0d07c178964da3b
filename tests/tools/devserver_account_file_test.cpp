// The test server's kept accounts: what is written comes back whole, and a file that is
// not wholly ours gives no roles and says why, so the server starts empty, not half full.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/devserver/account_file.h"

namespace {

namespace fs = std::filesystem;
using devserver::KeptRole;
using devserver::Role;

// Each case works in a folder named after the process id, which the teardown removes. SetUp makes
// the folder but not accounts.txt, and the case for a missing file depends on that.
class AccountFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("account_file_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "accounts.txt").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // reader opens it. Opening it this way also truncates, so one text does not run into the next.
    void writeRaw(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string readRaw() {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators skip no whitespace, so tabs and newlines take part in the
        // comparison.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Sets only the texts and leaves the other fields at the defaults of Role, which the exact
    // line expected in the replace test depends on.
    static KeptRole kept(const std::string& account, const std::string& name, const std::string& seed) {
        KeptRole k{account, Role{}};
        k.role.name = name;
        k.role.seed = seed;
        return k;
    }

    fs::path dir;
    std::string path;
};

TEST_F(AccountFile, WrittenRolesComeBackWhole) {
    // The tab, the newline and the percent signs are characters the format itself uses, so they
    // survive only if they are escaped on writing. "seed%3" looks like an escape cut short, and
    // two roles share the account "alice", so neither may replace the other.
    std::vector<KeptRole> roles = {kept("alice", "战士甲", "seed1"), kept("alice", "法\t师", "seed2"),
                                   kept("bob\n", "100%", "seed%3")};
    // Values set by hand on the first role, so a reader that skipped these fields and left
    // defaults would be noticed.
    roles[0].role.job = 101;
    roles[0].role.gender = 100;
    roles[0].role.level = 45;
    roles[0].role.fresh = true;
    ASSERT_TRUE(devserver::writeAccountFile(path, roles));
    std::string problem;
    auto back = devserver::readAccountFile(path, &problem);
    EXPECT_EQ(problem, "");
    ASSERT_EQ(back.size(), roles.size());
    // Compared index by index, so the order of the roles must survive as well.
    for (size_t i = 0; i < roles.size(); ++i) {
        EXPECT_EQ(back[i].account, roles[i].account) << i;
        EXPECT_EQ(back[i].role.name, roles[i].role.name) << i;
        EXPECT_EQ(back[i].role.seed, roles[i].role.seed) << i;
        EXPECT_EQ(back[i].role.job, roles[i].role.job) << i;
        EXPECT_EQ(back[i].role.gender, roles[i].role.gender) << i;
        EXPECT_EQ(back[i].role.level, roles[i].role.level) << i;
        EXPECT_EQ(back[i].role.fresh, roles[i].role.fresh) << i;
    }
}

TEST_F(AccountFile, AFileNotWhollyOursGivesNoRoles) {
    const std::string header = "devserver accounts 1\n";
    // A line has seven fields separated by tabs, the fourth being the job and the last the fresh
    // flag. Several cases put this good line before the bad one, so a reader that kept what it had
    // already parsed would return alice and fail.
    const std::string good = "alice\t战士甲\tseed1\t100\t200\t1\t0\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"another header", "accounts 2\n" + good},
        {"no header", good},
        {"the last line cut short", header + good + "bob\t法师"},
        {"a field missing", header + good + "bob\t法师乙\tseed2\t100\t200\t1\n"},
        {"a field too many", header + good + "bob\t法师乙\tseed2\t100\t200\t1\t0\t0\n"},
        {"a job that is no number", header + good + "bob\t法师乙\tseed2\tmage\t200\t1\t0\n"},
        {"a broken escape", header + "bob\t法%G1\tseed2\t100\t200\t1\t0\n"},
        {"an escape cut short", header + "bob\t法%4\tseed2\t100\t200\t1\t0\n"},
        {"an empty account", header + "\t法师乙\tseed2\t100\t200\t1\t0\n"},
        {"an empty name", header + "bob\t\tseed2\t100\t200\t1\t0\n"},
        {"fresh neither 0 nor 1", header + "bob\t法师乙\tseed2\t100\t200\t1\t2\n"},
        {"a blank line", header + good + "\n"},
        {"too large", header + std::string(devserver::kMaxAccountFileBytes, 'x') + "\n"},
    };
    // The oversized text is built from kMaxAccountFileBytes: the filler alone is that long, and
    // the header and newline push it over, even if the constant changes.
    for (const auto& c : cases) {
        writeRaw(c.text);
        std::string problem;
        EXPECT_TRUE(devserver::readAccountFile(path, &problem).empty()) << c.what;
        // The reason must be filled in too, because an empty list alone would look the same as a
        // missing file.
        EXPECT_NE(problem, "") << c.what;
    }
}

TEST_F(AccountFile, NoFileIsAnEmptyStoreWithoutAProblem) {
    std::string problem;
    EXPECT_TRUE(devserver::readAccountFile(path, &problem).empty());
    EXPECT_EQ(problem, "");
}

TEST_F(AccountFile, AWriteReplacesTheWholeFileOrLeavesItAlone) {
    // A temporary file a crash left behind is written over, not read.
    std::ofstream(path + ".tmp") << "half a write";
    ASSERT_TRUE(devserver::writeAccountFile(path, {kept("alice", "甲", "seed1"), kept("bob", "乙", "seed2")}));
    ASSERT_TRUE(devserver::writeAccountFile(path, {kept("bob", "乙", "seed2")}));
    // The second write holds fewer roles than the first, so the exact comparison shows that
    // nothing of alice's line or of the longer file remains.
    EXPECT_EQ(readRaw(), "devserver accounts 1\nbob\t乙\tseed2\t100\t200\t1\t0\n");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // Where it cannot write, the last whole file stays.
    fs::create_directories(path + ".tmp");
    // The temporary name is now a folder, which cannot be opened as a file, and the entry inside
    // keeps it from being removed as an empty one.
    std::ofstream(path + ".tmp/x") << "";
    EXPECT_FALSE(devserver::writeAccountFile(path, {}));
    std::string problem;
    // The one role is bob from the last successful write. The refused write had an empty list, so
    // 0 here would mean it had got through.
    EXPECT_EQ(devserver::readAccountFile(path, &problem).size(), 1u);
    // The writer reports failure for a missing parent folder and does not create it.
    EXPECT_FALSE(devserver::writeAccountFile((dir / "missing" / "accounts.txt").string(), {}));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
