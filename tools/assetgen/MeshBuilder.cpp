/*
 * Builds flat-shaded meshes from simple solids. The shape functions compute corners, move them by
 * the style's transform and pass each face to AddPolygon, which fits the paint's texture rectangle
 * to it and calls AddPolygonUv to append vertices and triangles. Corner order decides where a face
 * points, because the normal is derived from it, so faces are listed counter-clockwise as seen
 * from outside. A mirroring transform would turn them inwards. Meshes only grow: new indices start
 * from the current vertex count.
 */
#include "tools/assetgen/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace {

constexpr float kPi = 3.14159265f;

glm::vec3 Transform(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// Newell's normal of a polygon; robust for any planar polygon.
glm::vec3 PolygonNormal(const std::vector<glm::vec3>& points) {
    // Before normalising, the vector is twice the polygon's area long: a unit square in the xz
    // plane gives length 2. When the length is practically zero there is no direction, and +y is
    // returned instead of dividing by it.
    glm::vec3 n(0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& a = points[i];
        const glm::vec3& b = points[(i + 1) % points.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const float length = glm::length(n);
    return length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// A cap paint whose width is not above zero counts as unset, and the caps then take the side
// paint.
const Paint& CapPaint(const PartStyle& style) {
    return style.capPaint.size.x > 0.0f ? style.capPaint : style.paint;
}

}  // namespace

// Corners get vertices of their own, never shared with other faces, so each face keeps its own
// normal and hard edges. Needs one uv per point; fewer than three points add nothing.
void AddPolygonUv(Mesh& mesh, const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& uvs, int joint) {
    if (points.size() < 3) return;
    const glm::vec3 normal = PolygonNormal(points);
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < points.size(); ++i) mesh.vertices.push_back({points[i], normal, uvs[i], joint});
    // Fans out from the first corner, so a quad becomes 0 1 2 and 0 2 3. This covers the polygon
    // correctly only when it is convex.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        mesh.indices.push_back(first);
        mesh.indices.push_back(first + i);
        mesh.indices.push_back(first + i + 1);
    }
}

void AddPolygonUvFacing(Mesh& mesh, std::vector<glm::vec3> points, std::vector<glm::vec2> uvs, glm::vec3 facing, int joint) {
    // Both lists are reversed together so that each corner keeps its uv. They are passed by value,
    // which leaves the caller's lists untouched.
    if (glm::dot(PolygonNormal(points), facing) < 0.0f) {
        std::reverse(points.begin(), points.end());
        std::reverse(uvs.begin(), uvs.end());
    }
    AddPolygonUv(mesh, points, uvs, joint);
}

void AddPolygon(Mesh& mesh, const std::vector<glm::vec3>& points, const Paint& paint, int joint) {
    if (points.size() < 3) return;
    const glm::vec3 normal = PolygonNormal(points);
    // Vertical faces run u along the horizontal, v upward; horizontal faces use x and z.
    glm::vec3 uAxis = std::fabs(normal.y) < 0.9f ? glm::normalize(glm::cross(glm::vec3(0, 1, 0), normal))
                                                 : glm::vec3(1, 0, 0);
    glm::vec3 vAxis = glm::cross(normal, uAxis);
    glm::vec2 low(1e30f), high(-1e30f);
    std::vector<glm::vec2> projected;
    for (const glm::vec3& p : points) {
        glm::vec2 q(glm::dot(p, uAxis), glm::dot(p, vAxis));
        projected.push_back(q);
        low = glm::min(low, q);
        high = glm::max(high, q);
    }
    // The lower limit avoids dividing by zero when the polygon has no extent along an axis.
    const glm::vec2 extent = glm::max(high - low, glm::vec2(1e-6f));
    std::vector<glm::vec2> uvs;
    // Stretches the face's bounding box over the whole paint rectangle, whatever the size of the
    // face. With a range of 2 to 6, a corner at 3 lies at 0.25; origin 0.5 and size 0.25 then give
    // 0.5625.
    for (const glm::vec2& q : projected) uvs.push_back(paint.origin + (q - low) / extent * paint.size);
    AddPolygonUv(mesh, points, uvs, joint);
}

void AddBox(Mesh& mesh, const PartStyle& style, glm::vec3 low, glm::vec3 high) {
    AddTaperedBox(mesh, style, low, high, 1.0f, 1.0f);
}

void AddTaperedBox(Mesh& mesh, const PartStyle& style, glm::vec3 low, glm::vec3 high, float topScaleX, float topScaleZ) {
    const glm::vec3 centre = (low + high) * 0.5f;
    const glm::vec3 half = (high - low) * 0.5f;
    // Only the top is scaled, around the box's centre line; 1 keeps the sides upright and 0 draws
    // the top together.
    const glm::vec3 topHalf(half.x * topScaleX, half.y, half.z * topScaleZ);
    glm::vec3 c[8];
    // The bits of the index choose the corner: 1 for +x, 2 for +z, 4 for the top. Corner 5 is
    // therefore +x, -z, top, and the face lists below rely on this numbering.
    for (int i = 0; i < 8; ++i) {
        const bool top = (i & 4) != 0;
        const glm::vec3 h = top ? topHalf : half;
        const float sx = (i & 1) ? 1.0f : -1.0f;
        const float sz = (i & 2) ? 1.0f : -1.0f;
        c[i] = Transform(style.transform, centre + glm::vec3(sx * h.x, top ? h.y : -h.y, sz * h.z));
    }
    const Paint& cap = CapPaint(style);
    AddPolygon(mesh, {c[4], c[6], c[7], c[5]}, cap, style.joint);            // top (+y)
    AddPolygon(mesh, {c[0], c[1], c[3], c[2]}, cap, style.joint);            // bottom
    AddPolygon(mesh, {c[2], c[3], c[7], c[6]}, style.paint, style.joint);    // +z
    AddPolygon(mesh, {c[1], c[0], c[4], c[5]}, style.paint, style.joint);    // -z
    AddPolygon(mesh, {c[3], c[1], c[5], c[7]}, style.paint, style.joint);    // +x
    AddPolygon(mesh, {c[0], c[2], c[6], c[4]}, style.paint, style.joint);    // -x
}

void AddPrism(Mesh& mesh, const PartStyle& style, int sides, float y0, float y1, float r0, float r1, float rotationDegrees) {
    std::vector<glm::vec3> bottom, top;
    for (int i = 0; i < sides; ++i) {
        // Angles start at +z and turn towards +x. Four sides rotated by 45 degrees give a box
        // whose sides line up with the axes.
        const float a = (rotationDegrees + 360.0f * i / sides) * kPi / 180.0f;
        const float s = std::sin(a), c = std::cos(a);
        bottom.push_back(Transform(style.transform, glm::vec3(r0 * s, y0, r0 * c)));
        top.push_back(Transform(style.transform, glm::vec3(r1 * s, y1, r1 * c)));
    }
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        // When one radius is 0, that end shrinks to a point, so the sides become triangles and its
        // cap is left out below.
        if (r1 > 0.0f && r0 > 0.0f) {
            AddPolygon(mesh, {bottom[i], bottom[j], top[j], top[i]}, style.paint, style.joint);
        } else if (r1 > 0.0f) {
            AddPolygon(mesh, {bottom[i], top[j], top[i]}, style.paint, style.joint);
        } else {
            AddPolygon(mesh, {bottom[i], bottom[j], top[i]}, style.paint, style.joint);
        }
    }
    // Corners run counter-clockwise seen from +y, so the top cap keeps their order.
    const Paint& cap = CapPaint(style);
    if (r1 > 0.0f) AddPolygon(mesh, top, cap, style.joint);
    if (r0 > 0.0f) {
        // Reversed so that the cap faces down.
        std::vector<glm::vec3> reversed(bottom.rbegin(), bottom.rend());
        AddPolygon(mesh, reversed, cap, style.joint);
    }
}

