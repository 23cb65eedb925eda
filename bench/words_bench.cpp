// Reading, checking and rewriting a word list of a million distinct words.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/vcl/dialogs.h"
#include "words/duplicates.h"
#include "words/word_list_file.h"
#include "words/word_list_format.h"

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

std::string BenchFile() {
    const char* tmpdir = std::getenv("TMPDIR");
    return std::string(tmpdir != nullptr ? tmpdir : "/tmp") + "/kessamin-bench-" + std::to_string(::getpid()) + ".txt";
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

}  // namespace

BENCHMARK_MAIN();
