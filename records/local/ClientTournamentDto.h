#pragma once
// The device's copy of one tournament, kept in a file of its own per
// tournament: the server's tournament record with the time it was refreshed
// and its grand-prize texts.

#include <string>
#include <string_view>

#include "records/competition/TournamentRecords.h"
#include "records/model/Model.h"

// The system keeps this record in no namespace.
struct ClientTournamentDto : RecordModel::RecordOf<ClientTournamentDto, ::Duvevoze::Common::TournamentModel> {
    // The approximate server time when the tournament came in a list reply.
    RecordModel::DateTime LastUpdated;
    // The grand prize, in display texts, in order.
    RecordModel::List<std::string> GrandPrizeStrings;

    // "TournamentDto" + the tournament's id + ".dat". The id is the server's
    // text: every byte but letters, digits, '-' and '_' is escaped, so that
    // no id ("../x", "a/b") names a file outside the data folder.
    // [dc:tournament-file-name-escaped]
    static std::string StorageFileName(std::string_view tournamentId);

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(LastUpdated, 101),
            DICE_FIELD(GrandPrizeStrings, 102),
        };
    }
};
