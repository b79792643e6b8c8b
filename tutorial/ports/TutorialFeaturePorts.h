#pragma once
// What the new-user prompts read of the features above the tutorial layer
// (the towers and their screens). Each feature registers its port in the
// service registry; without one the tower prompts show nothing and the tower
// flag reads as stored:
//
//   CommonServiceFactory::Register<ITowersProgress>(std::make_shared<MyTowersProgress>());
//
// Main thread.
namespace Zidavo::Client {

// The towers manager: whether the player has progress in any tower.
class ITowersProgress {
public:
    virtual ~ITowersProgress() = default;
    virtual bool HasAnyProgress() const = 0;
};

// The DMS tower screen, which shows its own tower prompt.
class IDmsTowerPrompt {
public:
    virtual ~IDmsTowerPrompt() = default;
    virtual void SetShowDMSTowerNUX(bool show) = 0;
};

// The landscape DMS prompt.
class IDmsLandscapePrompt {
public:
    virtual ~IDmsLandscapePrompt() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The DMS game board's prompts: whether the board is the root view stack's
// top view, and its fresh-start prompt.
class IDmsGameboardPrompts {
public:
    virtual ~IDmsGameboardPrompts() = default;
    virtual bool IsTopView() const = 0;
    virtual void TransitionFreshStartNux(bool show) = 0;
};

}  // namespace Zidavo::Client
