/*
 * Draws antialiased vector shapes into a pixel image. A Shape pairs a signed distance function,
 * negative inside, with a bounding box in layout units; a Paint gives a colour for a layout
 * position. Canvas turns a shape into a Mask with one value per pixel, by Coverage or Falloff, and
 * Draw blends a paint through that mask onto the image. Shapes and paints thus work in layout
 * units, while masks, blurs and the image work in pixels, with scale converting between them.
 */
#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <cmath>

namespace {

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Pixel range [first, last) that covers the layout interval, clipped to the picture.
void PixelSpan(float from, float to, float scale, int size, int& first, int& last) {
    // One spare pixel on each side leaves room for the soft edge: 10 to 20 at scale 2 gives [19,
    // 41). An interval wholly off the picture gives last <= first, so the callers' loops do
    // nothing.
    first = std::max(0, static_cast<int>(std::floor(from * scale)) - 1);
    last = std::min(size, static_cast<int>(std::ceil(to * scale)) + 1);
}

// One horizontal then one vertical box pass of half-width r.
void BoxBlurPass(std::vector<float>& values, int width, int height, int r) {
    // The vertical pass reads the finished horizontal result from here, since writing in place
    // would feed blurred values back into the running sum.
    std::vector<float> scratch(values.size());
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int y = 0; y < height; ++y) {
        const float* row = &values[static_cast<size_t>(y) * width];
        float sum = 0.0f;
        // Positions beyond the border repeat the edge pixel, so the window always holds 2r + 1
        // values and norm stays correct.
        for (int i = -r; i <= r; ++i) sum += row[std::min(width - 1, std::max(0, i))];
        for (int x = 0; x < width; ++x) {
            scratch[static_cast<size_t>(y) * width + x] = sum * norm;
            // Slides the window by one pixel, so the cost does not grow with r. With r = 2, going
            // from x = 5 to 6 adds pixel 8 and drops pixel 3.
            sum += row[std::min(width - 1, x + r + 1)] - row[std::max(0, x - r)];
        }
    }
    for (int x = 0; x < width; ++x) {
        float sum = 0.0f;
        for (int i = -r; i <= r; ++i) sum += scratch[static_cast<size_t>(std::min(height - 1, std::max(0, i))) * width + x];
        for (int y = 0; y < height; ++y) {
            values[static_cast<size_t>(y) * width + x] = sum * norm;
            sum += scratch[static_cast<size_t>(std::min(height - 1, y + r + 1)) * width + x] -
                   scratch[static_cast<size_t>(std::max(0, y - r)) * width + x];
        }
    }
}

}  // namespace

