// How the rules ask about the player's keys: the 23 bindable actions (indices
// into keyBindings) and the fixed keys (scan codes), each as held in this tick
// or newly pressed (held now, up in the previous tick). The shell answers from
// the keyboard state; the replay runner and tests answer from a script.
#pragma once

namespace kk {

class ActionQueries {
public:
    virtual ~ActionQueries() = default;
    // action: an Action, 0..kActionCount - 1
    virtual bool held(int action) const = 0;
    virtual bool newlyPressed(int action) const = 0;
    // scanCode: 0..255, for the fixed keys that cannot be rebound (Escape, Enter,
    // the cursor keys in menus, Backspace and the name entry's letters).
    virtual bool keyHeld(int scanCode) const = 0;
    virtual bool keyNewlyPressed(int scanCode) const = 0;
};

} // namespace kk
