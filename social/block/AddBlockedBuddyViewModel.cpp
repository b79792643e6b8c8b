/*
 * Holds the name typed by the player and hands it to BlockedManager on command. The screen
 * registers itself while it exists, so that others can find it and call Show, which pushes it on
 * the root view stack; NavigateBack pops it.
 */
#include "social/block/AddBlockedBuddyViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "social/block/BlockedManager.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void AddBlockedBuddyViewModel::Describe(Engine::ClassBuilder<AddBlockedBuddyViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("BuddyName", &AddBlockedBuddyViewModel::BuddyName, &AddBlockedBuddyViewModel::SetBuddyName)
        .Method("BlockBuddy", &AddBlockedBuddyViewModel::BlockBuddy)
        .Method("NavigateBack", &AddBlockedBuddyViewModel::NavigateBack);
}

void AddBlockedBuddyViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<AddBlockedBuddyViewModel>(*this);
}

void AddBlockedBuddyViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<AddBlockedBuddyViewModel>(*this);
    ViewModel::OnTeardown();
}

void AddBlockedBuddyViewModel::SetBuddyName(std::string name) {
    // An unchanged name raises nothing, so a bound field that writes back the value it has just
    // received doesn't set off another round.
    if (_buddyName == name) return;
    _buddyName = std::move(name);
    // Passes the member, because the parameter has been moved from.
    RaisePropertyChanged("BuddyName", _buddyName);
}

void AddBlockedBuddyViewModel::BlockBuddy() {
    // The name stays in _buddyName afterwards, and Show doesn't clear it either.
    if (auto* blocked = FindService<BlockedManager>()) blocked->BlockBuddy(_buddyName);
}

void AddBlockedBuddyViewModel::Show() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, false, true);
}

void AddBlockedBuddyViewModel::NavigateBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

}  // namespace Zidavo::Client
