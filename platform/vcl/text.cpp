#include "text.h"

#include "translation_qt.h"

#include <QList>

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vcl {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// The iconv descriptors of this thread, opened on first use and kept:
// opening one looks its code pages up anew, which costs more than the short
// texts converted (a spinning slot converts a word every few milliseconds).
class OpenDescriptors {
public:
    OpenDescriptors() = default;
    OpenDescriptors(const OpenDescriptors&) = delete;
    OpenDescriptors& operator=(const OpenDescriptors&) = delete;
    ~OpenDescriptors() {
        for (const Entry& entry : entries_)
            if (entry.cd != reinterpret_cast<iconv_t>(-1)) iconv_close(entry.cd);
    }
    iconv_t For(const char* to, const char* from) {
        for (const Entry& entry : entries_)
            if (std::strcmp(entry.to, to) == 0 && std::strcmp(entry.from, from) == 0)
                return entry.cd;
        entries_.push_back({to, from, iconv_open(to, from)});
        return entries_.back().cd;
    }

private:
    struct Entry {
        const char* to;  // string literals
        const char* from;
        iconv_t cd;
    };
    std::vector<Entry> entries_;
};

// A conversion from its start: the kept descriptor with its state reset.
class Converter {
public:
    Converter(const char* to, const char* from) {
        thread_local OpenDescriptors open;
        cd_ = open.For(to, from);
        if (valid()) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace

QString ToQString(const String& bytes) {
    QString result;
    if (bytes.empty()) return result;
    Converter cd("UTF-16LE", "CP932");
    if (!cd.valid()) {
        // No CP932 in this C library: show ASCII and mark everything else.
        for (unsigned char c : bytes)
            result.append(c < 0x80 ? QChar(char16_t{c}) : QChar(kReplacement));
        return result;
    }
    std::vector<char> out(bytes.size() * 4 + 8);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        const std::size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        const auto produced = static_cast<qsizetype>(outPtr - out.data()) / 2;
        result.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(out.data()), produced));
        if (rc != static_cast<std::size_t>(-1)) break;
        if (error == E2BIG) continue;
        // EILSEQ or EINVAL: one byte that does not decode; skip it alone so
        // that a following ASCII character survives.
        result.append(QChar(kReplacement));
        ++in;
        --inLeft;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return result;
}

namespace {

// The CP932 bytes of one character beyond ASCII; false when CP932 has none.
bool EncodeCharacter(const Converter& cd, uint codePoint, char (&out)[8], std::size_t& length) {
    if (!cd.valid()) return false;
    unsigned char in[4] = {static_cast<unsigned char>(codePoint & 0xFF),
                           static_cast<unsigned char>((codePoint >> 8) & 0xFF),
                           static_cast<unsigned char>((codePoint >> 16) & 0xFF),
                           static_cast<unsigned char>((codePoint >> 24) & 0xFF)};
    char* inPtr = reinterpret_cast<char*>(in);
    std::size_t inLeft = sizeof in;
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        return false;
    }
    length = static_cast<std::size_t>(outPtr - out);
    return true;
}

}  // namespace

String FromQString(const QString& text) {
    String result;
    if (text.isEmpty()) return result;
    const QList<uint> codePoints = text.toUcs4();
    Converter cd("CP932", "UTF-32LE");
    char out[8];
    for (const uint codePoint : codePoints) {
        if (codePoint < 0x80) {
            result.push_back(static_cast<char>(codePoint));
            continue;
        }
        std::size_t length = 0;
        if (!EncodeCharacter(cd, codePoint, out, length)) {
            result.push_back('?');
            continue;
        }
        result.append(out, length);
    }
    return result;
}

char32_t FirstCharacterNotInCp932(const QString& text) {
    const QList<uint> codePoints = text.toUcs4();
    Converter cd("CP932", "UTF-32LE");
    char out[8];
    for (const uint codePoint : codePoints) {
        if (codePoint < 0x80) continue;
        std::size_t length = 0;
        if (!EncodeCharacter(cd, codePoint, out, length)) return static_cast<char32_t>(codePoint);
    }
    return 0;
}

void KeptText::SetShown(std::string_view text) {
    bytes.assign(text.data(), text.size());
    shown = Translated(ToQString(bytes));
}

}  // namespace vcl
