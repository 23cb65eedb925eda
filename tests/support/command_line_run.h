// The command line run in the test's own process: what HandleCommandLine
// returns and prints, with the arguments given after the program's name.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

inline std::string Utf8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

inline Outcome Invoke(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "kessamin");
    std::ostringstream out, err;
    Outcome outcome;
    outcome.status =
        HandleCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}
