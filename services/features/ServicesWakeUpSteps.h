#pragma once
// The services library's part of the start-up: the wake-up steps it supplies
// (disk-cache suffix, protocol-buffer model, network flags, feature service)
// and its singleton classes. The app's wiring calls this once, before the
// start-up component wakes
// (a second call would supply the steps twice).
namespace Duvevoze::Client::Services {
void RegisterServicesWakeUpSteps();
}