// Takes red, green and blue from the low 24 bits, as 0xRRGGBB: 0xff8000 becomes 1, 0.502, 0.
// Higher bits are ignored, and alpha comes only from the argument.
Colour Hex(unsigned rgb, float alpha) {
    return Colour{static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                  static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Colour WithAlpha(Colour colour, float alpha) {
    colour.a = alpha;
    return colour;
}

// Does not clamp t, so values outside 0 to 1 extrapolate; the gradients below clamp before
// calling.
Colour Mix(Colour a, Colour b, float t) {
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Mixes towards white with the colour's own alpha, so the opacity stays as it was.
Colour Lighten(Colour colour, float amount) { return Mix(colour, Colour{1, 1, 1, colour.a}, amount); }

Colour Darken(Colour colour, float amount) { return Mix(colour, Colour{0, 0, 0, colour.a}, amount); }

// Places s over d with colours not premultiplied by alpha, hence the division by the resulting
// alpha. White at alpha 0.5 over opaque black gives grey 0.5 at alpha 1. Two fully transparent
// colours return early, because that division would be by zero.
Colour Over(Colour s, Colour d) {
    const float a = s.a + d.a * (1.0f - s.a);
    if (a <= 0.0f) return Colour{0, 0, 0, 0};
    const float k = d.a * (1.0f - s.a);
    return Colour{(s.r * s.a + d.r * k) / a, (s.g * s.a + d.g * k) / a, (s.b * s.a + d.b * k) / a, a};
}

Shape RoundRect(float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    const float hw = (right - left) * 0.5f;
    const float hh = (bottom - top) * 0.5f;
    // Limits the radius to half the shorter side: a 100 x 20 box asked for 50 gets 10 and becomes
    // a pill.
    const float r = std::min(radius, std::min(hw, hh));
    Sdf sdf = [=](float x, float y) {
        const float qx = std::fabs(x - cx) - (hw - r);
        const float qy = std::fabs(y - cy) - (hh - r);
        // The first term measures the distance outside the inner box, the second the depth inside
        // it; one of them is zero at any point. For a box from 0,0 to 100,20 with radius 5, the
        // point 110,10 gives 15 + 0 - 5 = 10.
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
    return Shape{sdf, left, top, right, bottom};
}

Shape Circle(float cx, float cy, float radius) {
    Sdf sdf = [=](float x, float y) { return Length(x - cx, y - cy) - radius; };
    return Shape{sdf, cx - radius, cy - radius, cx + radius, cy + radius};
}

// The band is centred on the radius: radius 10 with thickness 4 covers 8 to 12 from the centre.
Shape Ring(float cx, float cy, float radius, float thickness) {
    const float half = thickness * 0.5f;
    Sdf sdf = [=](float x, float y) { return std::fabs(Length(x - cx, y - cy) - radius) - half; };
    const float outer = radius + half;
    return Shape{sdf, cx - outer, cy - outer, cx + outer, cy + outer};
}

Shape Capsule(Point a, Point b, float radius) {
    Sdf sdf = [=](float x, float y) {
        const float px = x - a.x, py = y - a.y, ex = b.x - a.x, ey = b.y - a.y;
        const float len2 = ex * ex + ey * ey;
        // Position of the nearest point along the segment, clamped to its ends. When a and b
        // coincide t is 0, and the shape becomes a circle.
        const float t = len2 > 0.0f ? Clamp01((px * ex + py * ey) / len2) : 0.0f;
        return Length(px - ex * t, py - ey * t) - radius;
    };
    return Shape{sdf, std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
                 std::max(a.y, b.y) + radius};
}

// Needs at least one point. Rounding lowers the distance everywhere, so it grows the outline
// outwards by that amount, and the box is widened to match.
Shape Polygon(const std::vector<Point>& points, float rounding) {
    Shape shape;
    shape.left = shape.top = 1e9f;
    shape.right = shape.bottom = -1e9f;
    for (const Point& p : points) {
        shape.left = std::min(shape.left, p.x - rounding);
        shape.top = std::min(shape.top, p.y - rounding);
        shape.right = std::max(shape.right, p.x + rounding);
        shape.bottom = std::max(shape.bottom, p.y + rounding);
    }
    // Captures the points by value, so the shape does not depend on the caller's vector staying
    // alive.
    shape.distance = [points, rounding](float x, float y) {
        const size_t n = points.size();
        float best = (x - points[0].x) * (x - points[0].x) + (y - points[0].y) * (y - points[0].y);
        float sign = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const Point& vi = points[i];
            const Point& vj = points[j];
            const float ex = vj.x - vi.x, ey = vj.y - vi.y;
            const float wx = x - vi.x, wy = y - vi.y;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0.0f ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
            const float bx = wx - ex * t, by = wy - ey * t;
            // Compares squared distances and leaves the single square root to the end.
            best = std::min(best, bx * bx + by * by);
            const bool c0 = y >= vi.y, c1 = y < vj.y, c2 = ex * wy > ey * wx;
            // Flips the sign for each edge crossed by a ray from the point, so an odd number of
            // crossings means inside, whichever way the points wind. The mixed >= and < tests make
            // a vertex shared by two edges count for only one of them.
            if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) sign = -sign;
        }
        return sign * std::sqrt(best) - rounding;
    };
    return shape;
}

Shape Outline(const Shape& shape, float width) {
    Sdf inner = shape.distance;
    const float half = width * 0.5f;
    // The band [-width, 0] of the original distance.
    Sdf sdf = [inner, half](float x, float y) { return std::fabs(inner(x, y) + half) - half; };
    // The band lies wholly inside the original edge, so the box needs no widening. With width 4,
    // inner distances 0 and -4 both give 0, and -2 gives -2.
    return Shape{sdf, shape.left, shape.top, shape.right, shape.bottom};
}

Shape Union(const Shape& a, const Shape& b) {
    Sdf da = a.distance, db = b.distance;
    return Shape{[da, db](float x, float y) { return std::min(da(x, y), db(x, y)); }, std::min(a.left, b.left),
                 std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Shape Subtract(const Shape& a, const Shape& b) {
    Sdf da = a.distance, db = b.distance;
    // Negating b's distance swaps its inside and outside, so max keeps what is in a but not in b.
    // Nothing can lie beyond a's box.
    return Shape{[da, db](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.left, a.top, a.right,
                 a.bottom};
}

Shape Intersect(const Shape& a, const Shape& b) {
    Sdf da = a.distance, db = b.distance;
    // Boxes that lie apart produce left > right, for instance 20 and 10, which PixelSpan turns
    // into an empty range.
    return Shape{[da, db](float x, float y) { return std::max(da(x, y), db(x, y)); }, std::max(a.left, b.left),
                 std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Shape Offset(const Shape& shape, float dx, float dy) {
    Sdf d = shape.distance;
    // Moves the shape by sampling the old distance at the position shifted back.
    return Shape{[d, dx, dy](float x, float y) { return d(x - dx, y - dy); }, shape.left + dx, shape.top + dy,
                 shape.right + dx, shape.bottom + dy};
}

Shape Inflate(const Shape& shape, float amount) {
    Sdf d = shape.distance;
    return Shape{[d, amount](float x, float y) { return d(x, y) - amount; }, shape.left - amount,
                 shape.top - amount, shape.right + amount, shape.bottom + amount};
}

Paint Solid(Colour colour) {
    return [colour](float, float) { return colour; };
}

Paint Linear(Point p0, Point p1, Colour c0, Colour c1) {
    const float ex = p1.x - p0.x, ey = p1.y - p0.y;
    // The floor avoids dividing by zero when both points coincide; t is then 0 and the paint is
    // plain c0.
    const float len2 = std::max(1e-6f, ex * ex + ey * ey);
    return [=](float x, float y) { return Mix(c0, c1, Clamp01(((x - p0.x) * ex + (y - p0.y) * ey) / len2)); };
}

Paint Vertical(float y0, float y1, Colour c0, Colour c1) { return Linear({0, y0}, {0, y1}, c0, c1); }

// Stops must not be empty and must ascend by position. Before the first and after the last stop
// the end colour holds.
Paint LinearStops(Point p0, Point p1, const std::vector<std::pair<float, Colour>>& stops) {
    const float ex = p1.x - p0.x, ey = p1.y - p0.y;
    const float len2 = std::max(1e-6f, ex * ex + ey * ey);
    return [=](float x, float y) {
        const float t = Clamp01(((x - p0.x) * ex + (y - p0.y) * ey) / len2);
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                // With stops at 0, 0.25 and 1, t = 0.4 lies 0.2 of the way through the second
                // span. Two stops at the same position make a hard edge, and the floor keeps their
                // zero span from dividing.
                const float span = std::max(1e-6f, stops[i].first - stops[i - 1].first);
                return Mix(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / span);
            }
        }
        return stops.back().second;
    };
}

// The radius divides the distance, so it must be above zero; beyond it the outer colour holds.
Paint Radial(Point centre, float radius, Colour inner, Colour outer) {
    return [=](float x, float y) { return Mix(inner, outer, Clamp01(Length(x - centre.x, y - centre.y) / radius)); };
}

// Takes the size in layout units: 100 wide at scale 1.5 makes a 150 pixel image.
Canvas::Canvas(int w, int h, float s)
    : image(static_cast<int>(std::lround(w * s)), static_cast<int>(std::lround(h * s))),
      layoutWidth(w),
      layoutHeight(h),
      scale(s) {}

Mask Canvas::Coverage(const Shape& shape) const {
    Mask mask(image.width, image.height);
    int x0, x1, y0, y1;
    PixelSpan(shape.left, shape.right, scale, image.width, x0, x1);
    PixelSpan(shape.top, shape.bottom, scale, image.height, y0, y1);
    for (int y = y0; y < y1; ++y) {
        const float ly = (static_cast<float>(y) + 0.5f) / scale;
        for (int x = x0; x < x1; ++x) {
            // Samples at the pixel centre and converts the distance to pixels, so edges stay one
            // pixel soft at any scale. A centre on the edge gets 0.5, and one half a pixel inside
            // gets 1.
            const float d = shape.distance((static_cast<float>(x) + 0.5f) / scale, ly) * scale;
            mask.At(x, y) = Clamp01(0.5f - d);
        }
    }
    return mask;
}

// Full strength inside the shape, fading outside with the square of the remaining distance: half
// the radius away leaves 0.25. The radius is in layout units and must be above zero, and the box
// grows by it so the fade is not cut off.
Mask Canvas::Falloff(const Shape& shape, float radius) const {
    Mask mask(image.width, image.height);
    int x0, x1, y0, y1;
    PixelSpan(shape.left - radius, shape.right + radius, scale, image.width, x0, x1);
    PixelSpan(shape.top - radius, shape.bottom + radius, scale, image.height, y0, y1);
    for (int y = y0; y < y1; ++y) {
        const float ly = (static_cast<float>(y) + 0.5f) / scale;
        for (int x = x0; x < x1; ++x) {
            const float d = shape.distance((static_cast<float>(x) + 0.5f) / scale, ly);
            const float t = Clamp01(d / radius);
            const float fall = (1.0f - t) * (1.0f - t);
            mask.At(x, y) = d <= 0.0f ? 1.0f : fall;
        }
    }
    return mask;
}

// The mask must have the image's size, since both are indexed by the same pixel.
void Canvas::Draw(const Mask& mask, const Paint& paint, float opacity) {
    for (int y = 0; y < image.height; ++y) {
        const float ly = (static_cast<float>(y) + 0.5f) / scale;
        for (int x = 0; x < image.width; ++x) {
            const float m = mask.At(x, y) * opacity;
            if (m <= 0.0f) continue;
            Colour c = paint((static_cast<float>(x) + 0.5f) / scale, ly);
            // Opacity may exceed 1 to strengthen a soft mask, so the product is capped: 0.6 at
            // opacity 2 counts as 1, not 1.2.
            c.a *= std::min(1.0f, m);
            image.At(x, y) = Over(c, image.At(x, y));
        }
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) { Draw(Coverage(shape), paint, opacity); }

void Canvas::Fill(const Shape& shape, Colour colour, float opacity) { Fill(shape, Solid(colour), opacity); }

void Canvas::Glow(const Shape& shape, Colour colour, float radius, float opacity) {
    Draw(Falloff(shape, radius), Solid(colour), opacity);
}

// Also darkens the area under the shape itself, so draw the shadow before the shape.
void Canvas::DropShadow(const Shape& shape, float dx, float dy, float blur, float opacity) {
    Mask mask = Coverage(Inflate(Offset(shape, dx, dy), blur));
    // The blur is given in layout units but the mask is in pixels, hence the scale.
    mask = BlurMask(mask, blur * scale);
    Draw(mask, Solid(Colour{0, 0, 0, 1}), opacity);
}

// Blends rather than overwrites, so a translucent paint lets the existing picture show through.
void Canvas::FillAll(const Paint& paint) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Colour c = paint((static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale);
            image.At(x, y) = Over(c, image.At(x, y));
        }
    }
}

// Only the position is scaled: source pixels are copied one to one, so the source must already be
// at the canvas's pixel scale. Parts that fall outside the image are skipped.
void Canvas::DrawImage(const Image& source, float left, float top, float opacity) {
    const int ox = static_cast<int>(std::lround(left * scale));
    const int oy = static_cast<int>(std::lround(top * scale));
    for (int y = 0; y < source.height; ++y) {
        const int ty = y + oy;
        if (ty < 0 || ty >= image.height) continue;
        for (int x = 0; x < source.width; ++x) {
            const int tx = x + ox;
            if (tx < 0 || tx >= image.width) continue;
            Colour c = source.At(x, y);
            c.a *= opacity;
            image.At(tx, ty) = Over(c, image.At(tx, ty));
        }
    }
}

Mask BlurMask(const Mask& mask, float radiusPixels) {
    Mask out = mask;
    // Three box passes come close to a Gaussian and together spread by 3r pixels: a radius of 17
    // gives r = 10 and a reach of 30. At least 1 is used, so even a radius of 0 softens a little.
    const int r = std::max(1, static_cast<int>(std::lround(radiusPixels / 1.7f)));
    for (int pass = 0; pass < 3; ++pass) BoxBlurPass(out.values, out.width, out.height, r);
    return out;
}

Mask DilateMask(const Mask& mask, int r) {
    // Splats every covered pixel over a disc: the cost follows the covered area (text, icons).
    Mask out = mask;
    // Reads from mask and writes to out, so pixels already grown do not grow again.
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const float v = mask.At(x, y);
            if (v <= 0.0f) continue;
            for (int dy = -r; dy <= r; ++dy) {
                const int ty = y + dy;
                if (ty < 0 || ty >= mask.height) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    const int tx = x + dx;
                    // Keeps the splat round: with r = 2 the offset 2,0 is used, but 2,1 is not, as
                    // 5 > 4.
                    if (tx < 0 || tx >= mask.width || dx * dx + dy * dy > r * r) continue;
                    float& t = out.At(tx, ty);
                    // Overlapping splats keep the strongest value instead of adding up, so
                    // coverage never rises above the source's maximum.
                    t = std::max(t, v);
                }
            }
        }
    }
    return out;
}

Mask ShiftMask(const Mask& mask, int dx, int dy) {
    Mask out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        // Looks up where each target pixel came from, so positive offsets move the mask right and
        // down. What is pushed over the border is lost.
        const int sy = y - dy;
        if (sy < 0 || sy >= mask.height) continue;
        for (int x = 0; x < mask.width; ++x) {
            const int sx = x - dx;
            if (sx >= 0 && sx < mask.width) out.At(x, y) = mask.At(sx, sy);
        }
    }
    return out;
}
