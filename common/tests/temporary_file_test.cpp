// The temporaries of the safe replacement: names that fit, and the clean-up
// of what a killed write left, which must touch nothing else.
#include "kk/safe_file.h"
#include "kk/temporary_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace kk {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryNames, FitTheNameLimitAndStayEachTargetsOwn) {
    // Two bytes a letter, so 125 letters make 250 bytes and a cut at an arbitrary byte could split
    // one.
    std::string polish;
    while (polish.size() < 250)
        polish += "\xc5\x82"; // ł
    // These differ in their last byte alone, which cutting removes; the stems must still differ,
    // or one target's clean-up could take the other's temporary.
    const std::string longA = std::string(249, 'a') + "1", longB = std::string(249, 'a') + "2";
    const struct {
        std::string name;
        std::size_t nameMax;
    } cases[] = {
        {"Tetracubes.rek", 255}, {longA, 255}, {longB, 255},
        {polish, 255},           {longA, 143}, // eCryptfs allows no more
    };
    std::set<std::string> stems;
    for (const auto& c : cases) {
        const std::string stem = temporaryNameStem(c.name, c.nameMax);
        // Six more characters complete a temporary's name, and they must fit as well.
        EXPECT_LE(stem.size() + 6, c.nameMax) << c.name;
        EXPECT_TRUE(stem.starts_with(".") && stem.ends_with(".kktmp-")) << stem;
        EXPECT_TRUE(stems.insert(stem).second) << "shared by two targets: " << stem;
        // 14 is the leading dot, the 7 characters of ".kktmp-" and the 6 that follow.
        // "Tetracubes.rek" needs 28 and is kept whole; a 250-byte name needs 264 and is cut.
        if (c.name.size() + 14 <= c.nameMax)
            EXPECT_EQ(stem, "." + c.name + ".kktmp-");
        else
            EXPECT_TRUE(stem.starts_with("." + c.name.substr(0, 100))) << "recognisable";
    }
    // A cut name ends on a whole character, before the hash.
    const std::string polishStem = temporaryNameStem(polish, 255);
    // After the one-byte dot come two-byte letters, so a cut between letters puts the '~' at an
    // odd index: 100 letters would put it at 201.
    EXPECT_EQ(polishStem.find('~') % 2, 1u) << polishStem;
}

// Gives each test an empty folder with a player's file in "outside", which links can point at to
// show whether a write or a clean-up reached through them.
class StaleTemporaries : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kk_stale_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "outside");
        std::ofstream(dir / "outside" / "player.txt") << "the player's";
    }
    void TearDown() override { fs::remove_all(dir); }

    // As if written an hour before this process started; a link itself, not
    // its target.
    void makeOld(const fs::path& p) {
        const struct timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
    }
    // Makes the file through the real createTemporaryFile, so its name and lock are those of a
    // genuine write. With keepOpen the descriptor goes to liveFd, which holds one at a time and is
    // closed by the test.
    fs::path temporary(const std::string& target, bool keepOpen = false) {
        auto file = createTemporaryFile(dir, target);
        EXPECT_TRUE(file);
        if (!file)
            return {};
        if (keepOpen)
            liveFd = file->fd; // its lock stays held, as a live writer's
        else
            ::close(file->fd); // its writer is gone
        return file->path;
    }

    fs::path dir;
    int liveFd = -1;
};

TEST_F(StaleTemporaries, TheNextWriteRemovesOnlyADeadWritersOldTemporary) {
    const std::string target = "Tetracubes.rek";
    const std::string stem = temporaryNameStem(target, 255);
    const fs::path stale = temporary(target);
    const fs::path live = temporary(target, true);
    const fs::path fresh = temporary(target); // written after this process started
    const fs::path otherTargets = temporary("Other.rek");
    // Each name misses the pattern in one way: no ".kktmp-" part, seven characters after the stem,
    // three, six with a dash among them, or no leading dot.
    const fs::path lookAlikes[] = {dir / ".Tetracubes.rek.backup", dir / (stem + "backup1"),
                                   dir / (stem + "abc"), dir / (stem + "ab-def"),
                                   dir / ("x" + stem.substr(1) + "abcdef")};
    for (const fs::path& p : lookAlikes)
        std::ofstream(p) << "the player's";
    // These endings have the right six characters, so the name alone does not spare them; being a
    // link, a second name of another file or a folder must.
    const fs::path link = dir / (stem + "LINKED"), hardLink = dir / (stem + "HARDLK"),
                   folder = dir / (stem + "FOLDER");
    fs::create_symlink(dir / "outside" / "player.txt", link);
    fs::create_hard_link(dir / "outside" / "player.txt", hardLink);
    fs::create_directory(folder);
    // Ageing comes after the files are written, since writing would renew their times. The fresh
    // temporary is left out on purpose: its writer is gone too, and its recent time alone protects
    // it.
    for (const fs::path& p : {stale, live, otherTargets, link, hardLink, folder})
        makeOld(p);
    for (const fs::path& p : lookAlikes)
        makeOld(p);

    // Writing the target is what sets off the clean-up.
    ASSERT_TRUE(replaceFileSafely(dir / target, std::vector<std::uint8_t>{1}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(stale))) << "a killed write's temporary stays";
    // symlink_status looks at the link itself, where a plain exists would follow it.
    for (const fs::path& p : {live, fresh, otherTargets, link, hardLink, folder})
        EXPECT_TRUE(fs::exists(fs::symlink_status(p))) << p << " was removed";
    for (const fs::path& p : lookAlikes)
        EXPECT_TRUE(fs::exists(p)) << p << " was removed";
    EXPECT_TRUE(fs::is_symlink(link));
    std::ifstream in(dir / "outside" / "player.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's");
    ::close(liveFd);
}

TEST_F(StaleTemporaries, AFileThatMustNotBeALinkIsNotWrittenThroughOne) {
    const fs::path outside = dir / "outside" / "player.txt";
    fs::create_symlink(outside, dir / "last.kkr");
    EXPECT_FALSE(
        replaceFileSafely(dir / "last.kkr", std::vector<std::uint8_t>{1}, LinkRule::Refuse));
    // The link must still be there, neither replaced by a file nor pointed elsewhere.
    EXPECT_EQ(fs::read_symlink(dir / "last.kkr"), outside);
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's");
    // A file, or none yet, is written as always.
    for (const char* name : {"new.kkr", "new.kkr"}) {
        ASSERT_TRUE(replaceFileSafely(dir / name, std::vector<std::uint8_t>{7}, LinkRule::Refuse));
        EXPECT_EQ(readWholeFile(dir / name), std::vector<std::uint8_t>{7});
    }
    // "outside", last.kkr and new.kkr: no temporary is left, not even by the refused write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 3);
}

} // namespace
} // namespace kk
