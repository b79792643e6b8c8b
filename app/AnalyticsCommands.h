#pragma once
// ":analytics" and ":experiments" in a developer build's terminal: the
// analytics service's batches and the experiments service's start, for a
// developer to read and steer.
//
//   :analytics                    pending, flushed, posted and stored batches, the switches
//   :analytics offline on|off     nothing is posted while on; flushed batches stay stored
//   :analytics clearproperties    the device's analytics profile is cleared
//   :experiments                  the experiments service's start and what it holds
//   :experiments update NAME TEXT a defined variable's text, here only (nothing is sent)
//
// The device token is never shown: only whether there is one. Registered by
// the platform's wake-up step (app/PlatformWiring.cpp). Main thread.

namespace Zidavo::Client {

void RegisterAnalyticsCommands();

}  // namespace Zidavo::Client
