#include "app/NewGameWiring.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Layout.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "games/create/CreateGameViewModel.h"
#include "games/create/RematchBuddyViewModel.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MainMenuViewModel.h"
#include "social/suggested/SuggestedUsersDeck.h"
#include "store/economy/CommodityTextViewModel.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/bindings/collection/CollectionVariants.h"
#include "ui/framework/bindings/collection/ValueSequence.h"
#include "ui/framework/bindings/effect/EffectBindings.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/bindings/input/InputBindings.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/commands/GestureBindings.h"

namespace Zidavo::Client {

namespace {

// The lobby opens the screens through this port; the legacy board is the PvP
// board of its scene, none until that scene has loaded.
class NewGameScreens : public IMenuScreens {
public:
    KivoGUI::ViewModel* CreateGameView() const override { return FindCellService<CreateGameViewModel>(); }
    KivoGUI::ViewModel* LegacyGameBoardView() const override { return FindCellService<PVPGameBoardViewModel>(); }
    KivoGUI::ViewModel* SocialFriendsRematchView() override {
        auto* rematch = FindCellService<RematchBuddyViewModel>();
        if (rematch) rematch->SetFacebookOnly(true);
        return rematch;
    }
};

template <class T>
T& AddNewGameScreen(Engine::Scene& scene, const char* name) {
    auto& object = scene.CreateObject(name);
    object.AddComponent<Engine::UI::RectTransform>();
    return object.AddComponent<T>();
}

// The screens' bound parts, each a child named after its property or command,
// built as every scene builds them (ui/framework/bindings/BoundParts.h).
Engine::GameObject& NewGamePart(KivoGUI::ViewModel& screen, const char* name) {
    return KivoGUI::AddPart(screen.GetWorld(), screen.GetGameObject(), name);
}

void NewGameText(KivoGUI::ViewModel& screen, const char* property) {
    KivoGUI::AddBoundText(screen.GetWorld(), screen.GetGameObject(), property);
}

void NewGameFlag(KivoGUI::ViewModel& screen, const char* property) {
    KivoGUI::AddFlagPart(screen.GetWorld(), screen.GetGameObject(), property, property);
}

void NewGameButton(KivoGUI::ViewModel& screen, const char* command) {
    KivoGUI::AddCommandPart(screen.GetWorld(), screen.GetGameObject(), command);
}

void NewGameImage(KivoGUI::ViewModel& screen, const char* property) {
    KivoGUI::AddBoundImage(screen.GetWorld(), screen.GetGameObject(), property);
}

void NewGameInput(KivoGUI::ViewModel& screen, const char* property) {
    auto& part = NewGamePart(screen, property);
    part.AddComponent<Engine::UI::InputField>();
    part.AddComponent<KivoGUI::InputFieldBinding>().propertyName = property;
}

// A part's text coloured by a property of the view model.
void NewGameTextColour(KivoGUI::ViewModel& screen, const char* part, const char* colour) {
    screen.GetGameObject().Find(part)->AddComponent<KivoGUI::ColorBinding>().propertyName = colour;
}

// A reward of inviting a friend, shown by the store's prize cell: the
// lobby's cells name a commodity by its key and quantity, the store's cell
// takes it as a prize without a text or an address.
class RematchRewardCell final : public CommodityTextViewModel {
    ENGINE_CLASS(RematchRewardCell, CommodityTextViewModel)
public:
    void SetData(const Engine::Value& data) override {
        KivoGUI::ViewModel::SetData(data);
        const auto reward = data.TryAs<CellCommodity>();
        if (!reward) return;
        CommodityTextViewModel::SetData(CommodityText{"", reward->Quantity, reward->CommodityKey, ""});
        RaiseAllPropertiesChanged();
    }
};

void BuildRematchReward(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::RectTransform>();
    auto& reward = root.AddComponent<RematchRewardCell>();
    NewGameImage(reward, "PrizeImage");
    NewGameText(reward, "PrizeQuantity");
    NewGameText(reward, "PrizeText");
}

// One entry of the rematch list: the picture in its frame, the name, the
// subtitle in the secondary colour, the play button in the colour of the
// entry's kind, the remove button of a buddy, the invitation's reward and
// the rivalry's state. The entry's user id is drawn beside the name (empty
// for a friend with no account yet), and the rival mark shows while a
// rivalry with the person is held.
void BuildRematchRow(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::RectTransform>();
    auto& row = root.AddComponent<RematchBuddyListCellViewModel>();
    NewGameImage(row, "PlayerProfilePicture");
    NewGameImage(row, "PlayerVanityFrame");
    NewGameText(row, "PlayerName");
    NewGameText(row, "UserId");
    NewGameFlag(row, "Rival");
    NewGameText(row, "PlayerSubtitle");
    NewGameTextColour(row, "PlayerSubtitle", "SecondaryTextColor");
    // The play button's label is the scene's; its colour is the entry's.
    auto& play = NewGamePart(row, "PlayBuddy");
    play.AddComponent<Engine::UI::Text>();
    play.AddComponent<KivoGUI::ClickBinding>().methodName = "PlayBuddy";
    NewGameTextColour(row, "PlayBuddy", "PlayTextColor");
    NewGameFlag(row, "AllowDelete");
    auto& remove = row.GetWorld().CreateObject("RemoveBuddyFromRematchList", root.Find("AllowDelete/Shown"));
    remove.AddComponent<Engine::UI::RectTransform>();
    remove.AddComponent<KivoGUI::ClickBinding>().methodName = "RemoveBuddyFromRematchList";
    NewGameFlag(row, "IsInvitableFriend");
    // What inviting the friend brings, one prize cell each.
    auto& rewards = NewGamePart(row, "CommodityCost");
    rewards.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    auto& rewardCells = rewards.AddComponent<KivoGUI::CollectionBinding>();
    rewardCells.propertyName = "CommodityCost";
    rewardCells.itemTemplate = RematchRewardTemplate;
    NewGameFlag(row, "ShowFirstTimeRivalryState");
    NewGameText(row, "RivalryStateText");
    NewGameText(row, "NumberOfGamesLeftForFirstTimeRivalry");
    // The rivalry's badge: the template the rivalry art names, while there is a rivalry.
    NewGamePart(row, "RivalryStateTemplate").AddComponent<KivoGUI::TemplateBinding>().propertyName = "RivalryStateTemplate";
    NewGameText(row, "FirstTimeRivalryRewardText");
}

void BuildRematchHeaderRow(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::RectTransform>();
    NewGameText(root.AddComponent<RematchBuddyHeaderViewModel>(), "HeaderTitle");
}

// The rematch screen's list: a header row for each header text, an entry row
// for each entry; and its title, whose tap draws the list again from what
// the screen holds.
void AddRematchList(RematchBuddyViewModel& screen) {
    NewGameText(screen, "HeaderTitle");
    NewGameButton(screen, "GenerateBuddiesList");
    auto& list = NewGamePart(screen, RematchListName);
    list.AddComponent<Engine::UI::VerticalLayoutGroup>();
    auto& rows = list.AddComponent<KivoGUI::MixedCollectionBinding>();
    rows.propertyName = "RematchBuddiesList";
    rows.allowableItems = {RematchHeaderRowTemplate, RematchRowTemplate};
}

}  // namespace

void InstallNewGamePorts() {
    Duvevoze::Common::CommonServiceFactory::Register<IMenuScreens>(std::make_shared<NewGameScreens>());
}

void RegisterNewGameScenes(Engine::World& world) {
    RegisterCreateGameTypes();
    RegisterRematchTypes();
    RegisterSuggestedUsersDeckTypes();
    InstallNewGamePorts();
    world.RegisterTemplate(RematchRowTemplate, BuildRematchRow);
    world.RegisterTemplate(RematchHeaderRowTemplate, BuildRematchHeaderRow);
    world.RegisterTemplate(RematchRewardTemplate, BuildRematchReward);
    KivoGUI::ValueSequence::Register<CellCommodity>();  // the rewards, as the rows list them
    world.RegisterScene(NewGameSceneName, [](Engine::Scene& scene) {
        // The order of the loads is the order of the link handlers: the
        // rematch screen answers "/challenge/open" after the create-game screen.
        KivoGUI::ViewModel* screens[] = {
            &AddNewGameScreen<CreateGameViewModel>(scene, "CreateGame"),
            &AddNewGameScreen<SearchBuddyUsernameViewModel>(scene, "SearchBuddyUsername"),
            &AddNewGameScreen<PvpConfirmationViewModel>(scene, "PvpConfirmation"),
            &AddNewGameScreen<RematchBuddyViewModel>(scene, "RematchBuddy"),
        };
        // The suggestions deck lives inside the create-game screen.
        auto& deck = AddSuggestedUsersDeck(scene.GetWorld(), screens[0]->GetGameObject());
        // The rivalry's badge on the deck's cards, the rivalry assets' template.
        NewGamePart(deck, "RivalryStateTemplate").AddComponent<KivoGUI::TemplateBinding>().propertyName =
            "RivalryStateTemplate";
        // The social-network cell's line and the promoted-buddies offer: its
        // button, and the switch it turns on.
        NewGameText(*screens[0], "FacebookCellSubtitle");
        NewGameButton(*screens[0], "ActivatePromotedBuddies");
        NewGameFlag(*screens[0], "PromotedBuddiesActivated");
        // The ways into a game, one cell each; the random one spins while its request is out.
        for (const char* command : {"PlayWithNewBuddy", "PlayWithFacebookFriend", "PlayRematch", "PlayUsernameSearch",
                                    "PlayDiceDuel", "PlayLocal"})
            NewGameButton(*screens[0], command);
        NewGameFlag(*screens[0], "IsSearching");
        // The ranked cell: shown while a season runs, with its free entry or
        // its ante, and the winner's prize.
        NewGameFlag(*screens[0], "HasActiveSeason");
        NewGameFlag(*screens[0], "HasFreeRanked");
        for (const char* text : {"RankedCost", "FreeDiceDuelText", "RankedPrize"}) NewGameText(*screens[0], text);
        // The name typed for the search; the search button shows once there is one.
        NewGameInput(*screens[1], "UsernameToSearchFor");
        NewGameFlag(*screens[1], "HasUsernameToSearchFor");
        NewGameFlag(*screens[1], "IsSearching");
        for (const char* command : {"SearchForBuddy", "CreateGame", "NavigateBack"}) NewGameButton(*screens[1], command);
        NewGameText(*screens[2], "ChallengeText");
        NewGameButton(*screens[2], "OnOk");
        NewGameButton(*screens[2], "OnCancel");
        // The friends header of the social-network mode, and the connect
        // button shown there while the network is not connected.
        NewGameFlag(*screens[3], "FacebookOnly");
        NewGameFlag(*screens[3], "ShowFacebookConnect");
        NewGameButton(*screens[3], "AttemptFacebookLogin");
        // The search field: the text typed, its clear mark while there is
        // one, and the search its submit runs; and the back button.
        NewGameInput(*screens[3], "SearchTerm");
        NewGameFlag(*screens[3], "HasEnteredSearchTerm");
        NewGameButton(*screens[3], "SearchBuddies");
        NewGameButton(*screens[3], "NavigateBack");
        AddRematchList(static_cast<RematchBuddyViewModel&>(*screens[3]));
        for (KivoGUI::ViewModel* screen : screens)
            screen->GetGameObject().SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
        // Off screen until pushed: its subtitle routine runs only while it is shown.
        screens[0]->GetGameObject().SetActive(false);
    });
}

void AddNewGameScenes(SceneLoader& loader) {
    SceneLoadingOptions scene;
    scene.sceneName = NewGameSceneName;
    loader.scenesToLoad.push_back(scene);
}

void AddInvitableFriendsList(MainMenuViewModel& menu) {
    auto& list = NewGamePart(menu, InvitableFriendsListName);
    list.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    auto& rows = list.AddComponent<KivoGUI::CollectionBinding>();
    rows.propertyName = "InvitableFriends";
    rows.itemTemplate = RematchRowTemplate;
}

std::vector<RematchBuddyListCellViewModel*> InvitableFriendRows(const MainMenuViewModel& menu) {
    std::vector<RematchBuddyListCellViewModel*> rows;
    const Engine::GameObject* list = menu.GetGameObject().Find(InvitableFriendsListName);
    if (!list || !list->ActiveInHierarchy()) return rows;
    for (Engine::GameObject* row : list->Children())
        if (auto* cell = row->GetComponent<RematchBuddyListCellViewModel>(); cell && row->ActiveInHierarchy()) rows.push_back(cell);
    return rows;
}

KivoGUI::MixedCollectionBinding* RematchListRows(const RematchBuddyViewModel& screen) {
    const Engine::GameObject* list = screen.GetGameObject().Find(RematchListName);
    return list ? list->GetComponent<KivoGUI::MixedCollectionBinding>() : nullptr;
}

}  // namespace Zidavo::Client
