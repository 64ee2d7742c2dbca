#pragma once

#include <string>
#include <utility>

namespace trailbus {

// The game mode as the progress store keeps it under "Mode": "challange" (the career), "parking" or
// "free". Text the game does not know is kept as it was read, so that it can be reported.
class GameMode {
public:
    enum class Kind { Career, Parking, Free, Unknown };

    static GameMode Career() { return GameMode(Kind::Career); }
    static GameMode Parking() { return GameMode(Kind::Parking); }
    static GameMode Free() { return GameMode(Kind::Free); }
    // The mode a stored literal names; any other text is an unknown mode that keeps it.
    static GameMode FromLiteral(std::string literal);

    Kind kind() const { return kind_; }
    bool IsCareer() const { return kind_ == Kind::Career; }
    bool IsParking() const { return kind_ == Kind::Parking; }
    bool IsFree() const { return kind_ == Kind::Free; }
    bool IsKnown() const { return kind_ != Kind::Unknown; }
    // The career and parking modes play numbered levels from a table; the free mode has one level.
    bool HasLevelTable() const { return IsCareer() || IsParking(); }
    // What the store holds for this mode: "challange", "parking", "free", or the unknown text as read.
    const std::string& Literal() const { return literal_; }

    bool operator==(const GameMode& other) const { return literal_ == other.literal_; }

private:
    explicit GameMode(Kind kind);
    GameMode(Kind kind, std::string literal) : kind_(kind), literal_(std::move(literal)) {}

    Kind kind_;
    std::string literal_;
};

}  // namespace trailbus
