/*
 * Generates indexed triangle meshes, with outward normals and counter-clockwise front faces, for
 * the shapes a MeshRenderer can ask for. Spheres, capsules, and the sides of cylinders and cones
 * are profiles swept round the y axis by one shared helper, while convex hulls are grown point by
 * point. For and ForShadow share one dispatcher and differ just in how finely round shapes are
 * cut. The results are plain data, with no GL calls. Slice, stack, ring and side counts are
 * divisors and must be at least 1.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/scene/MeshRenderer.h"

namespace engine::render {

namespace {
constexpr float kTau = 2.0f * math::Pi;

// Corners go counter-clockwise as seen from the front; the quad is split along the diagonal from a
// to c.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat disc facing +y (up) or -y at height y.
void AddDisc(MeshData& m, float radius, float y, bool up, int slices) {
    uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    Vector3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({{0, y, 0}, n});
    // The rim has slices + 1 points, the last on top of the first, so the triangle loop needs no
    // wrap-around.
    for (int i = 0; i <= slices; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n});
    }
    for (int i = 0; i < slices; ++i) {
        uint32_t p = centre + 1 + static_cast<uint32_t>(i);
        // Going from +x towards +z turns clockwise seen from above, so the upward disc swaps its
        // two rim points to face up.
        if (up) m.indices.insert(m.indices.end(), {centre, p + 1, p});
        else m.indices.insert(m.indices.end(), {centre, p, p + 1});
    }
}

// A surface of revolution about y from a profile of (radius, y, normal radial, normal y).
struct ProfilePoint {
    float r, y, nr, ny;
};
void AddLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int slices) {
    // Indices start after the vertices already there, so several parts can be added to one mesh.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    uint32_t ring = static_cast<uint32_t>(slices + 1);
    for (const auto& p : profile) {
        // Poles sit exactly on the axis, so their triangles collapse instead of flipping.
        float r = std::abs(p.r) < 1e-5f ? 0.0f : p.r;
        for (int i = 0; i <= slices; ++i) {
            float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
            float c = std::cos(a), s = std::sin(a);
            // The profile's normal is turned with the point and normalised here, so it need not
            // have unit length but must not be zero.
            m.vertices.push_back({{r * c, p.y, r * s}, glm::normalize(Vector3(p.nr * c, p.ny, p.nr * s))});
        }
    }
    // Profile runs bottom to top; with angle going from +x towards +z the outside winds this way.
    for (uint32_t j = 0; j + 1 < profile.size(); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
            // The corners are a, its neighbour b round the ring, and d and c above them. With 12
            // slices a ring has 13 points, so the first quad of the second band is a = 13, b = 14,
            // c = 27, d = 26.
            uint32_t a = base + j * ring + i, b = a + 1, c = a + ring + 1, d = a + ring;
            m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
        }
}
}  // namespace

MeshData MeshBuilder::Box(const Vector3& size) {
    MeshData m;
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes spanning the face, chosen so u x v = n (outward, counter-clockwise).
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        u = glm::cross(v, n);
        // Each face has four vertices of its own, since a corner shared between faces could hold
        // just one normal and the edges would look rounded.
        uint32_t b = static_cast<uint32_t>(m.vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // The corner of a cube from -1 to 1 is scaled per axis by the half size: on the +x face of
        // a (2, 4, 6) box, the first corner (1, -1, -1) becomes (1, -2, -3).
        for (auto& c : corners) m.vertices.push_back({(n + u * c[0] + v * c[1]) * h, n});
        AddQuad(m, b, b + 1, b + 2, b + 3);
    }
    m.ComputeBounds();
    return m;
}

MeshData MeshBuilder::Plane(float sizeX, float sizeZ) {
    MeshData m;
    float x = sizeX * 0.5f, z = sizeZ * 0.5f;
    Vector3 n(0, 1, 0);
    // This order faces +y alone; with back faces culled, the plane cannot be seen from below.
    m.vertices = {{{-x, 0, -z}, n}, {{-x, 0, z}, n}, {{x, 0, z}, n}, {{x, 0, -z}, n}};
    AddQuad(m, 0, 1, 2, 3);
    m.ComputeBounds();
    return m;
}

MeshData MeshBuilder::Sphere(float radius, int slices, int stacks) {
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= stacks; ++j) {
        // Latitude runs from -90 to 90 degrees, bottom to top as AddLathe expects; with 8 stacks,
        // j = 4 is the equator.
        float phi = math::Pi * (static_cast<float>(j) / static_cast<float>(stacks) - 0.5f);
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    MeshData m;
    AddLathe(m, profile, slices);
    m.ComputeBounds();
    return m;
}

MeshData MeshBuilder::Capsule(float radius, float height, int slices, int capStacks) {
    // The height includes both caps: radius 0.2 and height 1 leave a straight part from -0.3 to
    // 0.3, with poles at -0.5 and 0.5. A height below twice the radius is clamped, which gives a
    // sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= capStacks; ++j) {  // bottom cap, south pole up to the equator
        float phi = 0.5f * math::Pi * (static_cast<float>(j) / static_cast<float>(capStacks) - 1.0f);
        profile.push_back({radius * std::cos(phi), -half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // The equator appears in both caps, and the band AddLathe puts between those two rings is the
    // straight side.
    for (int j = 0; j <= capStacks; ++j) {  // top cap, equator up to the north pole
        float phi = 0.5f * math::Pi * static_cast<float>(j) / static_cast<float>(capStacks);
        profile.push_back({radius * std::cos(phi), half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    MeshData m;
    AddLathe(m, profile, slices);
    m.ComputeBounds();
    return m;
}

MeshData MeshBuilder::Cylinder(float radius, float height, int slices) {
    float h = height * 0.5f;
    MeshData m;
    // The side and the caps have separate rim vertices, so the normals change sharply at the edge.
    AddLathe(m, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, slices);
    AddDisc(m, radius, h, true, slices);
    AddDisc(m, radius, -h, false, slices);
    m.ComputeBounds();
    return m;
}

MeshData MeshBuilder::Cone(float radius, float height, int slices) {
    float h = height * 0.5f;
    // The side's normal leans up by the slope; the tip is a ring of zero radius.
    float len = std::sqrt(height * height + radius * radius);
    // With radius 3 and height 4, len is 5 and the normal (0.8, 0.6), at right angles to the slope
    // (-3, 4). Radius and height must not both be zero.
    float nr = height / len, ny = radius / len;
    MeshData m;
    AddLathe(m, {{radius, -h, nr, ny}, {0.0f, h, nr, ny}}, slices);
    AddDisc(m, radius, -h, false, slices);
    m.ComputeBounds();
    return m;
}

MeshData MeshBuilder::Torus(float radius, float tubeRadius, int rings, int sides) {
    MeshData m;
    // The outer loop goes round the ring in the xz plane, the inner one round the tube. Both
    // repeat their first point at the end: 32 rings and 12 sides make 33 x 13 = 429 vertices.
    for (int i = 0; i <= rings; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(rings);
        Vector3 dir(std::cos(a), 0, std::sin(a));
        for (int j = 0; j <= sides; ++j) {
            float b = kTau * static_cast<float>(j) / static_cast<float>(sides);
            Vector3 n = dir * std::cos(b) + Vector3(0, std::sin(b), 0);
            m.vertices.push_back({dir * radius + n * tubeRadius, n});
        }
    }
    uint32_t row = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            uint32_t a = i * row + j, b = a + 1, c = a + row + 1, d = a + row;
            // Here b steps along the tube and d along the ring, the reverse of AddLathe's layout,
            // so the outward winding is reversed as well.
            m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
    m.ComputeBounds();
    return m;
}

namespace {
// A triangle of point indices and its plane: dot(n, x) - d is the signed distance of x, positive
// on the outer side.
struct HullFace {
    int a, b, c;
    Vector3 n;
    float d;
};

// The normal follows the winding of a, b, c by the right-hand rule. The points must not lie on one
// line, or there is no direction to normalise.
HullFace MakeFace(const std::vector<Vector3>& p, int a, int b, int c) {
    Vector3 n = glm::normalize(glm::cross(p[b] - p[a], p[c] - p[a]));
    return {a, b, c, n, glm::dot(n, p[a])};
}

// Four points that span a volume, or false.
bool InitialTetrahedron(const std::vector<Vector3>& p, float eps, int out[4]) {
    size_t n = p.size();
    // Takes the first point, then the first one away from it, the first off their line and the
    // first off their plane. Identical, collinear or flat sets fail at one of these steps.
    out[0] = 0;
    int b = -1, c = -1, d = -1;
    for (size_t i = 1; i < n && b < 0; ++i)
        if (glm::length(p[i] - p[0]) > eps) b = static_cast<int>(i);
    if (b < 0) return false;
    for (size_t i = 1; i < n && c < 0; ++i)
        if (glm::length(glm::cross(p[b] - p[0], p[i] - p[0])) > eps * eps) c = static_cast<int>(i);
    if (c < 0) return false;
    Vector3 normal = glm::normalize(glm::cross(p[b] - p[0], p[c] - p[0]));
    for (size_t i = 1; i < n && d < 0; ++i)
        if (std::abs(glm::dot(normal, p[i] - p[0])) > eps) d = static_cast<int>(i);
    if (d < 0) return false;
    out[1] = b, out[2] = c, out[3] = d;
    return true;
}
}  // namespace

// Starts from a tetrahedron and adds the other points one at a time, replacing the faces a point
// can see with a fan from the rim of the gap to that point. Fewer than four points, or points
// without volume, give an empty mesh.
MeshData MeshBuilder::ConvexHull(const std::vector<Vector3>& p) {
    MeshData m;
    if (p.size() < 4) return m;
    Vector3 lo = p[0], hi = p[0];
    for (auto& v : p) lo = glm::min(lo, v), hi = glm::max(hi, v);
    // The tolerance grows with the cloud, so large and small hulls behave alike: a bounding
    // diagonal of 2 gives 0.00002.
    float eps = std::max(1e-6f, glm::length(hi - lo) * 1e-5f);
    int t[4];
    if (!InitialTetrahedron(p, eps, t)) return m;

    std::vector<HullFace> faces;
    // The hull only grows, so the tetrahedron's centre stays inside it; here it shows which way
    // the first four faces must point.
    Vector3 inside = (p[t[0]] + p[t[1]] + p[t[2]] + p[t[3]]) * 0.25f;
    const int tri[4][3] = {{t[0], t[1], t[2]}, {t[0], t[3], t[1]}, {t[1], t[3], t[2]}, {t[2], t[3], t[0]}};
    for (auto& f : tri) {
        HullFace h = MakeFace(p, f[0], f[1], f[2]);
        if (glm::dot(h.n, inside) - h.d > 0) h = MakeFace(p, f[0], f[2], f[1]);
        faces.push_back(h);
    }
    for (int i = 0; i < static_cast<int>(p.size()); ++i) {
        if (i == t[0] || i == t[1] || i == t[2] || i == t[3]) continue;
        std::set<std::pair<int, int>> edges;
        std::vector<HullFace> kept;
        for (auto& f : faces) {
            // A point within eps of the face's plane does not light it, which avoids sliver faces
            // from rounding.
            if (glm::dot(f.n, p[i]) - f.d > eps) {
                // Edges keep their direction. Lit faces (0,1,2) and (0,2,3) add both 2-0 and 0-2,
                // which cancel below, leaving the rim 0-1, 1-2, 2-3, 3-0. New faces reuse the
                // rim's direction and so keep facing outward.
                edges.insert({f.a, f.b}), edges.insert({f.b, f.c}), edges.insert({f.c, f.a});
            } else {
                kept.push_back(f);
            }
        }
        if (edges.empty()) continue;  // inside the hull so far
        // The horizon: edges of lit faces whose neighbour across them is not lit.
        for (auto& e : edges)
            if (!edges.count({e.second, e.first})) kept.push_back(MakeFace(p, e.first, e.second, i));
        faces = std::move(kept);
    }

    // Smooth normals: each hull point's normal averages its faces, weighted by area.
    std::map<int, uint32_t> slot;
    for (auto& f : faces)
        for (int v : {f.a, f.b, f.c})
            if (!slot.count(v)) {
                // Only points that ended up on a face get a vertex, numbered in the order met;
                // points swallowed by the hull are left out.
                slot[v] = static_cast<uint32_t>(m.vertices.size());
                m.vertices.push_back({p[v], Vector3(0)});
            }
    for (auto& f : faces) {
        // This is twice the triangle's area; the factor does not matter, since the sum is
        // normalised afterwards.
        float area = glm::length(glm::cross(p[f.b] - p[f.a], p[f.c] - p[f.a]));
        for (int v : {f.a, f.b, f.c}) m.vertices[slot[v]].normal += f.n * area;
        m.indices.insert(m.indices.end(), {slot[f.a], slot[f.b], slot[f.c]});
    }
    for (auto& v : m.vertices) v.normal = glm::normalize(v.normal);
    m.ComputeBounds();
    return m;
}

namespace {
// Segments for the round shapes: the drawn mesh, or the coarser one the shadow map takes.
struct Detail {
    // Slices go round the axis and stacks run from pole to pole; a caps value counts the bands in
    // one cap. The two constants below fill these fields by position, so the order must match.
    int smallSphereSlices, smallSphereStacks, sphereSlices, sphereStacks;
    int smallCapsuleSlices, smallCapsuleCaps, capsuleSlices, capsuleCaps;
    int roundSlices, torusRings, torusSides;
};
// Small round parts (pit balls, toy ears) are a few dozen pixels across: twelve sides keep their
// outline within a pixel of a true circle.
constexpr Detail kDrawDetail{12, 8, 24, 14, 16, 4, 24, 6, 24, 32, 12};
// A large sphere drops from 24 x 14 x 2 = 672 triangles to 12 x 8 x 2 = 192.
constexpr Detail kShadowDetail{10, 6, 12, 8, 10, 3, 12, 4, 12, 16, 8};

MeshData Build(const MeshRenderer& r, const Detail& d) {
    constexpr float kSmallRadius = 0.2f;
    // The limit counts as small, so a radius of exactly 0.2 takes the coarser cut. Only spheres
    // and capsules make this distinction.
    const bool small = r.radius <= kSmallRadius;
    MeshData m;
    switch (r.shape) {
        case MeshShape::Box: m = MeshBuilder::Box(r.size); break;
        case MeshShape::Plane: m = MeshBuilder::Plane(r.size.x, r.size.z); break;
        case MeshShape::Sphere:
            m = small ? MeshBuilder::Sphere(r.radius, d.smallSphereSlices, d.smallSphereStacks)
                      : MeshBuilder::Sphere(r.radius, d.sphereSlices, d.sphereStacks);
            break;
        case MeshShape::Capsule:
            m = small ? MeshBuilder::Capsule(r.radius, r.height, d.smallCapsuleSlices, d.smallCapsuleCaps)
                      : MeshBuilder::Capsule(r.radius, r.height, d.capsuleSlices, d.capsuleCaps);
            break;
        case MeshShape::Cylinder: m = MeshBuilder::Cylinder(r.radius, r.height, d.roundSlices); break;
        case MeshShape::Cone: m = MeshBuilder::Cone(r.radius, r.height, d.roundSlices); break;
        case MeshShape::Torus: m = MeshBuilder::Torus(r.radius, r.tubeRadius, d.torusRings, d.torusSides); break;
        case MeshShape::ConvexHull: m = MeshBuilder::ConvexHull(r.points); break;
    }
    // The builders work around the origin, so an offset moves the vertices afterwards and the
    // bounds have to be computed again; normals are unaffected by a shift.
    if (r.center != Vector3(0)) {
        for (auto& v : m.vertices) v.position += r.center;
        m.ComputeBounds();
    }
    return m;
}
}  // namespace

MeshData MeshBuilder::For(const MeshRenderer& r) { return Build(r, kDrawDetail); }

// Boxes, planes and hulls come out the same as from For, as their builders take no detail.
MeshData MeshBuilder::ForShadow(const MeshRenderer& r) { return Build(r, kShadowDetail); }

}  // namespace engine::render
