// The whole well's sounds reach the device from the well's middle; every
// other request reaches it as the rules made it.
#include "kk/shell/well_sounds.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kk::shell {
namespace {

// One call to play, kept whole. The comparison is exact, positions included, which suits the whole
// numbers used here.
struct Request {
    int number;
    bool positioned;
    std::array<double, 3> at;
    int frequency;
    bool operator==(const Request&) const = default;
};

// Keeps the play requests in the order they arrive and ignores volume, listener and updates, so
// what it holds is what WellSounds passed on.
class DeviceLog final : public SoundSystem {
public:
    std::vector<Request> heard;
    void play(int n, bool positioned, double x, double y, double z, int f) override {
        heard.push_back({n, positioned, {x, y, z}, f});
    }
    void setEffectsVolume(int) override {}
    void setListener(const presentation::ListenerValues&) override {}
    void update() override {}
};

TEST(WellSounds, TheWholeWellsSoundsComeFromItsMiddle) {
    struct Case {
        const char* what;
        Request asked, heard;
    };
    // A 10 x 20 x 6 well: its middle is (4.5, 9.5, 2.5), placed at twice that.
    const std::array<double, 3> corner{0, 0, 0}, middle{9, 19, 5};
    // The unplaced bonus has the same number as the new level, so the number alone must not move a
    // sound; a request without a place stays as it is.
    const Case cases[] = {
        {"warning",
         {rules::soundEventWarning, true, corner, 0},
         {rules::soundEventWarning, true, middle, 0}},
        {"new level", {rules::soundLevel, true, corner, 0}, {rules::soundLevel, true, middle, 0}},
        {"full layers",
         {rules::soundLayersFull, true, corner, 0},
         {rules::soundLayersFull, true, middle, 0}},
        {"empty-well bonus, unplaced",
         {rules::soundLevel, false, corner, 32000},
         {rules::soundLevel, false, corner, 32000}},
        {"a landing at a cell",
         {rules::soundLanding, true, {2, 4, 6}, 27000},
         {rules::soundLanding, true, {2, 4, 6}, 27000}},
        {"the menu", {rules::soundMenu, false, corner, 0}, {rules::soundMenu, false, corner, 0}},
    };
    // Twice the middle is the size less one: width 10 gives x 9, height 20 gives y 19 and depth 6
    // gives z 5.
    rules::TWell well;
    well.wellWidth = 10;
    well.wellHeight = 20;
    well.wellDepth = 6;
    for (const Case& c : cases) {
        // A new log for each case, so the list compared below holds that case's one request.
        DeviceLog device;
        WellSounds sounds(device);
        // The well must be known before the sound is played, as its middle comes from these sizes.
        sounds.follow(well);
        const Request& a = c.asked;
        sounds.play(a.number, a.positioned, a.at[0], a.at[1], a.at[2], a.frequency);
        EXPECT_EQ(device.heard, std::vector<Request>{c.heard}) << c.what;
    }
}

} // namespace
} // namespace kk::shell
