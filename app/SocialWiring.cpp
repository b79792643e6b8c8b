/*
 * Puts the social layer together in two stages. RegisterSocialWakeUpSteps registers component
 * types at once and leaves two callbacks with the wake-up; the later one creates the screens in
 * the world and registers small port classes with CommonServiceFactory. Apart from the one that
 * remembers an invited friend, the ports keep no state and find their screen, manager or platform
 * object when called, so a missing target usually means the call does nothing. Screens have to be
 * created before the code that looks them up to add children. ListSocialScenes and
 * ResetSocialForTests must stay in step with what the callbacks register.
 */
#include "app/SocialWiring.h"

#include <memory>
#include <random>
#include <string>

#include "accounts/screens/SettingsPorts.h"
#include "analytics/PlatformCalls.h"
#include "core/config/ServerUrls.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/GameObject.h"
#include "engine/NativeBridge.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/ports/IChatScreen.h"
#include "gameplay/ports/IComplimentPopup.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/ports/IInviteSentPopup.h"
#include "content/scenes/LoadSource.h"
#include "core/scenes/SceneLoader.h"
#include "engine/Scene.h"
#include "gameplay/views/CommonGameboardViewModel.h"
#include "gameplay/views/GameboardViewModel.h"
#include "games/create/NewGameServices.h"
#include "gameplay/ports/Registry.h"
#include "platform/migration/MigrationPorts.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/talvion/TalvionPlatform.h"
#include "social/aid/AidManager.h"
#include "social/aid/AidScreens.h"
#include "social/approval/PushApprovalManager.h"
#include "social/approval/PushApprovalViewModel.h"
#include "social/block/AddBlockedBuddyViewModel.h"
#include "social/block/BlockListViewModel.h"
#include "social/block/BlockUserDialogViewModel.h"
#include "social/block/BlockedManager.h"
#include "social/chat/ChatViewModel.h"
#include "social/chat/ComplimentPopupViewModel.h"
#include "social/chat/Conversation.h"
#include "social/chat/NativeChatManager.h"
#include "social/facebook/ConnectReport.h"
#include "social/facebook/FacebookConnectCell.h"
#include "social/facebook/FacebookManager.h"
#include "social/facebook/FacebookPhotoSelect.h"
#include "social/push/LoudPushStatus.h"
#include "social/push/RemoteNotificationManager.h"
#include "social/suggested/RecommendedGames.h"
#include "social/buddies/BuddiesStrip.h"
#include "social/buddies/InviteCells.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "social/suggested/SuggestedMatchCells.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/widgets/feedback/ToolTipViewModel.h"
#include "ui/widgets/scroll/ScrollHelpers.h"
#include "vanity/AvatarViewModel.h"
#include "vanity/collection/VanityCollectionCellViewModel.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::CommonServiceFactory;

// Keeps no pointer to the chat screen: it is looked up at each call, so the port may be registered
// before or after the screen is made.
class ChatScreen final : public IChatScreen {
public:
    void ShowChat(const std::string& gameId, std::int32_t opponentUserId, const std::string& opponentDisplayName) override {
        if (auto* chat = FindService<ChatViewModel>()) chat->Show(gameId, opponentUserId, opponentDisplayName);
    }
    // Reads the conversation for the game directly and does not go through ChatViewModel, so a
    // board can ask for the latest message while the chat is hidden or was never made.
    std::shared_ptr<Duvevoze::Zidavo::Common::MessageDto> MostRecentMessage(
        const std::string& gameId, std::int32_t opponentUserId, const std::string& opponentDisplayName) const override {
        return Conversation::GetForGameId(gameId, opponentUserId, opponentDisplayName)->MostRecentMessage();
    }
};

class ComplimentPopup final : public IComplimentPopup {
public:
    // Returns false when there is no popup to show; otherwise the result is whatever ShowFor
    // reports.
    bool ComplimentVanityItem(const std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto>& player,
                              const std::string& domain) override {
        auto* popup = FindService<ComplimentPopupViewModel>();
        using Type = ComplimentPopupViewModel::ItemType;
        // Only the exact text "VanityFrames" selects frames. Any other domain, an empty one
        // included, is shown as dice, so a new kind of item needs its own case here.
        return popup && popup->ShowFor(player, domain == "VanityFrames" ? Type::VanityFrames : Type::VanityDice);
    }
};

