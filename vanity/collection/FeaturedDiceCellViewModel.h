#pragma once
// FeaturedDiceCellViewModel: one featured die in a list of featured dice:
// its thumbnail, name, what unlocks it and, for a die of a timed
// achievement, how long it remains. Its command opens the awards screen on
// its dice page and then the item overlay on this die. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/progress/AchievementRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

class FeaturedDiceCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FeaturedDiceCellViewModel, KivoGUI::ViewModel)
public:
    // Asks for a die's thumbnail; the answer comes back through `done`.
    using ThumbnailLoader = std::function<void(const std::string& key, std::function<void(Engine::Value)> done)>;

    static void Describe(Engine::ClassBuilder<FeaturedDiceCellViewModel>& c);
    // Where thumbnails come from (the content's dice pictures by default; none restores it).
    static void SetThumbnailLoader(ThumbnailLoader loader);

    // A boxed std::shared_ptr<VanityItem>; anything else clears the die.
    void SetData(const Engine::Value& data) override;
    void SetDie(std::shared_ptr<VanityItem> die);
    const std::shared_ptr<VanityItem>& Die() const { return _featuredDice; }

    const Engine::Value& Image() const { return _diceIcon; }
    std::optional<std::string> Name() const;
    std::optional<std::string> UnlockCondition() const;
    std::optional<std::string> EndTimer() const;

    void ViewDice();

private:
    static Engine::Routine DelayForVMPush(std::shared_ptr<VanityItem> die, double delay);

    std::shared_ptr<VanityItem> _featuredDice;
    Engine::Value _diceIcon;
    std::shared_ptr<Duvevoze::Common::AchievementWithProgress> _relatedData;
};

}  // namespace Zidavo::Client
