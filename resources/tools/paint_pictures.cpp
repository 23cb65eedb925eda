// Paints the program's pictures at build time: the splash picture (480 x 200,
// 32-bit top-down BMP: an evening gradient behind three slot-machine reels)
// and the window icon (32 x 32, 32-bit top-down BMP: a pair of cherries on a
// golden tile).
// Given a third argument, it also writes the desktop's icons into that
// folder: kessamin-<size>.png (16 to 256 pixels, transparent around the
// tile) and kessamin.svg, all from the same figures as the window icon.
//
//   paint_pictures <splash.bmp> <icon.bmp> [<icon folder>]
//
// Shapes are drawn with 4 x 4 samples per pixel, so their edges are smooth.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Color {
    double r, g, b;
};

Color Mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Canvas {
public:
    // Starts fully transparent.
    Canvas(int width, int height)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width * height), Color{0, 0, 0}),
          alpha_(static_cast<std::size_t>(width * height), 0.0) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Every pixel gets the colour `paint` gives for its centre.
    void Fill(const std::function<Color(double, double)>& paint) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                At(x, y) = paint(x + 0.5, y + 0.5);
                alpha_[Index(x, y)] = 1.0;
            }
        }
    }

    // Blends `paint` over the pixels of the box where `inside` holds, by the
    // share of samples inside. `inside` and `paint` take pixel coordinates
    // divided by `scale`.
    void Shape(double left, double top, double right, double bottom,
               const std::function<bool(double, double)>& inside,
               const std::function<Color(double, double)>& paint, double opacity = 1.0,
               double scale = 1.0) {
        left *= scale;
        top *= scale;
        right *= scale;
        bottom *= scale;
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(right)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        hits += inside((x + (sx + 0.5) / 4) / scale, (y + (sy + 0.5) / 4) / scale)
                                    ? 1
                                    : 0;
                    }
                }
                if (hits > 0) {
                    Blend(x, y, paint((x + 0.5) / scale, (y + 0.5) / scale), opacity * hits / 16.0);
                }
            }
        }
    }

    // Rows of blue, green, red and 255 bytes from the top down (a negative
    // height): the byte order of a screen's pixels. Two bytes after the
    // 54-byte header put the rows on 4-byte boundaries of the file, so the
    // program can paint them where they lie, as they are.
    bool SaveBmp(const std::string& path) const {
        constexpr std::uint32_t kPixelsAt = 56;
        const std::uint32_t rowSize = static_cast<std::uint32_t>(width_ * 4);
        const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(height_);
        std::vector<unsigned char> file;
        auto put16 = [&](std::uint32_t v) {
            file.push_back(static_cast<unsigned char>(v & 0xFF));
            file.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
        };
        auto put32 = [&](std::uint32_t v) {
            put16(v & 0xFFFF);
            put16(v >> 16);
        };
        file.push_back('B');
        file.push_back('M');
        put32(kPixelsAt + imageSize);  // file size
        put32(0);                      // reserved
        put32(kPixelsAt);              // offset of the pixels
        put32(40);                     // BITMAPINFOHEADER
        put32(static_cast<std::uint32_t>(width_));
        put32(static_cast<std::uint32_t>(-height_));  // top down
        put16(1);                                     // planes
        put16(32);                                    // bits per pixel
        put32(0);                                     // no compression
        put32(imageSize);
        put32(2835);  // 72 dpi
        put32(2835);
        put32(0);
        put32(0);
        put16(0);  // up to the pixels
        auto byte = [](double v) { return Byte(v); };
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Color c = pixels_[static_cast<std::size_t>(y * width_ + x)];
                file.push_back(byte(c.b));
                file.push_back(byte(c.g));
                file.push_back(byte(c.r));
                file.push_back(255);  // unused, opaque to whoever reads it
            }
        }
        return WriteFile(path, file);
    }

    // Rows of red, green, blue, alpha bytes, each row after a filter byte
    // of 0, deflated into one IDAT chunk.
    bool SavePng(const std::string& path) const {
        std::vector<unsigned char> raw;
        for (int y = 0; y < height_; ++y) {
            raw.push_back(0);
            for (int x = 0; x < width_; ++x) {
                const Color c = pixels_[Index(x, y)];
                const double a = alpha_[Index(x, y)];
                for (const double v : {c.r, c.g, c.b, a}) {
                    raw.push_back(Byte(v));
                }
            }
        }
        uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
        std::vector<unsigned char> packed(packedSize);
        if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
            Z_OK) {
            return false;
        }
        packed.resize(packedSize);

        std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        auto chunk = [&](const char* type, const std::vector<unsigned char>& data) {
            PutBig32(file, static_cast<std::uint32_t>(data.size()));
            const std::size_t typeStart = file.size();
            file.insert(file.end(), type, type + 4);
            file.insert(file.end(), data.begin(), data.end());
            PutBig32(file,
                     static_cast<std::uint32_t>(crc32(0, file.data() + typeStart,
                                                      static_cast<uInt>(file.size() - typeStart))));
        };
        std::vector<unsigned char> header;
        PutBig32(header, static_cast<std::uint32_t>(width_));
        PutBig32(header, static_cast<std::uint32_t>(height_));
        header.insert(header.end(),
                      {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
        chunk("IHDR", header);
        chunk("IDAT", packed);
        chunk("IEND", {});
        return WriteFile(path, file);
    }

    static unsigned char Byte(double v) {
        return static_cast<unsigned char>(std::clamp(std::lround(v * 255.0), 0L, 255L));
    }

    static bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) {
            return false;
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        return std::fclose(out) == 0 && written;
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }
    Color& At(int x, int y) { return pixels_[Index(x, y)]; }

    // Paints `c` over the pixel with coverage `share`; over an opaque pixel
    // this is a plain mix.
    void Blend(int x, int y, Color c, double share) {
        double& alpha = alpha_[Index(x, y)];
        const double after = share + alpha * (1 - share);
        if (alpha >= 1.0) {
            At(x, y) = Mix(At(x, y), c, share);
        } else if (after > 0) {
            const double below = alpha * (1 - share) / after;
            At(x, y) = Mix(c, At(x, y), below);
        }
        alpha = after;
    }

    static void PutBig32(std::vector<unsigned char>& bytes, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
        }
    }

    int width_, height_;
    std::vector<Color> pixels_;
    std::vector<double> alpha_;
};

