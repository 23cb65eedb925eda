#include "app/phrase_command.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/slot_random.h"
#include "app/stop_rule.h"
#include "platform/win32/places.h"
#include "platform/win32/win32.h"
#include "resources/resources.h"
#include "settings/data_file_path.h"
#include "settings/settings_file.h"
#include "settings/settings_place.h"
#include "settings/settings_model.h"
#include "words/collection_line.h"
#include "words/terminal_text.h"
#include "words/text_encoding.h"
#include "words/word_list_file.h"

namespace {

constexpr unsigned kSlots = 3;

// A slot's words and how its file holds them (CP932 for the built-in words).
struct SlotWordList {
    WordList words;
    TextFormat format;
};

// A program name as the user knows it, for a note on the terminal.
std::string NameShown(const std::string& path) {
    const std::string shown = win32places::SystemNameShown(path);
    return shown.empty() ? Cp932ToTerminalText(path) : shown;
}

// The settings the window would start with: those of the last close, or the
// defaults. Nothing is made on the way.
SettingsModel PhraseSettings(std::ostream& err) {
    SettingsModel model;
    const std::string path = SettingsFileName();
    const LastSettings last = ReadLastSettings(path);
    if (last.settingsFileUnread) {
        err << "kessamin: cannot read the settings file " << NameShown(path)
            << (last.text.empty() ? "; the default settings apply\n"
                                  : "; the settings kept beside it apply\n");
    }
    if (!last.text.empty()) {
        ApplyWordSettings(last.text.data(), model);
    } else {
        ApplyDefaultSettings(model);
    }
    return model;
}

SlotWordList LoadSlotWords(const SettingsModel& model, unsigned slot, std::ostream& err) {
    SlotWordList list;
    const std::string path = WordFilePath(model, slot);
    if (!path.empty()) {
        try {
            list.format = ReadWordListFile(path.c_str(), list.words, nullptr).format;
            if (!list.words.empty()) return list;
        } catch (...) {
            if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
                err << "kessamin: cannot read the word list " << NameShown(path)
                    << "; its slot takes the built-in words\n";
            }
        }
    }
    list.words = WordList(BuiltInWords(BuiltInListNumber(model.ModeIndex(), slot)));
    list.format = TextFormat{};
    return list;
}

// Draws of the slots' generator, seeded anew for each command so that two
// commands in one second print different phrases.
class PhraseDraws {
public:
    PhraseDraws() {
        std::uint32_t seed = 0;
        try {
            seed = std::random_device()();
        } catch (...) {
            seed = static_cast<std::uint32_t>(std::time(nullptr));
        }
        random_.Seed(seed);
    }

    // A number below `count` (at least 1), each as likely as the next to
    // within 1 in 32768.
    std::uint32_t Below(std::size_t count) {
        std::uint64_t value = 0;
        std::uint64_t range = 1;
        while (range < static_cast<std::uint64_t>(count) * 32768u) {
            value = value * 32768u + random_.Draw();
            range *= 32768u;
        }
        return static_cast<std::uint32_t>(value % count);
    }

private:
    SlotRandom random_;
};

// One phrase: each slot in play stops at a word of chance, then the stop
// moves equal words apart.
std::vector<PhrasePart> MakePhrase(const std::vector<WordList>& lists, unsigned slotCount,
                                   PhraseDraws& draws) {
    std::vector<std::uint32_t> positions(kSlots, 0);
    SlotWords slots{};
    for (unsigned slot = 0; slot < kSlots; ++slot) {
        slots.visible[slot] = slot < slotCount;
        if (slot >= slotCount || lists[slot].empty()) continue;
        positions[slot] = draws.Below(lists[slot].size());
        slots.words[slot] = lists[slot][positions[slot]];
    }
    MoveEqualWordsApart(lists, positions, slotCount, slots);
    std::vector<std::string> shown;
    for (const std::string_view word : slots.words) shown.emplace_back(word);
    return BuildPhraseParts(lists, shown);
}

std::string PhraseText(const std::vector<PhrasePart>& parts,
                       const std::array<TextFormat, kSlots>& formats, bool raw) {
    std::string text;
    for (const PhrasePart& part : parts) {
        if (!raw) {
            text += part.bytes;
            continue;
        }
        const std::optional<std::string> stored = ToFileText(part.bytes, formats.at(part.slot));
        text += stored ? *stored : Cp932ToTerminalText(part.bytes);
    }
    return raw ? text : Cp932ToTerminalText(text);
}

}  // namespace

int PrintPhrases(unsigned count, bool raw, std::ostream& out, std::ostream& err) {
    std::vector<std::string> lines;
    try {
        const SettingsModel model = PhraseSettings(err);
        const unsigned slotCount = model.SlotCount == 3 ? 3u : 2u;
        std::vector<WordList> lists(kSlots);
        std::array<TextFormat, kSlots> formats{};
        for (unsigned slot = 0; slot < slotCount; ++slot) {
            SlotWordList list = LoadSlotWords(model, slot, err);
            lists[slot].swap(list.words);
            formats[slot] = list.format;
        }
        PhraseDraws draws;
        for (unsigned phrase = 0; phrase < count; ++phrase)
            lines.push_back(PhraseText(MakePhrase(lists, slotCount, draws), formats, raw));
    } catch (...) {
        err << "kessamin: the phrases could not be made\n";
        return 1;
    }
    for (const std::string& line : lines) out << line << '\n';
    return out.flush() ? 0 : 1;
}
