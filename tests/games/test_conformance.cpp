// The conformance sweep: every registered game, dealt with a few game
// numbers on the headless front end, must keep its cards, deal what it
// declares, undo and redo to identical positions and come back identical
// from a saved game. A family joins by registering; its games' opening
// deals go into the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "games_test_util.h"

namespace tavro {
namespace {

using gamestest::Played;
using gamestest::tableDump;

// What a game's opening deal leaves, stack by stack within each role: cards,
// and face-up cards of the rows. Automatic play after the deal is included.
struct DeclaredDeal {
    int talon = 0;
    int waste = -1;  // -1: the game has no waste
    std::vector<int> foundations;
    std::vector<int> rows;
    std::vector<int> rows_face_up;
    std::vector<int> reserves;
};

const std::vector<int> FREECELL_ROWS{7, 7, 7, 7, 6, 6, 6, 6};
const DeclaredDeal FREECELL_DEAL{.foundations = {0, 0, 0, 0}, .rows = FREECELL_ROWS, .rows_face_up = FREECELL_ROWS,
                                 .reserves = {0, 0, 0, 0}};
const DeclaredDeal FORECELL_DEAL{.foundations = {0, 0, 0, 0}, .rows = std::vector<int>(8, 6),
                                 .rows_face_up = std::vector<int>(8, 6), .reserves = {1, 1, 1, 1}};
DeclaredDeal SEVEN_BY_DEAL(int reserves) {
    return {.foundations = {0, 0, 0, 0}, .rows = {8, 8, 8, 7, 7, 7, 7}, .rows_face_up = {8, 8, 8, 7, 7, 7, 7},
            .reserves = std::vector<int>(static_cast<std::size_t>(reserves), 0)};
}

DeclaredDeal GOLF_DEAL(int columns, int cards, int talon) {
    const std::vector<int> rows(static_cast<std::size_t>(columns), cards);
    return {.talon = talon, .waste = 1, .foundations = {1}, .rows = rows, .rows_face_up = rows};
}
DeclaredDeal FANS_DEAL(std::vector<int> foundations, int fans, int cards) {
    const std::vector<int> rows(static_cast<std::size_t>(fans), cards);
    return {.foundations = std::move(foundations), .rows = rows, .rows_face_up = rows};
}

const std::map<int, DeclaredDeal>& declaredDeals() {
    static const std::map<int, DeclaredDeal> deals = {
        {2, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
             .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {4, {.talon = 39, .waste = 1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {8, 8, 8, 8, 8, 8, 8, 8},
              .rows_face_up = {8, 8, 8, 8, 8, 8, 8, 8}}},
        {18, {.talon = 21, .waste = 3, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {33, {.talon = 21, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {39, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {7, 6, 5, 4, 3, 2, 1},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {58, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {61, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {66, {.talon = 30, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {3, 3, 3, 3, 3, 3, 3},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {67, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7}}},
        {81, {.talon = 29, .waste = 1, .foundations = {1, 1, 1, 1}, .rows = {3, 3, 3, 3, 3, 3},
              .rows_face_up = {1, 1, 1, 1, 1, 1}}},
        {107, {.talon = 45, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1, 1, 1},
              .rows_face_up = {1, 1, 1, 1, 1, 1}}},
        {127, {.talon = 39, .waste = 1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {8, 8, 8, 8, 8, 8, 8, 8},
              .rows_face_up = {8, 8, 8, 8, 8, 8, 8, 8}}},
        {129, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {133, {.talon = 48, .waste = 1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, .reserves = {0}}},
        {215, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8}}},
        {221, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {6, 6, 6, 6, 6, 6},
              .rows_face_up = {3, 3, 3, 3, 3, 3}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {222, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {6, 6, 6, 6, 6, 6},
              .rows_face_up = {6, 6, 6, 6, 6, 6}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {223, {.talon = 0, .waste = -1, .foundations = {1, 1, 1, 1}, .rows = {5, 5, 5, 5, 5, 5, 5},
              .rows_face_up = {5, 5, 5, 5, 5, 5, 5}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {224, {.talon = 31, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {3, 3, 3, 3, 3, 3, 3},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {225, {.talon = 22, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {231, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {6, 6, 7, 7, 7, 7, 6, 6},
              .rows_face_up = {6, 6, 7, 7, 7, 7, 6, 6}}},
        {232, {.talon = 0, .waste = -1, .foundations = {1, 1, 1, 1}, .rows = {1, 2, 3, 4, 5, 6, 7, 7, 7},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 7, 7}, .reserves = {1, 1, 1, 1, 1, 1}}},
        {233, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 8, 9}, .reserves = {1, 1, 1, 1, 1, 1, 1}}},
        {263, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {6, 6, 6, 6, 6, 6},
              .rows_face_up = {6, 6, 6, 6, 6, 6}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {326, {.talon = 29, .waste = 1, .foundations = {1, 1, 1, 1}, .rows = {3, 3, 3, 3, 3, 3},
              .rows_face_up = {3, 3, 3, 3, 3, 3}}},
        {361, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {362, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8}}},
        {388, {.talon = 84, .waste = -1, .foundations = {1, 1, 1, 1, 1, 1, 1, 1}, .rows = {1, 1, 1, 1},
              .rows_face_up = {1, 1, 1, 1}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1}}},
        {389, {.talon = 83, .waste = -1, .foundations = {1, 1, 1, 1, 1, 1, 1, 1}, .rows = {1, 1, 1, 1, 1},
              .rows_face_up = {1, 1, 1, 1, 1}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1}}},
        {390, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {6, 6, 6, 6, 6, 6},
              .rows_face_up = {6, 6, 6, 6, 6, 6}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {407, {.talon = 15, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {6, 6, 6, 6, 6, 6},
              .rows_face_up = {6, 5, 4, 3, 2, 1}}},
        {420, {.talon = 40, .waste = -1, .foundations = {1, 1, 1, 1}, .rows = {1, 1, 1, 1, 1, 1, 1, 1},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1}}},
        {434, {.talon = 68, .waste = 1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}, .reserves = {1, 1, 1, 1, 1, 1, 1}}},
        {452, {.talon = 80, .waste = -1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {3, 3, 3, 3, 3, 3, 3, 3},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1}}},
        {453, {.talon = 120, .waste = -1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, .rows = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {470, {.talon = 48, .waste = 1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {471, {.talon = 48, .waste = 1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {473, {.talon = 11, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
              .rows_face_up = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}}},
        {474, {.talon = 7, .waste = 1, .foundations = {1, 1, 1, 1}, .rows = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
              .rows_face_up = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}}},
        {475, {.talon = 19, .waste = 1, .foundations = {1, 1, 1, 1}, .rows = {4, 4, 4, 4, 4, 4, 4},
              .rows_face_up = {4, 4, 4, 4, 4, 4, 4}}},
        {479, {.talon = 21, .waste = 3, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7}}},
        {491, {.talon = 42, .waste = 3, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1, 1, 1, 1},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {518, {.talon = 41, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4},
              .rows_face_up = {1, 1, 1, 1}}},
        {522, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 8}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {532, {.talon = 21, .waste = 3, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {539, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8}}},
        {541, {.talon = 48, .waste = 1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, .reserves = {0}}},
        {572, {.talon = 49, .waste = 3, .foundations = {0, 0, 0, 0}, .rows = {0, 0, 0, 0, 0, 0, 0},
              .rows_face_up = {0, 0, 0, 0, 0, 0, 0}}},
        {585, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
              .rows_face_up = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}}},
        {586, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
              .rows_face_up = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}}},
        {601, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {6, 6, 7, 7, 7, 7, 6, 6},
              .rows_face_up = {6, 6, 7, 7, 7, 7, 6, 6}}},
        {602, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {6, 6, 7, 7, 7, 7, 6, 6},
              .rows_face_up = {6, 6, 7, 7, 7, 7, 6, 6}}},
        {607, {.talon = 19, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 3, 5, 7, 7, 5, 3, 1},
              .rows_face_up = {1, 2, 3, 4, 4, 3, 2, 1}}},
        {627, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 8, 9}, .reserves = {1, 1, 1, 1, 1, 1, 1}}},
        {630, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0, 0}, .rows = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
              .rows_face_up = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {633, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {4, 4, 4, 4, 4, 4, 4},
              .rows_face_up = {2, 2, 2, 2, 2, 2, 2}}},
        {634, {.talon = 21, .waste = 3, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {651, {.talon = 37, .waste = 3, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {8, 8, 8, 8, 8, 8, 8, 8},
              .rows_face_up = {8, 8, 8, 8, 8, 8, 8, 8}}},
        {667, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {669, {.talon = 65, .waste = -1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}},
        {726, {.talon = 95, .waste = 1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {1, 1, 1, 1, 1, 1, 1, 1},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1}}},
        {821, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {849, {.talon = 0, .waste = -1, .foundations = {1, 1, 1, 1}, .rows = {1, 2, 3, 4, 5, 6, 7, 7, 7},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 7, 7}, .reserves = {1, 1, 1, 1, 1, 1}}},
        {855, {.talon = 15, .waste = 1, .foundations = {0, 0}, .rows = {1, 2, 3, 4},
              .rows_face_up = {1, 1, 1, 1}}},
        {861, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {6, 6, 6, 6, 6, 6},
              .rows_face_up = {6, 6, 6, 6, 6, 6}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {869, {.talon = 23, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {913, {.talon = 6, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {930, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}, .reserves = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {954, {.talon = 0, .waste = -1, .foundations = {0, 0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9},
              .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}}},
        {956, {.talon = 25, .waste = 1, .foundations = {0, 0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        {957, {.talon = 23, .waste = 3, .foundations = {0, 0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7},
              .rows_face_up = {1, 1, 1, 1, 1, 1, 1}}},
        // The FreeCell family: everything face up.
        {8, FREECELL_DEAL},
        {5, FREECELL_DEAL},
        {1900, {.foundations = {0, 0, 0, 0}, .rows = FREECELL_ROWS, .rows_face_up = FREECELL_ROWS, .reserves = {0, 0}}},
        {1901, {.foundations = {0, 0, 0, 0}, .rows = FREECELL_ROWS, .rows_face_up = FREECELL_ROWS, .reserves = {}}},
        {46, FORECELL_DEAL},
        {336, FREECELL_DEAL},
        {337, FREECELL_DEAL},
        {364, SEVEN_BY_DEAL(4)},
        {365, SEVEN_BY_DEAL(5)},
        {383, {.foundations = {0, 0, 0, 0}, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8},
               .rows_face_up = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8}, .reserves = {0, 0}}},
        {542, FREECELL_DEAL},
        {448, {.foundations = std::vector<int>(8, 0), .rows = std::vector<int>(10, 10),
               .rows_face_up = std::vector<int>(10, 10), .reserves = {1, 1, 1, 1}}},
        {100, {.talon = 30, .waste = 1, .foundations = {1, 1, 1, 1}, .rows = {1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1}, .reserves = {13}}},
        {102, {.talon = 75, .waste = 3, .foundations = {1, 1, 1, 1, 1, 1, 1, 1}, .rows = {1, 1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1, 1}, .reserves = {13}}},
        {403, {.talon = 30, .waste = 1, .foundations = {1, 1, 1, 1}, .rows = {1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1}, .reserves = {13}}},
        {422, {.talon = 12, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {4, 4, 4, 4, 4, 4, 4}, .rows_face_up = {2, 2, 2, 2, 2, 2, 2}, .reserves = {11}}},
        {360, {.talon = 16, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {4, 4, 4, 4, 4, 4, 4}, .rows_face_up = {2, 2, 2, 2, 2, 2, 2}, .reserves = {7}}},
        {494, {.talon = 14, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {4, 4, 4, 4, 4, 4, 4}, .rows_face_up = {2, 2, 2, 2, 2, 2, 2}, .reserves = {9}}},
        {789, {.talon = 30, .waste = 3, .foundations = {0}, .rows = {1, 1, 1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1, 1, 1}, .reserves = {13}}},
        {315, {.talon = 33, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1, 1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1}, .reserves = {5, 5}}},
        {316, {.talon = 37, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1}, .reserves = {5, 5}}},
        {527, {.talon = 46, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1, 1}, .reserves = {0, 0}}},
        {413, {.talon = 35, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1}, .reserves = {3, 3, 3, 3}}},
        {947, {.talon = 70, .waste = 1, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, .rows_face_up = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}},
        {642, {.talon = 32, .waste = 3, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1}, .reserves = {13}}},
        {282, {.talon = 36, .waste = 0, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1}, .reserves = {3, 3, 3, 3}}},
        {587, {.talon = 52, .foundations = {0, 0, 0, 0, 0, 0, 0, 0}, .rows = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, .rows_face_up = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, .reserves = {0, 0, 0, 0, 0, 1, 1}}},
        {852, {.talon = 37, .waste = 3, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, .rows_face_up = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}}},
        {938, {.talon = 21, .waste = 1, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
        {939, {.talon = 0, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}}},
        {946, {.talon = 0, .foundations = {0, 0, 0, 0}, .rows = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, .rows_face_up = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, .reserves = {0, 0, 0, 0, 0, 0}}},
        // The Golf family: Golf's waste is its only foundation; the open games deal fans.
        {36, GOLF_DEAL(7, 5, 16)},
        {259, GOLF_DEAL(7, 5, 16)},
        {260, GOLF_DEAL(7, 5, 16)},
        {906, GOLF_DEAL(7, 5, 18)},
        {777, GOLF_DEAL(9, 7, 40)},
        {892, GOLF_DEAL(9, 7, 40)},
        {98, FANS_DEAL({1}, 17, 3)},
        {941, FANS_DEAL({1, 1}, 17, 6)},
        {405, FANS_DEAL({0}, 13, 4)},
        {891, [] {
             DeclaredDeal d = FANS_DEAL({0}, 13, 4);
             d.reserves = {0};
             return d;
         }()},
    };
    return deals;
}

// Plain numbers below 32000 deal with the MS generator, the others with ours.
const char* const NUMBERS[] = {"7", "31999", "123456", "98765432101234567"};

struct SweepCase {
    const GameInfo* gi;
    std::string number;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.gi->en_name << " #" << c.number; }

std::vector<SweepCase> sweepCases() {
    std::vector<SweepCase> out;
    for (const GameInfo* gi : gamestest::builtinGames().getAllGames())
        for (const char* n : NUMBERS) out.push_back({gi, n});
    return out;
}

std::string caseName(const testing::TestParamInfo<SweepCase>& info) {
    std::string name;
    for (char c : info.param.gi->en_name)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name + "_" + std::to_string(info.param.gi->id) + "_" + info.param.number;
}

// A player that takes the first useful action it sees: a card or pile to a
// foundation, then a pile to another open stack, then a deal. It does not
// carry a pile straight back where it came from, so it gets somewhere.
class SimplePlayer {
public:
    explicit SimplePlayer(Game& g) : g_(g) {}

