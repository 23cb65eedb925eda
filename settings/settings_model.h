// The settings model: the values the main window keeps for the whole run and
// stores in setup.ini (window position aside, which is the window's own).
// The main window inherits it, so every part of the program reads and writes
// these fields directly through Form1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ShortCutRecord {
    std::uint8_t Modify = 0;  // 0 none, 1 Alt, 2 Ctrl, 3 Shift
    std::uint16_t Key = 0;    // Windows virtual-key code; 0 matches any key
    friend bool operator==(const ShortCutRecord&, const ShortCutRecord&) = default;
};

// The order of ShortCuts, of the keys in setup.ini and of the save.
enum ShortCutAction : unsigned {
    Stop, Config, Save, Lock1, Lock2, Lock3, Edit, Exit, Minimize,
    ShortCutActionCount
};

// Index 0 of the per-mode tables belongs to the three-slot mode, index 1 to
// the two-slot mode.
struct SettingsModel {
    std::uint32_t SlotCount = 2;
    std::uint32_t RollNumber = 2;
    std::vector<std::string> DataFolders;             // by mode
    std::vector<std::vector<std::string>> DataFiles;  // mode 0: 3 names, mode 1: 2
    std::vector<std::string> CollectFiles;            // by mode
    std::array<ShortCutRecord, ShortCutActionCount> ShortCuts{};

    // 0 with three slots, 1 otherwise.
    unsigned ModeIndex() const { return SlotCount == 3 ? 0u : 1u; }
};
