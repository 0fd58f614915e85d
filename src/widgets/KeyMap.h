// A window's keys that are no menu shortcut, as one table from key codes to the commands the
// menus use. The key code alone counts, whatever the modifiers, except that a binding can leave
// out the keys of the numeric keypad.
#pragma once

#include "widgets/Command.h"

#include <initializer_list>
#include <vector>

class QKeyEvent;

namespace pageloom {

class KeyMap {
public:
    struct Binding {
        int key; // Qt::Key
        Command* command;
        bool onKeypad = true; // false: the keypad's key of the same code does nothing
    };

    KeyMap() = default;
    KeyMap(std::initializer_list<Binding> bindings) : bindings_(bindings) {}

    // Runs the command bound to the event's key; false when the key is not in the table.
    bool Run(const QKeyEvent& event) const;

private:
    std::vector<Binding> bindings_;
};

} // namespace pageloom
