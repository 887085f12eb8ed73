// Ishido: 72 tiles of six colours and six symbols placed one by one from an
// open talon on a board of 12 x 8 cells, each next to tiles it agrees with in
// colour or in symbol. The variants relax the matching rule, allow a tile away
// from all others, or count points.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "engine/core/value.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// Cells are numbered row by row: cell i sits in column i % 12 and row i / 12, which matches the
// order createGame pushes them into s.rows. So 41 is row 3, column 5 and 54 is row 4, column 6.
constexpr int COLUMNS = 12;
constexpr int ROWS = 8;
// The four corners and the two middle cells.
constexpr int START_CELLS[] = {0, 11, 41, 54, 84, 95};

// The defaults give plain Ishido; each variant's constructor changes one or more of these fields.
struct IshidoKnobs {
    bool require_adjacent = true;
    bool strict_four_ways = true;
    bool scoring = false;
};

class Ishido : public Game {
public:
    explicit Ishido(const GameInfo& gi);

    // Right, left, below, above, as far as the board goes.
    StackList getAdjacent(int playSpace) const {
        StackList out;
        // Edge checks keep neighbours on the board. Cell 0 gets only 1 and 12; cell 13 gets 14,
        // 12, 25 and 1.
        const int c = playSpace % COLUMNS, r = playSpace / COLUMNS;
        // Indexes s.rows by cell number, so it needs the 96 cells that createGame builds.
        const auto at = [&](int i) { return s.rows[static_cast<std::size_t>(i)]; };
        if (c < COLUMNS - 1) out.push_back(at(playSpace + 1));
        if (c > 0) out.push_back(at(playSpace - 1));
        if (r < ROWS - 1) out.push_back(at(playSpace + COLUMNS));
        if (r > 0) out.push_back(at(playSpace - COLUMNS));
        return out;
    }

    int occupiedNeighbours(int playSpace) const {
        int n = 0;
        // Gives 0 to 4, counting occupied neighbours whatever their tiles.
        for (const Stack* a : getAdjacent(playSpace)) n += !a->cards.empty();
        return n;
    }

    bool isValidPlay(int playSpace, int playRank, int playSuit) const {
        // rank_matches and suit_matches count neighbours, not tiles. A neighbour that agrees in
        // both adds to both counts.
        int adjacent = 0, rank_matches = 0, suit_matches = 0;
        for (const Stack* a : getAdjacent(playSpace)) {
            if (a->cards.empty()) continue;
            const AbstractCard& t = *a->cards.back();
            ++adjacent;
            const bool rank = t.rank == playRank, suit = t.suit == playSuit;
            // Any occupied neighbour that agrees in neither rank nor suit refuses the play at
            // once, in every variant.
            if (!rank && !suit) return false;
            rank_matches += rank;
            suit_matches += suit;
        }
        // An isolated cell is refused unless the variant clears require_adjacent.
        if (knobs.require_adjacent && adjacent == 0) return false;
        if (knobs.strict_four_ways) {
            // With two or more neighbours, at least one must agree in rank and one in suit. Two
            // neighbours that agree only in rank give 2 and 0 and are refused.
            if (adjacent >= 2 && (rank_matches == 0 || suit_matches == 0)) return false;
            // With four neighbours, at least two must agree in each. Three rank-only neighbours
            // and one suit-only neighbour give a suit count of 1, so the play is refused.
            if (adjacent == 4 && (rank_matches < 2 || suit_matches < 2)) return false;
        }
        return true;
    }

    // The points of a placement on the cell, before the tile leaves the talon.
    void updateScore(int playSpace) {
        if (!knobs.scoring) return;
        int points = 0;
        // The talon still holds the tile being placed, so size 1 means the last tile, worth 500.
        switch (s.talon->cards.size()) {
            case 3: points += 100; break;
            case 2: points += 400; break;
            case 1: points += 500; break;
            default: break;
        }
        const int c = playSpace % COLUMNS, r = playSpace / COLUMNS;
        int fourways_after = fourways;
        // Cells on the board's edge earn no neighbour points and never count as four-way.
        if (c != 0 && c != COLUMNS - 1 && r != 0 && r != ROWS - 1) {
            static constexpr int SCALE[] = {0, 1, 2, 4, 33};
            const int n = occupiedNeighbours(playSpace);
            // Uses the multiplier from before this placement. The first four-way placement earns
            // 33; with two earlier ones it earns 33 * 3 = 99.
            points += SCALE[n] * (1 + fourways);
            if (n == 4) ++fourways_after;
        }
        // The state is saved before and after score and fourways change, inside the S_FILL scope.
        // getState and setState carry exactly these two values.
        const StateScope fill(*this, S_FILL);
        saveStateMove(2 | 16);
        score += points;
        fourways = fourways_after;
        saveStateMove(1 | 16);
    }

    const IshidoKnobs& ishidoKnobs() const { return knobs; }

