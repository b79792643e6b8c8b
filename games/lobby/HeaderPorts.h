#pragma once
// What the lobby header needs of the features above the lobby, as ports in
// the service registry. Without a port its buttons only fire their trigger
// and its counts read 0.
#include <string>

namespace Zidavo::Client {

class IHeaderAwards {
public:
    virtual ~IHeaderAwards() = default;
    virtual int CountReadyForCompletion() const = 0;
    virtual int Level() const = 0;
};

class IHeaderStore {
public:
    virtual ~IHeaderStore() = default;
    virtual void ShowMainStorefront(const std::string& storefrontName) = 0;
};

class IHeaderHelpDesk {
public:
    virtual ~IHeaderHelpDesk() = default;
    virtual void ShowHelp() = 0;
};

class IHeaderScratchers {
public:
    virtual ~IHeaderScratchers() = default;
    virtual void PresentScratcherOrStore() = 0;
};

}  // namespace Zidavo::Client
