#pragma once
// Flat-shaded low-poly mesh building: every face gets its own vertices with the face normal, and
// texture coordinates inside a "paint" rectangle of the texture (a palette swatch or a pattern
// cell). Parts of a character are bound rigidly to one joint each.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};  // v = 0 at the bottom of the image
    int joint = 0;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// A rectangle of texture space, (u, v) of its lower-left corner and its size.
struct Paint {
    glm::vec2 origin{0.0f};
    glm::vec2 size{0.0f};
};

// Where faces go: the transform applied to the part's local coordinates, the paint of the
// part's faces, and the joint its vertices follow.
struct PartStyle {
    glm::mat4 transform{1.0f};
    Paint paint;
    Paint capPaint;     // paint of the end caps of prisms (the same as `paint` when left empty)
    int joint = 0;
};

// One planar convex polygon (counter-clockwise seen from the front), flat-shaded; its texture
// coordinates project the polygon into the paint rectangle.
void AddPolygon(Mesh& mesh, const std::vector<glm::vec3>& points, const Paint& paint, int joint);
// The same with explicit texture coordinates for each point.
void AddPolygonUv(Mesh& mesh, const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& uvs, int joint);

// The same, turned (order reversed) when needed so that the face looks along `facing`.
void AddPolygonUvFacing(Mesh& mesh, std::vector<glm::vec3> points, std::vector<glm::vec2> uvs, glm::vec3 facing, int joint);

// An axis-aligned box from `low` to `high` in the part's local space.
void AddBox(Mesh& mesh, const PartStyle& style, glm::vec3 low, glm::vec3 high);
// A box whose top face is smaller: a frustum with a rectangular base (bevelled blocks, feet).
void AddTaperedBox(Mesh& mesh, const PartStyle& style, glm::vec3 low, glm::vec3 high, float topScaleX, float topScaleZ);
// An n-sided prism along local y from y0 to y1 with radii r0 (bottom) and r1 (top); r1 = 0 makes
// a cone. `rotation` turns the first corner (degrees). Caps are added where the radius is above 0.
void AddPrism(Mesh& mesh, const PartStyle& style, int sides, float y0, float y1, float r0, float r1, float rotationDegrees = 0.0f);
// A low-poly sphere (rings x segments) of the given radius around the local origin.
void AddSphere(Mesh& mesh, const PartStyle& style, float radius, int rings, int segments);
// A flat ring in the y = 0 plane between the two radii, `thickness` high, n segments.
void AddRing(Mesh& mesh, const PartStyle& style, int segments, float innerRadius, float outerRadius, float thickness);
// A 2-D outline in the local xy plane (counter-clockwise, convex pieces not required: it is
// triangulated as a fan from `centre`, which must see every edge) extruded along z from z0 to z1.
void AddExtrusion(Mesh& mesh, const PartStyle& style, const std::vector<glm::vec2>& outline, glm::vec2 centre, float z0, float z1);

// Appends `other` to `mesh`.
void AppendMesh(Mesh& mesh, const Mesh& other);

// Axis-aligned bounds of a mesh's positions.
void MeshBounds(const Mesh& mesh, glm::vec3& low, glm::vec3& high);
