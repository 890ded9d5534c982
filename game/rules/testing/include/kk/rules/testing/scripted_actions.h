// Keys driven tick by tick from a script instead of a keyboard: the tests, the
// benchmark and the replay runner set which actions are held in each tick.
// Only the 23 bindable actions exist here; the fixed keys are never held.
#pragma once

#include "kk/rules/action_queries.h"
#include "kk/settings.h"

#include <array>
#include <initializer_list>

namespace kk::rules::testing {

using HeldActions = std::array<bool, kActionCount>;

// `now` is held in this tick, `previous` in the last; an action is newly
// pressed when it is held now and was not before.
class ScriptedActions final : public ActionQueries {
public:
    HeldActions now{}, previous{};

    bool held(int a) const override { return a >= 0 && a < kActionCount && now[a]; }
    bool newlyPressed(int a) const override { return held(a) && !previous[a]; }
    bool keyHeld(int) const override { return false; }
    bool keyNewlyPressed(int) const override { return false; }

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