    // Plays up to n actions; the number played.
    int play(int n) {
        int done = 0;
        while (done < n && !g_.finished && playOne()) ++done;
        return done;
    }

private:
    bool isFoundation(const Stack* s) const {
        return std::find(g_.s.foundations.begin(), g_.s.foundations.end(), s) != g_.s.foundations.end();
    }

    bool tryMoves(bool to_foundations) {
        for (Stack* from : g_.sg.dropstacks) {
            if (from->cards.empty()) continue;
            const CardList top{from->cards.back()};
            const CardList pile = to_foundations ? (from->canMoveCards(top) ? top : CardList{}) : from->getPile();
            if (pile.empty()) continue;
            const StackList& targets = to_foundations ? g_.s.foundations : g_.sg.openstacks;
            for (Stack* to : targets) {
                if (to == from || (!to_foundations && isFoundation(to))) continue;
                if (!to_foundations && pile.front() == last_moved_) continue;
                // A whole pile onto an empty stack only moves the picture.
                if (to->cards.empty() && pile.size() == from->cards.size()) continue;
                if (!to->acceptsCards(from, pile)) continue;
                last_moved_ = pile.front();
                from->playMoveMove(static_cast<int>(pile.size()), *to);
                return true;
            }
        }
        return false;
    }

    bool playOne() {
        if (tryMoves(true) || tryMoves(false)) return true;
        if (g_.canDealCards() && deals_ < 200) {
            ++deals_;
            last_moved_ = nullptr;
            return g_.dealCards() > 0;
        }
        return false;
    }

