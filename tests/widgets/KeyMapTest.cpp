/*
 * Tests of KeyMap and Command: a key table runs its command on a key press whatever the modifiers,
 * even while the command is disabled, and tells whether the key was in the table; a Command added
 * to a window carries its shortcut and ignores triggers while disabled, but Run still calls it.
 */
#include "widgets/KeyMap.h"

#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace pageloom {
namespace {

TEST(KeyMap, KeysRunTheirCommandsWhateverTheModifiers) {
    QWidget window;
    std::string ran;
    auto* next = new Command(&window, "下一页", {}, [&] { ran += 'n'; });
    auto* prev = new Command(&window, "上一页", {}, [&] { ran += 'p'; });
    next->setEnabled(false); // a menu's state does not stop a key
    // The false on the plus entry makes the keypad's plus a key the table claims yet runs nothing
    // for, as the cases below check.
    const KeyMap keys = {
        {Qt::Key_Space, next},
        {Qt::Key_Plus, next, false},
        {Qt::Key_Left, prev},
    };
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool inTable;
        const char* ran;
    } cases[] = {
        {Qt::Key_Space, Qt::NoModifier, true, "n"},
        {Qt::Key_Space, Qt::ShiftModifier, true, "n"},
        {Qt::Key_Left, Qt::KeypadModifier, true, "p"},
        {Qt::Key_Plus, Qt::NoModifier, true, "n"},
        {Qt::Key_Plus, Qt::KeypadModifier, true, ""}, // the keypad's plus does nothing
        {Qt::Key_A, Qt::NoModifier, false, ""},
    };
    for (const Case& c : cases) {
        ran.clear();
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(keys.Run(event), c.inTable) << c.key;
        EXPECT_EQ(ran, c.ran) << c.key;
    }
}

TEST(Command, MenusAndShortcutsRespectTheEnabledState) {
    QWidget window;
    int runs = 0;
    auto* command = new Command(&window, "打开文件...", QKeySequence("Ctrl+O"), [&] { ++runs; });
    EXPECT_EQ(command->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_TRUE(window.actions().contains(command));
    command->trigger();
    command->setEnabled(false);
    command->trigger();
    EXPECT_EQ(runs, 1);
    // Run calls the function even while the command is disabled, unlike trigger.
    command->Run();
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace pageloom