class SettingsBlockList final : public ISettingsBlockList {
public:
    void ShowBlockList() override {
        if (auto* screen = FindService<BlockListViewModel>()) screen->Show();
    }
};

// The settings screen's albums: the facebook manager's query, then the
// photo-select screen over the settings.
class SettingsPhotoAlbums final : public ISettingsPhotoAlbums {
public:
    // The settings learn from this call only whether there was an error; the rest of the reply is
    // not handed on.
    void FetchAlbums(std::function<void(std::optional<std::string> error)> handler) override {
        auto* manager = FindService<FacebookManager>();
        // Without a manager the handler runs at once, inside this call, so a caller must be ready
        // for its answer before FetchAlbums returns.
        if (!manager) return handler(std::string("The social network is not available"));
        manager->GetFacebookAlbumData([handler](const FacebookAlbumResponseDto& reply) { handler(reply.Error); });
    }
    void ShowPhotoSelection() override {
        if (auto* screen = FindService<FacebookPhotoSelectViewModel>()) screen->Show();
    }
};

// The photo-select screen with its crop view (hidden until a photo is
// chosen) and the crop view's four edge handles.
void AddPhotoSelectScreen(Engine::World& world) {
    // The root comes first because the crop view is its child, and the image, the selector and the
    // handles are in turn children of the crop view. The references between them are set by hand
    // as the parts are made.
    auto& object = world.CreateObject("FacebookPhotoSelect");
    world.DontDestroyOnLoad(object);
    object.AddComponent<Engine::UI::RectTransform>();
    auto& screen = object.AddComponent<FacebookPhotoSelectViewModel>();
    auto& view = world.CreateObject("CropView", &object);
    view.AddComponent<Engine::UI::RectTransform>();
    auto& cropper = view.AddComponent<FacebookPhotoCropper>();
    auto& image = world.CreateObject("UncroppedImage", &view);
    cropper.uncroppedImageTransform = Engine::Ref<Engine::UI::RectTransform>(&image.AddComponent<Engine::UI::RectTransform>());
    auto& selector = world.CreateObject("CropSelector", &view);
    cropper.cropSelector = Engine::Ref<Engine::UI::RectTransform>(&selector.AddComponent<Engine::UI::RectTransform>());
    // The four handles share one name and differ only in the position set on their dragger, so
    // they cannot be told apart by looking them up by name.
    for (DragPosition position : {DragPosition::Left, DragPosition::Right, DragPosition::Top, DragPosition::Bottom}) {
        auto& handle = world.CreateObject("CropHandle", &view);
        handle.AddComponent<Engine::UI::RectTransform>();
        handle.AddComponent<PhotoCropDragger>().position = position;
    }
    // The crop view has its own inactive flag besides the root's. Activating the screen therefore
    // does not bring up the crop view; that has to be activated separately, through the reference
    // stored in the next step.
    view.SetActive(false);
    screen.cropper = Engine::Ref<FacebookPhotoCropper>(&cropper);
    object.SetActive(false);
}

// The legacy board's popup after a turn against an invited friend: the social layer's invite-sent popup.
class InviteSentPopup final : public IInviteSentPopup {
public:
    // Calls a static function and looks up no view model, because the popup is built with its own
    // scene and may not exist yet when it is asked for.
    void Show(const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& invitedFriend) override {
        InviteSentViewModel::Show(invitedFriend);
    }
};

