// The word list work of the main window's start-up on one to three files, as
// for that many slots: read them all in their own encoding, check them for
// duplicates, rewrite each that may be rewritten, in its own encoding.
//
//   startup_words <file1> [<file2> [<file3>]]
//
// Prints the time of each step in milliseconds and the number of words. A
// duplicate question, should one come, is answered No.
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/vcl/dialogs.h"
#include "words/duplicates.h"
#include "words/word_list_file.h"

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: startup_words <file1> [<file2> [<file3>]]\n");
        return 2;
    }
    const auto files = static_cast<unsigned>(argc - 1);
    unsigned questions = 0;
    vcl::SetDialogAnswerer([&](const vcl::DialogRequest&) {
        ++questions;
        return vcl::IDNO;
    });
    try {
        std::vector<WordList> wordLists(3);
        std::vector<WordFileRecord> records(3);
        auto start = std::chrono::steady_clock::now();
        for (unsigned i = 0; i < files; ++i)
            records[i] = ReadWordListFile(argv[i + 1], wordLists[i], nullptr);
        const double read = MillisecondsSince(start);

        start = std::chrono::steady_clock::now();
        CheckDuplicateWords(wordLists, files);
        const double check = MillisecondsSince(start);

        start = std::chrono::steady_clock::now();
        for (unsigned i = 0; i < files; ++i) {
            if (records[i].mayRewrite) WriteBackWordListFile(argv[i + 1], wordLists[i], records[i]);
        }
        const double rewrite = MillisecondsSince(start);

        std::printf("words %zu + %zu + %zu, questions %u\n", wordLists[0].size(),
                    wordLists[1].size(), wordLists[2].size(), questions);
        std::printf("read %.1f ms, check %.1f ms, rewrite %.1f ms, total %.1f ms\n", read, check,
                    rewrite, read + check + rewrite);
    } catch (...) {
        std::fprintf(stderr, "startup_words: failed\n");
        return 1;
    }
    return 0;
}