void AddSphere(Mesh& mesh, const PartStyle& style, float radius, int rings, int segments) {
    // Ring 0 is the top pole and ring number `rings` the bottom one, so at least two rings are
    // needed for faces with any area.
    auto point = [&](int ring, int segment) {
        const float theta = kPi * ring / rings;            // from the top
        const float phi = 2.0f * kPi * segment / segments;
        return Transform(style.transform, radius * glm::vec3(std::sin(theta) * std::sin(phi), std::cos(theta),
                                                             std::sin(theta) * std::cos(phi)));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            // At the top a and d coincide, and in the last ring b and c do, so each leaves out the
            // repeated corner.
            if (r == 0) {
                AddPolygon(mesh, {a, b, c}, style.paint, style.joint);
            } else if (r == rings - 1) {
                AddPolygon(mesh, {a, b, d}, style.paint, style.joint);
            } else {
                AddPolygon(mesh, {a, b, c, d}, style.paint, style.joint);
            }
        }
    }
}

void AddRing(Mesh& mesh, const PartStyle& style, int segments, float innerRadius, float outerRadius, float thickness) {
    const Paint& cap = CapPaint(style);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * kPi * i / segments, a1 = 2.0f * kPi * (i + 1) / segments;
        auto at = [&](float a, float r, float y) {
            return Transform(style.transform, glm::vec3(r * std::sin(a), y, r * std::cos(a)));
        };
        // The digit tells the start from the end of the segment, and names with a b lie at y 0. No
        // face is made at y 0, so the ring is open from below.
        const glm::vec3 i0 = at(a0, innerRadius, thickness), i1 = at(a1, innerRadius, thickness);
        const glm::vec3 o0 = at(a0, outerRadius, thickness), o1 = at(a1, outerRadius, thickness);
        const glm::vec3 ib0 = at(a0, innerRadius, 0.0f), ib1 = at(a1, innerRadius, 0.0f);
        const glm::vec3 ob0 = at(a0, outerRadius, 0.0f), ob1 = at(a1, outerRadius, 0.0f);
        AddPolygon(mesh, {i0, o0, o1, i1}, cap, style.joint);              // top
        AddPolygon(mesh, {ob0, ob1, o1, o0}, style.paint, style.joint);    // outer wall
        AddPolygon(mesh, {ib1, ib0, i0, i1}, style.paint, style.joint);    // inner wall
    }
}

