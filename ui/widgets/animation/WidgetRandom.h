#pragma once
// Random draws of the widgets, from the registered IRandom (so tests seed
// them); a process-wide generator with the default seed stands in while none
// is registered. Main thread only.
namespace Zidavo::Client::WidgetRandom {

// Uniform in [min, max].
float Range(float min, float max);
// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int RangeInt(int minInclusive, int maxExclusive);

}  // namespace Zidavo::Client::WidgetRandom
