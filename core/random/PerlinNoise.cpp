/*
 * Computes two-dimensional gradient noise scaled to 0..1. The input is split into a lattice cell
 * and an offset inside it, the permutation table hashes the cell's four corners, and each hash
 * selects a gradient. The corner contributions are then blended with eased weights, so equal
 * inputs give equal results.
 */
#include "core/random/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Duvevoze::Common {

namespace {

// Ken Perlin's reference permutation ("improved noise", 2002).
constexpr std::array<std::uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps any index into the table, negative ones included: 256 becomes 0 and -1 becomes
// 255.
int Perm(int i) { return kPermutation[static_cast<std::size_t>(i & 255)]; }

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells join
// without a crease.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double Lerp(double t, double a, double b) { return a + t * (b - a); }

// The reference gradient choice, on the z = 0 plane.
double Grad(int hash, double x, double y) {
    // Only the low four bits choose the gradient: 0 gives x + y, 1 gives -x + y, and 5 gives -x
    // alone.
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

}  // namespace

float PerlinNoise(float xf, float yf) {
    // Floor rather than a cast, so that negative inputs keep an offset in 0..1: -0.25 lies in cell
    // -1 at offset 0.75.
    const double fx = std::floor(static_cast<double>(xf));
    const double fy = std::floor(static_cast<double>(yf));
    // Wrapping the cell index keeps huge inputs inside the table.
    const int xi = static_cast<int>(static_cast<std::int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<std::int64_t>(fy) & 255);
    const double x = static_cast<double>(xf) - fx;
    const double y = static_cast<double>(yf) - fy;
    const double u = Fade(x);
    const double v = Fade(y);
    const int a = Perm(xi) + yi;
    const int b = Perm(xi + 1) + yi;
    // The first letter is the corner's x side and the second its y side, b being one cell further.
    const int aa = Perm(a), ab = Perm(a + 1), ba = Perm(b), bb = Perm(b + 1);
    // The reference adds z's permutation before hashing; z is 0 here.
    const double n = Lerp(v, Lerp(u, Grad(Perm(aa), x, y), Grad(Perm(ba), x - 1, y)),
                          Lerp(u, Grad(Perm(ab), x, y - 1), Grad(Perm(bb), x - 1, y - 1)));
    // At whole-number coordinates the gradient term is zero, so n = 0 and the result is exactly
    // 0.5.
    return static_cast<float>(std::clamp((n + 1.0) / 2.0, 0.0, 1.0));
}

}  // namespace Duvevoze::Common
