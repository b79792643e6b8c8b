#pragma once
// The analytics service joins the platform object's start-up at its
// analytics step: the client calls this once before the platform starts.
namespace Talvion {

void RegisterAnalyticsPlatformSteps();

}  // namespace Talvion
