// Appending a line to a large file (the collection file, a word list): the
// line goes in the file's own encoding and after a line end, and only the
// file's two ends are read, however large it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "tests/support/bytes_read.h"
#include "tests/support/temp_tree.h"
#include "words/file_append.h"

namespace {

using namespace std::string_literals;

// UTF-8 bytes, whatever the execution character set of this file is.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string kBom = "\xEF\xBB\xBF";

// ASCII lines filling a file well past the size that is read whole.
std::string Filler(const char* lineEnd) {
    std::string filler;
    const std::string line = "tea and cake"s + lineEnd;
    while (filler.size() < (std::size_t{5} << 20)) filler += line;
    return filler;
}

// How a file is made: its bytes, or (holes) a file of NUL alone of that
// size, made by ftruncate without writing a byte.
struct LargeFile {
    // A constructor, not an aggregate: GCC 12 takes the members of an
    // aggregate built in a braced list for maybe uninitialised.
    LargeFile(std::string fileBytes,
              std::uint64_t nulBytes = 0)  // NOLINT(google-explicit-constructor)
        : bytes(std::move(fileBytes)), holes(nulBytes) {}
    std::string bytes;
    std::uint64_t holes = 0;
};

struct AppendCase {
    const char* name;
    LargeFile file;
    std::string line;      // CP932, without its line end
    std::string appended;  // empty: refused (ErrWrite), the file unchanged
};

const AppendCase kCases[] = {
    {"Cp932WithJapaneseHead", {"天ぷら\r\n" + Filler("\r\n")}, "犬", "犬\r\n"},
    {"Utf8WithByteOrderMark", {kBom + Filler("\n")}, "犬", U8(u8"犬\n")},
    {"Utf8WithKanjiInTheHeadOnly", {U8(u8"天ぷら\r\n") + Filler("\r\n")}, "犬", U8(u8"犬\r\n")},
    {"Utf8WithKanjiInTheTailOnly", {Filler("\n") + U8(u8"天ぷら\n")}, "犬", U8(u8"犬\n")},
    // Beyond 4 GiB too: the file is never held, and a failed append is cut
    // back by the full 64-bit length.
    {"AllNulSparse", {"", std::uint64_t{5} << 30}, "犬", "\r\n犬\r\n"},
    {"LastLineWithoutLineEnd", {"天\r\n" + Filler("\r\n") + "tea"}, "犬", "\r\n犬\r\n"},
    // The LF is the second byte of the pair 0x82 starts.
    {"Cp932EndingInALeadByteAndLf", {"天\r\n" + Filler("\r\n") + "a\x82\n"}, "犬", "\r\n犬\r\n"},
    {"Cp932EndingInTwoPairsAndLf", {Filler("\r\n") + "a\x81\x81\x81\x81\n"}, "犬", "犬\r\n"},
    // A kanji and an @ whose CP932 bytes are a 3-byte UTF-8 sequence and an
    // @: the ASCII file (as far as seen) would read as UTF-8 after them.
    {"AsciiFileKeptFromTurningUtf8", {Filler("\r\n")}, "\xE3\x81\x81\x40", ""},
    // Bytes CP932 cannot read (р holds 0x80) make valid UTF-8 UTF-8, in
    // either end; a pair cut by the end of the first MiB proves nothing.
    {"Utf8CyrillicInTheHead", {U8(u8"мир\n") + Filler("\n")}, "привет", U8(u8"привет\n")},
    {"Utf8CyrillicInTheTail", {Filler("\n") + U8(u8"мир\n")}, "привет", U8(u8"привет\n")},
    {"Cp932PairAcrossTheFirstMiB",
     {std::string((std::size_t{1} << 20) - 1, 'a') + "\x81\x40\r\n" + Filler("\r\n")},
     "犬",
     "犬\r\n"},
    {"InvalidUtf8SeenKeepsItCp932",
     {"\xFF\r\n" + Filler("\r\n")},
     "\xE3\x81\x81\x40",
     "\xE3\x81\x81\x40\r\n"},
};

void PrintTo(const AppendCase& c, std::ostream* out) { *out << c.name; }

std::uint64_t SizeOf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    return static_cast<std::uint64_t>(size);
}

std::string LastBytes(const std::string& path, std::size_t count) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    std::string bytes(count, '\0');
    const ssize_t got = ::pread(fd, bytes.data(), count, size - static_cast<off_t>(count));
    ::close(fd);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

class LargeFileAppendTest : public ::testing::TestWithParam<AppendCase> {
protected:
    TempTree tree;
    std::string file = tree.program + "/collection.txt";
};

TEST_P(LargeFileAppendTest, AppendsInTheFilesEncodingReadingOnlyItsEnds) {
    const AppendCase& c = GetParam();
    if (c.file.holes > 0) {
        TempTree::WriteBytes(file, "");
        ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(c.file.holes)), 0);
    } else {
        TempTree::WriteBytes(file, c.file.bytes);
    }
    const std::uint64_t sizeBefore = SizeOf(file);
    const std::string endBefore = LastBytes(file, 64);

    graywick::FileClassWin32 handle;
    handle.Open(TempTree::Bs(file).c_str(), graywick::ReadWriteExisting);
    const std::uint64_t readBefore = BytesReadSoFar();
    try {
        AppendLineInFileEncoding(handle, c.line + "\r\n");
        EXPECT_FALSE(c.appended.empty()) << "appended";
    } catch (ErrorCodeNum code) {
        EXPECT_TRUE(c.appended.empty()) << "refused";
        EXPECT_EQ(code, ErrWrite);
    }
    const std::uint64_t read = BytesReadSoFar() - readBefore;
    handle.Close();

    // The first and the last MiB, and the little that reading /proc takes.
    EXPECT_LE(read, (std::uint64_t{2} << 20) + 4096);
    EXPECT_EQ(SizeOf(file), sizeBefore + c.appended.size());
    EXPECT_EQ(LastBytes(file, 64 + c.appended.size()), endBefore + c.appended);
}

INSTANTIATE_TEST_SUITE_P(Files, LargeFileAppendTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
