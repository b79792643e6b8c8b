#pragma once
// The ports the UI widgets read, installed over the client's own services:
// screen facts and layout changes from the platform's screen manager.
namespace Zidavo::Client {

void InstallWidgetPorts();
bool WidgetScreenMetricsInstalled();

}  // namespace Zidavo::Client
