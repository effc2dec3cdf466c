#include <cmath>
#include <cstdint>

#include "core/engine/noise.h"
#include "core/engine/texture.h"

namespace {

// Parity of an integral double, exact for every magnitude; a value that is not finite counts as
// cell 0, which is even. Below 2^53 the value is an exact integer of 64 bits; from 2^53 on every
// double is a multiple of 2. (The same answers as fmod(integral, 2.0) != 0, without its cost.)
bool IsOdd(double integral) {
    const double magnitude = std::fabs(integral);
    return magnitude < 0x1p53 && (static_cast<std::int64_t>(magnitude) & 1) != 0;
}

// Cells centred on integer points: even when the three cell numbers add up to an even number.
double Chess(VECTOR p) {
    bool odd = IsOdd(std::floor(p.x + 0.5)) != IsOdd(std::floor(p.y + 0.5));
    odd = odd != IsOdd(std::floor(p.z + 0.5));
    return odd ? 0.0 : 1.0;
}

// Cells bounded by integers, numbered by the truncated coordinates: 0 when all three numbers
// share their parity.
double Chess1(VECTOR p) {
    bool ox = IsOdd(std::trunc(p.x));
    bool oy = IsOdd(std::trunc(p.y));
    bool oz = IsOdd(std::trunc(p.z));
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