auto Solid(Color c) {
    return [c](double, double) { return c; };
}

auto Circle(double cx, double cy, double radius) {
    return [=](double x, double y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

auto RoundedBox(double left, double top, double right, double bottom, double radius) {
    return [=](double x, double y) {
        if (x < left || x > right || y < top || y > bottom) {
            return false;
        }
        const double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
        const double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
        return dx * dx + dy * dy <= radius * radius;
    };
}

// Even-odd rule over the polygon's edges.
auto Polygon(std::vector<std::pair<double, double>> points) {
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                inside = !inside;
            }
        }
        return inside;
    };
}

// A thick line from (x0, y0) to (x1, y1) with round ends.
auto Stroke(double x0, double y0, double x1, double y1, double width) {
    return [=](double x, double y) {
        const double vx = x1 - x0, vy = y1 - y0;
        const double t =
            std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        const double dx = x - (x0 + t * vx), dy = y - (y0 + t * vy);
        return dx * dx + dy * dy <= width * width / 4;
    };
}

const Color kCherryRed{0.86, 0.08, 0.16};
const Color kCherryShine{1.0, 0.62, 0.66};
const Color kLeafGreen{0.18, 0.58, 0.22};
const Color kGold{1.0, 0.78, 0.18};
const Color kDeepGold{0.82, 0.52, 0.06};

// A figure of the icon: an outline and how it is filled. The same figures
// are rasterised into the window icon and the PNG icons and written out as
// the SVG icon.
struct Figure {
    enum class Outline { Box, Circle, Polygon, Line } outline;
    // Box: left, top, right, bottom, corner radius. Circle: centre x, y,
    // radius. Line: x0, y0, x1, y1, width (round ends).
    std::vector<double> numbers;
    std::vector<std::pair<double, double>> points;  // Polygon (even-odd)

    enum class Fill { Solid, Vertical, Radial } fill;
    Color from, to;  // Solid uses `from`
    // Vertical: `from` at y = numbers of `span`[0], `to` at `span`[1].
    // Radial: `from` at the centre (span[0], span[1]), `to` at radius span[2].
    std::vector<double> span;
    double opacity = 1.0;

