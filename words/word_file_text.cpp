#include "words/word_file_text.h"

#include "graywick/error_code.h"
#include "words/word_list_format.h"

namespace {

bool StartsAsUtf16(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// The words of a UTF-8 text, line by line: a line that does not convert is
// left out.
void AppendUtf8Lines(std::string_view text, WordList& list, WordFileRecord& record,
                     std::vector<LeftOutLine>* leftOut) {
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
            text[next] == '\n')
            ++next;
        text.remove_prefix(next);
        if (const auto converted = Utf8ToCp932(line)) {
            AppendWordsFromBytes(converted->data(), converted->size(), list);
        } else {
            record.mayRewrite = false;
            if (leftOut != nullptr) leftOut->push_back({list.size(), std::string(line)});
        }
    }
}

}  // namespace

WordFileRecord AppendWordsFromFileBytes(std::string_view bytes, WordList& list,
                                        std::vector<LeftOutLine>* leftOut) {
    WordFileRecord record;
    const std::size_t wordsBefore = list.size();
    if (StartsAsUtf16(bytes)) {
        // Not a text of either encoding: no word, and the file stays.
        record.mayRewrite = false;
        record.allRead = false;
        return record;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        // What stands behind a NUL is not read, so it must not be written over.
        record.mayRewrite = false;
        record.allRead = false;
    }
    record.format = DetectTextFormat(bytes);
    if (record.format.encoding == TextEncoding::Cp932) {
        AppendWordsFromBytes(bytes.data(), bytes.size(), list);
    } else {
        // A copy first: `bytes` may lie in the list's own room for reading,
        // which the converted words are written over.
        const std::string own(bytes);
        std::string_view text = own;
        if (record.format.byteOrderMark) text.remove_prefix(kUtf8ByteOrderMark.size());
        // Mostly the whole text converts at once; line by line otherwise.
        const auto converted = record.allRead ? Utf8ToCp932(text) : std::nullopt;
        if (converted) {
            AppendWordsFromBytes(converted->data(), converted->size(), list);
        } else {
            AppendUtf8Lines(text, list, record, leftOut);
        }
    }
    if (list.size() == wordsBefore && !bytes.empty()) record.mayRewrite = false;
    return record;
}

std::string WordFileBytes(const WordList& list, TextFormat format,
                          const std::vector<LeftOutLine>& leftOut) {
    const std::string prefix = format.byteOrderMark ? std::string(kUtf8ByteOrderMark) : std::string();
    if (leftOut.empty()) {
        const auto text = ToFileText(WordListBytes(list), format);
        if (!text) throw ErrWrite;
        return prefix + *text;
    }
    std::string bytes = prefix;
    std::size_t nextLeftOut = 0;
    auto putLeftOutBefore = [&](std::size_t index) {
        for (; nextLeftOut < leftOut.size() && leftOut[nextLeftOut].wordsBefore <= index;
             ++nextLeftOut) {
            bytes += leftOut[nextLeftOut].bytes;
            bytes += "\r\n";
        }
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        putLeftOutBefore(i);
        const auto word = ToFileText(list[i], format);
        if (!word) throw ErrWrite;
        bytes += *word;
        bytes += "\r\n";
    }
    putLeftOutBefore(SIZE_MAX);
    return bytes;
}
