// The scratch tree of the program folder target: a link that leads out of the
// root, however it got there, leads no step out with it.
#include "confined_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using kk::fuzz::ConfinedTree;

namespace {

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ConfinedTreeTest : public ::testing::Test {
protected:
    // The tree needs its root's parent to exist, so `scratch_` is made here; `outside` sits beside
    // the future root, where `../outside` from the root reaches it.
    void SetUp() override {
        scratch_ = fs::temp_directory_path() / ("kk_confined_tree_" + std::to_string(::getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "outside" / "folder");
        // The unnamed stream is closed at the end of this statement, so the text is on file before
        // any snapshot reads it.
        std::ofstream(scratch_ / "outside" / "file") << "theirs";
        fs::permissions(scratch_ / "outside" / "file", fs::perms(0644));
    }
    void TearDown() override { fs::remove_all(scratch_); }

    // Everything outside the tree's root, with modes and contents.
    std::string outside() const {
        std::string seen;
        // The iterator does not descend into linked folders, so the snapshot stays within
        // `outside`.
        for (const auto& entry : fs::recursive_directory_iterator(scratch_ / "outside")) {
            seen += entry.path().string() + " " +
                    std::to_string(static_cast<int>(entry.symlink_status().permissions()));
            if (entry.is_regular_file())
                seen += " " + contents(entry.path());
            seen += "\n";
        }
        return seen;
    }

    fs::path scratch_;
};

} // namespace

TEST_F(ConfinedTreeTest, NoStepFollowsALinkOutOfTheRoot) {
    const std::string before = outside();
    ConfinedTree tree(scratch_ / "root");
    // The links are planted with the standard library, since `makeLink` takes targets relative to
    // the root. Each climbs by its own depth: one `..` from the root, two from `deep`.
    fs::create_directories(tree.root() / "deep");
    fs::create_symlink("../outside", tree.root() / "up");
    fs::create_symlink("../../outside", tree.root() / "deep" / "up");
    fs::create_symlink(scratch_ / "outside", tree.root() / "absolute");
    for (const fs::path link : {"up", "deep/up", "absolute"}) {
        SCOPED_TRACE(link);
        tree.writeFile(link / "file", "ours");
        tree.writeFile(link / "new", "ours");
        tree.makeFolder(link / "folder" / "more");
        tree.makeFifo(link / "fifo");
        tree.makeLink(link / "link", "deep", false);
        tree.setMode(link / "file", 0);
        tree.setMode(link, 0);
        tree.remove(link / "folder");
        tree.remove(link / "file");
        EXPECT_EQ(outside(), before);
    }
    // `symlink_status` looks at the link itself, so a link left behind would be noticed whatever
    // it points to.
    tree.remove("up");
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree.root() / "up")));
    // `deep/up` and `absolute` are still there, so clearing has to unlink them without descending
    // into `outside`.
    tree.clear();
    EXPECT_TRUE(fs::is_empty(tree.root()));
    EXPECT_EQ(outside(), before);
}

TEST_F(ConfinedTreeTest, ALinkInALinkedFolderPointsWhereItSays) {
    ConfinedTree tree(scratch_ / "root");
    tree.makeFolder("a/b/c");
    tree.makeFolder("home");
    tree.makeLink("x/y", "a/b/c", false); // x/y -> a/b/c, one level shallower
    // The link really sits in `a/b/c`, so its text must be `../../../home`; counted from `x/y` it
    // would be `../../home`, which leads to `a/home`.
    tree.makeLink("x/y/link", "home", false);
    EXPECT_EQ(fs::canonical(tree.root() / "a/b/c/link"), tree.root() / "home");
    tree.makeLink("x/y/absolute", "home", true);
    // `read_symlink` gives the stored text unresolved, which shows the target was written as an
    // absolute path.
    EXPECT_EQ(fs::read_symlink(tree.root() / "a/b/c/absolute"), tree.root() / "home");
    tree.writeFile("x/y/link/file", "ours");
    EXPECT_EQ(contents(tree.root() / "home/file"), "ours");
    // Without write permission on `a/b`, an ordinary user cannot remove `c` from it until the mode
    // is changed back.
    tree.setMode("a/b", 0500);
    tree.clear();
    EXPECT_TRUE(fs::is_empty(tree.root()));
}
