// Replaces a file's whole content so that a failure on the way leaves the old
// file as it was.
#pragma once

#include <cstdint>

namespace graywick {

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

}  // namespace graywick
