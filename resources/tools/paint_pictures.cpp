// Paints the program's pictures at build time: the splash picture (480 x 200,
// 24-bit BMP: an evening gradient behind three slot-machine reels) and the
// window icon (32 x 32, 24-bit BMP: a pair of cherries on a golden tile).
//
//   paint_pictures <splash.bmp> <icon.bmp>
//
// Shapes are drawn with 4 x 4 samples per pixel, so their edges are smooth.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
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
    Canvas(int width, int height) : width_(width), height_(height),
        pixels_(static_cast<std::size_t>(width * height), Color{0, 0, 0}) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Every pixel gets the colour `paint` gives for its centre.
    void Fill(const std::function<Color(double, double)>& paint) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                At(x, y) = paint(x + 0.5, y + 0.5);
            }
        }
    }

    // Blends `paint` over the pixels of the box where `inside` holds, by the
    // share of samples inside.
    void Shape(double left, double top, double right, double bottom,
               const std::function<bool(double, double)>& inside,
               const std::function<Color(double, double)>& paint, double opacity = 1.0) {
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(right)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
                    }
                }
                if (hits > 0) {
                    At(x, y) = Mix(At(x, y), paint(x + 0.5, y + 0.5), opacity * hits / 16.0);
                }
            }
        }
    }

    // Bottom-up rows of blue, green, red bytes, each row padded to 4 bytes.
    bool SaveBmp(const std::string& path) const {
        const std::uint32_t rowSize = static_cast<std::uint32_t>((width_ * 3 + 3) & ~3);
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
        put32(54 + imageSize);  // file size
        put32(0);               // reserved
        put32(54);              // offset of the pixels
        put32(40);              // BITMAPINFOHEADER
        put32(static_cast<std::uint32_t>(width_));
        put32(static_cast<std::uint32_t>(height_));
        put16(1);               // planes
        put16(24);              // bits per pixel
        put32(0);               // no compression
        put32(imageSize);
        put32(2835);            // 72 dpi
        put32(2835);
        put32(0);
        put32(0);
        auto byte = [](double v) {
            return static_cast<unsigned char>(std::clamp(std::lround(v * 255.0), 0L, 255L));
        };
        for (int y = height_ - 1; y >= 0; --y) {
            const std::size_t rowStart = file.size();
            for (int x = 0; x < width_; ++x) {
                const Color c = pixels_[static_cast<std::size_t>(y * width_ + x)];
                file.push_back(byte(c.b));
                file.push_back(byte(c.g));
                file.push_back(byte(c.r));
            }
            while (file.size() - rowStart < rowSize) {
                file.push_back(0);
            }
        }
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) {
            return false;
        }
        const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
        return std::fclose(out) == 0 && written;
    }

private:
    Color& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    int width_, height_;
    std::vector<Color> pixels_;
};

auto Solid(Color c) {
    return [c](double, double) { return c; };
}

auto Circle(double cx, double cy, double radius) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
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
        const double t = std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        const double dx = x - (x0 + t * vx), dy = y - (y0 + t * vy);
        return dx * dx + dy * dy <= width * width / 4;
    };
}

const Color kCherryRed{0.86, 0.08, 0.16};
const Color kCherryShine{1.0, 0.62, 0.66};
const Color kLeafGreen{0.18, 0.58, 0.22};
const Color kGold{1.0, 0.78, 0.18};
const Color kDeepGold{0.82, 0.52, 0.06};

// Two cherries on their stems, fitting a box of `size` at (left, top).
void Cherries(Canvas& canvas, double left, double top, double size) {
    const double s = size / 100.0;
    auto at = [&](double x, double y) { return std::pair{left + x * s, top + y * s}; };
    const auto [stemX, stemY] = at(58, 10);
    const auto [leftX, leftY] = at(30, 68);
    const auto [rightX, rightY] = at(72, 72);
    canvas.Shape(left, top, left + size, top + size, Stroke(stemX, stemY, leftX, leftY - 18 * s, 5 * s),
                 Solid(kLeafGreen));
    canvas.Shape(left, top, left + size, top + size, Stroke(stemX, stemY, rightX, rightY - 18 * s, 5 * s),
                 Solid(kLeafGreen));
    canvas.Shape(left, top, left + size, top + size,
                 Polygon({at(58, 10), at(86, 4), at(92, 18), at(66, 20)}), Solid(kLeafGreen));
    for (const auto& [cx, cy] : {std::pair{leftX, leftY}, std::pair{rightX, rightY}}) {
        const double r = 20 * s;
        canvas.Shape(cx - r, cy - r, cx + r, cy + r, Circle(cx, cy, r), [=](double x, double y) {
            const double d = std::hypot(x - (cx - r * 0.4), y - (cy - r * 0.4)) / (r * 1.6);
            return Mix(kCherryRed, Color{0.45, 0.0, 0.05}, std::clamp(d, 0.0, 1.0));
        });
        canvas.Shape(cx - r, cy - r, cx + r, cy + r, Circle(cx - r * 0.4, cy - r * 0.4, r * 0.22),
                     Solid(kCherryShine), 0.8);
    }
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
                 [=](double, double y) { return Mix(kGold, kDeepGold, (y - (cy - radius)) / (2 * radius)); });
}

