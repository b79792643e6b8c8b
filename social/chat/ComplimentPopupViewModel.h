#pragma once
// The compliment popup: the player compliments another player's vanity die
// or frame, seen on that player's statistics page; the compliment travels as
// a chat message in the latest game against that player (the "Sorry!" alert
// when there is none). The detailed vanity cell of the popup comes with the
// vanity collections; until then the popup shows the item's name only.
#include <memory>
#include <string>

#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

class ComplimentPopupViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ComplimentPopupViewModel, KivoGUI::ViewModel)
public:
    enum class ItemType { VanityDice = 0, VanityFrames = 1 };
    struct ComplimentDto {
        std::shared_ptr<VanityItem> item;  // none for the classic die or frame
        std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto> targetUser;
        ItemType itemType = ItemType::VanityDice;
        bool IsClassic() const { return !item; }
    };

    static void Describe(Engine::ClassBuilder<ComplimentPopupViewModel>& c);

    void SetData(const ComplimentDto& data, bool showDetailedView);
    std::string ItemName() const;
    bool HasComplimented() const { return _hasComplimented; }
    bool ShowDetailedCell() const { return _showDetailedCell; }
    void Compliment();
    void Close();
    // The game the compliment goes to: the latest move against the player; empty without one.
    static std::string GameFor(int targetUserId);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    std::shared_ptr<ComplimentDto> _data;
    bool _hasComplimented = false;
    bool _showDetailedCell = false;
};

}  // namespace Zidavo::Client
