#include "core/engine/noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

class NoiseTest : public testing::Test {
  protected:
    void SetUp() override { FillLattice(); }
};

TEST_F(NoiseTest, LatticeHoldsTheGeneratorSequence) {
    const std::uint8_t* cells = NoiseLattice();
    const int first[] = {41, 35, 190, 132, 225, 108, 214, 174};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cells[i], first[i]) << i;
    }
    EXPECT_EQ(cells[LATTICE_SIZE - 1], 249);
    // Cell (u, v, w) is byte 961 u + 31 v + w.
    EXPECT_EQ(LatticeValue(0, 0, 1), 35);
    EXPECT_EQ(LatticeValue(1, 2, 3), cells[961 + 62 + 3]);
    EXPECT_EQ(LatticeValue(30, 30, 30), 249);
    // Coordinates beyond the table wrap around it instead of reading past it.
    EXPECT_EQ(LatticeValue(31, 0, 1), 35);
    EXPECT_EQ(LatticeValue(255, 255, 255), LatticeValue(255 % 31, 255 % 31, 255 % 31));
}

TEST_F(NoiseTest, ProgramBlockReceivesTheSameLattice) {
    std::vector<std::uint8_t> block(LATTICE_SIZE, 0);
    std::vector<std::uint8_t> builtIn(NoiseLattice(), NoiseLattice() + LATTICE_SIZE);
    SetLatticeBlock(block.data());
    EXPECT_EQ(NoiseLattice(), block.data());
    FillLattice();
    EXPECT_EQ(block, builtIn);
    EXPECT_EQ(Noise(VECTOR{0, 0, 0}), 0.16078431372549018);
    SetLatticeBlock(nullptr);
    EXPECT_NE(NoiseLattice(), block.data());
    EXPECT_EQ(NoiseLattice()[0], 41);
}

TEST_F(NoiseTest, NoiseValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        VECTOR p;
        double expected;
    } cases[] = {
        {{0, 0, 0}, 0.16078431372549018},   // 41 / 255
        {{0.5, 0, 0}, 0.3607843137254902},  // (41 + 143) / 510
        {{-0.5, 0, 0}, 0.3607843137254902},
        {{30, 0, 0}, 0.16078431372549018},
        // Cells 15 and 16 along x; at 256 the 8-bit wrap starts the cycle again.
        {{255.5, 0, 0}, 0.22549019607843138},
        {{256, 0, 0}, 0.16078431372549018},
        // Either side of the largest int: only the low 8 bits of the integer part count.
        {{2147483647.5, 0, 0}, 0.22549019607843138},
        {{2147483648.5, 0, 0}, 0.3607843137254902},
        {{-3000000000.5, 0, 0}, 0.3607843137254902},
        // Coordinates far beyond any integer type, and ones that are not finite.
        {{std::ldexp(1.0, 200), 0, 0}, 0.16078431372549018},
        {{inf, -inf, nan}, 0.16078431372549018},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.p.x << " " << k.p.y << " " << k.p.z);
        EXPECT_EQ(Noise(k.p), k.expected);
    }
    // Mirror symmetry in every coordinate, and the range.
    for (double x = -40; x < 40; x += 1.37) {
        VECTOR p{x, x * 0.31 + 2, 7.7 - x};
        EXPECT_EQ(Noise(p), Noise(VECTOR{-p.x, -p.y, -p.z}));
        EXPECT_GE(Noise(p), 0.0);
        EXPECT_LE(Noise(p), 1.0);
    }
}

TEST_F(NoiseTest, TurbulenceOctaves) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    VECTOR origin{0, 0, 0};
    // Five octaves of 0.6784313725490196 weighted 1 + 0.5 + 0.25 + 0.125 + 0.0625.
    EXPECT_EQ(Turbulence(origin, 20), 1.3144607843137255);
    VECTOR p{1.3, 2.7, -0.4};
    EXPECT_EQ(Turbulence(p, 2), std::fabs(Noise(p) - 0.5) * 2);
    // Depth 1 or less, not a number included, gives no octave.
    for (double depth : {1.0, 0.5, 0.0, -3.0, nan}) {
        EXPECT_EQ(Turbulence(p, depth), 0.0) << depth;
    }
    // An endless depth ends with a finite sum below 2, the sum of 64 octaves (each octave
    // after those adds less than the sum's last bit).
    double endless = Turbulence(p, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isfinite(endless));
    EXPECT_LT(endless, 2.0);
    EXPECT_EQ(endless, Turbulence(p, std::ldexp(1.0, 64)));
}

TEST_F(NoiseTest, DNoiseValues) {
    // Differences of cells (2,1,1), (1,2,1), (1,1,2) against (1,1,1), over 255.
    VECTOR d = DNoise(VECTOR{0, 0, 0});
    EXPECT_EQ(d.x, 0.8274509803921568);
    EXPECT_EQ(d.y, 0.7450980392156863);
    EXPECT_EQ(d.z, 0.7803921568627451);
    // The same cells, read directly.
    double base = LatticeValue(1, 1, 1);
    EXPECT_EQ(d.x, 0.00392156862745098 * (LatticeValue(2, 1, 1) - base));
    // Mirror symmetric, bounded, and a non-finite point behaves as the origin.
    VECTOR p{3.25, -17.5, 40.125};
    VECTOR q = DNoise(p);
    VECTOR m = DNoise(VECTOR{-p.x, -p.y, -p.z});
    EXPECT_EQ(q.x, m.x);
    EXPECT_EQ(q.y, m.y);
    EXPECT_EQ(q.z, m.z);
    for (double c : {q.x, q.y, q.z}) {
        EXPECT_GE(c, -1.0);
        EXPECT_LE(c, 1.0);
    }
    VECTOR n = DNoise(VECTOR{std::numeric_limits<double>::infinity(), 0, 0});
    EXPECT_EQ(n.x, d.x);
    EXPECT_EQ(n.y, d.y);
    EXPECT_EQ(n.z, d.z);
}

}  // namespace
