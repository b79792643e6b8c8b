// The board's turn slider: a wagering game takes its tier's slider from the
// wagering art when the art is in; every other case takes the plain one.
#include "tests/gameplay/views_BoardScreenFixture.h"

#include "gameplay/ports/PvpBoardPorts.h"

namespace GameplayTest {
namespace {

// The wagering art with one tier filed ("gold"); asked tiers are remembered.
class TierSliders final : public IWageringTurnSliders {
public:
    SpritePtr TurnSliderOfTier(const std::string& tierKey) const override
    {
        asked.push_back(tierKey);
        return tierKey == "gold" ? gold : nullptr;
    }
    SpritePtr gold = PlaceholderSprite("GoldTierSlider");
    mutable std::vector<std::string> asked;
};

class TurnSliderTest : public BoardScreenTest {
protected:
    ~TurnSliderTest() override
    {
        if (CommonServiceFactory::ServiceExists<IWageringTurnSliders>()) CommonServiceFactory::Unregister<IWageringTurnSliders>();
    }
    std::string SliderName()
    {
        const SpritePtr slider = Find<GameboardThemingViewModel>().WageringTurnSlider();
        return slider && slider->texture ? slider->texture->name : std::string("(none)");
    }
    std::shared_ptr<TierSliders> art = std::make_shared<TierSliders>();
};

TEST_F(TurnSliderTest, AWageringGameTakesItsTiersSliderFromTheArtOtherwiseThePlainOne)
{
    const struct Case {
        const char* name;
        GameType type;
        const char* tier;  // the game's wagering tier, none when null
        bool artIn;
        const char* slider;
    } cases[] = {
        {"wagering game, art in", GameType::PvPWagering, "gold", true, "GoldTierSlider"},
        {"wagering game, tier the art never filed", GameType::PvPWagering, "silver", true, "(none)"},
        {"wagering game, no art yet", GameType::PvPWagering, "gold", false, "DefaultTurnSlider"},
        {"ordinary game, art in", GameType::PvP, nullptr, true, "DefaultTurnSlider"},
    };
    for (const Case& c : cases) {
        if (c.artIn) CommonServiceFactory::Register<IWageringTurnSliders>(art);
        MakeBoard(c.type, Dealt);
        data->PvpWageringTier = c.tier ? std::optional<std::string>(c.tier) : std::nullopt;
        BuildScreen();
        art->asked.clear();
        EXPECT_EQ(SliderName(), c.slider) << c.name;
        if (c.type == GameType::PvPWagering && c.artIn) EXPECT_EQ(art->asked, std::vector<std::string>{c.tier}) << c.name;
        else EXPECT_TRUE(art->asked.empty()) << c.name << ": only a wagering game asks the art";
        world.DestroyImmediate(*root);
        root = nullptr;
        if (c.artIn) CommonServiceFactory::Unregister<IWageringTurnSliders>();
    }
}

}  // namespace
}  // namespace GameplayTest