// The new board's invited friend: after the player's turn in the phantom
// game started for that friend, the invite-sent popup (as the legacy board
// shows it). One friend at a time; any played turn ends the wait.
class NewBoardInvitation final : public INewGameBoardInvitation {
public:
    // A new friend replaces the one still waiting, and null clears the wait. The board is told
    // only if the registered view is a GameboardViewModel; the cast gives null both for no view
    // and for another kind, and then just the stored friend changes.
    void SetInvitableFriend(const std::shared_ptr<Duvevoze::Common::InvitableFriendDto>& invitable) override {
        _friend = invitable;
        if (auto* board = dynamic_cast<GameboardViewModel*>(FindService<IGameboardView>())) board->SetInvitableFriend(invitable);
    }

private:
    void OnPlayedTurn(const PlayedTurnEvent& turn) {
        // The friend is taken out before any test, so the wait ends even if the tests below refuse
        // the popup. For example, with a friend waiting, a turn in a local game clears him and
        // shows nothing, and a later turn in the phantom game finds nobody waiting.
        auto invited = std::move(_friend);
        _friend = nullptr;
        // The shown board forgets the friend as well, so it and this object agree again before the
        // popup comes up.
        if (auto* shown = dynamic_cast<GameboardViewModel*>(FindService<IGameboardView>())) shown->SetInvitableFriend(nullptr);
        const Gameboard* board = CurrentBoardOfCache();
        // The popup needs a waiting friend, a turn that is not local, and a current board that is
        // a phantom with the same game id as the turn. The id test keeps a turn played in another
        // game from being taken for the invitation.
        if (!invited || turn.IsLocalGame || !board || !board->IsPhantom() || board->GameId() != turn.GameId) return;
        if (auto* popup = FindService<IInviteSentPopup>()) popup->Show(invited);
    }

    // Null while nobody is waiting.
    std::shared_ptr<Duvevoze::Common::InvitableFriendDto> _friend;
    // Declared after _friend, so it is set up later and destroyed earlier: the handler cannot run
    // on a friend that is already gone. The handler captures this, so the object must stay at one
    // address, as it does behind the shared_ptr it is registered with.
    Duvevoze::Client::Services::DomainEventSubscription _onTurn =
        Duvevoze::Client::Services::DomainEvents::Subscribe<PlayedTurnEvent>([this](const PlayedTurnEvent& e) { OnPlayedTurn(e); });
};

// The strip of recommended buddies with its shared tooltip; its cells are
// made from "RecommendedBuddies" by the list that shows them.
void AddBuddiesStrip(Engine::World& world) {
    // Unlike the screens made by AddSocialScreen, the strip is left active.
    auto& object = world.CreateObject("BuddiesStrip");
    world.DontDestroyOnLoad(object);
    object.AddComponent<Engine::UI::RectTransform>();
    object.AddComponent<BuddiesViewModel>();
    auto& tooltip = world.CreateObject("BuddiesToolTip", &object);
    tooltip.AddComponent<Engine::UI::RectTransform>();
    tooltip.AddComponent<KivoGUI::ToolTipViewModel>();
    // The template belongs to the world, and the test keeps a second call for the same world from
    // registering it again.
    if (!world.HasTemplate(InviteCellTemplateName))
        world.RegisterTemplate(InviteCellTemplateName, [](Engine::GameObject& cell) {
            cell.AddComponent<Engine::UI::RectTransform>();
            // The lambda captures nothing and may run long after this function has returned, so it
            // takes the world from the cell it is given.
            Engine::GameObject& avatar = cell.GetWorld().CreateObject("Avatar", &cell);
            avatar.AddComponent<Engine::UI::RectTransform>();
            avatar.AddComponent<AvatarViewModel>();
            cell.AddComponent<InviteCellViewModel>();
        });
}

// A completed social-network log-in, reported through the platform object's
// tracking calls with the profile's fields.
class PlatformConnectReport final : public ISocialConnectReport {
public:
    void TrackConnect(const std::string& connection, const ConnectProfile& p) override {
        // Existing is asked for the platform object, and both it and its calls may be missing. The
        // report is then dropped without an error; nothing is kept for a later try.
        Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
        Talvion::PlatformCalls* calls = platform ? Talvion::PlatformCalls::Of(*platform) : nullptr;
        if (!calls) return;
        // The gender's number is carried over unchanged by the cast, so the profile must number
        // its values as Talvion::Gender does. A change to either numbering would compile and
        // report the wrong value.
        calls->TrackConnect(connection, p.FirstName, p.LastName, static_cast<Talvion::Gender>(p.Gender), p.BirthYear,
                            p.BirthMonth, p.BirthDay, p.UserId, p.Email, Talvion::TrackArgs{});
    }
};

class MigratedSocialLogin final : public Talvion::IMigratedSocialLogin {
public:
    // The token itself is not stored. Without a current world there are no preferences to write
    // to, and the call has no effect.
    void SetMigratedFacebookToken(const std::string&) override {
        if (Engine::World* world = Engine::World::Current())
            world->GetPrefs().SetInt(FacebookManager::IsFacebookActivePrefsKey, 1);
    }
};

