// The tile games' ground: the tile set, the layout string, the table of
// tile positions with its blocking maps, pair removal, hints and the
// solvable shuffle. Shared by every layout and by the other tile games.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game.h"
#include "engine/hint/hint.h"
#include "engine/stacks/openstack.h"

namespace tavro {

class RandomBase;

namespace mahjongg {

// The tile set for a tile count: full sets, suited ranks and trump kinds.
struct TileSet {
    int sets = 1;
    int ranks = 0;
    int trumps = 0;
    bool operator==(const TileSet&) const = default;
};
// Throws ProgrammingError for a count no tile set has.
TileSet comp_cardset(int ncards);

// Whether two tiles leave together; the deck plays no part.
bool cardsMatch(int suit1, int rank1, int suit2, int rank2);
// The pile of removed tiles a tile goes to (0 to 35).
int pileOf(int suit, int rank);

struct Tile {
    int level = 0, tx = 0, ty = 0;
    bool operator==(const Tile&) const = default;
};
struct Tiles {
    std::vector<Tile> tiles;  // in the order of the string
    int max_level = -1, max_tx = -1, max_ty = -1;
};
// Parses a layout string; ncards is the tile count it must hold. Throws
// ProgrammingError for a malformed string.
Tiles getTiles(std::string_view layout, int ncards);

// Which positions (by index in the table order) lie above, below and beside one.
struct BlockMap {
    std::vector<int> above, below, left, right, all_left, all_right;
};
// The table order: by level, then ty - tx, keeping the string's order.
std::vector<Tile> tableOrder(std::vector<Tile> tiles);
// The blocking maps of tiles in table order; throws ProgrammingError when two
// tiles of one level overlap.
std::vector<BlockMap> buildBlockMaps(const std::vector<Tile>& tiles);

// Free: nothing on it, and an open side. occupied[i] tells whether position i holds a tile.
bool isFree(const BlockMap& m, const std::vector<char>& occupied);

// A tile as the searches see it.
struct Kind {
    int suit = 0, rank = 0;
};

// How a search for a deal that can be cleared ended.
enum class DealCheck {
    Plain,       // no search asked for
    Solvable,    // arranged so that the table can be cleared
    NotChecked,  // the search ran out of time or steps (or was cancelled): dealt as shuffled
    Failed,      // the search tried everything and found nothing
};

struct SearchLimits {
    double seconds = 5.0;
    // Steps per attempt, as a factor of the tile count.
    int steps_per_tile = 2;
    // Steps of all attempts together; 0: no bound but the time.
    long total_steps = 200000;
    const std::atomic<bool>* cancel = nullptr;
};

struct SearchResult {
    DealCheck check = DealCheck::Failed;
    // For each position of rows, in order, the index into tiles it gets.
    std::vector<int> placement;
    // The positions of each pair in the order the search gave them: the
    // bounded search's pairs clear from the last, the clearing search's from the first.
    std::vector<std::pair<int, int>> pairs;
    long steps = 0;
};

// Builds the table bottom up: pairs go where everything below is in place
// and rows grow only beside placed tiles, so removing the pairs in reverse
// order clears it. rows: the positions to fill; tiles: as many tiles.
SearchResult createSolvableBounded(const std::vector<BlockMap>& maps, const std::vector<int>& rows,
                                   const std::vector<Kind>& tiles, RandomBase& random,
                                   const SearchLimits& limits = {});
// Simulates clearing the full table: each pair is given two positions free
// at that moment. Bounded like the other; gives up rather than run on.
SearchResult createSolvableClearing(const std::vector<BlockMap>& maps, const std::vector<Kind>& tiles,
                                    RandomBase& random, const SearchLimits& limits = {});

}  // namespace mahjongg

class AbstractMahjonggGame;

// One tile position of the layout.
class Mahjongg_RowStack : public OpenStack {
public:
    // Fills in max_move 1, max_accept 1, max_cards 2, base_rank NO_RANK.
    Mahjongg_RowStack(double x, double y, Game& game, const StackArgs& args = {});
    const mahjongg::BlockMap* blockmap = nullptr;

    bool basicIsBlocked() const override;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    bool canFlipCard() const override { return false; }
    std::pair<Stack*, int> canDropCards(const StackList&) const override { return {nullptr, 0}; }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
    void _dropPairMove(int n, Stack& other_stack, int frames = -1, int shadow = -1);
    void _position(AbstractCard* card) override;
    void initBindings() override;
    int clickHandler(const Event* event) override;
    void cancelDrag(const Event* event = nullptr) override;
    int _findCard(const Event*) const override { return static_cast<int>(cards.size()) - 1; }
    ImageRef getBottomImage() const override { return {}; }

private:
    int tileClick(const Event& event, bool control);
};

// One pile of removed tiles.
class Mahjongg_Foundation : public OpenStack {
public:
    Mahjongg_Foundation(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack*, const CardList&) const override { return false; }
    bool basicIsBlocked() const override { return true; }
    void _position(AbstractCard* card) override;
    std::string getHelp() const override { return {}; }
};

class Mahjongg_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;
    void computeHints() override;
};

struct MahjonggKnobs {
    std::string layout;  // the layout string
    int ncards = 144;
};

class AbstractMahjonggGame : public Game {
public:
    explicit AbstractMahjonggGame(const GameInfo& gi);

    int check_dist = 0;
    int _delta_x = 0, _delta_y = 0;
    std::vector<mahjongg::BlockMap> blockmaps;
    // How the current deal was arranged; shown in the status text.
    mahjongg::DealCheck deal_check = mahjongg::DealCheck::Plain;
    mahjongg::SearchLimits search_limits;

    mahjongg::Tiles getTiles() const { return mahjongg::getTiles(knobs.layout, knobs.ncards); }
    const MahjonggKnobs& mahjonggKnobs() const { return knobs; }
    static bool cardsMatch(const AbstractCard& a, const AbstractCard& b);
    std::unique_ptr<AbstractCard> _createCard(int id, int deck, int suit, int rank, int x, int y) override;
    ImageRef getCardBackImage(int deck, int suit, int rank) override { return getCardFaceImage(deck, suit, rank); }

    void createGame() override;
    void startGame() override;
    bool isGameWon() const override;
    AutoStacks getAutoStacks() const override { return {}; }
    bool shallHighlightMatch(const Stack& s1, const AbstractCard& c1, const Stack& s2,
                             const AbstractCard& c2) const override;
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {{s.rows, 1}}; }
    void updateText() override;
    // The number of pairs that can be removed at once.
    int freePairs() const;
    bool canShuffle() const override { return true; }
    CardList _shuffleHook(CardList cards) override;
    // The Shuffle command: true when the tiles were rearranged.
    bool _mahjonggShuffle() override;
    Stack* _getClosestStack(int cx, int cy, const StackList& stacks, const Stack* dragstack) override;

    int option_create_solvable() const;
    bool isBlockedPosition(int id) const;

protected:
    MahjonggKnobs knobs;
};

}  // namespace tavro
