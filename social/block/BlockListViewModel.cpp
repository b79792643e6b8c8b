#include "social/block/BlockListViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void BlockListViewModel::Describe(Engine::ClassBuilder<BlockListViewModel>& c) {
    c.Namespace("Zidavo.Client").Method("NavigateBack", &BlockListViewModel::NavigateBack);
}

void BlockListViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<BlockListViewModel>(*this);
}

void BlockListViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<BlockListViewModel>(*this);
    ViewModel::OnTeardown();
}

void BlockListViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    if (auto* blocked = FindService<BlockedManager>())
        _onBlockList = blocked->ListenOnPropertyChanged([self = Engine::Ref<BlockListViewModel>(this)](const std::string& name) {
            if (self && name == BlockedManager::BlockListProperty) self->RaisePropertyChanged("BlockedUsers");
        });
}

std::vector<BlockListRow> BlockListViewModel::BlockedUsers() const {
    auto* blocked = FindService<BlockedManager>();
    return blocked ? BlockListRows(blocked->BlockList()) : std::vector<BlockListRow>{};
}

void BlockListViewModel::BlockBuddy(const std::string& buddyName) {
    if (auto* blocked = FindService<BlockedManager>()) blocked->BlockBuddy(buddyName);
}

void BlockListViewModel::UnblockBuddy(std::int64_t buddyId) {
    if (auto* blocked = FindService<BlockedManager>()) blocked->RemoveBuddy(buddyId);
}

void BlockListViewModel::Show() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, false, true);
}

void BlockListViewModel::NavigateBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

}  // namespace Zidavo::Client