    void createGame() override {
        score = 0;
        fourways = 0;
        Layout l(*this);
        // The left margin leaves room for the talon column, and is at least two card widths.
        const int w2 = std::max(2 * l.XS, l.XM);
        setSize(w2 + 2 * l.XM + COLUMNS * l.CW, 2 * l.YM + ROWS * l.CH);
        for (int j = 0; j < ROWS; ++j)
            for (int i = 0; i < COLUMNS; ++i)
                s.rows.push_back(&RowStack_Class(w2 + l.XM + i * l.CW, l.YM + j * l.CH, *this, {}));
        // A dynamic_cast to a reference throws std::bad_cast if Talon_Class builds anything but a
        // TalonStack.
        s.talon = &dynamic_cast<TalonStack&>(Talon_Class(l.XM, l.YM, *this, {}));
        l.createText(*s.talon, "ss");
        // The points text exists only outside small previews; updateText tests it for null.
        if (preview <= 1)
            texts.score = l.createGameText({l.XM, height - l.YM, ANCHOR_SW}, "canvas_large");
        l.defaultStackGroups();
        // Every tile comes from the open talon; the cells never give one up.
        sg.dropstacks = {s.talon};
    }

    // Six tiles of six colours and six symbols go on top of the talon.
    CardList _shuffleHook(CardList cs) override {
        // Walks the deck in order, taking up to six tiles that differ from every tile already
        // taken in both suit and rank.
        CardList taken, rest;
        for (AbstractCard* c : cs) {
            const bool fresh = taken.size() < 6 && std::none_of(taken.begin(), taken.end(), [&](const AbstractCard* t) {
                                   return t->suit == c->suit || t->rank == c->rank;
                               });
            (fresh ? taken : rest).push_back(c);
        }
        // The greedy pass always reaches six. A tile with a still unused suit and rank could clash
        // with nothing taken earlier, so it would have been taken when it was met.
        TAVRO_ASSERT_MSG(taken.size() == 6, "six start tiles are always found");
        // The six go at the back, which is the talon's top. startGame then moves them, in order,
        // to START_CELLS.
        rest.insert(rest.end(), taken.begin(), taken.end());
        return rest;
    }

    void startGame() override {
        score = 0;
        fourways = 0;
        for (int cell : START_CELLS) {
            Stack& to = *s.rows[static_cast<std::size_t>(cell)];
            // Each start tile moves without animation and is then turned face up.
            moveMove(1, *s.talon, to, 0);
            flipMove(to);
        }
        // Shows the next tile, since only the talon's face-up top can be played.
        if (!s.talon->cards.empty() && !s.talon->cards.back()->face_up) flipMove(*s.talon);
        updateText();
    }

    // The talon empties only when all 72 tiles are on the board.
    bool isGameWon() const override { return s.talon->cards.empty(); }
    AutoStacks getAutoStacks() const override { return {}; }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

    void updateText() override {
        if (preview > 1 || !texts.score || !knobs.scoring) return;
        texts.score->config(fillNumber(_("Points: %d"), score));
    }
    // Also reported in variants without scoring, where it stays 0.
    std::optional<int> getGameScore() const override { return score; }

    // The list order, score then fourways, must match setState.
    Value getState() const override { return Value(Value::List{Value(score), Value(fourways)}); }
    void setState(const Value& state) override {
        score = state.asList().at(0).asInt32();
        fourways = state.asList().at(1).asInt32();
    }
    // Writes score then fourways; _loadGameHook reads them back in that order.
    void _saveGameHook(ObjectWriter& writer) override {
        writer.dump(Value(score));
        writer.dump(Value(fourways));
    }
    void _loadGameHook(ObjectReader& reader) override {
        Value sc = reader.load();
        Value fw = reader.load();
        // Seventy placements of at most 33 points times 71, plus the end bonus.
        if (!sc.isInteger() || sc.asInt() < 0 || sc.asInt() > 1000000 || !fw.isInteger() || fw.asInt() < 0 ||
            fw.asInt() > 72)
            throw ReadError(damagedFileMessage());
        // The values wait in loadinfo.extra until _restoreGameHook applies them to the running
        // game.
        loadinfo.extra["score"] = std::move(sc);
        loadinfo.extra["fourways"] = std::move(fw);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto sc = loaded.loadinfo.extra.find("score");
        const auto fw = loaded.loadinfo.extra.find("fourways");
        // A missing key leaves the current value unchanged.
        if (sc != loaded.loadinfo.extra.end()) score = sc->second.asInt32();
        if (fw != loaded.loadinfo.extra.end()) fourways = fw->second.asInt32();
        updateText();
    }

    int score = 0;
    // Counts interior placements made with all four neighbours occupied; each one raises later
    // neighbour points.
    int fourways = 0;

protected:
    // Protected, so the variant constructors can set it.
    IshidoKnobs knobs;
};

// Throws std::bad_cast when the game is not an Ishido.
Ishido& ishidoOf(Game& g) { return dynamic_cast<Ishido&>(g); }

// A cell: takes the talon's tile where it fits, and never gives it up.
class Ishido_RowStack : public ReserveStack {
public:
    Ishido_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : ReserveStack(x, y, game, args.filled({.max_move = 0, .max_accept = 1, .max_cards = 1})) {}

