// Decoding the program's pictures. Private to platform/vcl.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vcl {

// "BMP" for a Windows bitmap file, "PNG" for a PNG file; null for anything
// else.
inline const char* KnownPictureFormat(const unsigned char* data, std::size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return "BMP";
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= sizeof kPng) {
        bool same = true;
        for (std::size_t i = 0; i < sizeof kPng; ++i) same = same && data[i] == kPng[i];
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
        buffer_.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                static_cast<qsizetype>(size)));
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
    return QImage::fromData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
}

// The pixels of an uncompressed BMP of 24 or 32 bits per pixel, stored top
// down (a negative height) with its rows on 4-byte boundaries in memory: where
// they lie and how, as its header tells. Nothing for any other picture.
struct PixelsInPlace {
    const unsigned char* pixels;
    int width;
    int height;
    qsizetype stride;
    int bitsPerPixel;
};
inline std::optional<PixelsInPlace> PixelsInPlaceOf(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size < 54 || data[0] != 'B' || data[1] != 'M') return {};
    auto little = [data](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | data[at + static_cast<std::size_t>(i)];
        return value;
    };
    const std::uint32_t pixelsAt = little(10, 4);
    const std::uint32_t headerSize = little(14, 4);
    const auto width = static_cast<std::int32_t>(little(18, 4));
    const auto height = static_cast<std::int32_t>(little(22, 4));
    const std::uint32_t bits = little(28, 2);
    if (headerSize < 40 || little(26, 2) != 1 || (bits != 24 && bits != 32) || little(30, 4) != 0)
        return {};
    if (width <= 0 || height >= 0 || height == INT32_MIN || width > (INT_MAX - 3) / 4) return {};
    const std::uint64_t rows = static_cast<std::uint64_t>(-static_cast<std::int64_t>(height));
    const std::uint64_t stride =
        (static_cast<std::uint64_t>(width) * (bits / 8) + 3) & ~std::uint64_t{3};
    if (pixelsAt < std::uint64_t{14} + headerSize || pixelsAt + stride * rows > size) return {};
    const unsigned char* const pixels = data + pixelsAt;
    if (reinterpret_cast<std::uintptr_t>(pixels) % 4 != 0) return {};
    return PixelsInPlace{pixels, width, static_cast<int>(rows), static_cast<qsizetype>(stride),
                         static_cast<int>(bits)};
}

// Such a BMP as an image over `data` itself: nothing is decoded or copied, so
// the bytes must outlive the image and whatever is made from it. Pixels of 24
// bits, or of 32 bits whose fourth byte is 255 (the screen's own layout,
// drawn without any conversion). A null image for any other picture.
inline QImage PictureInPlace(const unsigned char* data, std::size_t size) {
    const std::optional<PixelsInPlace> in = PixelsInPlaceOf(data, size);
    if (!in) return {};
    if (in->bitsPerPixel == 24) {
        return QImage(in->pixels, in->width, in->height, in->stride, QImage::Format_BGR888);
    }
    // Qt's 32-bit pixels are words, whose bytes run blue, green, red only on
    // a little-endian machine; and Qt takes the fourth byte as opaque, so a
    // picture that keeps anything else there is decoded instead.
    if constexpr (std::endian::native != std::endian::little) return {};
    const std::size_t bytes =
        static_cast<std::size_t>(in->stride) * static_cast<std::size_t>(in->height);
    for (std::size_t at = 3; at < bytes; at += 4) {
        if (in->pixels[at] != 255) return {};
    }
    return QImage(in->pixels, in->width, in->height, in->stride, QImage::Format_RGB32);
}

// The size a BMP or PNG file's header states, read without decoding the
// pixels; an invalid size for anything else.
inline QSize StatedPictureSize(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return {};
    const char* format = KnownPictureFormat(data, size);
    if (format == nullptr) return {};
    QSize stated = KnownFormatReader(data, size, format).Reader().size();
    // Qt's BMP reader gives a picture stored top down its negative height.
    if (stated.height() < 0 && stated.height() != INT_MIN) stated.setHeight(-stated.height());
    return stated;
}

}  // namespace vcl