    // The box the outline lies in.
    std::vector<double> Bounds() const {
        const auto& n = numbers;
        switch (outline) {
        case Outline::Box: return {n[0], n[1], n[2], n[3]};
        case Outline::Circle: return {n[0] - n[2], n[1] - n[2], n[0] + n[2], n[1] + n[2]};
        case Outline::Line: {
            const double half = n[4] / 2;
            return {std::min(n[0], n[2]) - half, std::min(n[1], n[3]) - half,
                    std::max(n[0], n[2]) + half, std::max(n[1], n[3]) + half};
        }
        case Outline::Polygon: break;
        }
        std::vector<double> box{points[0].first, points[0].second, points[0].first,
                                points[0].second};
        for (const auto& [x, y] : points) {
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                   std::max(box[3], y)};
        }
        return box;
    }

    std::function<bool(double, double)> Inside() const {
        const auto& n = numbers;
        switch (outline) {
        case Outline::Box: return RoundedBox(n[0], n[1], n[2], n[3], n[4]);
        case Outline::Circle: return Circle(n[0], n[1], n[2]);
        case Outline::Line: return Stroke(n[0], n[1], n[2], n[3], n[4]);
        case Outline::Polygon: break;
        }
        return Polygon(points);
    }

    std::function<Color(double, double)> Paint() const {
        const Color a = from, b = to;
        const std::vector<double> s = span;
        switch (fill) {
        case Fill::Vertical:
            return [=](double, double y) { return Mix(a, b, (y - s[0]) / (s[1] - s[0])); };
        case Fill::Radial:
            return [=](double x, double y) {
                return Mix(a, b, std::clamp(std::hypot(x - s[0], y - s[1]) / s[2], 0.0, 1.0));
            };
        case Fill::Solid: break;
        }
        return Solid(a);
    }
};

void Draw(Canvas& canvas, const std::vector<Figure>& figures, double scale = 1.0) {
    for (const Figure& figure : figures) {
        const std::vector<double> box = figure.Bounds();
        canvas.Shape(box[0], box[1], box[2], box[3], figure.Inside(), figure.Paint(),
                     figure.opacity, scale);
    }
}

Figure SolidFigure(Figure::Outline outline, std::vector<double> numbers, Color color,
                   double opacity = 1.0) {
    return {outline, std::move(numbers), {}, Figure::Fill::Solid, color, color, {}, opacity};
}

// Two cherries on their stems, fitting a box of `size` at (left, top).
std::vector<Figure> Cherries(double left, double top, double size) {
    const double s = size / 100.0;
    auto at = [&](double x, double y) { return std::pair{left + x * s, top + y * s}; };
    const auto [stemX, stemY] = at(58, 10);
    const auto [leftX, leftY] = at(30, 68);
    const auto [rightX, rightY] = at(72, 72);
    std::vector<Figure> figures = {
        SolidFigure(Figure::Outline::Line, {stemX, stemY, leftX, leftY - 18 * s, 5 * s},
                    kLeafGreen),
        SolidFigure(Figure::Outline::Line, {stemX, stemY, rightX, rightY - 18 * s, 5 * s},
                    kLeafGreen),
        {Figure::Outline::Polygon,
         {},
         {at(58, 10), at(86, 4), at(92, 18), at(66, 20)},
         Figure::Fill::Solid,
         kLeafGreen,
         kLeafGreen,
         {}},
    };
    for (const auto& [cx, cy] : {std::pair{leftX, leftY}, std::pair{rightX, rightY}}) {
        const double r = 20 * s;
        figures.push_back({Figure::Outline::Circle,
                           {cx, cy, r},
                           {},
                           Figure::Fill::Radial,
                           kCherryRed,
                           Color{0.45, 0.0, 0.05},
                           {cx - r * 0.4, cy - r * 0.4, r * 1.6}});
        figures.push_back(SolidFigure(Figure::Outline::Circle,
                                      {cx - r * 0.4, cy - r * 0.4, r * 0.22}, kCherryShine, 0.8));
    }
    return figures;
}

// A five-pointed star centred at (cx, cy).
void Star(Canvas& canvas, double cx, double cy, double radius) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    canvas.Shape(cx - radius, cy - radius, cx + radius, cy + radius, Polygon(points),
                 [=](double, double y) {
                     return Mix(kGold, kDeepGold, (y - (cy - radius)) / (2 * radius));
                 });
}

// A blue gem: a crown above a point.
void Gem(Canvas& canvas, double cx, double cy, double radius) {
    const Color light{0.45, 0.85, 1.0}, dark{0.05, 0.32, 0.78};
    canvas.Shape(cx - radius, cy - radius, cx + radius, cy + radius,
                 Polygon({{cx - radius * 0.55, cy - radius * 0.7},
                          {cx + radius * 0.55, cy - radius * 0.7},
                          {cx + radius, cy - radius * 0.2},
                          {cx, cy + radius},
                          {cx - radius, cy - radius * 0.2}}),
                 [=](double x, double) {
                     return Mix(light, dark,
                                std::clamp((x - (cx - radius)) / (2 * radius), 0.0, 1.0));
                 });
    canvas.Shape(cx - radius, cy - radius, cx + radius, cy + radius,
                 Polygon({{cx - radius * 0.3, cy - radius * 0.55},
                          {cx + radius * 0.1, cy - radius * 0.55},
                          {cx - radius * 0.15, cy - radius * 0.25}}),
                 Solid(Color{1, 1, 1}), 0.6);
}

