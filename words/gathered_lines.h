// Lines handed to a sink in large blocks: a file of millions of short words
// goes to the sink (a comparison with the file, a write) a megabyte at a
// time instead of two small pieces a word.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "graywick/replace_file.h"

class GatheredLines {
public:
    explicit GatheredLines(graywick::PieceSink& sink) : sink_(sink) {}
    GatheredLines(const GatheredLines&) = delete;
    GatheredLines& operator=(const GatheredLines&) = delete;

    // Adds `bytes` (a word, a line end); false once the sink has stopped.
    bool Put(std::string_view bytes) {
        if (!ok_) return false;
        if (bytes.size() > kBlock - held_) return PutLarge(bytes);
        std::memcpy(block_.get() + held_, bytes.data(), bytes.size());
        held_ += bytes.size();
        return true;
    }
    // A line: `bytes`, then `end`.
    bool PutLine(std::string_view bytes, std::string_view end) {
        if (!ok_) return false;
        if (bytes.size() + end.size() > kBlock - held_) return Put(bytes) && Put(end);
        char* at = block_.get() + held_;
        std::memcpy(at, bytes.data(), bytes.size());
        std::memcpy(at + bytes.size(), end.data(), end.size());
        held_ += bytes.size() + end.size();
        return true;
    }
    // Hands over what is held; whether everything reached the sink.
    bool Finish() {
        if (ok_ && held_ > 0) ok_ = sink_.Put(block_.get(), held_);
        held_ = 0;
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    // As large as the write buffer of the file layer, so a full block goes
    // straight to the file.
    static constexpr std::size_t kBlock = std::size_t{1} << 20;

    bool PutLarge(std::string_view bytes) {
        if (!Finish()) return false;
        if (bytes.size() >= kBlock) {
            ok_ = sink_.Put(bytes.data(), bytes.size());
            return ok_;
        }
        std::memcpy(block_.get(), bytes.data(), bytes.size());
        held_ = bytes.size();
        return true;
    }

    graywick::PieceSink& sink_;
    std::unique_ptr<char[]> block_{new char[kBlock]};
    std::size_t held_ = 0;
    bool ok_ = true;
};
