// A scratch folder tree that a fuzz target builds from hostile input and that
// cannot be changed anywhere outside its root. Every path is given relative to
// the root and resolved by the kernel beneath the root's descriptor (openat2
// with RESOLVE_BENEATH): a link that is absolute or climbs out of the root
// makes the step fail instead of leading it elsewhere. The links the tree
// makes point inside the root wherever they sit, so the code under test,
// which follows links the ordinary way, stays inside too.
//
// Steps are best effort: one that the tree's current shape does not allow
// does nothing, as a player's own folder would refuse it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace kk::fuzz {

class ConfinedTree {
public:
    // Makes `root` (its parent must exist), emptied of anything left by an
    // earlier process of the same id.
    explicit ConfinedTree(const std::filesystem::path& root);
    ~ConfinedTree();
    ConfinedTree(const ConfinedTree&) = delete;
    ConfinedTree& operator=(const ConfinedTree&) = delete;

    // The root with no link in it.
    const std::filesystem::path& root() const { return root_; }

    // Each makes the missing folders above `path` first.
    void makeFolder(const std::filesystem::path& path);
    void writeFile(const std::filesystem::path& path, std::string_view text);
    void makeFifo(const std::filesystem::path& path);
    // A link at `path` to `target` (both relative to the root), written as an
    // absolute path or relative to the folder the link really sits in.
    void makeLink(const std::filesystem::path& path, const std::filesystem::path& target,
                  bool absolute);
    // Follows a link at `path`, but not out of the root.
    void setMode(const std::filesystem::path& path, mode_t mode);
    // Removes `path` with everything beneath it; a link is removed, not followed.
    void remove(const std::filesystem::path& path);
    // Removes everything beneath the root, whatever modes the steps left.
    void clear();

private:
    // A descriptor of the folder `path` resolves to beneath the root, or -1.
    int openBeneath(const std::filesystem::path& path, int flags, mode_t mode = 0) const;
    // The folder holding `path`, made when missing; -1 when it cannot be.
    int openParent(const std::filesystem::path& path);

    std::filesystem::path root_;
    int rootFd_ = -1;
};

} // namespace kk::fuzz
