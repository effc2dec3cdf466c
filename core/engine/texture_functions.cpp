#include <cmath>
#include <cstdint>

#include "core/engine/noise.h"
#include "core/engine/texture.h"

namespace {

// Parity of the integral double trunc(x), exact for every magnitude; a value that is not finite
// counts as cell 0, which is even. Below 2^53 the truncation is an exact integer of 64 bits,
// which the conversion itself truncates to; from 2^53 on every double is a multiple of 2. (The
// same answers as fmod(trunc(x), 2.0) != 0 for finite x, without its cost.)
bool IsOddTruncated(double x) {
    return std::fabs(x) < 0x1p53 && (static_cast<std::int64_t>(x) & 1) != 0;
}

// The same for floor(x). Below 2^53, floor(x) is the truncation t, or t - 1 when x is below t
// (a negative x with a fraction), whose parity is the other one; from 2^53 on, floor(x) is x.
bool IsOddFloor(double x) {
    if (!(std::fabs(x) < 0x1p53)) {
        return false;
    }
    const std::int64_t t = static_cast<std::int64_t>(x);
    return ((t & 1) != 0) != (x < static_cast<double>(t));
}

// Cells centred on integer points: even when the three cell numbers floor(p + 0.5) add up to an
// even number.
double Chess(VECTOR p) {
    bool odd = IsOddFloor(p.x + 0.5) != IsOddFloor(p.y + 0.5);
    odd = odd != IsOddFloor(p.z + 0.5);
    return odd ? 0.0 : 1.0;
}

// Cells bounded by integers, numbered by the truncated coordinates: 0 when all three numbers
// share their parity.
double Chess1(VECTOR p) {
    bool ox = IsOddTruncated(p.x);
    bool oy = IsOddTruncated(p.y);
    bool oz = IsOddTruncated(p.z);
    return (ox == oy && oy == oz) ? 0.0 : 1.0;
}

}  // namespace

double MandelbrotValue(VECTOR p) {
    // z = a + i b over c = p.x + i p.z; the escape test looks at z before the latest step.
    double a = 0;
    double b = 0;
    int n = 0;
    for (;;) {
        double a2 = a * a;
        double b2 = b * b;
        b = 2 * a * b + p.z;
        a = a2 - b2 + p.x;
        n = n + 1;
        if (n == 150) {
            return 1.0;
        }
        if (a2 + b2 > 4) {
            return n / 150.0;
        }
    }
}

double FunctionValue(std::uint16_t code, VECTOR p) {
    switch (code) {
        case FUNC_CHESS:
            return Chess(p);
        case FUNC_STRIPES:
            return (std::cos(p.x) + 1) * 0.5;
        case FUNC_WOOD:
            return (std::cos(std::sqrt(p.x * p.x + p.y * p.y)) + 1) * 0.5;
        case FUNC_SINE:
            return (std::sin(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z)) + 1) * 0.5;
        case FUNC_COSINE:
            return (std::cos(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z)) + 1) * 0.5;
        case FUNC_NOISE:
            return Noise(p);
        case FUNC_TURBULENCE:
            return Turbulence(p, 20.0);
        case FUNC_MANDELBROT:
            return MandelbrotValue(p);
        case FUNC_CHESS1:
            return Chess1(p);
        default:
            // "Monochrome", the normal modifiers "DNoise" and "Waves", and unknown codes.
            return 1.0;
    }
}

bool FunctionReadsPoint(std::uint16_t code) { return code >= FUNC_CHESS && code <= FUNC_CHESS1; }

VECTOR WavesNormal(VECTOR p, VECTOR n) {
    double s = std::sin(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) * 6.2831854) * 0.2;
    return Normalize(VecAdd(VecScale(DNoise(p), s), n));
}
