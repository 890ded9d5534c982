// A Program over a temporary program folder, with recording ports: the
// sounds and volumes played, the message boxes shown, the keys a test holds
// and a fixed clock seed. The folder becomes the current directory for the
// test's lifetime (the program opens its data by relative names).
#pragma once

#include "kk/block_set_file.h"
#include "kk/safe_file.h"
#include "kk/shell/block_set_records.h"
#include "kk/shell/menu_actions.h"
#include "kk/shell/menus.h"
#include "kk/shell/name_entry.h"
#include "kk/shell/program.h"
#include "kk/shell/screen_flow.h"
#include "kk/shell/startup.h"
#include "kk/shell/tick.h"
#include "kk/shell/title.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kk::shell::test {

struct Played {
    int number;
    bool positioned;
};

class RecordingSound final : public SoundSystem {
public:
    std::vector<Played> played;
    std::vector<int> volumes;
    int updates = 0;
    int listeners = 0;
    void play(int n, bool positioned, double, double, double, int) override {
        played.push_back({n, positioned});
    }
    void setEffectsVolume(int v) override { volumes.push_back(v); }
    void setListener(const presentation::ListenerValues&) override { ++listeners; }
    void update() override { ++updates; }
    int count(int number) const {
        int n = 0;
        for (const Played& p : played)
            n += p.number == number;
        return n;
    }
};

class RecordingMessages final : public MessageBoxes {
public:
    std::vector<std::pair<std::string, std::string>> shown; // caption, text
    void show(const std::string& caption, const std::string& text, MessageIcon) override {
        shown.emplace_back(caption, text);
    }
    bool askYesNo(const std::string&, const std::string&, MessageIcon) override { return false; }
};

// The player's side of the next tick: the keys held, the pointer and a click.
struct TestInput {
    KeySnapshot held{};
    double pointerX = 0, pointerY = 0;
    bool leftClick = false;
    TickInputBuilder builder;

    void hold(std::initializer_list<int> codes) {
        held.fill(false);
        for (int c : codes)
            held[static_cast<std::size_t>(c)] = true;
    }
    // The click lasts one tick.
    TickInput next() {
        const TickInput input = builder.next(held, pointerX, pointerY, leftClick, false);
        leftClick = false;
        return input;
    }
};

class FixedHost final : public ProgramHost {
public:
    std::uint64_t clockSeed() override { return 7; }
};

// A parameterised case's name from its `what` text.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every entry under a folder as it lies: a link is its target's name, a
// FIFO or a folder its kind, a file its bytes; nothing is followed.
inline std::map<std::string, std::string> folderSnapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).string();
        const std::filesystem::file_status status = e.symlink_status();
        if (std::filesystem::is_symlink(status))
            out[name] = "link to " + std::filesystem::read_symlink(e.path()).string();
        else if (std::filesystem::is_fifo(status))
            out[name] = "fifo";
        else if (std::filesystem::is_directory(status))
            out[name] = "folder";
        else
            out[name] = readText(e.path());
    }
    return out;
}

// The names that differ between two snapshots; empty when none does.
inline std::string changedEntries(const std::map<std::string, std::string>& before,
                                  const std::map<std::string, std::string>& after) {
    std::string names;
    for (const auto& [name, what] : before)
        if (!after.count(name) || after.at(name) != what)
            names += name + (after.count(name) ? " changed; " : " gone; ");
    for (const auto& [name, what] : after)
        if (!before.count(name))
            names += name + " new; ";
    return names;
}

// A set of one single cube, which fits every well.
inline std::vector<std::uint8_t> cubeSetBytes() {
    return encodeBlockSetFile({BlockRecord{1, 1, 1, 0, 0, 0, 1, {1}}});
}

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        folder_ = std::filesystem::temp_directory_path() /
                  ("kk_shell_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Klocki");
        // A logo of nine letters, all the loading reads of the models.
        std::filesystem::create_directories(folder_ / "dane");
        std::string logo;
        for (int letter = 1; letter <= 9; ++letter)
            logo += "g letter" + std::to_string(letter) + "\n";
        EXPECT_TRUE(replaceFileSafely(folder_ / "dane" / "logo.obj",
                                      std::vector<std::uint8_t>(logo.begin(), logo.end())));
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    ~ProgramTest() override {
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void writeSet(const std::string& name) {
        ASSERT_TRUE(replaceFileSafely("Klocki/" + name + ".zkloc", cubeSetBytes()));
    }

    // The loading routine's shell part and the title, over the sets written so far.
    void start(const TSettings& settings = defaultSettings()) {
        program = std::make_unique<Program>(ShellPorts{sound, messages, host}, settings,
                                            defaultKeyBindings());
        ASSERT_TRUE(loadShellSide(*program));
        ASSERT_EQ(program->title.animation.letterCount(), 9);
        sound.played.clear();
    }

    // One tick with exactly these keys held.
    void tick(std::initializer_list<int> held = {}) {
        keys.hold(held);
        processTick(*program, keys.next());
    }

    // Acts on one menu item as menuInput would have flagged it in the tick
    // before: a NewGameItem, OptionsItem or PauseItem.
    template <class Item> void activate(Item item, bool decrease = false) {
        program->menus.menu.menuSelection = static_cast<int>(item);
        program->menus.menu.menuActivate = !decrease;
        program->menus.menu.menuDecrease = decrease;
    }

    template <class Item> std::string itemText(Item item) const {
        return program->menus.menu.menuItems.at(static_cast<std::size_t>(item)).text;
    }

    RecordingSound sound;
    RecordingMessages messages;
    TestInput keys;
    FixedHost host;
    std::unique_ptr<Program> program;

private:
    std::filesystem::path folder_, previous_;
};

} // namespace kk::shell::test
