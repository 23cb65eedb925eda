// Word work that can run for seconds on a list of millions of words (the
// reading, the split, the duplicate check, a rewrite) is done in pieces of
// about 16 MiB or a million words. Between two pieces the end of the session
// is looked for: the work gives up, and the request is served at once.
#pragma once

#include <cstddef>

// The amount of work (bytes, or words) between two looks.
inline constexpr std::size_t kLongWorkPiece = std::size_t{16} << 20;
inline constexpr std::size_t kLongWorkWords = std::size_t{1} << 20;

// Names the step to the test seam (`step:<name of the file>`, see
// platform/win32/stop_point.h), then throws ErrRead when the end of the
// session has been asked for.
void StepOfLongWork(const char* step, const char* fileName = nullptr);
