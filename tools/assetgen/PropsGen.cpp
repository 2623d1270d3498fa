// The shared game props: the overlay quad and billboard, the shields, the laser tip, the EMP
// pulse, the four pickups and their pad, the player marker ring and the tutorial board's frame.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/assetgen/ModelGen.h"
#include "tools/assetgen/ModelPalette.h"

namespace {

using glm::vec2;
using glm::vec3;

constexpr float kPi = 3.14159265f;

PartStyle Arena(ArenaSwatch swatch, glm::mat4 transform = glm::mat4(1.0f)) {
    PartStyle style;
    style.transform = transform;
    style.paint = ArenaPaint(swatch);
    return style;
}

glm::mat4 At(vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

// A unit quad in the xy plane, centred, facing +z, texture v = 0 at the bottom.
Mesh UnitQuad() {
    Mesh m;
    AddPolygonUv(m, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
                 {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0);
    return m;
}

// The blocking shield: a flat hexagonal plate, thickness along y, facing +y; its height runs
// along x and its width along z (the game turns it upright with z = -90 and the offsets of
// the player tuning). Its texture spans both faces.
Mesh Shield() {
    Mesh m;
    const float hx = 9.5f, hz = 11.0f, cut = 3.5f, half = 0.6f;  // at height 10 it spans 0.5 to 19.5
    const std::vector<vec2> outline = {{-hx, -hz + cut}, {-hx + cut, -hz}, {hx - cut, -hz}, {hx, -hz + cut},
                                       {hx, hz - cut}, {hx - cut, hz}, {-hx + cut, hz}, {-hx, hz - cut}};
    std::vector<vec3> front, back;
    std::vector<vec2> uvs;
    for (const vec2& p : outline) {
        front.push_back({p.x, half, p.y});
        back.push_back({p.x, -half, p.y});
        uvs.push_back({(p.y + hz) / (2 * hz), (p.x + hx) / (2 * hx)});
    }
    AddPolygonUvFacing(m, front, uvs, {0, 1, 0}, 0);
    AddPolygonUvFacing(m, back, uvs, {0, -1, 0}, 0);
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t j = (i + 1) % outline.size();
        const vec3 out = glm::normalize(vec3(outline[i].x + outline[j].x, 0, outline[i].y + outline[j].y));
        AddPolygonUvFacing(m, {front[i], front[j], back[j], back[i]}, {{0, 0.01f}, {1, 0.01f}, {1, 0.03f}, {0, 0.03f}},
                           out, 0);
    }
    return m;
}

// A faceted sphere with a continuous wrap-around texture (two turns around, once top to bottom).
Mesh WrappedSphere(float radius, int rings, int segments) {
    Mesh m;
    auto point = [&](int r, int s) {
        const float theta = kPi * r / rings, phi = 2.0f * kPi * s / segments;
        return radius * vec3(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
    };
    auto uv = [&](int r, int s) { return vec2(2.0f * s / segments, 1.0f - static_cast<float>(r) / rings); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const vec3 centre = glm::normalize(point(r, s) + point(r + 1, s + 1));
            AddPolygonUvFacing(m, {point(r, s), point(r + 1, s), point(r + 1, s + 1), point(r, s + 1)},
                               {uv(r, s), uv(r + 1, s), uv(r + 1, s + 1), uv(r, s + 1)}, centre, 0);
        }
    }
    return m;
}

// The laser's and guide's head: a small glowing spark hovering over a ring on the floor.
Mesh LaserTip() {
    Mesh m;
    AddRing(m, Arena(kGlowWhite, At({0, 0.1f, 0})), 12, 2.2f, 3.4f, 0.3f);
    AddPrism(m, Arena(kGlowWhite), 4, 1.6f, 4.2f, 1.3f, 0.0f, 45.0f);
    AddPrism(m, Arena(kGlowWhite), 4, 0.4f, 1.6f, 0.0f, 1.3f, 45.0f);
    return m;
}

// The EMP pulse at unit diameter (the game scales it to 50): a translucent shell around a
// crystal core, with a band around its equator that shows the spin.
Mesh Emp() {
    Mesh m = WrappedSphere(0.5f, 8, 14);
    PartStyle core;
    core.paint = Paint{{0.3f, 0.3f}, {0.4f, 0.4f}};
    AddPrism(m, core, 4, 0.0f, 0.32f, 0.22f, 0.0f);
    AddPrism(m, core, 4, -0.32f, 0.0f, 0.0f, 0.22f);
    PartStyle band;
    band.paint = Paint{{0.0f, 0.45f}, {1.0f, 0.1f}};
    band.transform = glm::rotate(At({0, -0.03f, 0}), glm::radians(12.0f), vec3(1, 0, 0));
    AddRing(m, band, 18, 0.44f, 0.5f, 0.06f);
    return m;
}

// The pickups hover as a glowing icon over a dark ring, about 10 units across at scale 1.
Mesh PickupBase(ArenaSwatch glow) {
    Mesh m;
    AddRing(m, Arena(kDarkGrey, At({0, -5.0f, 0})), 12, 4.0f, 5.2f, 0.9f);
    AddRing(m, Arena(glow, At({0, -4.2f, 0})), 12, 4.3f, 4.9f, 0.3f);
    return m;
}

Mesh PickupEmp() {
    Mesh m = PickupBase(kGlowPurple);
    // A spiky ball: a core and six spikes.
    AddSphere(m, Arena(kGlowPurple), 2.4f, 4, 8);
    const vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const vec3& axis : axes) {
        glm::mat4 t(1.0f);
        if (axis.y < -0.5f) t = glm::rotate(t, kPi, vec3(1, 0, 0));
        else if (axis.x > 0.5f) t = glm::rotate(t, -kPi / 2, vec3(0, 0, 1));
        else if (axis.x < -0.5f) t = glm::rotate(t, kPi / 2, vec3(0, 0, 1));
        else if (axis.z > 0.5f) t = glm::rotate(t, kPi / 2, vec3(1, 0, 0));
        else if (axis.z < -0.5f) t = glm::rotate(t, -kPi / 2, vec3(1, 0, 0));
        AddPrism(m, Arena(kWhite, t), 4, 1.8f, 4.6f, 0.9f, 0.0f, 45.0f);
    }
    return m;
}

Mesh PickupLaser() {
    Mesh m = PickupBase(kGlowRed);
    // A double chevron pointing up: the laser's level goes up.
    PartStyle style = Arena(kGlowRed);
    for (int k = 0; k < 2; ++k) {
        const float y = -2.5f + 3.6f * k;
        const std::vector<vec2> chevron = {{0, y + 3.2f}, {-3.6f, y}, {-3.6f, y - 1.6f}, {0, y + 1.6f},
                                           {3.6f, y - 1.6f}, {3.6f, y}};
        AddExtrusion(m, style, chevron, {0, y + 2.2f}, -0.9f, 0.9f);
    }
    AddPrism(m, Arena(kGlowOrange), 6, -3.6f, -2.6f, 1.0f, 1.0f);
    return m;
}

Mesh PickupShield360() {
    Mesh m = PickupBase(kGlowCyan);
    AddSphere(m, Arena(kGlowCyan), 3.4f, 5, 10);
    AddRing(m, Arena(kWhite, glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), vec3(1, 0, 1))), 14, 3.8f, 4.5f, 0.4f);
    return m;
}

