// Names of shortcut keys as the settings window shows them: an optional
// modifier prefix ("Ctrl + ") followed by the key's name.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_model.h"

namespace vcl {
class TEdit;
}

// The display name of a Windows virtual-key code; empty for a key that has
// no name (and for 0).
std::string KeyName(std::uint16_t key);

// The prefix of a modifier code: "Alt + ", "Ctrl + ", "Shift + ", or empty.
std::string ModifierPrefix(std::uint8_t modify);

// The text a record is shown as: prefix and key name, or empty when the key
// has no name (whatever the prefix).
std::string ShortCutText(const ShortCutRecord& record);

// Shows a record in a shortcut box.
void ShowShortCut(vcl::TEdit& box, const ShortCutRecord& record);