    bool fits(const AbstractCard& card) const {
        // Passes the stack id as the cell number, which isValidPlay uses as an index into s.rows.
        return cards.empty() && dynamic_cast<const Ishido&>(*game).isValidPlay(id, card.rank, card.suit);
    }
    int clickHandler(const Event* event) override {
        Stack& talon = *game->s.talon;
        // A click on an empty cell plays the talon's top tile there if it fits. Otherwise the
        // click gets the default handling.
        if (cards.empty() && !talon.cards.empty() && fits(*talon.cards.back())) {
            talon.playMoveMove(1, *this);
            return 1;
        }
        return ReserveStack::clickHandler(event);
    }
    int rightclickHandler(const Event* event) override { return clickHandler(event); }
    int doubleclickHandler(const Event* event) override { return clickHandler(event); }
    // Checks only the first card; max_accept keeps drops to one tile.
    bool acceptsCards(const Stack*, const CardList& cs) const override { return !cs.empty() && fits(*cs.front()); }
    bool canMoveCards(const CardList&) const override { return false; }
    bool canFlipCard() const override { return false; }
    std::pair<Stack*, int> canDropCards(const StackList&) const override { return {nullptr, 0}; }
    std::string getHelp() const override { return _("Cell. Place the talon's tile where it agrees with its neighbours."); }
};

// The open talon: its top tile is played to a cell; it never deals.
class Ishido_Talon : public OpenTalonStack {
public:
    using OpenTalonStack::OpenTalonStack;
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        // Scores first, while the tile is still on the talon, because updateScore reads the
        // talon's size.
        ishidoOf(*game).updateScore(to_stack.id);
        OpenTalonStack::moveMove(ncards, to_stack, frames, shadow);
    }
};

// Every cell that takes the talon's tile, the more neighbours the better.
class Ishido_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;
    // Each valid empty cell gets 100 points per occupied neighbour. In the Free variants an
    // isolated cell still appears, with score 0.
    void computeHints() override {
        Stack& talon = *game.s.talon;
        if (talon.cards.empty()) return;
        const auto& g = dynamic_cast<const Ishido&>(game);
        const AbstractCard& tile = *talon.cards.back();
        for (Stack* r : game.s.rows)
            if (r->cards.empty() && g.isValidPlay(r->id, tile.rank, tile.suit))
                addHint(100.0 * g.occupiedNeighbours(r->id), 1, talon, r);
    }
};

Ishido::Ishido(const GameInfo& gi) : Game(gi) {
    // The stack kinds are set here so that createGame's factory calls build the Ishido cell and
    // talon.
    Talon_Class = stackKind<Ishido_Talon>();
    RowStack_Class = stackKind<Ishido_RowStack>();
    Hint_Class = hintKind<Ishido_Hint>();
}

struct IshidoRelaxed : Ishido {
    explicit IshidoRelaxed(const GameInfo& gi) : Ishido(gi) { knobs.strict_four_ways = false; }
};
struct FreeIshido : Ishido {
    explicit FreeIshido(const GameInfo& gi) : Ishido(gi) { knobs.require_adjacent = false; }
};
struct FreeIshidoRelaxed : Ishido {
    explicit FreeIshidoRelaxed(const GameInfo& gi) : Ishido(gi) {
        // Designated initialisation leaves scoring at its default, false.
        knobs = {.require_adjacent = false, .strict_four_ways = false};
    }
};
struct IshidoScored : Ishido {
    explicit IshidoScored(const GameInfo& gi) : Ishido(gi) { knobs.scoring = true; }
};

}  // namespace

void registerIshidoGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const auto facts = [](int id, const char* name, int game_type) {
        // Two decks limited to six suits and six ranks give 72 tiles. The talon's 66 plus six
        // dealt cells make 72. The ones in the rows fall at cells 0, 11, 41, 54, 84 and 95, out of
        // 96 entries.
        return GameInfoArgs{.id = id, .name = name, .game_type = game_type, .decks = 2, .redeals = 0,
                            .skill_level = SL_MOSTLY_SKILL, .category = GC_ISHIDO,
                            .suits = std::vector<int>{0, 1, 2, 3, 4, 5}, .ranks = std::vector<int>{0, 1, 2, 3, 4, 5},
                            .dealt = {.talon = 66,
                                      .rows = DealtStacks{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1} + same(29, 0) +
                                              DealtStacks{1} + same(12, 0) + DealtStacks{1} + same(29, 0) +
                                              DealtStacks{1} + same(10, 0) + DealtStacks{1}}};
    };
    // Only the scored variant carries GT_SCORE.
    registerTable(gm, {
        game<Ishido>(facts(18000, n_("Ishido"), GT_ISHIDO)),
        game<IshidoRelaxed>(facts(18001, n_("Ishido Relaxed"), GT_ISHIDO)),
        game<FreeIshido>(facts(18002, n_("Free Ishido"), GT_ISHIDO)),
        game<FreeIshidoRelaxed>(facts(18003, n_("Free Ishido Relaxed"), GT_ISHIDO)),
        game<IshidoScored>(facts(18004, n_("Ishido Scored"), GT_ISHIDO | GT_SCORE)),
    });
}

}  // namespace tavro
