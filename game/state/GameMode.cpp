/*
 * Converts between stored mode text and mode kinds through one table.
 */
#include "game/state/GameMode.h"

#include <array>
#include <string_view>
#include <utility>

namespace trailbus {

namespace {

struct Spelling {
    GameMode::Kind kind;
    std::string_view literal;
};

// The stored spellings, "challange" as the store has always held it.
constexpr std::array<Spelling, 3> kSpellings{{
    {GameMode::Kind::Career, "challange"},
    {GameMode::Kind::Parking, "parking"},
    {GameMode::Kind::Free, "free"},
}};

}  // namespace

// Unknown has no row and would get an empty literal, so unknown modes use the two-argument
// constructor.
GameMode::GameMode(Kind kind) : kind_(kind) {
    for (const Spelling& spelling : kSpellings) {
        if (spelling.kind == kind) literal_ = spelling.literal;
    }
}

GameMode GameMode::FromLiteral(std::string literal) {
    for (const Spelling& spelling : kSpellings) {
        // The match is exact: "Parking" with a capital becomes Unknown and keeps its text.
        if (spelling.literal == literal) return GameMode(spelling.kind, std::move(literal));
    }
    return GameMode(Kind::Unknown, std::move(literal));
}

}  // namespace trailbus
