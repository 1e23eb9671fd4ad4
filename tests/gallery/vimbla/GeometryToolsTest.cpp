/*
 * Builds grid meshes as spheres, flat panels and mixed shapes, and checks their vertex counts,
 * positions, UVs, normals and triangles. The layout is chosen by two delegates that answer through
 * reference parameters; null delegates give a flat grid. Results are indexed by row and then
 * column, and each cell stores its vertices row by row from the bottom. That order is what the
 * edge comparisons and the combined-mesh test depend on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "gallery/vimbla/GeometryTools.h"

using namespace corvalin;
using engine::Vector3;

namespace {

constexpr float kTexel = 0.00390625f;

// Captures by value, since the returned delegate outlives the arguments of this call.
CylindrifyDelegate Cylinder(bool on, int angle) {
    return [on, angle](bool& shouldI, int& a) {
        shouldI = on;
        a = angle;
    };
}
SpherifyDelegate Sphere(bool on) {
    return [on](bool& shouldI) { shouldI = on; };
}

// Arguments go columns first, but the result is read as grid[row][column].
GridMeshes SphereGrid(int columns, int rows) {
    return GeometryTools::GenearteGridSubMeshes(columns, rows, Cylinder(true, 360), Sphere(true), 1.0f, kTexel);
}

// Bit-for-bit equal positions (Vector3's == allows a small distance).
bool Exactly(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    // Must come first: the loop indexes `b` with the length of `a`.
    if (a.size() != b.size()) return false;
    for (std::size_t n = 0; n < a.size(); ++n) {
        if (a[n].x != b[n].x || a[n].y != b[n].y || a[n].z != b[n].z) return false;
    }
    return true;
}

// Degrees from +x towards +z, between -180 and 180; the point (0, 0, 1) gives 90. The factor is
// 180 / pi.
float Azimuth(const Vector3& p) {
    return std::atan2(p.z, p.x) * 57.29578f;
}
// Degrees up from the bottom pole: y = -1 gives 0, y = 0 gives 90 and y = 1 gives 180. It needs a
// point on the unit sphere, as acos returns NaN outside -1..1.
float Polar(const Vector3& p) {
    return std::acos(-p.y) * 57.29578f;
}

TEST(GeometryToolsTest, VerticesPerSideFollowTheTableAndNeverDropBelowTwo) {
    struct Case {
        int cells;
        int expected;
    } cases[] = {{0, 64}, {1, 64}, {4, 16}, {8, 8}, {31, 2}, {40, 2}, {63, 2}, {64, 2}, {1000, 2}};
    for (const auto& c : cases) EXPECT_EQ(GeometryTools::VerticesPerSide(c.cells), c.expected) << c.cells;
    // The density per full side stays roughly level: 4 x 16 and 8 x 8 both give 64, and 31 x 2
    // gives 62, the lower bound. With the floor of two the product can only grow with the cell
    // count, reaching 2000 for 1000 cells, hence the limited loop.
    for (int cells = 1; cells <= 31; ++cells) {
        const int product = cells * GeometryTools::VerticesPerSide(cells);
        EXPECT_GE(product, 62) << cells;
        EXPECT_LE(product, 90) << cells;
    }
}

TEST(GeometryToolsTest, OneCellSphereCoversTheWholeSphereWithInsetUVs) {
    const GridMeshes grid = SphereGrid(1, 1);
    ASSERT_EQ(grid.size(), 1u);
    ASSERT_EQ(grid[0].size(), 1u);
    const auto& mesh = *grid[0][0];
    EXPECT_EQ(mesh.vertexCount(), 64 * 64);
    // 64 vertices a side make 63 quads a side, each of two triangles with three indices: 23814 in
    // total.
    EXPECT_EQ(mesh.GetTriangles(0).size(), 63u * 63u * 2u * 3u);
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (const auto& uv : mesh.uv()) {
        minU = std::min(minU, uv.x), maxU = std::max(maxU, uv.x);
        minV = std::min(minV, uv.y), maxV = std::max(maxV, uv.y);
    }
    EXPECT_FLOAT_EQ(minU, kTexel / 2);
    EXPECT_FLOAT_EQ(maxU, 1 - kTexel / 2);
    EXPECT_FLOAT_EQ(minV, kTexel / 2);
    EXPECT_FLOAT_EQ(maxV, 1 - kTexel / 2);
    EXPECT_NEAR(mesh.bounds().min().y, -1.0f, 1e-5f);
    EXPECT_NEAR(mesh.bounds().max().y, 1.0f, 1e-5f);
}

TEST(GeometryToolsTest, EightByFourCellsSpanTheirShareOfTheSphereAndFaceOutwards) {
    const GridMeshes grid = SphereGrid(8, 4);
    ASSERT_EQ(grid.size(), 4u);
    for (const auto& row : grid) {
        ASSERT_EQ(row.size(), 8u);
        // Eight columns give 8 vertices across and four rows give 16 upwards, so 128 per cell.
        for (const auto& cell : row) EXPECT_EQ(cell->vertexCount(), 8 * 16);
    }
    const auto& first = *grid[0][0];
    float minPhi = 1e9f, maxPhi = -1e9f, minTheta = 1e9f, maxTheta = -1e9f;
    for (const auto& p : first.vertices()) {
        EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
        // At a pole x and z are almost zero and the azimuth is arbitrary, which would spoil the
        // range.
        if (std::hypot(p.x, p.z) > 1e-4f) {
            minPhi = std::min(minPhi, Azimuth(p)), maxPhi = std::max(maxPhi, Azimuth(p));
        }
        minTheta = std::min(minTheta, Polar(p)), maxTheta = std::max(maxTheta, Polar(p));
    }
    // One of eight columns covers 360 / 8 = 45 degrees of azimuth, and one of four rows 180 / 4 =
    // 45 degrees up from the bottom pole.
    EXPECT_NEAR(minPhi, 0.0f, 1e-3f);
    EXPECT_NEAR(maxPhi, 45.0f, 1e-3f);
    // Looser than the others because acos is steep near 1: a y off by a single float step already
    // reads as about 0.02 degrees.
    EXPECT_NEAR(minTheta, 0.0f, 0.05f);
    EXPECT_NEAR(maxTheta, 45.0f, 1e-3f);

    // Every normal points away from the centre (away from the viewer inside).
    for (const auto& row : grid) {
        for (const auto& cell : row) {
            for (int n = 0; n < cell->vertexCount(); ++n) {
                const Vector3& p = cell->vertices()[static_cast<std::size_t>(n)];
                const Vector3& normal = cell->normals()[static_cast<std::size_t>(n)];
                if (std::hypot(p.x, p.z) < 1e-3f) continue;  // the poles, where the cap degenerates
                EXPECT_GT(Vector3::Dot(p, normal), 0.0f);
            }
        }
    }

    // Neighbouring cells share their edge positions exactly, and the last column closes on the first.
    const auto edge = [](const engine::Mesh& mesh, int px, int py, int l) {
        std::vector<Vector3> out;
        for (int k = 0; k < py; ++k) out.push_back(mesh.vertices()[static_cast<std::size_t>(k * px + l)]);
        return out;
    };
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j + 1 < 8; ++j) {
            EXPECT_TRUE(Exactly(edge(*grid[i][j], 8, 16, 7), edge(*grid[i][j + 1], 8, 16, 0))) << i << "," << j;
        }
        const auto last = edge(*grid[i][7], 8, 16, 7);
        const auto first = edge(*grid[i][0], 8, 16, 0);
        // The seam joins the end of the full turn to its start, two different angles whose sines
        // and cosines may round differently, so a small distance is allowed here.
        for (std::size_t k = 0; k < last.size(); ++k) EXPECT_LT((last[k] - first[k]).magnitude(), 1e-5f);
    }
    for (int i = 0; i + 1 < 4; ++i) {
        for (int j = 0; j < 8; ++j) {
            const auto& below = grid[i][j]->vertices();
            const auto& above = grid[i + 1][j]->vertices();
            // The last eight vertices of a cell form its top row and must equal the first eight,
            // the bottom row, of the cell above.
            EXPECT_TRUE(Exactly({below.end() - 8, below.end()}, {above.begin(), above.begin() + 8})) << i << "," << j;
        }
    }
}

TEST(GeometryToolsTest, LayoutsFollowTheDelegatesAnswers) {
    // Forty columns: one quad per cell side along x.
    const GridMeshes wide = SphereGrid(40, 1);
    ASSERT_EQ(wide[0].size(), 40u);
    EXPECT_EQ(wide[0][0]->vertexCount(), 2 * 64);

    // Flat, aspect 2: x -2..2, y -1..1, z 0.
    const GridMeshes flat = GeometryTools::GenearteGridSubMeshes(4, 2, nullptr, nullptr, 2.0f, kTexel);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& row : flat) {
        for (const auto& cell : row) {
            for (const auto& p : cell->vertices()) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                EXPECT_EQ(p.z, 0.0f);
            }
        }
    }
    EXPECT_FLOAT_EQ(minX, -2.0f);
    EXPECT_FLOAT_EQ(maxX, 2.0f);
    EXPECT_FLOAT_EQ(minY, -1.0f);
    EXPECT_FLOAT_EQ(maxY, 1.0f);

    // Sphere without the cylinder: flat x, y = -cos theta, z = 0.
    const GridMeshes bent = GeometryTools::GenearteGridSubMeshes(1, 1, Cylinder(false, 360), Sphere(true), 1.0f, kTexel);
    // The last vertex is the top right corner, where theta is 180 degrees and -cos theta is 1.
    const auto& top = bent[0][0]->vertices().back();
    EXPECT_FLOAT_EQ(top.x, 1.0f);
    EXPECT_NEAR(top.y, 1.0f, 1e-6f);
    EXPECT_EQ(top.z, 0.0f);

    // Angle 400 is taken as 360; -20 as 0, which puts every vertex on azimuth -180.
    const GridMeshes over = GeometryTools::GenearteGridSubMeshes(1, 1, Cylinder(true, 400), Sphere(true), 1.0f, kTexel);
    const GridMeshes full = SphereGrid(1, 1);
    EXPECT_EQ(over[0][0]->vertices(), full[0][0]->vertices());
    const GridMeshes none = GeometryTools::GenearteGridSubMeshes(2, 2, Cylinder(true, -20), Sphere(false), 1.0f, kTexel);
    for (const auto& row : none) {
        for (const auto& cell : row) {
            for (const auto& p : cell->vertices()) {
                // With no angle to spread over, each column collapses onto cos(-180) = -1 and
                // sin(-180) = 0.
                EXPECT_NEAR(p.x, -1.0f, 1e-6f);
                EXPECT_NEAR(p.z, 0.0f, 1e-6f);
            }
        }
    }

    // Nothing for an empty grid; 64 cells or more still make whole quads, never NaN.
    EXPECT_TRUE(SphereGrid(0, 3).empty());
    EXPECT_TRUE(SphereGrid(3, -1).empty());
    const GridMeshes huge = SphereGrid(64, 1);
    ASSERT_EQ(huge[0].size(), 64u);
    for (const auto& p : huge[0][5]->vertices()) EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    // Two vertices across and 64 upwards make a single strip of 63 quads, with six indices each.
    EXPECT_EQ(huge[0][5]->GetTriangles(0).size(), 63u * 6u);
}

TEST(GeometryToolsTest, TheCombinedMeshKeepsOneSubMeshPerCellInRowOrder) {
    const auto mesh = GeometryTools::GenerateGridMesh(8, 4, Cylinder(true, 360), Sphere(true), 1.0f, kTexel);
    const GridMeshes cells = SphereGrid(8, 4);
    ASSERT_EQ(mesh->subMeshCount(), 32);
    EXPECT_EQ(mesh->vertexCount(), 32 * 8 * 16);
    // Sub-mesh 2 * 8 + 3 is cell [2, 3]: its first triangle lands on that cell's vertices.
    const int sub = 2 * 8 + 3;
    const int first = mesh->GetTriangles(sub)[0];
    // Cells are appended whole, with indices shifted by the vertices before them: sub-mesh 19
    // starts at 19 x 128 = 2432.
    EXPECT_EQ(first, sub * 8 * 16);
    EXPECT_EQ(mesh->vertices()[static_cast<std::size_t>(first)], cells[2][3]->vertices()[0]);
    // The bounds have to enclose the cells on both sides of the sphere, not just one sub-mesh.
    EXPECT_NEAR(mesh->bounds().max().x, 1.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().min().x, -1.0f, 1e-5f);
}

}  // namespace