// A screen that comes in when pushed, kept across scene loads as the managers are.
template <class T>
void AddSocialScreen(Engine::World& world, const char* name) {
    // Makes one root object per screen, with T as its view model. The object is deactivated last,
    // when its components are in place; callers such as the chat's set-up then look the view model
    // up on the inactive object.
    auto& object = world.CreateObject(name);
    world.DontDestroyOnLoad(object);
    object.AddComponent<Engine::UI::RectTransform>();
    object.AddComponent<T>();
    object.SetActive(false);
}

// The chat's messages, oldest first, in a list that scrolls up and down; a
// message that comes in brings the list to its end, where the newest shows.
void AddChatMessageList(Engine::World& world, ChatViewModel& chat) {
    // Three levels work together here: the view with its fixed size is the window, the Messages
    // object inside it is the content that grows, and the scroll rect moves the content within the
    // window.
    auto& view = world.CreateObject("MessagesView", &chat.GetGameObject());
    view.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 1500});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    scroll.horizontal = false;
    auto& messages = world.CreateObject("Messages", &view);
    auto& rect = messages.AddComponent<Engine::UI::RectTransform>();
    // Anchored along the view's top edge with the pivot at the top, the content takes its width
    // from the view and grows downwards. With 2100 units of messages in the 1500 high view, 600
    // units are left to scroll.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    messages.AddComponent<Engine::UI::VerticalLayoutGroup>();
    // Takes the content's height from what the layout group needs for its messages. Without it the
    // height would not follow the messages, and the scroll range would stay the same however many
    // came in.
    messages.AddComponent<Engine::UI::ContentSizeFitter>().verticalFit = Engine::UI::FitMode::PreferredSize;
    scroll.content = &rect;
    view.AddComponent<ScrollToNewContentVertical>()._scrollRect = Engine::Ref<Engine::UI::ScrollRect>(&scroll);
    // The chat is given the content object, not the view: messages placed directly under the view
    // would be outside the layout group and would not scroll.
    chat._messageList = Engine::Ref<Engine::GameObject>(&messages);
    // The time of the latest message shows under the list while it rests at its end.
    auto& latest = world.CreateObject("LatestMessageTime", &chat.GetGameObject());
    // A child of the chat and not of the Messages object, so it stays in place while the list
    // moves and takes no room in the layout group.
    latest.AddComponent<Engine::UI::RectTransform>();
    auto& latestView = latest.AddComponent<KivoGUI::ViewModel>();
    auto& timeText = world.CreateObject("Timestamp", &latest);
    timeText.AddComponent<Engine::UI::RectTransform>();
    timeText.AddComponent<Engine::UI::Text>();
    // The property is named by text, so the compiler does not notice if the view model's property
    // gets another name.
    timeText.AddComponent<KivoGUI::TextBinding>().propertyName = "Timestamp";
    view.AddComponent<VisibleEndOfScroll>()._targetItem = Engine::Ref<KivoGUI::ViewModel>(&latestView);
}

}  // namespace

