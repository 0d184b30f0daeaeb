#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/render/MeshBuilder.h"
#include "engine/scene/MeshRenderer.h"

using namespace engine;
using engine::render::MeshBuilder;
using engine::render::MeshData;

namespace {

// Closed and consistently wound: every edge is used once in each direction
// (vertices that share a position count as one, since seams duplicate them).
bool IsClosed(const MeshData& m) {
    // Positions are rounded to a grid of 1/10000, so seam copies that differ by float noise get
    // one key: 0.5 and 0.50001 both become 5000.
    auto key = [&](uint32_t i) {
        Vector3 p = m.vertices[i].position;
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            auto a = key(m.indices[t + e]), b = key(m.indices[t + (e + 1) % 3]);
            if (a == b) continue;  // collapsed edge at a pole
            edges[{a, b}]++;
        }
    // A hole or a flipped triangle leaves some edge without an equal count in the other direction.
    // A mesh with no triangles passes, as it has no edge to fail.
    for (auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count) return false;
    }
    return true;
}

// Triangles face away from the centre and normals point outwards (convex shapes).
int InwardFaces(const MeshData& m, Vector3 centre) {
    int bad = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vector3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                c = m.vertices[m.indices[t + 2]].position;
        Vector3 n = glm::cross(b - a, c - a);
        // A collapsed triangle has no direction to judge, and its zero normal would count as bad
        // below.
        if (glm::length(n) < 1e-9f) continue;
        Vector3 mid = (a + b + c) / 3.0f;
        if (glm::dot(n, mid - centre) <= 0) ++bad;
        // The stored normal is judged apart from the winding, so one triangle can add two to the
        // count.
        if (glm::dot(m.vertices[m.indices[t]].normal, a - centre) < -1e-4f) ++bad;
    }
    return bad;
}

struct ShapeCase {
    const char* name;
    MeshData mesh;
    Vector3 expectMin, expectMax;
};

