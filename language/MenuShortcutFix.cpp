/*
 * Composes the display text of a shortcut from its modifier bits and key code. Names come from a
 * table that a language module can replace; keys outside it go to a bound platform function or,
 * without one, to US labels. The names and that function share one state object and its mutex.
 */
#include "MenuShortcutFix.h"

#include <mutex>

namespace {

// The names the toolkit shows until a module has given its own.
const TKeyNames kBuiltInNames = {"Backspace", "Tab", "Esc",  "Enter",  "Space", "PgUp",
                                 "PgDn",      "End", "Home", "Left",   "Up",    "Right",
                                 "Down",      "Ins", "Del",  "Shift+", "Ctrl+", "Alt+"};

struct TShortcutState {
    std::mutex lock;
    TKeyNames names = kBuiltInNames;
    bool set = false;
    std::function<std::string(int)> platformName;
};

// Built at the first call, so the mutex exists before a caller locks it.
TShortcutState& State() {
    static TShortcutState state;
    return state;
}

// Indices into TKeyNames.
enum : std::size_t { kBackspace, kTab, kEsc, kEnter, kSpace, kShift = 15, kCtrl, kAlt };

// The punctuation and keypad keys as a US keyboard labels them, when the program bound no
// platform names.
std::string UsLayoutKeyName(int key) {
    switch (key) {
        case 0x6A:
            return "Num *";
        case 0x6B:
            return "Num +";
        case 0x6D:
            return "Num -";
        case 0x6E:
            return "Num Del";
        case 0x6F:
            return "Num /";
        case 0xBA:
            return ";";
        case 0xBB:
            return "=";
        case 0xBC:
            return ",";
        case 0xBD:
            return "-";
        case 0xBE:
            return ".";
        case 0xBF:
            return "/";
        case 0xC0:
            return "`";
        case 0xDB:
            return "[";
        case 0xDC:
            return "\\";
        case 0xDD:
            return "]";
        case 0xDE:
            return "'";
        default:
            return std::string();
    }
}

std::string KeyName(const TKeyNames& names, int key, const std::function<std::string(int)>& platform) {
    switch (key) {
        case 8:
            return names[kBackspace];
        case 9:
            return names[kTab];
        case 13:
            return names[kEnter];
        case 27:
            return names[kEsc];
        default:
            break;
    }
    // These codes run in the order of names 4 to 12: key 37 gives index 4 + 5 = 9, "Left".
    if (key >= 32 && key <= 40) return names[kSpace + static_cast<std::size_t>(key - 32)];
    if (key == 45 || key == 46) return names[13 + static_cast<std::size_t>(key - 45)];
    if (key >= 48 && key <= 57) return std::string(1, static_cast<char>(key));
    if (key >= 65 && key <= 90) return std::string(1, static_cast<char>(key));
    // Keypad digits read like the main ones: 101 gives '0' + 5, "5".
    if (key >= 96 && key <= 105) return std::string(1, static_cast<char>('0' + key - 96));
    // 112 gives "F1" and 135 gives "F24".
    if (key >= 112 && key <= 135) return "F" + std::to_string(key - 111);
    // A bound platform function replaces the US labels entirely; its empty answer is not looked up
    // there again.
    return platform ? platform(key) : UsLayoutKeyName(key);
}

}  // namespace

void TMenuShortcutFix::SetShortcuts(const TKeyNames& values) {
    std::lock_guard guard(State().lock);
    State().names = values;
    State().set = true;
}

void TMenuShortcutFix::ClearShortcuts() {
    std::lock_guard guard(State().lock);
    State().names = kBuiltInNames;
    State().set = false;
}

bool TMenuShortcutFix::HasShortcuts() {
    std::lock_guard guard(State().lock);
    return State().set;
}

const TKeyNames& TMenuShortcutFix::KeyNames() { return State().names; }

// Passing an empty function brings the US labels back.
void SetPlatformKeyName(std::function<std::string(int)> keyName) {
    std::lock_guard guard(State().lock);
    State().platformName = std::move(keyName);
}

std::string ShortCutToText(int shortCut) {
    // Held while the platform function runs. The mutex is not recursive, so that function must not
    // call back into the routines here that take it.
    std::lock_guard guard(State().lock);
    const TKeyNames& names = State().names;
    // The low byte is the key: 0x404E holds 0x4E, which is 78 or "N", and the scCtrl bit, giving
    // "Ctrl+N".
    const std::string key = KeyName(names, shortCut & 0xFF, State().platformName);
    // Leaves before the modifiers are added, so an unnamed key does not show as a bare "Ctrl+".
    if (key.empty()) return std::string();
    std::string text;
    if (shortCut & scShift) text += names[kShift];
    if (shortCut & scCtrl) text += names[kCtrl];
    if (shortCut & scAlt) text += names[kAlt];
    return text + key;
}