    Game& g_;
    const AbstractCard* last_moved_ = nullptr;
    int deals_ = 0;
};

class Conformance : public testing::TestWithParam<SweepCase> {
protected:
    void SetUp() override {
        played_ = std::make_unique<Played>(*GetParam().gi);
        // The sweep plays on through wins and losses without stopping at dialogs.
        played_->app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        played_->deal(GetParam().number);
    }
    Game& game() { return *played_->game; }
    const GameInfo& info() { return *GetParam().gi; }

    std::unique_ptr<Played> played_;
};

TEST_P(Conformance, EveryCardLiesInExactlyOneStack) {
    Game& g = game();
    ASSERT_EQ(static_cast<int>(g.cards.size()), info().ncards);
    auto check = [&](const char* when) {
        std::map<int, int> seen;
        for (const Stack* s : g.allstacks)
            for (const AbstractCard* c : s->cards) ++seen[c->id];
        EXPECT_EQ(static_cast<int>(seen.size()), info().ncards) << when;
        for (const auto& [id, n] : seen) EXPECT_EQ(n, 1) << when << ": card " << id;
    };
    check("after the deal");
    SimplePlayer(g).play(60);
    check("after playing");
}

TEST_P(Conformance, DealsWhatItDeclares) {
    Game& g = game();
    const auto it = declaredDeals().find(info().id);
    if (it == declaredDeals().end()) GTEST_SKIP() << "no declared deal for game " << info().id;
    const DeclaredDeal& d = it->second;
    auto counts = [](const StackList& stacks) {
        std::vector<int> n;
        for (const Stack* s : stacks) n.push_back(static_cast<int>(s->cards.size()));
        return n;
    };
    EXPECT_EQ(static_cast<int>(g.s.talon->cards.size()), d.talon);
    EXPECT_EQ(g.s.waste ? static_cast<int>(g.s.waste->cards.size()) : -1, d.waste);
    EXPECT_EQ(counts(g.s.foundations), d.foundations);
    EXPECT_EQ(counts(g.s.rows), d.rows);
    EXPECT_EQ(counts(g.s.reserves), d.reserves);
    std::vector<int> face_up;
    for (const Stack* r : g.s.rows)
        face_up.push_back(static_cast<int>(std::count_if(r->cards.begin(), r->cards.end(),
                                                         [](const AbstractCard* c) { return c->face_up != 0; })));
    EXPECT_EQ(face_up, d.rows_face_up);
}

TEST_P(Conformance, TheSameNumberDealsTheSameTable) {
    const std::string first = tableDump(game());
    game().newGame(std::shared_ptr<RandomBase>(construct_random(GetParam().number)));
    EXPECT_EQ(tableDump(game()), first);
    Played other(info());
    other.deal(GetParam().number);
    EXPECT_EQ(tableDump(*other.game), first);
}

TEST_P(Conformance, UndoingAndRedoingEverythingGivesTheSamePositions) {
    Game& g = game();
    if (!g.canUndo()) GTEST_SKIP() << "no undo in this game";
    const std::string dealt = tableDump(g);
    SimplePlayer(g).play(60);
    g.finishMove();
    const std::string played = tableDump(g);
    const int entries = g.moves.index;
    ASSERT_GT(entries, 0) << "the player found nothing to do";
    for (int i = 0; i < entries; ++i) g.undo();
    EXPECT_EQ(g.moves.index, 0);
    EXPECT_EQ(tableDump(g), dealt);
    for (int i = 0; i < entries; ++i) g.redo();
    EXPECT_EQ(g.moves.index, entries);
    EXPECT_EQ(tableDump(g), played);
}

TEST_P(Conformance, ASavedGameComesBackIdentical) {
    Game& g = game();
    if (!g.canSaveGame()) GTEST_SKIP() << "no saved games in this game";
    const std::string dealt = tableDump(g);
    SimplePlayer(g).play(30);
    testing_support::TempDir tmp;
    const std::string file = tmp / "sweep.tavro";
    ASSERT_TRUE(g.saveGame(file));

    Played fresh(info());
    fresh.game->loadGame(file);
    Game& h = *fresh.game;
    EXPECT_TRUE(fresh.app.dialog_script.shown.empty());
    EXPECT_EQ(tableDump(h), tableDump(g));
    EXPECT_EQ(h.moves, g.moves);
    EXPECT_EQ(h.getGameNumber(true), g.getGameNumber(true));
    EXPECT_EQ(h.finished, g.finished);
    // The history came along: the loaded game undoes back to the deal.
    if (h.canUndo()) {
        while (h.moves.index > 0) h.undo();
        EXPECT_EQ(tableDump(h), dealt);
    }
}

// What a hint of the level may propose in this position; empty when it is sound.
std::string unsoundHint(Game& g, const Hint& h, int level) {
    if (std::find(g.allstacks.begin(), g.allstacks.end(), h.from_stack) == g.allstacks.end())
        return "a source outside the table";
    if (h.ncards == 0) {
        if (level < 2 || h.from_stack != g.s.talon || h.to_stack || !g.canDealCards()) return "a deal that cannot be";
        return {};
    }
    if (h.from_stack == h.to_stack) {
        if (level < 2 || h.ncards != 1 || !h.from_stack->canFlipCard()) return "a flip that cannot be";
        return {};
    }
    const CardList& from = h.from_stack->cards;
    if (!h.to_stack || h.ncards < 0 || static_cast<size_t>(h.ncards) > from.size()) return "a move without cards";
    const CardList moving(from.end() - h.ncards, from.end());
    if (!h.to_stack->acceptsCards(h.from_stack, moving))
        return h.to_stack->str() + " refuses " + std::to_string(h.ncards) + " of " + h.from_stack->str();
    return {};
}

TEST_P(Conformance, EveryHintIsAMoveTheTargetAcceptsAndTheDemoPlaysThem) {
    Game& g = game();
    if (!g.getHintClass()) GTEST_SKIP() << "no hints in this game";
    auto checkHints = [&](const char* when) {
        for (int level : {0, 1, 2}) {
            const std::shared_ptr<HintList> hints = g.getHints(level);
            ASSERT_NE(hints, nullptr) << when;
            for (const Hint& h : *hints) EXPECT_EQ(unsoundHint(g, h, level), "") << when << ", level " << level;
        }
    };
    checkHints("after the deal");
    SimplePlayer(g).play(20);
    checkHints("after playing");
    // The demo checks each hint it plays against the table before moving.
    const int before = g.moves.index;
    g.startDemo(0);
    for (int step = 0; step < 80 && g.demo; ++step) played_->app.loop.runIdle();
    g.stopDemo();
    EXPECT_TRUE(g.moves.index > before || g.finished || !played_->app.dialog_script.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(AllGames, Conformance, testing::ValuesIn(sweepCases()), caseName);

TEST(ConformanceSweep, CoversEveryRegisteredGame) {
    const auto cases = sweepCases();
    std::set<int> ids;
    for (const auto& c : cases) ids.insert(c.gi->id);
    EXPECT_EQ(ids.size(), gamestest::builtinGames().getAllGames().size());
    EXPECT_TRUE(ids.count(2));
    for (const auto& [id, deal] : declaredDeals()) EXPECT_TRUE(ids.count(id)) << "declared but not registered: " << id;
}

}  // namespace
}  // namespace tavro
