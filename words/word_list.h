// A word list: the words of one slot in spin order, each a CP932 byte string.
#pragma once

#include <string>
#include <vector>

using WordList = std::vector<std::string>;
