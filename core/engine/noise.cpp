#include "core/engine/noise.h"

#include <cmath>

namespace {

// The engine's own lattice storage, used unless the program supplies a block.
std::uint8_t staticLattice[LATTICE_SIZE];
std::uint8_t* lattice = staticLattice;

constexpr double INV_255 = 0.00392156862745098;

// Grid cells per axis; the lattice's 31st layer is filled but never read.
constexpr int CELLS = 30;

// The octave loop of Turbulence runs at most this often, whatever the depth.
constexpr int MAX_OCTAVES = 64;

// One coordinate split into the low 8 bits of its integer part and its fraction, both of the
// magnitude. The integer part is reduced with fmod, which is exact for every finite double,
// so no conversion ever sees a number out of range. A coordinate that is not finite lands in
// cell 0 with fraction 0.
struct CellSplit {
    int k;     // integer part modulo 256
    double f;  // fraction, 0 <= f < 1
};

CellSplit SplitCoordinate(double x) {
    double m = std::fabs(x);
    // The common case: the integer part fits an int, and the conversion truncates exactly.
    if (m < 2147483648.0) {
        int i = static_cast<int>(m);
        return CellSplit{i & 255, m - i};
    }
    if (!std::isfinite(x)) {
        return CellSplit{0, 0.0};
    }
    double i = std::trunc(m);
    return CellSplit{static_cast<int>(std::fmod(i, 256.0)), m - i};
}

// The cell along one axis at offsets 0, 1 and 2 from k, wrapped onto the 30-cell grid.
struct AxisCells {
    int at[3];
};

AxisCells Cells(int k) {
    int c = k % CELLS;
    return AxisCells{{c, (c + 1) % CELLS, (c + 2) % CELLS}};
}

// The byte of a cell whose coordinates are known to lie in 0..29.
double Cell(const std::uint8_t* cells, int u, int v, int w) { return cells[961 * u + 31 * v + w]; }

}  // namespace

std::uint8_t* NoiseLattice() { return lattice; }

void SetLatticeBlock(std::uint8_t* block) { lattice = block != nullptr ? block : staticLattice; }

void FillLattice() {
    // The run-time library's generator, never seeded: its first 29,791 outputs.
    std::uint32_t s = 1;
    std::uint8_t* cells = NoiseLattice();
    for (std::size_t i = 0; i < LATTICE_SIZE; ++i) {
        s = s * 214013u + 2531011u;
        std::uint32_t out = (s >> 16) & 0x7FFF;
        cells[i] = static_cast<std::uint8_t>(out % 256);
    }
}

std::uint8_t LatticeValue(std::uint8_t u, std::uint8_t v, std::uint8_t w) {
    // Coordinates beyond the table wrap around it, so no read leaves the block; the noise
    // functions only ask for 0..29.
    return NoiseLattice()[961 * (u % 31) + 31 * (v % 31) + (w % 31)];
}

double Noise(VECTOR p) {
    CellSplit sx = SplitCoordinate(p.x);
    CellSplit sy = SplitCoordinate(p.y);
    CellSplit sz = SplitCoordinate(p.z);
    AxisCells cx = Cells(sx.k);
    AxisCells cy = Cells(sy.k);
    AxisCells cz = Cells(sz.k);
    double wx[2] = {1 - sx.f, sx.f};
    double wy[2] = {1 - sy.f, sy.f};
    double wz[2] = {1 - sz.f, sz.f};
    const std::uint8_t* cells = NoiseLattice();
    // Trilinear interpolation, corners summed with x outermost and z innermost.
    double n = 0;
    for (int ox = 0; ox < 2; ++ox) {
        for (int oy = 0; oy < 2; ++oy) {
            for (int oz = 0; oz < 2; ++oz) {
                double value = Cell(cells, cx.at[ox], cy.at[oy], cz.at[oz]);
                n = n + value * wx[ox] * wy[oy] * wz[oz];
            }
        }
    }
    return n * INV_255;
}

double Turbulence(VECTOR p, double depth) {
    // No octave stays above 1/depth for depth 1 or less (zero, negative and NaN included).
    if (!(depth > 1)) {
        return 0;
    }
    double t = 0;
    double scale = 1;
    double m = 1 / depth;
    for (int octave = 0; scale > m && octave < MAX_OCTAVES; ++octave) {
        t = t + std::fabs(Noise(p) - 0.5) * 2 * scale;
        p = VecScale(p, 2);
        scale = scale * 0.5;
    }
    return t;
}

VECTOR DNoise(VECTOR p) {
    CellSplit s[3] = {SplitCoordinate(p.x), SplitCoordinate(p.y), SplitCoordinate(p.z)};
    AxisCells c[3] = {Cells(s[0].k), Cells(s[1].k), Cells(s[2].k)};
    // The weights mirror those of Noise: the corner at offset 0 takes f.
    double w[3][2];
    for (int a = 0; a < 3; ++a) {
        w[a][0] = s[a].f;
        w[a][1] = 1 - s[a].f;
    }
    const std::uint8_t* cells = NoiseLattice();
    double result[3];
    for (int j = 0; j < 3; ++j) {
        // The unit step along axis j.
        int ex = j == 0;
        int ey = j == 1;
        int ez = j == 2;
        double sum = 0;
        for (int ox = 0; ox < 2; ++ox) {
            for (int oy = 0; oy < 2; ++oy) {
                for (int oz = 0; oz < 2; ++oz) {
                    double far = Cell(cells, c[0].at[ox + ex], c[1].at[oy + ey], c[2].at[oz + ez]);
                    double near = Cell(cells, c[0].at[ox], c[1].at[oy], c[2].at[oz]);
                    double weight = w[0][ox] * w[1][oy] * w[2][oz];
                    sum = sum + weight * (far - near);
                }
            }
        }
        result[j] = INV_255 * sum;
    }
    return VECTOR{result[0], result[1], result[2]};
}