// Has to run before the Bootstrap reaches the two steps used below. The types are registered
// immediately, while the callbacks create nothing until the wake-up calls them.
void RegisterSocialWakeUpSteps() {
    auto& types = Engine::TypeRegistry::Instance();
    // The managers go into the Bootstrap's singleton library; the other types are registered by
    // their own functions. A new manager of this layer needs a line here.
    types.Register<BlockedManager>(Bootstrap::SingletonLibrary);
    types.Register<RemoteNotificationManager>(Bootstrap::SingletonLibrary);
    types.Register<PushApprovalManager>(Bootstrap::SingletonLibrary);
    types.Register<NativeChatManager>(Bootstrap::SingletonLibrary);
    types.Register<FacebookManager>(Bootstrap::SingletonLibrary);
    types.Register<SuggestedUsersManager>(Bootstrap::SingletonLibrary);
    types.Register<AidManager>(Bootstrap::SingletonLibrary);
    RegisterAidTypes();
    RegisterPhotoSelectTypes();
    RegisterFacebookConnectCellTypes();
    RegisterLoudPushStatusTypes();
    RegisterSuggestedMatchCellTypes();
    RegisterRecommendedGamesTypes();
    RegisterSelectBuddiesTypes();
    // The buddies strip, its invite cells and tooltip, and the invite-sent popup.
    RegisterBuddiesStripTypes();
    RegisterInviteCellTypes();
    KivoGUI::RegisterToolTipTypes();
    // Wake-up step 10 comes before the managers: the migrated log-in only
    // marks the network as in use, which the manager reads when it starts.
    WakeUpProviders::Provide(WakeUpStep::TestMode, [](Bootstrap&) {
        CommonServiceFactory::Register<Talvion::IMigratedSocialLogin>(std::make_shared<MigratedSocialLogin>());
    });
    // The order inside this step matters: the SDK's device is set before the screens are made, and
    // a screen is made before FindService is asked for it. Where a lookup finds nothing, its
    // children are skipped and the step goes on.
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap& b) {
        Engine::World& world = b.GetWorld();
        // The social network's SDK stand-in, where the SDK would be: this device's session.
        // Without the platform's device id each installation keeps an id of its
        // own, so that two clients on one machine are two people on the network.
        std::string device = world.GetApplication().DeviceUniqueIdentifier();
        // The platform's id is used as it is and not stored. Otherwise the id in the preferences
        // is used, and only when that is empty too is a new one made, so an installation keeps its
        // id from one start to the next.
        if (device.empty()) {
            device = world.GetPrefs().GetString("SocialSdk.Device", "");
            if (device.empty()) {
                std::random_device random;
                // The two random numbers are written one after the other without a separator: 17
                // and 4021 give "install-174021". Storing the text at once is what makes the next
                // start find the same device.
                device = "install-" + std::to_string(random()) + std::to_string(random());
                world.GetPrefs().SetString("SocialSdk.Device", device);
            }
        }
        Talvion::SocialSdk::Instance().SetDevice(device);
        // Against a developer server its albums' photos are that server's.
        if (ServerUrls::HasLocalDevServerForThisRun())
            if (const auto url = ServerUrls::For(ServerConfig::LocalDevServer)) Talvion::SocialSdk::Instance().SetPhotoServer(*url);
        // The native chat screen's stand-in: its classes answer every call (the calls are recorded).
        Engine::NativeBridge& bridge = world.GetNativeBridge();
        // Each answer is an empty value, enough for callers that expect no result.
        bridge.Answer(NativeChatInterfaceAndroid::MainActivityClass, "startChat", Engine::Value());
        for (const char* method : {"messagesSent", "messagesSentFailed", "messagesLoaded", "messagesLoadedFailed"})
            bridge.Answer(NativeChatInterfaceAndroid::ChatClass, method, Engine::Value());
        AddSocialScreen<ChatViewModel>(world, "Chat");
        // The chat's text input, the field the player types into.
        if (auto* chat = FindService<ChatViewModel>()) {
            // The field becomes part of the chat's object, which is already marked to outlive
            // scene loads, so it needs no mark of its own.
            auto& input = world.CreateObject("InputField");
            input.SetParent(&chat->GetGameObject(), false);
            input.AddComponent<Engine::UI::RectTransform>();
            input.AddComponent<Engine::UI::InputField>();
            AddChatMessageList(world, *chat);
        }
        AddSocialScreen<BlockListViewModel>(world, "BlockList");
        AddSocialScreen<BlockUserDialogViewModel>(world, "BlockedUserDialog");
        AddSocialScreen<AddBlockedBuddyViewModel>(world, "AddBlockedBuddy");
        AddSocialScreen<UnblockUserDialogViewModel>(world, "UnblockUserDialog");
        AddSocialScreen<PushApprovalViewModel>(world, "PushApproval");
        {
            // Not made with AddSocialScreen, which would add a RectTransform and deactivate the
            // object; this one has no layout and stays active.
            auto& loud = world.CreateObject("LoudPushStatus");
            world.DontDestroyOnLoad(loud);
            loud.AddComponent<LoudPushStatus>();
        }
        AddSocialScreen<ComplimentPopupViewModel>(world, "ComplimentPopup");
        AddSocialScreen<AidViewModel>(world, "Aid");
        AddPhotoSelectScreen(world);
        // Only the recipe is stored now; the popup is built when the scene is loaded.
        // ListSocialScenes lists the scene under the same constant, and the two must match for the
        // loader to find it.
        world.RegisterScene(InviteSentViewModel::SceneName, [](Engine::Scene& scene) {
            auto& object = scene.CreateObject("InviteSent");
            object.AddComponent<Engine::UI::RectTransform>();
            object.AddComponent<InviteSentViewModel>();
            // Hides the popup until it is pushed and hands it to the loader's waiting request.
            object.AddComponent<LoadSource>();
        });
        AddBuddiesStrip(world);
        CommonServiceFactory::Register<IInviteSentPopup>(std::make_shared<InviteSentPopup>());
        // Creating this object also subscribes it to played turns, so it listens from here on. It
        // looks for the popup port only when a turn is played, so the order of these two
        // registrations is free.
        CommonServiceFactory::Register<INewGameBoardInvitation>(std::make_shared<NewBoardInvitation>());
        // The popup's template holds its detailed vanity cell.
        if (auto* popup = FindService<ComplimentPopupViewModel>()) {
            auto& cell = world.CreateObject("DetailedCell");
            cell.SetParent(&popup->GetGameObject(), false);
            cell.AddComponent<Engine::UI::RectTransform>();
            cell.AddComponent<VanityCollectionCellViewModel>();
        }
        CommonServiceFactory::Register<IConversations>(std::make_shared<Conversations>());
        CommonServiceFactory::Register<IChatScreen>(std::make_shared<ChatScreen>());
        CommonServiceFactory::Register<IComplimentPopup>(std::make_shared<ComplimentPopup>());
        CommonServiceFactory::Register<ISettingsBlockList>(std::make_shared<SettingsBlockList>());
        CommonServiceFactory::Register<ISettingsPhotoAlbums>(std::make_shared<SettingsPhotoAlbums>());
        CommonServiceFactory::Register<ISocialConnectReport>(std::make_shared<PlatformConnectReport>());
    });
}

