#include "graywick/replace_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <string_view>

#include "graywick/error_code.h"
#include "platform/win32/stop_point.h"
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"

namespace graywick {

namespace {

// Names of temporary copies: "<file>.~<16 hex digits>.tmp". Earlier copies
// of the program numbered them ("<file>.~<n>.tmp"); those count as ours too.
constexpr std::string_view kTemporaryMark = ".~";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kRandomDigits = 16;
constexpr std::size_t kMostNumberDigits = 2;
// A name drawn at random is taken with a chance of 1 in 2^64; tries beyond the
// first are there for the impossible, not for a crowded folder.
constexpr int kTemporaryNameTries = 8;

// Closes a handle unless it was handed on; never throws.
class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ~ScopedHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE handle) {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
        handle_ = handle;
    }
    // Closes now and reports whether the close went well.
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != FALSE;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

bool WriteAll(HANDLE file, const void* data, std::uint32_t size) {
    if (size == 0) {
        return true;
    }
    DWORD written = 0;
    return WriteFile(file, data, size, &written, nullptr) != FALSE && written == size;
}

// Up to and including the last '\' (never the second byte of a double-byte
// character); empty for a bare name.
std::string FolderPart(const std::string& path) {
    const std::size_t slash = sysutils::LastDelimiter(path, "\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
    const std::size_t slash = sysutils::LastDelimiter(path, "\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool AllOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// Whether `entry` is a temporary copy this program made for the file `name`.
bool IsTemporaryCopyOf(std::string_view entry, std::string_view name) {
    const std::size_t fixed = name.size() + kTemporaryMark.size() + kTemporaryEnd.size();
    if (entry.size() <= fixed || entry.substr(0, name.size()) != name ||
        entry.substr(name.size(), kTemporaryMark.size()) != kTemporaryMark ||
        entry.substr(entry.size() - kTemporaryEnd.size()) != kTemporaryEnd) {
        return false;
    }
    const std::string_view middle =
        entry.substr(name.size() + kTemporaryMark.size(), entry.size() - fixed);
    return (middle.size() == kRandomDigits && AllOf(middle, "0123456789abcdef")) ||
           (middle.size() <= kMostNumberDigits && AllOf(middle, "0123456789"));
}

// Removes the temporary copies of `target` that an earlier run left behind
// when it was ended in the middle of a rewrite. A copy that a running
// program still writes is held (unshared) by it, so it cannot be opened and
// stays; one that can be opened is removed while it is held here, so no
// other program can take it up in between. Failures only leave a copy where
// it is.
void RemoveLeftoverCopies(const std::string& target) {
    const std::string folder = FolderPart(target);
    const std::string name = NamePart(target);
    const std::string pattern =
        folder + name + std::string(kTemporaryMark) + "*" + std::string(kTemporaryEnd);
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if (found.dwFileAttributes != FILE_ATTRIBUTE_NORMAL ||
            !IsTemporaryCopyOf(found.cFileName, name)) {
            continue;
        }
        const std::string leftover = folder + found.cFileName;
        const ScopedHandle held(CreateFileA(leftover.c_str(), GENERIC_READ, 0, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (held.valid()) {
            DeleteFileA(leftover.c_str());
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

std::string RandomDigits() {
    static std::random_device source;
    const std::uint64_t value =
        (static_cast<std::uint64_t>(source()) << 32) ^ static_cast<std::uint64_t>(source());
    std::string digits(kRandomDigits, '0');
    for (std::size_t i = 0; i < kRandomDigits; ++i) {
        digits[kRandomDigits - 1 - i] = "0123456789abcdef"[(value >> (4 * i)) & 0xFu];
    }
    return digits;
}

// The name a symlink leads to, so that the file it names is replaced and the
// link stays a link. Throws ErrWrite when it cannot be told.
std::string FinalName(HANDLE file) {
    std::string name(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleA(
            file, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            throw ErrWrite;
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.assign(length, '\0');
    }
}

// Compares the pieces handed to it with the open file's bytes from the
// start, read in pieces of its own; any failure counts as a difference.
class FileComparison final : public PieceSink {
public:
    explicit FileComparison(HANDLE file) : file_(file) {}
    bool Put(const char* data, std::size_t size) override {
        while (size > 0) {
            if (at_ == held_ && !Refill()) return false;
            const std::size_t part = std::min(size, held_ - at_);
            if (std::memcmp(buffer_.get() + at_, data, part) != 0) return false;
            at_ += part;
            data += part;
            size -= part;
        }
        return true;
    }
    // Whether the file ends where the pieces ended.
    bool AtEnd() {
        if (at_ != held_) return false;
        DWORD extra = 0;
        return ReadFile(file_, buffer_.get(), 1, &extra, nullptr) != FALSE && extra == 0;
    }
    bool Ready() const { return buffer_ != nullptr; }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 16;
    bool Refill() {
        DWORD got = 0;
        if (ReadFile(file_, buffer_.get(), static_cast<DWORD>(kPiece), &got, nullptr) == FALSE ||
            got == 0)
            return false;
        held_ = got;
        at_ = 0;
        return true;
    }
    HANDLE file_;
    std::unique_ptr<char[]> buffer_{new (std::nothrow) char[kPiece]};
    std::size_t held_ = 0;
    std::size_t at_ = 0;
};

// Whether the open file holds exactly the content.
bool HoldsExactly(HANDLE file, const ContentPieces& content) {
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE || high != 0 || low != content.Size()) {
        return false;
    }
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        return false;
    }
    FileComparison comparison(file);
    // Nothing beyond: the file did not grow since its size was taken.
    try {
        return comparison.Ready() && content.HandOver(comparison) && comparison.AtEnd();
    } catch (...) {
        return false;
    }
}

// Writes the pieces handed to it to the open file through one buffer of
// bounded size; a piece as large as the buffer goes straight to the file.
class BufferedWrite final : public PieceSink {
public:
    explicit BufferedWrite(HANDLE file) : file_(file) {}
    bool Put(const char* data, std::size_t size) override {
        if (size >= kBuffer)
            return Flush() && WriteAll(file_, data, static_cast<std::uint32_t>(size));
        if (size > kBuffer - held_ && !Flush()) return false;
        std::memcpy(buffer_.get() + held_, data, size);
        held_ += size;
        return true;
    }
    bool Flush() {
        const bool written = WriteAll(file_, buffer_.get(), static_cast<std::uint32_t>(held_));
        held_ = 0;
        return written;
    }
    bool Ready() const { return buffer_ != nullptr; }

private:
    static constexpr std::size_t kBuffer = std::size_t{1} << 20;
    HANDLE file_;
    std::unique_ptr<char[]> buffer_{new (std::nothrow) char[kBuffer]};
    std::size_t held_ = 0;
};

bool WriteContent(HANDLE file, const ContentPieces& content) {
    BufferedWrite writing(file);
    try {
        return writing.Ready() && content.HandOver(writing) && writing.Flush();
    } catch (...) {
        return false;
    }
}

// The content of one buffer as one piece.
class OnePiece final : public ContentPieces {
public:
    OnePiece(const void* data, std::uint32_t size)
        : data_(static_cast<const char*>(data)), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    bool HandOver(PieceSink& sink) const override { return size_ == 0 || sink.Put(data_, size_); }

private:
    const char* data_;
    std::uint32_t size_;
};

// Makes the temporary copy of `target` (exclusively, with the permission
// bits of `modeFrom` when that is a file), writes `content` into it and flushes
// it, noting each step under `stepName`. The copy stays open in `copy`, so
// no other running program takes it for a leftover and removes it, until it
// has taken the file's place. Throws ErrOpen when no copy can be made;
// returns false when it cannot be written whole (the caller removes it).
bool WriteTemporaryCopy(const std::string& target, const char* stepName,
                        const ContentPieces& content, HANDLE modeFrom, std::string& temporary,
                        ScopedHandle& copy) {
    for (int attempt = 0; attempt < kTemporaryNameTries && !copy.valid(); ++attempt) {
        temporary =
            target + std::string(kTemporaryMark) + RandomDigits() + std::string(kTemporaryEnd);
        copy.reset(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, modeFrom));
        if (!copy.valid() && GetLastError() != EEXIST) {
            break;
        }
    }
    if (!copy.valid()) {
        throw ErrOpen;
    }
    win32seams::StopPoint("copy-made", stepName);
    if (!WriteContent(copy.get(), content)) {
        return false;
    }
    win32seams::StopPoint("copy-written", stepName);
    if (FlushFileBuffers(copy.get()) == FALSE) {
        return false;
    }
    win32seams::StopPoint("copy-flushed", stepName);
    return true;
}

// What is left to do for a file, open in `reading`, that holds its new
// content already: the temporary copies an interrupted earlier replace left
// beside it go (beside the file a trusted link leads to).
void KeepOpenFile(const char* path, HANDLE reading) {
    std::string kept = path;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        try {
            kept = FinalName(reading);
        } catch (...) {
            kept.clear();
        }
    }
    if (!kept.empty()) {
        RemoveLeftoverCopies(kept);
    }
    win32seams::StopPoint("kept", path);
}

}  // namespace

void KeepFileContent(const char* path) {
    if (path == nullptr || *path == '\0') {
        throw ErrWrite;
    }
    const ScopedHandle reading(
        CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!reading.valid()) {
        throw ErrWrite;
    }
    KeepOpenFile(path, reading.get());
}

void ReplaceFileContent(const char* path, const void* data, std::uint32_t size, SameContent same) {
    ReplaceFileContent(path, OnePiece(data, size), same);
}

void ReplaceFileContent(const char* path, const ContentPieces& content, SameContent same) {
    if (path == nullptr || content.Size() > UINT32_MAX) {
        throw ErrWrite;
    }
    if (path == nullptr || *path == '\0') {
        throw ErrWrite;
    }
    std::string target = path;

    // A file that already holds the new bytes is only read, never opened for
    // writing: that would copy a file of a folder this user cannot write
    // into the per-user store, for nothing.
    if (same == SameContent::Keep) {
        const ScopedHandle reading(CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (reading.valid() && HoldsExactly(reading.get(), content)) {
            KeepOpenFile(path, reading.get());
            return;
        }
    }

    // The file being replaced lends its permission bits to the new one. It is
    // held (unshared, opened for writing) until it has been replaced. One that
    // is there but cannot be opened so is left as it is: held by another
    // opener, made read-only by the user, a link someone else could have
    // planted, a link that leads nowhere, or no regular file at all.
    const ScopedHandle old(CreateFileA(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (!old.valid() && attributes != INVALID_FILE_ATTRIBUTES) {
        throw ErrWrite;
    }
    if (old.valid() && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        target = FinalName(old.get());
    }

    RemoveLeftoverCopies(target);

    std::string temporary;
    ScopedHandle copy;
    bool written = false;
    try {
        written = WriteTemporaryCopy(target, path, content, old.get(), temporary, copy);
    } catch (...) {
        throw ErrWrite;
    }
    if (!written || !MoveFileExA(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        copy.close();
        DeleteFileA(temporary.c_str());
        throw ErrWrite;
    }
    win32seams::StopPoint("replaced", path);
    // The content is on the disk already; a failing close changes nothing.
    copy.close();
}

bool MakeFileWhole(const char* path, const void* data, std::uint32_t size) {
    if (path == nullptr || *path == '\0') {
        throw ErrWrite;
    }
    const std::string target = path;
    if (GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    RemoveLeftoverCopies(target);
    std::string temporary;
    ScopedHandle copy;
    const bool written =
        WriteTemporaryCopy(target, path, OnePiece(data, size), nullptr, temporary, copy);
    // Without MOVEFILE_REPLACE_EXISTING the copy never takes the place of a
    // file that appeared meanwhile.
    const bool named =
        written && MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    const bool taken = !named && written && GetLastError() == EEXIST;
    if (!named) {
        copy.close();
        DeleteFileA(temporary.c_str());
        if (taken) {
            return false;
        }
        throw ErrWrite;
    }
    win32seams::StopPoint("made", path);
    copy.close();
    return true;
}

}  // namespace graywick
