// The word lists of the slots: loading each slot's list from its word list
// file or the built-in words, and rewriting the files of the slots in play.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/unit1.h"
#include "graywick/error_code.h"
#include "platform/win32/session_end.h"
#include "platform/win32/stop_point.h"
#include "platform/win32/win32.h"
#include "resources/resources.h"
#include "settings/data_file_path.h"
#include "settings/messages.h"
#include "settings/path_helpers.h"
#include "settings/system_folders.h"
#include "words/duplicates.h"
#include "words/word_list_file.h"

void TForm1::LoadWordLists() {
    // The lists change: a rewrite of them still going on ends first.
    wordListWriting.Wait();
    try {
        for (WordList& list : wordLists) list.clear();
        wordFileRecords.assign(wordLists.size(), WordFileRecord{});
        LoadSlotWordList(0);
        LoadSlotWordList(1);
        if (SlotCount == 3) LoadSlotWordList(2);
        ShowWordOfOneWordLists();
        bool anySlotUsable = CheckBox1.Enabled() || CheckBox2.Enabled();
        if (SlotCount == 3) anySlotUsable = anySlotUsable || CheckBox3.Enabled();
        if (!anySlotUsable) ShowMessage(TR("データがありません。"));
    } catch (...) {
    }
}

// Its steps name themselves to the test seam, as the start-up's do.
void TForm1::PrepareWordLists(WordListsMoment moment) {
    LoadWordLists();
    win32seams::StopPoint("word-lists-loaded", nullptr);
    if (moment == WordListsMoment::StartUp) {
        CheckDuplicateWords(wordLists, SlotCount);
    } else {
        std::vector<WordList> checked = wordLists;
        CheckDuplicateWords(checked, SlotCount);
        wordLists = std::move(checked);
    }
    win32seams::StopPoint("duplicates-checked", nullptr);
    ShowWordOfOneWordLists();
    if (moment == WordListsMoment::StartUp) {
        SaveWordListFilesOnceShown();
    } else {
        SaveWordListFiles();
    }
}

// A list of one word never spins, so its slot would keep showing whatever it
// showed before: show the word now, at the place the next step would take.
void TForm1::ShowWordOfOneWordLists() {
    for (unsigned slot = 0; slot < SlotCount; ++slot) {
        const WordList& list = wordLists.at(slot);
        if (list.size() != 1) continue;
        const std::uint32_t position = slotPositions.at(slot);
        ShowSlotWord(slot, list[position < list.size() ? position : 0]);
    }
}

void TForm1::LoadSlotWordList(int slot) {
    const auto index = static_cast<unsigned>(slot);
    // A folder that cannot be named makes the file unreadable, never a name
    // relative to the current directory.
    const std::string path = WordFilePath(*this, index);
    if (path.empty()) throw ErrRead;
    vcl::TEdit& edit = SlotEdit(index);
    vcl::TCheckBox& box = SlotLockBox(index);
    box.SetEnabled(true);
    edit.SetEnabled(true);
    edit.SetColor(vcl::clWindow);
    WordList& list = wordLists.at(index);
    if (wordFileRecords.size() < wordLists.size()) wordFileRecords.resize(wordLists.size());
    WordFileRecord& record = wordFileRecords.at(index);
    record = WordFileRecord{};
    const WordFileStamp stamp = StampOfWordFile(path.c_str());
    record.stamp = stamp;
    try {
        record = ReadWordListFile(path.c_str(), list, nullptr);
        record.stamp = stamp;
        // A file with bytes but without a word gives the slot its built-in
        // words, and stays as it is.
        if (!list.empty() || record.mayRewrite) return;
    } catch (...) {
        // A missing file is made from the built-in words; one that is there
        // but cannot be read stays as it is.
        record.mayRewrite = GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
    }
    try {
        // The built-in words of the mode and slot, empty entries included.
        vcl::TListBox* const listBoxes[5] = {&ListBox1, &ListBox2, &ListBox3, &ListBox4, &ListBox5};
        const int number = BuiltInListNumber(ModeIndex(), index);
        list.clear();
        if (number == 0) throw ErrRead;
        for (const std::string& word : listBoxes[number - 1]->Items()) list.push_back(word);
    } catch (...) {
        box.SetEnabled(false);
        edit.SetEnabled(false);
        edit.SetColor(vcl::clMenu);
        slotLocks.at(index) = true;
    }
}