void PaintSplash(Canvas& canvas) {
    const double w = canvas.Width(), h = canvas.Height();
    // An evening sky: violet above, warm orange below.
    canvas.Fill([=](double, double y) {
        const double t = y / h;
        return t < 0.6 ? Mix(Color{0.20, 0.10, 0.40}, Color{0.75, 0.25, 0.45}, t / 0.6)
                       : Mix(Color{0.75, 0.25, 0.45}, Color{1.0, 0.62, 0.25}, (t - 0.6) / 0.4);
    });
    // Lights along the top and bottom edges.
    for (int i = 0; i < 24; ++i) {
        const double x = 10 + i * (w - 20) / 23;
        for (const double y : {9.0, h - 9}) {
            const Color lamp = i % 2 == 0 ? Color{1.0, 0.95, 0.6} : Color{1.0, 0.55, 0.35};
            canvas.Shape(x - 5, y - 5, x + 5, y + 5, Circle(x, y, 6), Solid(lamp), 0.35);
            canvas.Shape(x - 4, y - 4, x + 4, y + 4, Circle(x, y, 3.2), Solid(lamp));
        }
    }
    // The cabinet: a golden frame around three reels.
    canvas.Shape(56, 26, w - 56, h - 26, RoundedBox(56, 26, w - 56, h - 26, 18),
                 [=](double, double y) { return Mix(kGold, kDeepGold, (y - 26) / (h - 52)); });
    canvas.Shape(66, 36, w - 66, h - 36, RoundedBox(66, 36, w - 66, h - 36, 12),
                 Solid(Color{0.25, 0.12, 0.10}));
    const double reelWidth = 100, gap = (w - 132 - 3 * reelWidth) / 4;
    for (int reel = 0; reel < 3; ++reel) {
        const double left = 66 + gap + reel * (reelWidth + gap), right = left + reelWidth;
        const double top = 44, bottom = h - 44;
        // The drum: lit in the middle, shaded towards its top and bottom.
        canvas.Shape(left, top, right, bottom, RoundedBox(left, top, right, bottom, 8),
                     [=](double, double y) {
                         const double t = std::abs((y - (top + bottom) / 2) / ((bottom - top) / 2));
                         return Mix(Color{1.0, 0.99, 0.95}, Color{0.62, 0.60, 0.58}, t * t);
                     });
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        switch (reel) {
        case 0: Draw(canvas, Cherries(cx - 36, cy - 38, 76)); break;
        case 1: Star(canvas, cx, cy + 2, 38); break;
        default: Gem(canvas, cx, cy + 2, 36); break;
        }
        // Glimpses of the symbols above and below, half hidden by the drum's curve.
        canvas.Shape(left, top, right, top + 16, RoundedBox(left, top, right, bottom, 8),
                     Solid(Color{0.35, 0.33, 0.32}), 0.5);
        canvas.Shape(left, bottom - 16, right, bottom, RoundedBox(left, top, right, bottom, 8),
                     Solid(Color{0.35, 0.33, 0.32}), 0.5);
    }
    // The pay line across the reels.
    canvas.Shape(70, h / 2 - 1.5, w - 70, h / 2 + 1.5, Stroke(72, h / 2, w - 72, h / 2, 3),
                 Solid(Color{0.9, 0.1, 0.1}), 0.55);
    // The lever on the right.
    canvas.Shape(w - 56, 40, w - 20, h / 2 + 20, Stroke(w - 40, h / 2 + 10, w - 32, 56, 7),
                 Solid(Color{0.75, 0.75, 0.78}));
    canvas.Shape(w - 46, 36, w - 18, 64, Circle(w - 32, 50, 11), [=](double x, double y) {
        return Mix(Color{1.0, 0.5, 0.5}, kCherryRed,
                   std::clamp(std::hypot(x - (w - 36), y - 46) / 14, 0.0, 1.0));
    });
}

// The icon on a tile of 32 x 32 units: a golden frame, a cream face and
// the cherries.
constexpr double kIconUnits = 32;

std::vector<Figure> IconFigures() {
    std::vector<Figure> figures = {
        {Figure::Outline::Box,
         {0.5, 0.5, 31.5, 31.5, 6},
         {},
         Figure::Fill::Vertical,
         kGold,
         kDeepGold,
         {0, 32}},
        SolidFigure(Figure::Outline::Box, {3, 3, 29, 29, 4}, Color{1.0, 0.99, 0.95}),
    };
    for (Figure& figure : Cherries(3, 3, 26)) {
        figures.push_back(std::move(figure));
    }
    return figures;
}

