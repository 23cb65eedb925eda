// Reading, checking and rewriting a word list of a million distinct words,
// and appending a line to a huge collection file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <unistd.h>

#include "graywick/file_class_win32.h"
#include "platform/vcl/dialogs.h"
#include "words/file_append.h"
#include "words/duplicates.h"
#include "words/word_list_file.h"
#include "words/word_list_bytes.h"

namespace {

constexpr int kWordCount = 1'000'000;

// Distinct words of CP932 kana followed by digits, in a scrambled order.
WordList MillionWords() {
    WordList words;
    words.reserve(kWordCount);
    for (std::uint64_t i = 0; i < kWordCount; ++i) {
        const std::uint64_t n = (i * 7919u) % kWordCount;
        std::string word = "\x82\xA0\x83";
        word += static_cast<char>(0x40 + n % 0x3F);
        word += std::to_string(n);
        words.push_back(std::move(word));
    }
    return words;
}

// A file beside the benchmark program: the program writes only below its
// own folder.
std::string BenchFile() {
    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : "./x";
    folder.erase(folder.rfind('/') + 1);
    return folder + "kessamin-bench-" + std::to_string(::getpid()) + ".txt";
}

void BM_ParseBytes(benchmark::State& state) {
    const std::string bytes = WordListBytes(MillionWords());
    for (auto _ : state) {
        WordList words;
        AppendWordsFromBytes(bytes.data(), bytes.size(), words);
        benchmark::DoNotOptimize(&words);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseBytes)->Unit(benchmark::kMillisecond);

void BM_ReadFile(benchmark::State& state) {
    const std::string path = BenchFile();
    RewriteWordListFile(path.c_str(), MillionWords());
    for (auto _ : state) {
        WordList words;
        ReadWordListFile(path.c_str(), words);
        benchmark::DoNotOptimize(&words);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

void BM_CheckDistinct(benchmark::State& state) {
    const WordList words = MillionWords();
    // Distinct words ask nothing; should one be asked, No keeps the copy.
    unsigned questions = 0;
    vcl::SetDialogAnswerer([&](const vcl::DialogRequest&) {
        ++questions;
        return vcl::IDNO;
    });
    for (auto _ : state) {
        state.PauseTiming();
        WordList copy = words;
        state.ResumeTiming();
        CheckDuplicatesInList(copy);
        benchmark::DoNotOptimize(&copy);
    }
    vcl::SetDialogAnswerer({});
    if (questions != 0) {
        state.SkipWithError("the words are not distinct");
    }
}
BENCHMARK(BM_CheckDistinct)->Unit(benchmark::kMillisecond);

void BM_FormatBytes(benchmark::State& state) {
    const WordList words = MillionWords();
    for (auto _ : state) {
        std::string bytes = WordListBytes(words);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_FormatBytes)->Unit(benchmark::kMillisecond);

void BM_RewriteFile(benchmark::State& state) {
    const std::string path = BenchFile();
    const WordList words = MillionWords();
    for (auto _ : state) {
        RewriteWordListFile(path.c_str(), words);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_RewriteFile)->Unit(benchmark::kMillisecond);

// Appending a phrase to a collection file of 3.9 GB (sparse, so it costs no
// disk): only the file's two ends are read, so an append takes as long as
// one to a small file. The file is cut back after each append.
void BM_AppendToHugeFile(benchmark::State& state) {
    const std::string path = BenchFile();
    const off_t size = off_t{3900} << 20;
    std::FILE* made = std::fopen(path.c_str(), "wb");
    if (made == nullptr || ::ftruncate(::fileno(made), size) != 0) {
        state.SkipWithError("cannot make the file");
        if (made != nullptr) std::fclose(made);
        return;
    }
    std::fclose(made);
    for (auto _ : state) {
        graywick::FileClassWin32 file;
        file.Open(path.c_str(), graywick::ReadWriteExisting);
        AppendLineInFileEncoding(file, "\x90\xC2\x81\x40\x8B\xF3\r\n");
        file.Close();
        state.PauseTiming();
        if (::truncate(path.c_str(), size) != 0) state.SkipWithError("cannot cut the file back");
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_AppendToHugeFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
