// The limit the start-up word work is measured against: the same job done as
// plainly and quickly as one thread can, with none of the program's rules.
// It exists to be compared with, not to be used.
//
//   reference_words <file>...
//
// Each file: one read into a buffer that is not filled first, split in place
// at LF (a CR before it dropped, empty lines skipped), the first copy of each
// line kept through an open-addressing set of string views, the kept lines
// written with CR LF in one write to a new file beside it, fsync, rename.
// Prints the time and the number of lines kept.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Fresh memory on large pages where the system offers them, not filled.
void* LargeBlock(std::size_t bytes) {
    void* block = mmap(nullptr, bytes == 0 ? 1 : bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        std::perror("mmap");
        std::exit(1);
    }
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

std::uint64_t Hash(std::string_view word) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ word.size();
    const char* p = word.data();
    std::size_t left = word.size();
    for (; left >= 8; left -= 8, p += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        h = (std::rotl(h, 5) ^ chunk) * 0x9E3779B97F4A7C15ull;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, left);
    h = (std::rotl(h, 5) ^ tail) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

struct View {
    const char* data;
    std::size_t size;
};

std::size_t DoFile(const char* path) {
    const int in = open(path, O_RDONLY);
    struct stat status {};
    if (in < 0 || fstat(in, &status) != 0) {
        std::perror(path);
        std::exit(1);
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    auto* const content = static_cast<char*>(LargeBlock(size));
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = read(in, content + done, size - done);
        if (got <= 0) {
            std::perror("read");
            std::exit(1);
        }
        done += static_cast<std::size_t>(got);
    }
    close(in);

    // Lines as views into the content, with their hashes.
    const auto lineEnds = static_cast<std::size_t>(std::count(content, content + size, '\n'));
    auto* const lines = static_cast<View*>(LargeBlock((lineEnds + 1) * sizeof(View)));
    auto* const hashes =
        static_cast<std::uint64_t*>(LargeBlock((lineEnds + 1) * sizeof(std::uint64_t)));
    std::size_t count = 0;
    const char* p = content;
    const char* const end = content + size;
    while (p < end) {
        const char* lf =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (lf == nullptr) break;
        const char* stop = lf > p && lf[-1] == '\r' ? lf - 1 : lf;
        const std::string_view word(p, static_cast<std::size_t>(stop - p));
        p = lf + 1;
        if (word.empty()) continue;
        hashes[count] = Hash(word);
        lines[count++] = View{word.data(), word.size()};
    }

    // The first copy of each line: slots of 32 hash bits and an index + 1,
    // at most half full, fetched a few lines ahead.
    struct Slot {
        std::uint32_t bits;
        std::uint32_t index;  // 0: empty
    };
    const std::size_t capacity = std::bit_ceil(count * 2 + 16);
    const std::size_t mask = capacity - 1;
    auto* const set = static_cast<Slot*>(LargeBlock(capacity * sizeof(Slot)));
    std::size_t kept = 0;
    std::size_t outSize = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 16 < count) __builtin_prefetch(&set[hashes[i + 16] & mask]);
        const std::uint64_t h = hashes[i];
        const auto bits = static_cast<std::uint32_t>(h >> 32);
        const std::string_view word(lines[i].data, lines[i].size);
        for (std::size_t at = h & mask;; at = (at + 1) & mask) {
            const Slot slot = set[at];
            if (slot.index == 0) {
                set[at] = Slot{bits, static_cast<std::uint32_t>(kept + 1)};
                lines[kept++] = lines[i];
                outSize += word.size() + 2;
                break;
            }
            const View& other = lines[slot.index - 1];
            if (slot.bits == bits && std::string_view(other.data, other.size) == word) break;
        }
    }

    auto* const out = static_cast<char*>(LargeBlock(outSize));
    char* q = out;
    for (std::size_t i = 0; i < kept; ++i) {
        std::memcpy(q, lines[i].data, lines[i].size);
        q += lines[i].size;
        *q++ = '\r';
        *q++ = '\n';
    }
    const std::string temporary = std::string(path) + ".reference-new";
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) {
        std::perror(temporary.c_str());
        std::exit(1);
    }
    for (std::size_t done = 0; done < outSize;) {
        const ssize_t put = write(file, out + done, outSize - done);
        if (put <= 0) {
            std::perror("write");
            std::exit(1);
        }
        done += static_cast<std::size_t>(put);
    }
    if (fsync(file) != 0 || close(file) != 0 || rename(temporary.c_str(), path) != 0) {
        std::perror("fsync/rename");
        std::exit(1);
    }
    munmap(out, outSize);
    munmap(set, capacity * sizeof(Slot));
    munmap(hashes, (lineEnds + 1) * sizeof(std::uint64_t));
    munmap(lines, (lineEnds + 1) * sizeof(View));
    munmap(content, size);
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: reference_words <file>...\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::size_t kept = 0;
    for (int i = 1; i < argc; ++i) kept += DoFile(argv[i]);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("lines %zu, total %.1f ms\n", kept, ms);
    return 0;
}