// A blue gem: a crown above a point.
void Gem(Canvas& canvas, double cx, double cy, double radius) {
    const Color light{0.45, 0.85, 1.0}, dark{0.05, 0.32, 0.78};
    canvas.Shape(cx - radius, cy - radius, cx + radius, cy + radius,
                 Polygon({{cx - radius * 0.55, cy - radius * 0.7}, {cx + radius * 0.55, cy - radius * 0.7},
                          {cx + radius, cy - radius * 0.2}, {cx, cy + radius}, {cx - radius, cy - radius * 0.2}}),
                 [=](double x, double) { return Mix(light, dark, std::clamp((x - (cx - radius)) / (2 * radius), 0.0, 1.0)); });
    canvas.Shape(cx - radius, cy - radius, cx + radius, cy + radius,
                 Polygon({{cx - radius * 0.3, cy - radius * 0.55}, {cx + radius * 0.1, cy - radius * 0.55},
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
    canvas.Shape(66, 36, w - 66, h - 36, RoundedBox(66, 36, w - 66, h - 36, 12), Solid(Color{0.25, 0.12, 0.10}));
    const double reelWidth = 100, gap = (w - 132 - 3 * reelWidth) / 4;
    for (int reel = 0; reel < 3; ++reel) {
        const double left = 66 + gap + reel * (reelWidth + gap), right = left + reelWidth;
        const double top = 44, bottom = h - 44;
        // The drum: lit in the middle, shaded towards its top and bottom.
        canvas.Shape(left, top, right, bottom, RoundedBox(left, top, right, bottom, 8), [=](double, double y) {
            const double t = std::abs((y - (top + bottom) / 2) / ((bottom - top) / 2));
            return Mix(Color{1.0, 0.99, 0.95}, Color{0.62, 0.60, 0.58}, t * t);
        });
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        switch (reel) {
        case 0:
            Cherries(canvas, cx - 36, cy - 38, 76);
            break;
        case 1:
            Star(canvas, cx, cy + 2, 38);
            break;
        default:
            Gem(canvas, cx, cy + 2, 36);
            break;
        }
        // Glimpses of the symbols above and below, half hidden by the drum's curve.
        canvas.Shape(left, top, right, top + 16, RoundedBox(left, top, right, bottom, 8), Solid(Color{0.35, 0.33, 0.32}), 0.5);
        canvas.Shape(left, bottom - 16, right, bottom, RoundedBox(left, top, right, bottom, 8), Solid(Color{0.35, 0.33, 0.32}), 0.5);
    }
    // The pay line across the reels.
    canvas.Shape(70, h / 2 - 1.5, w - 70, h / 2 + 1.5, Stroke(72, h / 2, w - 72, h / 2, 3), Solid(Color{0.9, 0.1, 0.1}), 0.55);
    // The lever on the right.
    canvas.Shape(w - 56, 40, w - 20, h / 2 + 20, Stroke(w - 40, h / 2 + 10, w - 32, 56, 7), Solid(Color{0.75, 0.75, 0.78}));
    canvas.Shape(w - 46, 36, w - 18, 64, Circle(w - 32, 50, 11), [=](double x, double y) {
        return Mix(Color{1.0, 0.5, 0.5}, kCherryRed, std::clamp(std::hypot(x - (w - 36), y - 46) / 14, 0.0, 1.0));
    });
}

void PaintIcon(Canvas& canvas) {
    canvas.Fill([](double, double) { return Color{0.94, 0.94, 0.94}; });
    canvas.Shape(0, 0, 32, 32, RoundedBox(0.5, 0.5, 31.5, 31.5, 6),
                 [](double, double y) { return Mix(kGold, kDeepGold, y / 32); });
    canvas.Shape(0, 0, 32, 32, RoundedBox(3, 3, 29, 29, 4), Solid(Color{1.0, 0.99, 0.95}));
    Cherries(canvas, 3, 3, 26);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: paint_pictures <splash.bmp> <icon.bmp>\n");
        return 2;
    }
    Canvas splash(480, 200);
    PaintSplash(splash);
    Canvas icon(32, 32);
    PaintIcon(icon);
    if (!splash.SaveBmp(argv[1]) || !icon.SaveBmp(argv[2])) {
        std::perror("paint_pictures");
        return 1;
    }
    return 0;
}
