#pragma once
// A small 2-D rasteriser for the generated pictures: shapes given as signed distance functions,
// turned into anti-aliased coverage masks and composited with solid or gradient paints.
//
// Coordinates are layout units: the picture's size as the game places it (a 345 x 40 button,
// a 1280 x 720 screen). A Canvas renders at `scale` pixels per layout unit, so small pictures
// can be made at twice their on-screen size and stay sharp when the window is larger.
// x runs right and y runs down; row 0 of an Image is its top row (the row a PNG stores first).

#include <functional>
#include <string>
#include <vector>

// Straight (not premultiplied) RGBA, each 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// 0xRRGGBB with an alpha.
Colour Hex(unsigned rgb, float alpha = 1.0f);
Colour WithAlpha(Colour colour, float alpha);
Colour Mix(Colour a, Colour b, float t);
Colour Lighten(Colour colour, float amount);  // towards white
Colour Darken(Colour colour, float amount);   // towards black

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;  // top row first

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, Colour{0, 0, 0, 0}) {}
    Colour& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Colour& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Coverage 0..1 per pixel, the same size as the canvas it was made for.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h, 0.0f) {}
    float& At(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
    float At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

// Signed distance in layout units: negative inside, positive outside.
using Sdf = std::function<float(float x, float y)>;

// A shape: its distance function and the layout-space box outside which it is surely empty.
struct Shape {
    Sdf distance;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

Shape RoundRect(float left, float top, float right, float bottom, float radius);
Shape Circle(float cx, float cy, float radius);
Shape Ring(float cx, float cy, float radius, float thickness);
// A capsule around the segment a-b.
Shape Capsule(Point a, Point b, float radius);
// Any simple polygon (either winding), optionally with rounded corners.
Shape Polygon(const std::vector<Point>& points, float rounding = 0.0f);
// Only the part of `shape` within `width` of its edge.
Shape Outline(const Shape& shape, float width);
Shape Union(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Offset(const Shape& shape, float dx, float dy);
// Grows (positive) or shrinks the shape by `amount`.
Shape Inflate(const Shape& shape, float amount);

// Colour at a layout point.
using Paint = std::function<Colour(float x, float y)>;

Paint Solid(Colour colour);
// Colour from c0 at p0 to c1 at p1, clamped beyond.
Paint Linear(Point p0, Point p1, Colour c0, Colour c1);
Paint Vertical(float y0, float y1, Colour c0, Colour c1);
// Several stops along p0-p1: positions 0..1, ascending.
Paint LinearStops(Point p0, Point p1, const std::vector<std::pair<float, Colour>>& stops);
Paint Radial(Point centre, float radius, Colour inner, Colour outer);

class Canvas {
public:
    Canvas(int layoutWidth, int layoutHeight, float scale);

    int LayoutWidth() const { return layoutWidth; }
    int LayoutHeight() const { return layoutHeight; }
    float Scale() const { return scale; }

    // Anti-aliased coverage of the shape.
    Mask Coverage(const Shape& shape) const;
    // Coverage that is 1 inside and falls off smoothly over `radius` layout units outside.
    Mask Falloff(const Shape& shape, float radius) const;

    // Composites `paint` through `mask` (times opacity) over the picture.
    void Draw(const Mask& mask, const Paint& paint, float opacity = 1.0f);
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void Fill(const Shape& shape, Colour colour, float opacity = 1.0f);
    // A soft glow around (and under) the shape.
    void Glow(const Shape& shape, Colour colour, float radius, float opacity);
    // A blurred dark copy of the shape, moved by (dx, dy).
    void DropShadow(const Shape& shape, float dx, float dy, float blur, float opacity);
    // Paints the whole picture (a background).
    void FillAll(const Paint& paint);
    // Draws `source` (same scale) with its top-left corner at the layout point.
    void DrawImage(const Image& source, float left, float top, float opacity = 1.0f);

    Image image;

private:
    int layoutWidth;
    int layoutHeight;
    float scale;
};

// Mask operations (radii in pixels of the mask).
Mask BlurMask(const Mask& mask, float radiusPixels);
Mask DilateMask(const Mask& mask, int radiusPixels);
Mask ShiftMask(const Mask& mask, int dx, int dy);

// Alpha over: `source` composited over `destination`.
Colour Over(Colour source, Colour destination);
