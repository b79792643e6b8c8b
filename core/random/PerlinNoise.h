#pragma once
// Smooth two-dimensional noise: nearby points give nearby values, whole
// grid points give exactly 0.5, and values stay within 0..1. Used for
// wobbles that must look organic rather than jittery (camera shakes).
//
//   float n = Duvevoze::Common::PerlinNoise(x, y);   // 0..1
//
// Deterministic: the same point always gives the same value.

namespace Duvevoze::Common {

float PerlinNoise(float x, float y);

}  // namespace Duvevoze::Common