void TForm1::SaveWordListFilesOnceShown() {
    wordListFilesAwaitSaving = true;
    vcl::Application->WhenMainFormPainted([this, stands = std::weak_ptr<bool>(standing)] {
        if (!stands.expired()) StartSavingAwaitedWordListFiles();
    });
}

void TForm1::StartSavingAwaitedWordListFiles() {
    if (!wordListFilesAwaitSaving) return;
    wordListFilesAwaitSaving = false;
    SaveWordListFiles(LargeRewrites::Aside);
}

void TForm1::SaveAwaitedWordListFiles() {
    if (wordListFilesAwaitSaving) {
        wordListFilesAwaitSaving = false;
        SaveWordListFiles();
    }
    wordListWriting.Wait();
}

namespace {

// A rewrite of more bytes than this (a list of some tens of thousands of
// words) takes longer than a step of the fastest spin: it is written aside.
constexpr std::uint64_t kLargestRewriteInPlace = std::uint64_t{1} << 20;

}  // namespace

void TForm1::SaveWordListFiles(LargeRewrites largeRewrites) {
    // One writing of the lists at a time, from words that stand still.
    wordListWriting.Wait();
    // The end of the session is not held back by a rewrite: the files stay
    // as they are, and the next start writes them.
    if (win32session::EndAsked()) return;
    std::string programFolder;
    try {
        programFolder = GetProgramFolder();
    } catch (...) {
    }
    if (programFolder.empty()) return;  // no folder to write into
    struct ListToWrite {
        std::string path;
        const WordList* list;
        WordFileRecord record;
    };
    std::vector<ListToWrite> lists;
    bool anyLargeRewrite = false;
    for (unsigned slot = 0; slot < SlotCount; ++slot) {
        try {
            const WordFileRecord record =
                slot < wordFileRecords.size() ? wordFileRecords[slot] : WordFileRecord{};
            // A file whose words do not stand for all it holds stays as it is.
            if (!record.mayRewrite) continue;
            EnsureFolder(DataFolderPath(programFolder, DataFolders.at(ModeIndex())));
            const std::string path = WordFilePath(*this, slot);
            if (path.empty()) continue;
            // A file written since its words were read (by another running
            // copy of the program, or by hand) holds more than these words:
            // it stays as it is.
            if (!StampOfWordFile(path.c_str()).SameStateAs(record.stamp)) continue;
            const WordList& list = wordLists.at(slot);
            lists.push_back({path, &list, record});
            if (!record.HoldsWrittenFormOf(list) &&
                list.byte_size() + 2 * std::uint64_t{list.size()} > kLargestRewriteInPlace)
                anyLargeRewrite = true;
        } catch (...) {
            // This list's file stays as it was; the lists after it are
            // still written.
        }
    }
    // Replaced through a temporary copy in the file's own encoding, so a
    // failed write keeps the old list; an empty list removes the file; one
    // that holds the words as they are written stays. In order, the later
    // lists also when one fails.
    auto writeAll = [lists = std::move(lists)] {
        for (const ListToWrite& file : lists) {
            try {
                WriteBackWordListFile(file.path.c_str(), *file.list, file.record);
            } catch (...) {
            }
        }
    };
    // A large rewrite after the window stands on screen goes aside, so
    // that the slots keep spinning; the lists are not changed until it is
    // done (SaveAwaitedWordListFiles waits for it).
    if (largeRewrites == LargeRewrites::Aside && anyLargeRewrite) {
        wordListWriting.Start(std::move(writeAll));
    } else {
        writeAll();
    }
}
