/*
 * Dispatches key events through a KeyMap's binding table to the bound commands' handlers.
 */
#include "widgets/KeyMap.h"

#include <QKeyEvent>

namespace pageloom {

bool KeyMap::Run(const QKeyEvent& event) const {
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    for (const Binding& binding : bindings_) {
        if (binding.key != event.key())
            continue;
        // A keypad key whose binding leaves out the keypad still returns true, so the key is
        // swallowed without running anything.
        if (!keypad || binding.onKeypad)
            binding.command->Run();
        return true;
    }
    return false;
}

} // namespace pageloom