// The walls face outwards when the outline runs counter-clockwise seen from +z and z0 is below z1.
// The outline may be concave as long as each edge can be seen directly from the centre, since the
// caps are fans around it.
void AddExtrusion(Mesh& mesh, const PartStyle& style, const std::vector<glm::vec2>& outline, glm::vec2 centre, float z0, float z1) {
    const size_t n = outline.size();
    const Paint& cap = CapPaint(style);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        AddPolygon(mesh,
                   {Transform(style.transform, glm::vec3(a, z0)), Transform(style.transform, glm::vec3(b, z0)),
                    Transform(style.transform, glm::vec3(b, z1)), Transform(style.transform, glm::vec3(a, z1))},
                   style.paint, style.joint);
        // Fan triangles of both caps.
        AddPolygon(mesh,
                   {Transform(style.transform, glm::vec3(centre, z1)), Transform(style.transform, glm::vec3(a, z1)),
                    Transform(style.transform, glm::vec3(b, z1))},
                   cap, style.joint);
        // Swapping a and b turns this cap towards z0's side. Each cap triangle is its own polygon
        // and so receives the full cap paint.
        AddPolygon(mesh,
                   {Transform(style.transform, glm::vec3(centre, z0)), Transform(style.transform, glm::vec3(b, z0)),
                    Transform(style.transform, glm::vec3(a, z0))},
                   cap, style.joint);
    }
}

void AppendMesh(Mesh& mesh, const Mesh& other) {
    // Read before the insert, as it is the offset for the copied indices: with 24 vertices
    // present, index 0 becomes 24. Joint numbers are copied unchanged. The other mesh must be a
    // different object, because a vector cannot insert its own range.
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t index : other.indices) mesh.indices.push_back(first + index);
}

void MeshBounds(const Mesh& mesh, glm::vec3& low, glm::vec3& high) {
    // Starting from reversed extremes lets the first vertex set both bounds. An empty mesh leaves
    // low above high, which a caller can test for.
    low = glm::vec3(1e30f);
    high = glm::vec3(-1e30f);
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
}
