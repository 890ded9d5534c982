/*
 * Runs readEnvironmentHooks on a map of variables in place of the process's environment, so the
 * result depends on nothing set outside the test. The tests cover a full set of values, no values,
 * the default answer that comes with a message box log, and values that must be refused. A refusal
 * comes back as the error of an Expected, whose text the last test compares.
 */
#include "kk/platform/environment_hooks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kk::platform {
namespace {

using Variables = std::map<std::string, std::string>;

Expected<EnvironmentHooks, std::string> readFrom(const Variables& variables) {
    // A name not in the map gives nullopt, while a name with an empty value gives an empty string,
    // so the reader sees the two cases apart.
    return readEnvironmentHooks([&](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    });
}

TEST(EnvironmentHooks, ReadsEveryHookAndTakesEmptyAsUnset) {
    const auto hooks = readFrom({{"KK_QUIT_AFTER_TICKS", "420"},
                                 {"KK_FRAME_LOG", "frames.log"},
                                 {"KK_MEASURE_FROM", "60"},
                                 {"KK_SEED", "18446744073709551615"},
                                 {"KK_SCRIPT", "game.script"},
                                 {"KK_STATE_OUT", ""},
                                 {"KK_SHOT", "200:shots/a:b.png"},
                                 {"KK_PAD_SCRIPT", "pad.script"},
                                 {"KK_MESSAGE_BOX_ANSWER", "no"},
                                 {"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_TRUE(hooks) << hooks.error();
    EXPECT_EQ(hooks->quitAfterTicks, 420);
    EXPECT_EQ(hooks->frameLog, "frames.log");
    EXPECT_EQ(hooks->measureFrom, 60);
    // The seed in the table is 2^64 - 1, the largest that still fits in 64 bits.
    EXPECT_EQ(hooks->seed, UINT64_MAX);
    EXPECT_EQ(hooks->scriptPath, "game.script");
    // An empty value counts as no value at all, not as an empty file name.
    EXPECT_FALSE(hooks->stateOut);
    ASSERT_TRUE(hooks->shot);
    EXPECT_EQ(hooks->shot->tick, 200);
    // Only the first colon separates tick from file: "200:shots/a:b.png" gives 200 and
    // "shots/a:b.png".
    EXPECT_EQ(hooks->shot->file, "shots/a:b.png");
    EXPECT_EQ(hooks->padScriptPath, "pad.script");
    EXPECT_FALSE(hooks->messageBoxes.logFile);
    EXPECT_EQ(hooks->messageBoxes.answer, false);
    EXPECT_EQ(hooks->videoDriver, "offscreen");

    const auto none = readFrom({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->quitAfterTicks || none->seed || none->shot || none->messageBoxes.answer);
    EXPECT_EQ(none->measureFrom, 0);
}

TEST(EnvironmentHooks, LoggedMessageBoxesAnswerYesUnlessToldOtherwise) {
    const auto logged = readFrom({{"KK_MESSAGE_BOX_LOG", "boxes.log"}});
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->messageBoxes.logFile, "boxes.log");
    EXPECT_EQ(logged->messageBoxes.answer, true);
}

TEST(EnvironmentHooks, ABadValueIsAnErrorNamingTheHook) {
    // 18446744073709551616 is 2^64, one past the largest seed. "7 " shows that a number must fill
    // the whole value, and "20:" that a shot needs a file name.
    const std::pair<const char*, const char*> cases[] = {
        {"KK_SEED", "abc"},
        {"KK_SEED", "-1"},
        {"KK_SEED", "7 "},
        {"KK_SEED", "18446744073709551616"},
        {"KK_QUIT_AFTER_TICKS", "0"},
        {"KK_QUIT_AFTER_TICKS", "ten"},
        {"KK_MEASURE_FROM", "-5"},
        {"KK_SHOT", "shot.png"},
        {"KK_SHOT", "x:shot.png"},
        {"KK_SHOT", "20:"},
        {"KK_MESSAGE_BOX_ANSWER", "maybe"},
    };
    for (const auto& [name, value] : cases) {
        const auto hooks = readFrom({{name, value}});
        ASSERT_FALSE(hooks) << name << "=" << value;
        // The error begins with the setting as written, such as "KK_SEED=abc: expected ".
        EXPECT_TRUE(hooks.error().starts_with(std::string(name) + "=" + value + ": expected "))
            << hooks.error();
    }
}

} // namespace
} // namespace kk::platform