// The window icon has no transparency: the tile lies on a light grey.
void PaintIcon(Canvas& canvas) {
    canvas.Fill([](double, double) { return Color{0.94, 0.94, 0.94}; });
    Draw(canvas, IconFigures());
}

std::string SvgColor(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Canvas::Byte(c.r), Canvas::Byte(c.g),
                  Canvas::Byte(c.b));
    return text;
}

// The figures as an SVG document of `units` x `units`, gradients in user
// space, so it draws what the rasteriser draws.
std::string IconSvg(const std::vector<Figure>& figures, double units) {
    std::ostringstream svg;
    svg.precision(6);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << units << "\" height=\"" << units
        << "\" viewBox=\"0 0 " << units << ' ' << units << "\">\n";
    svg << "<defs>\n";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        const std::string stops = "<stop offset=\"0\" stop-color=\"" + SvgColor(f.from) +
                                  "\"/><stop offset=\"1\" stop-color=\"" + SvgColor(f.to) + "\"/>";
        if (f.fill == Figure::Fill::Vertical) {
            svg << "<linearGradient id=\"g" << i
                << "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" << f.span[0]
                << "\" x2=\"0\" y2=\"" << f.span[1] << "\">" << stops << "</linearGradient>\n";
        } else if (f.fill == Figure::Fill::Radial) {
            svg << "<radialGradient id=\"g" << i << "\" gradientUnits=\"userSpaceOnUse\" cx=\""
                << f.span[0] << "\" cy=\"" << f.span[1] << "\" r=\"" << f.span[2] << "\">" << stops
                << "</radialGradient>\n";
        }
    }
    svg << "</defs>\n";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        const std::string paint =
            f.fill == Figure::Fill::Solid ? SvgColor(f.from) : "url(#g" + std::to_string(i) + ")";
        std::string look = f.outline == Figure::Outline::Line
                               ? "fill=\"none\" stroke=\"" + paint + "\" stroke-linecap=\"round\""
                               : "fill=\"" + paint + "\"";
        if (f.opacity < 1.0) {
            look += " opacity=\"" + std::to_string(f.opacity).substr(0, 4) + "\"";
        }
        const auto& n = f.numbers;
        switch (f.outline) {
        case Figure::Outline::Box:
            svg << "<rect x=\"" << n[0] << "\" y=\"" << n[1] << "\" width=\"" << n[2] - n[0]
                << "\" height=\"" << n[3] - n[1] << "\" rx=\"" << n[4] << "\" " << look << "/>\n";
            break;
        case Figure::Outline::Circle:
            svg << "<circle cx=\"" << n[0] << "\" cy=\"" << n[1] << "\" r=\"" << n[2] << "\" "
                << look << "/>\n";
            break;
        case Figure::Outline::Line:
            svg << "<line x1=\"" << n[0] << "\" y1=\"" << n[1] << "\" x2=\"" << n[2] << "\" y2=\""
                << n[3] << "\" stroke-width=\"" << n[4] << "\" " << look << "/>\n";
            break;
        case Figure::Outline::Polygon:
            svg << "<polygon fill-rule=\"evenodd\" points=\"";
            for (const auto& [x, y] : f.points) {
                svg << x << ',' << y << ' ';
            }
            svg << "\" " << look << "/>\n";
            break;
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

// kessamin-<size>.png for each size of the desktop's icon theme, and
// kessamin.svg, into `folder`.
bool WriteDesktopIcons(const std::string& folder) {
    const std::vector<Figure> figures = IconFigures();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        Canvas canvas(size, size);
        Draw(canvas, figures, size / kIconUnits);
        if (!canvas.SavePng(folder + "/kessamin-" + std::to_string(size) + ".png")) {
            return false;
        }
    }
    const std::string svg = IconSvg(figures, kIconUnits);
    return Canvas::WriteFile(folder + "/kessamin.svg",
                             std::vector<unsigned char>(svg.begin(), svg.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: paint_pictures <splash.bmp> <icon.bmp> [<icon folder>]\n");
        return 2;
    }
    Canvas splash(480, 200);
    PaintSplash(splash);
    Canvas icon(32, 32);
    PaintIcon(icon);
    if (!splash.SaveBmp(argv[1]) || !icon.SaveBmp(argv[2]) ||
        (argc == 4 && !WriteDesktopIcons(argv[3]))) {
        std::perror("paint_pictures");
        return 1;
    }
    return 0;
}