TEST(MeshBuilderTest, PrimitivesAreClosedOutwardAndOfTheirSize) {
    // The capsule's 2.0 is its whole height, caps included, so y runs from -1 to 1; the cylinder's
    // 3.0 gives -1.5 to 1.5.
    const ShapeCase cases[] = {
        {"box", MeshBuilder::Box({2, 1, 4}), {-1, -0.5f, -2}, {1, 0.5f, 2}},
        {"sphere", MeshBuilder::Sphere(0.5f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", MeshBuilder::Capsule(0.25f, 2.0f), {-0.25f, -1, -0.25f}, {0.25f, 1, 0.25f}},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 3.0f), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"cone", MeshBuilder::Cone(1.0f, 2.0f), {-1, -1, -1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(IsClosed(c.mesh));
        EXPECT_EQ(InwardFaces(c.mesh, Vector3(0)), 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.mesh.boundsMin[i], c.expectMin[i], 0.02f);
            EXPECT_NEAR(c.mesh.boundsMax[i], c.expectMax[i], 0.02f);
        }
    }
}

TEST(MeshBuilderTest, TorusIsClosedAndNormalsLeaveTheTube) {
    MeshData t = MeshBuilder::Torus(1.0f, 0.25f);
    EXPECT_TRUE(IsClosed(t));
    for (const auto& v : t.vertices) {
        // With a ring radius of 1, normalising the flattened position gives the nearest point on
        // the tube's centre line: (1.25, 0, 0) gives (1, 0, 0), and the normal must point along
        // the remaining (0.25, 0, 0).
        Vector3 ring = glm::normalize(Vector3(v.position.x, 0, v.position.z));
        EXPECT_GT(glm::dot(v.normal, v.position - ring), 0.0f);
    }
}

TEST(MeshBuilderTest, PlaneFacesUp) {
    MeshData p = MeshBuilder::Plane(4, 2);
    Vector3 a = p.vertices[p.indices[0]].position, b = p.vertices[p.indices[1]].position,
            c = p.vertices[p.indices[2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    EXPECT_FLOAT_EQ(p.boundsMax.x, 2.0f);
    EXPECT_FLOAT_EQ(p.boundsMax.z, 1.0f);
}

TEST(MeshBuilderTest, ConvexHullWrapsItsPointsAndDropsInnerOnes) {
    // A cube's corners, with points inside and on a face that must not become hull corners.
    std::vector<Vector3> pts;
    // The three bits of i pick the signs of x, y and z: i = 5 gives (1, -1, 1).
    for (int i = 0; i < 8; ++i) pts.push_back({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
    pts.push_back({0, 0, 0});
    pts.push_back({0.2f, -0.3f, 0.1f});
    MeshData h = MeshBuilder::ConvexHull(pts);
    // This must come first, because an empty mesh would pass both IsClosed and InwardFaces.
    ASSERT_FALSE(h.Empty());
    EXPECT_TRUE(IsClosed(h));
    EXPECT_EQ(InwardFaces(h, Vector3(0)), 0);
    EXPECT_EQ(h.vertices.size(), 8u);
    EXPECT_EQ(h.indices.size(), 12u * 3u);  // two triangles per cube face
}

// A solid needs four points that are not all in one plane. Three points, five points all at y = 0,
// and one point repeated four times each fall short.
TEST(MeshBuilderTest, ConvexHullOfTooFewOrFlatPointsIsEmpty) {
    EXPECT_TRUE(MeshBuilder::ConvexHull({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).Empty());
    EXPECT_TRUE(MeshBuilder::ConvexHull({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0.5f, 0, 0.5f}}).Empty());
    EXPECT_TRUE(MeshBuilder::ConvexHull({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}).Empty());
}

TEST(MeshBuilderTest, RendererCentreOffsetsTheShape) {
    MeshRenderer r;
    r.shape = MeshShape::Sphere;
    r.radius = 1.0f;
    r.center = {0, 2, 0};
    MeshData m = MeshBuilder::For(r);
    // The centre at y = 2 and radius 1 span 2 - 1 = 1 to 2 + 1 = 3.
    EXPECT_NEAR(m.boundsMin.y, 1.0f, 1e-4f);
    EXPECT_NEAR(m.boundsMax.y, 3.0f, 1e-4f);
    std::string before = r.GeometryKey();
    r.radius = 1.5f;
    EXPECT_NE(r.GeometryKey(), before);  // a changed size builds a new mesh
}

// The shadow map's stand-in for each round shape: no more triangles than the drawn mesh, closed and
// outward like it, of the same size and centre, and never outside it (or the surface would shadow itself).
TEST(MeshBuilderTest, ShadowStandInsAreCoarserClosedAndWithinTheShape) {
    struct Case {
        const char* name;
        MeshShape shape;
        float radius;
    };
    const Case cases[] = {{"small ball", MeshShape::Sphere, 0.15f}, {"ball", MeshShape::Sphere, 0.5f},
                          {"capsule", MeshShape::Capsule, 0.3f},     {"cylinder", MeshShape::Cylinder, 0.4f},
                          {"cone", MeshShape::Cone, 0.4f},           {"box", MeshShape::Box, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer r;
        r.shape = c.shape;
        r.radius = c.radius;
        r.height = 1.5f;
        r.center = {0, 0.25f, 0};
        MeshData drawn = MeshBuilder::For(r), shadow = MeshBuilder::ForShadow(r);
        EXPECT_LE(shadow.indices.size(), drawn.indices.size());
        EXPECT_TRUE(IsClosed(shadow));
        EXPECT_EQ(InwardFaces(shadow, r.center), 0);
        for (int k = 0; k < 3; ++k) {
            // The allowed loss of size scales with the radius: 0.015 for the small ball, 0.05 for
            // the larger one.
            EXPECT_NEAR(shadow.boundsMax[k] - shadow.boundsMin[k], drawn.boundsMax[k] - drawn.boundsMin[k],
                        0.1f * c.radius);
            EXPECT_LE(shadow.boundsMax[k], drawn.boundsMax[k] + 1e-4f);
            EXPECT_GE(shadow.boundsMin[k], drawn.boundsMin[k] - 1e-4f);
        }
    }
    // Pit balls are many: their stand-in must really be cheaper.
    MeshRenderer ball;
    ball.shape = MeshShape::Sphere;
    ball.radius = 0.15f;
    EXPECT_LT(MeshBuilder::ForShadow(ball).indices.size() * 3, MeshBuilder::For(ball).indices.size() * 2);
}

}  // namespace
