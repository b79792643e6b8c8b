#pragma once
// What the end-of-turn overlay needs of the feature managers above gameplay to
// decide which promotion cards it shows. The features' layer registers one
// implementation; its notices are the managers' own ("Towers",
// "MatchOfTheDayUser", "SuggestedUsers", "Tournaments", "SeasonsUpdated").
// Without one every promotion is off.

#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace Zidavo::Client {

class IEndOfTurnPromotions : public INotifyPropertyChanged {
public:
    // A tower of the towers manager can be played.
    virtual bool AnyTowerCanPlay() const = 0;
    // The active ranked season's player has a free ante.
    virtual bool RankedHasFreeAnte() const = 0;
    virtual bool HasFreeDailyTournament() const = 0;
    virtual bool HasMatchOfTheDayUser() const = 0;
    // The suggested users manager holds at least one non-promoted user.
    virtual bool HasNonPromotedUsers() const = 0;
};

}  // namespace Zidavo::Client
