// The rivals carousel, its cards and the rivalry templates provider: the
// carousel shows while the feature is on and a cached entry has a rivalry;
// a card builds its avatar from the rival's user; the provider is in the
// registry while its object lives.
#include "RivalryFixture.h"

#include "competition/rivalries/RivalCards.h"
#include "competition/rivalries/RivalriesAssetsProvider.h"
#include "records/user/UserRecords.h"

namespace CompetitionTests::Rivalries {

using Zidavo::Client::RivalCardViewModel;
using Zidavo::Client::RivalCarouselViewModel;
using Zidavo::Client::RivalriesAssetsProvider;

class RivalCarouselTest : public RivalryTest {
protected:
    RivalCarouselViewModel* carousel = nullptr;
    void MakeCarousel() {
        carousel = &world->CreateObject("RivalCarousel").AddComponent<RivalCarouselViewModel>();
        Step(1);
    }
    static void FeatureOn(bool on) {
        Duvevoze::Client::Services::FeatureService::Instance().HandleRefreshReply(
            on ? Duvevoze::Client::Services::FeatureService::Manifest{"Rivalries"}
               : Duvevoze::Client::Services::FeatureService::Manifest{});
    }
};

TEST_F(RivalCarouselTest, ShownWhileTheFeatureIsOnAndACachedEntryHasARivalry) {
    // No manager yet: no list, hidden.
    MakeCarousel();
    EXPECT_TRUE(carousel->RivalryList().empty());
    EXPECT_FALSE(carousel->ShowRivalriesCarousel());

    auto noRivalry = Rival(10);
    noRivalry->Rivalry = nullptr;
    Load({noRivalry, Rival(11)});
    Step(1);
    ASSERT_TRUE(carousel->HasRivalriesManager());
    EXPECT_EQ(carousel->RivalryList().size(), 2u);
    EXPECT_TRUE(carousel->ShowRivalriesCarousel());
    FeatureOn(false);
    EXPECT_FALSE(carousel->ShowRivalriesCarousel()) << "the feature off hides it whatever the cache holds";
    FeatureOn(true);

    // Every entry without a rivalry: a list, but no carousel.
    auto other = Rival(11);
    other->Rivalry = nullptr;
    manager->UpdateRivalry("11");
    Answer(RivalRoute(11), other);
    EXPECT_EQ(carousel->RivalryList().size(), 2u);
    EXPECT_FALSE(carousel->ShowRivalriesCarousel());
}

TEST_F(RivalCarouselTest, ACardBuildsItsAvatarFromTheRivalsUser) {
    auto& card = world->CreateObject("RivalCard").AddComponent<RivalCardViewModel>();
    struct Case {
        const char* Name;
        std::optional<std::string> Small;  // none: the user has no picture
    };
    for (const Case& c : {Case{"a picture", "https://pictures/12-small.png"}, Case{"an empty address", ""},
                          Case{"no picture", std::nullopt}}) {
        SCOPED_TRACE(c.Name);
        auto rival = Rival(12, /*level=*/4, 0, 0, 5, "Cleo");
        rival->User->StarLevel = 9;
        if (c.Small) {
            rival->User->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
            rival->User->UserPicture->Small = *c.Small;
            rival->User->UserPicture->Medium = "medium";
        }
        card.SetData(Engine::Value::BoxShared(rival));
        EXPECT_EQ(card.RivalryLevel(), 4);
        const auto& avatar = card.OpponentAvatarData();
        EXPECT_EQ(avatar.PlayerId, 12);
        EXPECT_EQ(avatar.Level, 9);
        EXPECT_EQ(avatar.PictureUrl, c.Small);
        EXPECT_EQ(avatar.PlayerName, std::optional<std::string>("Cleo"));
    }
    // Anything but a rival empties the card.
    card.SetData(Engine::Value(3));
    EXPECT_EQ(card.RivalryLevel(), 0);
    EXPECT_TRUE(card.OpponentAvatarData().IsEmpty());
}

TEST_F(RivalCarouselTest, TheTemplatesProviderIsRegisteredWhileItsObjectLives) {
    auto& object = world->CreateObject("RivalryAssets");
    auto& provider = object.AddComponent<RivalriesAssetsProvider>();
    provider._rivalryTrackTemplate = "RivalryTrack";
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<RivalriesAssetsProvider>());
    Step(2);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<RivalriesAssetsProvider>());
    EXPECT_EQ(CommonServiceFactory::GetService<RivalriesAssetsProvider>().GetRivalryTrackTemplate(), "RivalryTrack");
    object.Destroy();
    Step(1);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<RivalriesAssetsProvider>());
}

}  // namespace CompetitionTests::Rivalries
