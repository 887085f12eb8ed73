// Card codes of the orbex solver and the rule settings of the games it plays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::orbex {

// One byte per card: the rank 1..13 in the low four bits, the suit 0..3
// (clubs, spades, hearts, diamonds) above them, and a bit for a card that
// lies face down. 0 is "no card".
using Card = std::uint8_t;
inline constexpr Card FACE_DOWN = 0x40;
inline constexpr int ACE = 1;
inline constexpr int KING = 13;

constexpr Card makeCard(int suit, int rank) { return Card(suit << 4 | rank); }
constexpr int rankOf(Card c) { return c & 0x0f; }
constexpr int suitOf(Card c) { return (c >> 4) & 3; }
constexpr int colorOf(Card c) { return suitOf(c) >> 1; }
constexpr bool isFaceDown(Card c) { return (c & FACE_DOWN) != 0; }
constexpr Card faceUp(Card c) { return Card(c & ~FACE_DOWN); }

inline constexpr std::string_view RANK_LETTERS = "A23456789TJQK";
inline constexpr std::string_view SUIT_LETTERS = "CSHD";

// "TD" for the ten of diamonds; a face-down card in angle brackets.
std::string cardName(Card c);
// A rank ("A", "2".."9", "T", "10", "J", "Q", "K") and a suit letter, in
// either case; nullopt for anything else.
std::optional<Card> parseCard(std::string_view token);

enum class BuildBy { AlternateColor, Suit, Rank };
enum class EmptyFill { Any, Kings, None };

// How a game is played: its table and what may go where.
struct Rules {
    int decks = 1;
    int stacks = 8;
    int freecells = 4;
    BuildBy build = BuildBy::AlternateColor;
    // A whole sequence moves as one unit, whatever the free cells.
    bool unlimited_move = false;
    EmptyFill empty_fill = EmptyFill::Any;
    // Only complete King-to-Ace runs of one suit go to the foundations, each
    // as one move (and a foundation is written by its King).
    bool whole_suit_foundation = false;
    // A run of one suit moves as one unit whatever the building rule.
    bool suit_runs_move = false;

    int totalCards() const { return 52 * decks; }
    int foundationPiles() const { return 4 * decks; }
};

// Whether `upper` may lie on `lower` in a row.
constexpr bool buildsOn(const Rules& r, Card lower, Card upper) {
    if (isFaceDown(lower) || isFaceDown(upper) || rankOf(lower) != rankOf(upper) + 1) return false;
    switch (r.build) {
    case BuildBy::AlternateColor: return colorOf(lower) != colorOf(upper);
    case BuildBy::Suit: return suitOf(lower) == suitOf(upper);
    case BuildBy::Rank: return true;
    }
    return false;
}

// Whether an empty row takes a pile whose bottom card is `bottom`.
constexpr bool emptyRowTakes(const Rules& r, Card bottom) {
    switch (r.empty_fill) {
    case EmptyFill::Any: return true;
    case EmptyFill::Kings: return rankOf(bottom) == KING;
    case EmptyFill::None: return false;
    }
    return false;
}

}  // namespace tavro::orbex
