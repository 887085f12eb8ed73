// Card constants shared by every game, and their display names.
#pragma once

#include <string>
#include <vector>

namespace tavro {

// Suits
inline constexpr int CLUB = 0;
inline constexpr int SPADE = 1;
inline constexpr int HEART = 2;
inline constexpr int DIAMOND = 3;
// The joker deck's two extra cards
inline constexpr int JOKER_SUIT = 4;
// Colours: a card's colour is its suit // 2
inline constexpr int BLACK = 0;
inline constexpr int RED = 1;
// Ranks: 1 to 9 are the pip cards 2 to 10
inline constexpr int ACE = 0;
inline constexpr int JACK = 10;
inline constexpr int QUEEN = 11;
inline constexpr int KING = 12;
// Wildcards ("any")
inline constexpr int ANY_SUIT = -1;
inline constexpr int ANY_COLOR = -1;
inline constexpr int ANY_RANK = -1;
// Sentinels ("none")
inline constexpr int NO_SUIT = 999999;
inline constexpr int NO_COLOR = 999999;
inline constexpr int NO_RANK = 999999;
// Unlimited counts
inline constexpr int UNLIMITED_MOVES = 999999;
inline constexpr int UNLIMITED_ACCEPTS = 999999;
inline constexpr int UNLIMITED_CARDS = 999999;
// Redeals
inline constexpr int NO_REDEAL = 0;
inline constexpr int UNLIMITED_REDEALS = -1;
inline constexpr int VARIABLE_REDEALS = -2;

// Display names, translated once on first use (after the catalogue is bound).
const std::vector<std::string>& SUITS();
const std::vector<std::string>& SUITS_PL();
const std::vector<std::string>& COLORS();
const std::vector<std::string>& RANKS();
// The first character of the rank's translated name, the Ten as "10": a
// label on a pile that stands for its rank.
std::string rankInitial(int rank);
const std::string& CARDSET();

}  // namespace tavro
