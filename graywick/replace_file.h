// Replaces a file's whole content so that a failure on the way leaves the old
// file as it was.
#pragma once

#include <cstddef>
#include <cstdint>

namespace graywick {

// Takes content piece by piece; false stops the one who hands it over.
class PieceSink {
public:
    virtual bool Put(const char* data, std::size_t size) = 0;

protected:
    ~PieceSink() = default;
};

// Content that need not stand in one buffer: it is handed over in pieces,
// in order, as often as it is asked for (once to be compared with the file,
// once to be written).
class ContentPieces {
public:
    // The whole content's size in bytes.
    virtual std::uint64_t Size() const = 0;
    // Hands every piece to `sink` in order; false when the sink stopped it.
    // May throw ErrWrite when the content cannot be made.
    virtual bool HandOver(PieceSink& sink) const = 0;

protected:
    ~ContentPieces() = default;
};

// Writes `data` to a new temporary file beside `path` (made exclusively, with
// the permission bits of the file it replaces), flushes it to the disk and
// moves it over `path`, syncing the folder. Any failure removes the temporary
// file, leaves `path` untouched and throws ErrWrite. A file that another
// opener holds is not replaced.
//
// With SameContent::Keep, a file that already holds exactly `data` is left
// as it is (not even its time changes): nothing is written, only the
// temporary copies an interrupted earlier replace left beside it go.
enum class SameContent { Replace, Keep };
void ReplaceFileContent(const char* path, const void* data, std::uint32_t size,
                        SameContent same = SameContent::Replace);
// As above, with content handed over in pieces (of 4 GiB less one byte at
// most in all), written through one bounded buffer.
void ReplaceFileContent(const char* path, const ContentPieces& content,
                        SameContent same = SameContent::Replace);

// For a file known to hold the content it would be replaced with already
// (its caller saw its bytes): what ReplaceFileContent with SameContent::Keep
// does once it finds the content there, without reading the file through.
// Throws ErrWrite when the file cannot be opened for reading (held by
// another opener, gone, no regular file).
void KeepFileContent(const char* path);

// Makes the file `path`, which is not there yet, holding `data`: written
// whole to a temporary copy beside it (the same kind as above), flushed,
// then given the name, never replacing anything. A failure or a crash on the
// way leaves no file at `path`, not even a part of one. Returns false, having
// written nothing, when something is at `path` already or appears there
// meanwhile. Throws ErrOpen when not even the temporary copy can be made
// (nothing was written), ErrWrite when writing or naming it fails.
bool MakeFileWhole(const char* path, const void* data, std::uint32_t size);

}  // namespace graywick