void ListSocialScenes(SceneLoader& loader) {
    // The entry ties the scene to the popup's type name, taken from the type itself so that a
    // renamed class does not leave an old text behind.
    SceneLoadingOptions inviteSent;
    inviteSent.sceneName = InviteSentViewModel::SceneName;
    inviteSent.lazyLoadViewModels = {InviteSentViewModel::StaticType().Name()};
    loader.scenesToLoad.push_back(inviteSent);
}

// Undoes the ports of both wake-up callbacks. Each is tested first, so this also works when the
// wake-up never ran, ran in part, or was already reset. A port added to the callbacks needs its
// line here, or it stays registered into the next test. The type registrations and the callbacks
// themselves are left alone.
void ResetSocialForTests() {
    Conversation::ResetForTests();
    if (CommonServiceFactory::ServiceExists<IConversations>()) CommonServiceFactory::Unregister<IConversations>();
    if (CommonServiceFactory::ServiceExists<IChatScreen>()) CommonServiceFactory::Unregister<IChatScreen>();
    if (CommonServiceFactory::ServiceExists<IComplimentPopup>()) CommonServiceFactory::Unregister<IComplimentPopup>();
    if (CommonServiceFactory::ServiceExists<IInviteSentPopup>()) CommonServiceFactory::Unregister<IInviteSentPopup>();
    // Letting go of the last reference also ends its subscription to played turns.
    if (CommonServiceFactory::ServiceExists<INewGameBoardInvitation>()) CommonServiceFactory::Unregister<INewGameBoardInvitation>();
    if (CommonServiceFactory::ServiceExists<ISettingsBlockList>()) CommonServiceFactory::Unregister<ISettingsBlockList>();
    if (CommonServiceFactory::ServiceExists<ISettingsPhotoAlbums>()) CommonServiceFactory::Unregister<ISettingsPhotoAlbums>();
    if (CommonServiceFactory::ServiceExists<ISocialConnectReport>()) CommonServiceFactory::Unregister<ISocialConnectReport>();
    if (CommonServiceFactory::ServiceExists<Talvion::IMigratedSocialLogin>())
        CommonServiceFactory::Unregister<Talvion::IMigratedSocialLogin>();
    // Drops the device set during the wake-up; the next wake-up sets it again.
    Talvion::SocialSdk::ResetForTests();
}

}  // namespace Zidavo::Client
