#pragma once
// The settings screen's diagnostics link (its hidden developer option): a
// UDP server node on the device, started once, on which a developer's probe
// reaches the running client. It listens on the loopback address only.

#include <cstdint>
#include <memory>
#include <string>

#include "accounts/screens/SettingsPorts.h"

namespace Zidavo::Client {

class DiagnosticsLink final : public ISettingsDiagnostics {
public:
    static constexpr uint16_t DefaultPort = 57199;

    // Port 0 takes any free port (tests).
    explicit DiagnosticsLink(uint16_t port = DefaultPort) : _port(port) {}
    ~DiagnosticsLink() override;
    DiagnosticsLink(const DiagnosticsLink&) = delete;
    DiagnosticsLink& operator=(const DiagnosticsLink&) = delete;

    // Starts the link the first time (later calls answer the same address);
    // throws std::runtime_error with the system's reason when it cannot.
    std::string Open() override;
    bool IsOpen() const { return _socket >= 0; }
    // The port it listens on once open.
    uint16_t Port() const { return _port; }

private:
    uint16_t _port;
    int _socket = -1;
    std::string _address;
};

}  // namespace Zidavo::Client
