#pragma once
// The aid screen: the aid manager's inbox, one cell per entry ("Ann", "Sent
// 2 Bonus Rolls" for aid received, "Needs 2 Bonus Rolls" for a friend asking),
// the accept-all button (two entries or more), the empty notice (a fetch
// handled and nothing in it), and the commands send to all, accept all and
// back. The screen refreshes the inbox each time it comes in, and empties its
// list when the social network disconnects.
//
//   auto& screen = world.CreateObject("Aid").AddComponent<AidViewModel>();
//   screen.Show();   // pushed on the root view stack
//
// Names are other players' and escaped. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Subscription.h"
#include "records/aid/AidRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class AidManager;

class AidCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(AidCellViewModel, KivoGUI::ViewModel)
public:
    using Entry = std::shared_ptr<Duvevoze::Zidavo::Common::BaseAidInboxEntry>;
    static void Describe(Engine::ClassBuilder<AidCellViewModel>& c);

    const Entry& AidEntry() const { return _entry; }
    std::string PlayerName() const;
    const Engine::Value& PlayerProfilePicture() const { return _picture; }
    const Engine::Value& PlayerVanityFrame() const { return _frame; }
    std::string AwardTextSubtitle() const;
    bool IsReceivedAid() const;

    void SetData(const Engine::Value& data) override;
    void HelpAndAsk();
    void ReceiveAidAndSend();

protected:
    void OnActivated() override;

private:
    AidManager* Manager() const;
    void LoadPicture();

    Entry _entry;
    Engine::Value _picture, _frame, _defaultPicture;
    bool _hasDefault = false;
    int _request = 0;
};

class AidViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(AidViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<AidViewModel>& c);

    const std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::BaseAidInboxEntry>>& AidInbox() const { return _inbox; }
    bool ShowAcceptAllButton() const;
    bool ShowEmptyNotice() const;
    // The cells, one per entry of the inbox, in order.
    std::vector<AidCellViewModel*> Cells() const;

    void Show();
    void SendAll();
    void AcceptAll();
    void NavigateBack();
    void RefreshGiftsList();
    void ClearGiftsList();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    AidManager* Manager() const;
    void TakeList();
    void RaiseList();

    std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::BaseAidInboxEntry>> _inbox;
    bool _started = false;
    bool _enabledOnce = false;
    Engine::Subscription _onManager;
    Duvevoze::Client::Services::DomainEventSubscription _onDisconnected;
};

void RegisterAidTypes();

}  // namespace Zidavo::Client
