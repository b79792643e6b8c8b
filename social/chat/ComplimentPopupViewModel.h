#pragma once
// The compliment popup: the player compliments another player's vanity die
// or frame, seen on that player's statistics page; the compliment travels as
// a chat message in the latest game against that player (the "Sorry!" alert
// when there is none). It shows the item's picture (the shared default frame
// or die picture until the item's own has loaded) and name, and hands the
// item to its detailed vanity cell (a child of the popup, shown when asked).
#include <memory>
#include <string>

#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

class VanityCollectionCellViewModel;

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

    // What the statistics page does for another player's die or frame: the
    // item the player wears in that domain, when the vanity manager knows it,
    // goes to the popup (no detailed cell), which is pushed isolated with
    // going back allowed. False, and nothing shown, for an item not known.
    bool ShowFor(const std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto>& player, ItemType type);

    using KivoGUI::ViewModel::SetData;
    void SetData(const ComplimentDto& data, bool showDetailedView);
    const std::shared_ptr<ComplimentDto>& Data() const { return _data; }
    std::string ItemName() const;
    const Engine::Value& ItemImage() const { return _image; }
    bool HasComplimented() const { return _hasComplimented; }
    bool ShowDetailedCell() const { return _showDetailedCell; }
    // The vanity cell among the popup's children; none without one.
    VanityCollectionCellViewModel* DetailedCell() const;
    void Compliment();
    void Close();
    // The game the compliment goes to: the latest move against the player; empty without one.
    static std::string GameFor(int targetUserId);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    void Refresh();

    std::shared_ptr<ComplimentDto> _data;
    bool _hasComplimented = false;
    bool _showDetailedCell = false;
    Engine::Value _image;
};

}  // namespace Zidavo::Client
