// The settings model: the values the main window keeps for the whole run and
// stores in setup.ini (window position aside, which is the window's own).
// The main window inherits it, so every part of the program reads and writes
// these fields directly through Form1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/translation.h"

// The one modifier of a shortcut: when several are held, Ctrl wins over Alt
// and Alt over Shift.
enum ModifierCode : std::uint8_t {
    NoModifier = 0,
    AltModifier = 1,
    CtrlModifier = 2,
    ShiftModifier = 3
};

struct ShortCutRecord {
    // A ModifierCode; any other byte (from a hand-edited setup.ini) is kept
    // and matches no key.
    std::uint8_t Modify = NoModifier;
    std::uint16_t Key = 0;  // Windows virtual-key code; 0 matches any key
    friend bool operator==(const ShortCutRecord&, const ShortCutRecord&) = default;
};

// The order of ShortCuts, of the keys in setup.ini and of the save.
enum ShortCutAction : unsigned {
    Stop,
    Config,
    Save,
    Lock1,
    Lock2,
    Lock3,
    Edit,
    Exit,
    Minimize,
    ShortCutActionCount
};

// The shortcut of each action before the user changes it, in ShortCutAction
// order.
inline constexpr std::array<ShortCutRecord, ShortCutActionCount> kDefaultShortCuts{{
    {NoModifier, 'S'},    // Stop
    {NoModifier, 'C'},    // Config
    {NoModifier, 'W'},    // Save
    {NoModifier, '1'},    // Lock1
    {NoModifier, '2'},    // Lock2
    {NoModifier, '3'},    // Lock3
    {CtrlModifier, 'E'},  // Edit
    {NoModifier, 27},     // Exit: Esc
    {NoModifier, 'M'},    // Minimize
}};

// The spin speeds, by RollNumber: the spin timer's interval in milliseconds
// and the caption of its choice in the settings window.
struct SpinSpeed {
    unsigned interval;
    const char* caption;
};
inline constexpr std::array<SpinSpeed, 6> kSpinSpeeds{{
    {200, TR("低速")},
    {100, TR("中速")},
    {50, TR("高速")},
    {10, TR("超高速")},
    {1000, TR("鈍速")},
    {3000, TR("超鈍速")},
}};

// Index 0 of the per-mode tables belongs to the three-slot mode, index 1 to
// the two-slot mode.
struct SettingsModel {
    std::uint32_t SlotCount = 2;
    std::uint32_t RollNumber = 2;
    std::vector<std::string> DataFolders;             // by mode
    std::vector<std::vector<std::string>> DataFiles;  // mode 0: 3 names, mode 1: 2
    std::vector<std::string> CollectFiles;            // by mode
    std::array<ShortCutRecord, ShortCutActionCount> ShortCuts{};

    // The mode of a slot count: 0 with three slots, 1 otherwise.
    static constexpr unsigned ModeOfSlotCount(std::uint32_t slotCount) {
        return slotCount == 3 ? 0u : 1u;
    }
    // The slot count of a mode, which is also the number of its word files
    // and how its settings keys write it: 3 for mode 0, 2 for mode 1.
    static constexpr std::uint32_t SlotCountOfMode(unsigned mode) { return mode == 0 ? 3u : 2u; }
    // The mode in play.
    unsigned ModeIndex() const { return ModeOfSlotCount(SlotCount); }
};
