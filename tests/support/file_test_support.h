// Shared helpers of the file class tests: a fresh tree and a way to tell the
// thrown error code.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "graywick/error_code.h"
#include "tests/support/temp_tree.h"

// The code an action throws, or nothing when it returns normally.
inline std::optional<ErrorCodeNum> Thrown(const std::function<void()>& action) {
    try {
        action();
    } catch (ErrorCodeNum code) {
        return code;
    }
    return std::nullopt;
}

class FileClassTest : public ::testing::Test {
protected:
    // A file of the tree, in the backslash form in which the program names it.
    std::string Name(const std::string& leaf) const {
        return TempTree::Bs(tree.temp) + "\\" + leaf;
    }
    std::string LinuxPath(const std::string& leaf) const { return tree.temp + "/" + leaf; }

    TempTree tree;
};
