// Keys driven tick by tick from a script instead of a keyboard: the tests, the
// benchmark and the replay runner set which actions are held in each tick and
// hand input() to the play step. Only the 23 bindable actions exist here; the
// fixed keys are never held and the pointer never clicks.
#pragma once

#include "kk/rules/player_input.h"
#include "kk/settings.h"

#include <array>
#include <initializer_list>

namespace kk::rules::testing {

using HeldActions = std::array<bool, kActionCount>;

// `now` is held in this tick, `previous` in the last; an action is newly
// pressed when it is held now and was not before.
class ScriptedActions {
public:
    HeldActions now{}, previous{};

    Controls controls() const {
        Controls c;
        for (int a = 0; a < kActionCount; ++a)
            c.add(a, now[a], now[a] && !previous[a]);
        return c;
    }
    PlayerInput input() const {
        PlayerInput in;
        in.controls = controls();
        return in;
    }

    // The next tick holds exactly `heldNow`; what was held becomes previous.
    void nextTick(const HeldActions& heldNow) {
        previous = now;
        now = heldNow;
    }
    void nextTick(std::initializer_list<Action> heldNow = {}) {
        HeldActions h{};
        for (Action a : heldNow)
            h[a] = true;
        nextTick(h);
    }
    void releaseAll() {
        now.fill(false);
        previous.fill(false);
    }
};

} // namespace kk::rules::testing
