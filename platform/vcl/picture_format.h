// Decoding the program's pictures. Private to platform/vcl.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <climits>
#include <cstddef>

namespace vcl {

// "BMP" for a Windows bitmap file, "PNG" for a PNG file; null for anything
// else.
inline const char* KnownPictureFormat(const unsigned char* data, std::size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return "BMP";
    static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= sizeof png) {
        bool same = true;
        for (std::size_t i = 0; i < sizeof png; ++i) same = same && data[i] == png[i];
        if (same) return "PNG";
    }
    return nullptr;
}

// Qt's own reader for picture bytes of a known format: asking every image
// plugin whether it reads them would load each plugin and its libraries
// (JPEG's among them) just to hear no.
class KnownFormatReader {
public:
    KnownFormatReader(const unsigned char* data, std::size_t size, const char* format) {
        buffer_.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
        reader_.setFormat(format);
        reader_.setAutoDetectImageFormat(false);
    }
    QImageReader& Reader() { return reader_; }

private:
    QBuffer buffer_;
    QImageReader reader_;
};

// The picture in `data`; a null image when it cannot be decoded. BMP and
// PNG bytes go straight to Qt's own decoders.
inline QImage DecodePicture(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return {};
    if (const char* format = KnownPictureFormat(data, size)) {
        QImage image = KnownFormatReader(data, size, format).Reader().read();
        if (!image.isNull()) return image;
    }
    return QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
}

// The size a BMP or PNG file's header states, read without decoding the
// pixels; an invalid size for anything else.
inline QSize StatedPictureSize(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return {};
    const char* format = KnownPictureFormat(data, size);
    if (format == nullptr) return {};
    return KnownFormatReader(data, size, format).Reader().size();
}

}  // namespace vcl
