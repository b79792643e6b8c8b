/*
 * Builds the tournament's file name, escaping the id but not the fixed parts.
 */
#include "records/local/ClientTournamentDto.h"

#include "core/text/PathExtensions.h"

std::string ClientTournamentDto::StorageFileName(std::string_view tournamentId) {
    return "TournamentDto" + PathExtensions::EscapeFileNamePart(tournamentId) + ".dat";
}