Mesh PickupStunLink() {
    Mesh m = PickupBase(kGlowGreen);
    // Two linked rings standing upright.
    AddRing(m, Arena(kGlowGreen, glm::rotate(At({-1.6f, 0, 0}), kPi / 2, vec3(1, 0, 0))), 10, 1.9f, 2.7f, 0.8f);
    AddRing(m, Arena(kWhite, glm::rotate(At({1.6f, 0, 0}), kPi / 2, vec3(0, 0, 1))), 10, 1.9f, 2.7f, 0.8f);
    return m;
}

// A low pad for the pickups' spawn points: a dark disc with a glowing inlay.
Mesh PickupPad() {
    Mesh m;
    AddPrism(m, Arena(kDarkGrey), 12, 0.0f, 1.0f, 8.0f, 7.2f, 15.0f);
    AddRing(m, Arena(kGlowCyan, At({0, 1.0f, 0})), 12, 4.6f, 5.6f, 0.15f);
    AddPrism(m, Arena(kMidGrey), 12, 1.0f, 1.3f, 3.5f, 3.0f, 15.0f);
    return m;
}

// The ring under a player, with a tab pointing where the player faces. The game lays it flat
// with the rotation (-90, 0, heading) at 0.5 above the player's feet, so it is modelled in the
// xy plane facing +z with the tab along -y (which that rotation turns to the player's forward).
// Drawn with the player's character palette, so it glows in the player colour.
Mesh Marker() {
    Mesh flat;  // first built lying in the xz plane, facing +y, tab toward +z
    PartStyle ring;
    ring.paint = CharacterPaint(kMarkerRing);
    AddRing(flat, ring, 20, 8.4f, 10.0f, 0.3f);
    PartStyle tab = ring;
    tab.transform = glm::rotate(glm::mat4(1.0f), kPi / 2, vec3(1, 0, 0));  // extrude along -y
    AddExtrusion(flat, tab, {{0.0f, 10.8f}, {2.2f, 10.0f}, {0.0f, 13.0f}, {-2.2f, 10.0f}}, {0.0f, 11.2f}, -0.3f, 0.0f);
    Mesh m;
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), kPi / 2, vec3(1, 0, 0));  // +y to +z, +z to -y
    for (MeshVertex v : flat.vertices) {
        v.position = vec3(upright * glm::vec4(v.position, 1.0f));
        v.normal = glm::mat3(upright) * v.normal;
        m.vertices.push_back(v);
    }
    m.indices = flat.indices;
    return m;
}

