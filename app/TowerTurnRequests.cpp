/*
 * Turns each gameplay call into one network request: the arguments go to the shared factory, the
 * request it returns goes straight to the queue, and the reply comes back through a small lambda.
 * The factory is the only state, so calls do not depend on each other.
 */
#include "services/api/DiceNetworkRequestFactory.h"
#include "core/registry/PortAnswers.h"
#include "app/TowerTurnRequests.h"

#include "services/net/NetworkService.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::NetworkService;
using Modules::Networking::DiceNetworkRequestFactory;

class TowerTurnRequests final : public IDiceNetworkRequestFactory {
public:
    // The factory must not be null, as each method calls it unchecked. Shared ownership keeps it
    // alive as long as this adapter.
    explicit TowerTurnRequests(std::shared_ptr<DiceNetworkRequestFactory> factory) : _factory(std::move(factory)) {}
    void DmsSubmitTurn(const std::string& towerId, const std::string& gameId, int turnNumber, RollArrays rolls,
                       int categoryId, bool disableRollValidation, std::function<void(PlayTurnReply)> callback) override {
        // The lambda takes over the callback, so the caller need not keep it. The error argument
        // is left unnamed and dropped: gameplay receives only the reply.
        NetworkService::QueueNetworkRequest(_factory->DmsSubmitTurn(
            towerId, gameId, turnNumber, std::move(rolls), categoryId, disableRollValidation,
            [callback = std::move(callback)](const Duvevoze::Client::Services::ErrorPtr&, const PlayTurnReply& reply) {
                // An empty std::function throws when called, so a caller that wants no answer may
                // pass none.
                if (callback) callback(reply);
            }));
    }
    void DmsAutoPlay(const std::string& towerId, std::optional<bool> win, std::function<void(PlayTurnReply)> callback) override {
        // An empty win is passed on as it is, keeping "not given" distinct from false.
        NetworkService::QueueNetworkRequest(_factory->DmsAutoPlay(
            towerId, win, [callback = std::move(callback)](const Duvevoze::Client::Services::ErrorPtr&, const PlayTurnReply& reply) {
                if (callback) callback(reply);
            }));
    }
    void CreatePvpBuddyGame(int32_t opponentId, Duvevoze::Common::StartContext startContext, bool againstBot,
                            std::function<void(GameReply)> callback) override {
        NetworkService::QueueNetworkRequest(_factory->CreatePvpBuddyGame(
            opponentId, startContext, againstBot,
            [callback = std::move(callback)](const Duvevoze::Client::Services::ErrorPtr&, const GameReply& reply) {
                if (callback) callback(reply);
            }));
    }

private:
    std::shared_ptr<DiceNetworkRequestFactory> _factory;
};

DICE_ANSWERS(TowerTurnRequests, DmsAutoPlay);
DICE_ANSWERS(TowerTurnRequests, CreatePvpBuddyGame);

}  // namespace

std::shared_ptr<IDiceNetworkRequestFactory> MakeTowerTurnRequests(std::shared_ptr<DiceNetworkRequestFactory> factory) {
    return std::make_shared<TowerTurnRequests>(std::move(factory));
}

}  // namespace Zidavo::Client
