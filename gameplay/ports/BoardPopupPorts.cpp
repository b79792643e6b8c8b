/*
 * Looks the help desk and the event rewards up in the service registry on every call, so a help
 * desk registered later replaces the logging one at the next call, while missing event rewards
 * come back as null.
 */
#include "gameplay/ports/BoardPopupPorts.h"

#include "gameplay/ports/Registry.h"
#include "gameplay/support/GameplayLog.h"

namespace Zidavo::Client {
namespace {

class LoggingHelpDesk final : public IHelpDesk {
public:
    void ShowArticle(const std::string& articleId, const std::map<std::string, std::string>&) override
    {
        GameplayLog().Info("ShowArticle {0}", articleId);
    }
    void ShowArticleList() override { GameplayLog().Info("ShowArticleList"); }
};

}  // namespace

IHelpDesk& HelpDesk()
{
    static LoggingHelpDesk standin;
    if (IHelpDesk* registered = FindService<IHelpDesk>()) return *registered;
    return standin;
}

IEventRewards* FindEventRewards() { return FindService<IEventRewards>(); }

}  // namespace Zidavo::Client