// A frame for the tutorial board: the board (the billboard quad at scale 160 x 90, the 16:9
// cells of its sheet) fits in the frame's opening centred on the frame's origin; two legs reach
// 100 units down to the floor, so frame and board stand at y = 100.
Mesh BoardFrame() {
    Mesh m;
    const float innerX = 80.0f, innerY = 45.0f, border = 6.0f;
    const float outerX = innerX + border, outerY = innerY + border;
    AddBox(m, Arena(kTutorialAccent), {-outerX, innerY, -2.0f}, {outerX, outerY, 1.5f});
    AddBox(m, Arena(kTutorialAccent), {-outerX, -outerY, -2.0f}, {outerX, -innerY, 1.5f});
    AddBox(m, Arena(kTutorialAccent), {-outerX, -innerY, -2.0f}, {-innerX, innerY, 1.5f});
    AddBox(m, Arena(kTutorialAccent), {innerX, -innerY, -2.0f}, {outerX, innerY, 1.5f});
    AddBox(m, Arena(kGlowWhite), {-innerX, innerY - 1.0f, -1.0f}, {innerX, innerY, 1.0f});
    AddBox(m, Arena(kDarkGrey), {-innerX, -innerY, -3.0f}, {innerX, innerY, -1.5f});
    for (float x : {-60.0f, 60.0f}) {
        AddBox(m, Arena(kMidGrey), {x - 3.0f, -100.0f, -4.0f}, {x + 3.0f, -outerY, 0.0f});
        AddBox(m, Arena(kDarkGrey), {x - 6.0f, -100.0f, -8.0f}, {x + 6.0f, -98.0f, 4.0f});
    }
    return m;
}

}  // namespace

bool GenerateProps(const AssetGenContext& context) {
    bool ok = ExportStaticMesh(context, UnitQuad(), "data/model/UIObj/quad");
    ok = ExportStaticMesh(context, UnitQuad(), "data/model/Props/Billboard") && ok;
    ok = ExportStaticMesh(context, Shield(), "data/model/Props/Shield") && ok;
    ok = ExportStaticMesh(context, WrappedSphere(18.0f, 8, 16), "data/model/Props/Shield360") && ok;
    ok = ExportStaticMesh(context, LaserTip(), "data/model/Props/LaserTip") && ok;
    ok = ExportStaticMesh(context, Emp(), "data/model/Props/EMP") && ok;
    ok = ExportStaticMesh(context, PickupEmp(), "data/model/Props/PickupEMP") && ok;
    ok = ExportStaticMesh(context, PickupLaser(), "data/model/Props/PickupLaser") && ok;
    ok = ExportStaticMesh(context, PickupShield360(), "data/model/Props/PickupShield360") && ok;
    ok = ExportStaticMesh(context, PickupStunLink(), "data/model/Props/PickupStunLink") && ok;
    ok = ExportStaticMesh(context, PickupPad(), "data/model/Props/PickupPad") && ok;
    ok = ExportStaticMesh(context, Marker(), "data/model/Props/Marker") && ok;
    ok = ExportStaticMesh(context, BoardFrame(), "data/model/Props/BoardFrame") && ok;
    return ok;
}
