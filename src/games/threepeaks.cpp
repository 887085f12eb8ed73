// The Three Peaks family: golf on three peaks of overlapping cells, scored or
// not, closed or open, and Ricochet on three rings of cells whose walls take
// turns.
#include "games/threepeaks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/core/mygettext.h"
#include "engine/core/value.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/golf.h"

namespace tavro {

namespace {

// Ranks one apart on the waste, either way around its mod.
bool wasteMatch(const Game& g, const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                const AbstractCard& card2) {
    // Only a pair with one card on the waste can match, so two cells never highlight each other
    // whatever their ranks.
    if (&stack1 != g.s.waste && &stack2 != g.s.waste) return false;
    // The neighbour test wraps at the waste's own mod, which both waste kinds in this file are
    // given as 13.
    const int mod = g.s.waste->cap.mod;
    return rankMod(card1.rank + 1, mod) == card2.rank || rankMod(card1.rank - 1, mod) == card2.rank;
}

// A null stack is never a cell, so a move with no source stack passes the cell test as not from a
// cell.
bool isCell(const Game& g, const Stack* stack) { return stack && contains(g.s.rows, stack); }

// A saved integer that must lie in [low, high].
Value loadInt(ObjectReader& reader, long low, long high) {
    Value v = reader.load();
    // A non-integer or out-of-range value stops the load with a damaged-file error, so the restore
    // step never sees a bad score or run length.
    if (!v.isInteger() || v.asInt() < low || v.asInt() > high) throw ReadError(damagedFileMessage());
    return v;
}

}  // namespace

int ThreePeaks_TalonStack::dealCards(bool sound, bool shuffle) {
    // Resetting the run here means the next cell played starts the run bonus again at its lowest
    // step; games that are not ThreePeaks get the plain deal.
    if (auto* g = dynamic_cast<ThreePeaks*>(game)) g->sequence = 0;
    return WasteTalonStack::dealCards(sound, shuffle);
}

ThreePeaks_RowStack::ThreePeaks_RowStack(double x, double y, Game& game, const StackArgs& args)
    : OpenStack(x, y, game, args.filled({.base_rank = ANY_RANK, .max_move = 1, .max_accept = 0, .max_cards = 1})) {}

bool ThreePeaks_RowStack::basicIsBlocked() const {
    // How far the first of a cell's two covering cells lies after it.
    static constexpr int STEP[18] = {3, 4, 5, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    // The walk starts at the cell, jumps to the first of its two covering cells, checks that cell
    // and the one after it, then goes on from that first cell until the index reaches the base row
    // at 18 or more. Cell 0 checks 3 and 4, then 9 and 10, then 18 and 19; a base cell, 18 to 27,
    // skips the loop and is never blocked.
    for (int i = id; i < 18;) {
        i += STEP[i];
        // Indexing allstacks by cell number works only because createGame adds the 28 cells before
        // any other stack.
        if (!game->allstacks[static_cast<size_t>(i)]->cards.empty() ||
            !game->allstacks[static_cast<size_t>(i) + 1]->cards.empty())
            return true;
    }
    return false;
}

int ThreePeaks_RowStack::clickHandler(const Event* event) {
    // A result of 1 is taken as a card having been played from this cell.
    const int result = OpenStack::doubleclickHandler(event);
    auto* g = dynamic_cast<ThreePeaks*>(game);
    if (!g) return result;
    // Counting before scoring gives the run's first card one step of bonus: with sequence 1 the
    // shift is (1 - 1) / 4 = 0, so it adds m.
    if (result == 1 && !g->score_counted) {
        ++g->sequence;
        g->computeHandScore();
        g->updateText();
    } else if (g->score_counted) {
        g->score_counted = false;
    }
    return result;
}

ThreePeaks::ThreePeaks(const GameInfo& gi) : Game(gi) {
    // The waste compares ranks mod 13, the value wasteMatch reads back through cap.mod.
    Waste_Class = stackKind<Golf_Waste>({.mod = 13});
    Hint_Class = hintKind<Golf_Hint>();
}

void ThreePeaks::createGame() {
    Layout l(*this);
    // The waste spreads every card of the game across the table.
    const int step = l.XS * 8 / gameinfo.ncards;
    if (step < l.XOFFSET) l.XOFFSET = step;
    const int w = l.XM + 10 * l.XS, h = l.YM + 4 * l.YS;
    setSize(w, h);
    // A new table starts both scores, the run and the peak flags at zero; startGame then banks and
    // resets per deal.
    game_score = hand_score = sequence = 0;
    score_counted = false;
    peaks = {};

    const auto cell = [&](double x, double y) { s.rows.push_back(&addStack<ThreePeaks_RowStack>(x, y)); };
    // Cells are added top row first, 3 + 6 + 9 + 10 = 28, so ids 0 to 2 are the peak tops that
    // computeHandScore checks and 18 to 27 the base row.
    for (const double x : {1.5, 4.5, 7.5}) cell(l.XM + x * l.XS, l.YM);
    for (const double x : {1.0, 2.0, 4.0, 5.0, 7.0, 8.0}) cell(l.XM + x * l.XS, l.YM + l.YS / 2.0);
    for (int i = 0; i < 9; ++i) cell(l.XM + l.XS / 2.0 + i * l.XS, l.YM + l.YS);
    for (int i = 0; i < 10; ++i) cell(l.XM + i * l.XS, l.YM + 1.5 * l.YS);

    const double y = 2 * l.YM + 2.5 * l.YS;
    // One pass through the talon, one card to the waste per deal.
    s.talon = &addStack<ThreePeaks_TalonStack>(l.XM, y, {.max_rounds = 1, .num_deal = 1});
    l.createText(*s.talon, "s");
    Stack& waste = Waste_Class(l.XM + l.XS, y, *this);
    waste.CARD_XOFFSET = l.XOFFSET;
    l.createText(waste, "s");
    s.waste = &waste;
    // The waste is also the only foundation, so a card played to it is a card played home.
    s.foundations = {&waste};
    // The score text exists only at preview level 1 or less; updateText checks for it before
    // writing.
    if (preview <= 1) texts.score = l.createGameText({l.XM + 3 * l.XS, h - l.YM, ANCHOR_SW}, "canvas_default");
    l.defaultStackGroups();
}

void ThreePeaks::startGame() {
    // A new deal or a restart banks the hand, finished or not.
    game_score += hand_score;
    // Each deal's hand starts at -52, and bonuses have to climb back from there.
    hand_score = -52;
    peaks = {};
    // A flag left by the last deal's win would cost this deal its first click.
    score_counted = false;
    startDealSample();
    // The 18 upper cells are dealt face up only when the face_up knob is set; the 10 base cells
    // follow face up.
    s.talon->dealRow({.rows = slice(s.rows, 0, 18), .flip = knobs.face_up ? 1 : 0, .frames = 4});
    s.talon->dealRow({.rows = slice(s.rows, 18, 28), .frames = 4});
    // This deal goes through ThreePeaks_TalonStack, so it also sets the run to 0 before play
    // starts.
    s.talon->dealCards();
}

bool ThreePeaks::isGameWon() const {
    // Only the cells count: a deal is won with cards still in the talon.
    return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); });
}

int ThreePeaks::checkForWin() {
    // Scoring runs before the base check, so the last card's bonuses are in the hand before the
    // win is handled.
    if (isGameWon()) scoreWin();
    return Game::checkForWin();
}

void ThreePeaks::scoreWin() {
    // The run is 0 and every peak counted once this has run, so a second
    // call adds nothing.
    if (sequence != 0) hand_score += 10 * static_cast<int>(s.talon->cards.size());
    computeHandScore();
    score_counted = true;
    updateText();
    sequence = 0;
}

void ThreePeaks::computeHandScore() {
    // The multiplier doubles for each empty peak top: one top cleared gives 2, all three give 8.
    int m = 1;
    for (int i = 0; i < 3; ++i)
        if (s.rows[static_cast<size_t>(i)]->cards.empty()) m *= 2;
    for (int i = 0; i < 3; ++i) {
        // A peak's bonus is given once, when its top cell is empty and its flag is still unset;
        // with two tops already empty, m is 4 and the newly cleared peak adds 5 * 4 = 20.
        if (!s.rows[static_cast<size_t>(i)]->cards.empty() || peaks[static_cast<size_t>(i)]) continue;
        hand_score += 5 * m;
        peaks[static_cast<size_t>(i)] = true;
    }
    // The run bonus doubles every four cards.
    if (sequence > 0 && s.waste->cards.size() > 1) hand_score += m * (1 << ((sequence - 1) / 4));
}

void ThreePeaks::updateText() {
    // Deep previews, a missing text or the scoring knob off show nothing, but the scores still add
    // up behind it.
    if (preview > 1 || !texts.score || !knobs.scoring) return;
    texts.score->config(_("Score:\tThis hand:  ") + std::to_string(hand_score) + _("\tThis game:  ") +
                        std::to_string(game_score));
}

bool ThreePeaks::shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                                     const AbstractCard& card2) const {
    return wasteMatch(*this, stack1, card1, stack2, card2);
}

void ThreePeaks::_saveGameHook(ObjectWriter& writer) {
    // The four values are written in the order _loadGameHook reads them back: game score, hand
    // score, run, peak flags.
    writer.dump(Value(game_score));
    writer.dump(Value(hand_score));
    writer.dump(Value(sequence));
    Value::List flags;
    // Peak flags are stored as integers 0 and 1, the only values the load accepts.
    for (const bool p : peaks) flags.emplace_back(p ? 1 : 0);
    writer.dump(Value(std::move(flags)));
}

void ThreePeaks::_loadGameHook(ObjectReader& reader) {
    // Scores are sums of bonuses and penalties of many deals: any int will do,
    // but a run is never longer than the cells.
    constexpr long LIMIT = 1L << 30;
    // Loaded values wait in loadinfo.extra; _restoreGameHook copies them into the game being
    // played.
    loadinfo.extra["game_score"] = loadInt(reader, -LIMIT, LIMIT);
    loadinfo.extra["hand_score"] = loadInt(reader, -LIMIT, LIMIT);
    // The run is bounded by 52.
    loadinfo.extra["sequence"] = loadInt(reader, 0, 52);
    Value flags = reader.load();
    // Exactly three flags, each 0 or 1, or the file is treated as damaged.
    if (!flags.isList() || flags.asList().size() != 3) throw ReadError(damagedFileMessage());
    for (const Value& f : flags.asList())
        if (!f.isInteger() || (f.asInt() != 0 && f.asInt() != 1)) throw ReadError(damagedFileMessage());
    loadinfo.extra["peaks"] = std::move(flags);
}

void ThreePeaks::_restoreGameHook(Game& loaded) {
    const auto& extra = loaded.loadinfo.extra;
    // A key not stored gives null, and the matching member keeps its current value.
    const auto get = [&](const char* key) -> const Value* {
        const auto it = extra.find(key);
        return it == extra.end() ? nullptr : &it->second;
    };
    if (const Value* v = get("game_score")) game_score = static_cast<int>(v->asInt());
    if (const Value* v = get("hand_score")) hand_score = static_cast<int>(v->asInt());
    if (const Value* v = get("sequence")) sequence = static_cast<int>(v->asInt());
    if (const Value* v = get("peaks"))
        for (size_t i = 0; i < 3; ++i) peaks[i] = v->asList().at(i).asInt() != 0;
    // The restored scores are shown at once instead of waiting for the next click.
    updateText();
}

namespace {

// Dealt face up, no score, undo allowed.
struct ThreePeaksOpen : ThreePeaks {
    explicit ThreePeaksOpen(const GameInfo& gi) : ThreePeaks(gi) {
        // Replaces the whole knob set: no score text, undo on, upper rows face up.
        knobs = {.scoring = false, .undo = true, .face_up = true};
    }
};

// Dealt face up and scored.
struct ThreePeaksOpenScored : ThreePeaks {
    // Only face_up changes, so scoring stays on and undo stays off.
    explicit ThreePeaksOpenScored(const GameInfo& gi) : ThreePeaks(gi) { knobs.face_up = true; }
};

// ---------------------------------------------------------------------------
// Ricochet

class Ricochet;

// Its deal clears the last wall, so that any cell may follow.
struct Ricochet_Talon : ThreePeaks_TalonStack {
    using ThreePeaks_TalonStack::ThreePeaks_TalonStack;
    using ThreePeaks_TalonStack::dealCards;
    int dealCards(bool sound, bool shuffle) override;
};

// Golf's waste, but never two cells of one wall in a row.
struct Ricochet_Waste : Golf_Waste {
    using Golf_Waste::Golf_Waste;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
};

// A ring cell: remembers that the last card came from it; nothing is scored.
struct Ricochet_RowStack : ThreePeaks_RowStack {
    using ThreePeaks_RowStack::ThreePeaks_RowStack;
    bool basicIsBlocked() const override;
    // Plays like a double click but skips the base class's run and score bookkeeping.
    int clickHandler(const Event* event) override { return OpenStack::doubleclickHandler(event); }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
};

class Ricochet : public Game {
public:
    explicit Ricochet(const GameInfo& gi) : Game(gi) {
        Waste_Class = stackKind<Ricochet_Waste>({.mod = 13});
        Hint_Class = hintKind<Golf_Hint>();
    }

    // The cell the last card was played from; -1 at the deal and after each talon deal.
    int lastStack = -1;
    // The top, right, bottom and left sides; the inner ring's corners belong to two.
    static constexpr int WALLS[4][9] = {{0, 1, 8, 9, 10, 20, 21, 22, 23},
                                        {2, 3, 11, 12, 13, 23, 24, 25, 26},
                                        {4, 5, 14, 15, 16, 26, 27, 28, 29},
                                        {6, 7, 17, 18, 19, 29, 30, 31, 20}};

    // Two cells are on the same wall if any one wall lists both; an inner corner such as 23 is on
    // the top and right walls, so after 23 neither cell 0 nor cell 2 may follow.
    static bool sameWall(int a, int b) {
        for (const auto& wall : WALLS) {
            const bool has_a = std::find(std::begin(wall), std::end(wall), a) != std::end(wall);
            const bool has_b = std::find(std::begin(wall), std::end(wall), b) != std::end(wall);
            if (has_a && has_b) return true;
        }
        return false;
    }
    // Recorded between two state saves, so that undo and redo put it back.
    void setLastStack(int id) {
        const StateScope fill(*this, S_FILL);
        saveStateMove(2 | 16);
        lastStack = id;
        saveStateMove(1 | 16);
    }

    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 6 * l.XS, l.YM + 6 * l.YS);
        // Cleared here as well as in startGame, so a fresh table has no wall to avoid.
        lastStack = -1;
        const auto cell = [&](double x, double y) {
            s.rows.push_back(&addStack<Ricochet_RowStack>(l.XM + x * l.XS, l.YM + y * l.YS));
        };
        // Outer ring, clockwise from the top left.
        for (const auto& [x, y] : {std::pair{2.0, 0.0}, {3.0, 0.0}, {5.0, 2.0}, {5.0, 3.0}, {3.0, 5.0}, {2.0, 5.0},
                                   {0.0, 3.0}, {0.0, 2.0}})
            cell(x, y);
        // Middle ring, one step at a time round the same way.
        for (const double x : {1.5, 2.5, 3.5}) cell(x, 0.5);
        // The middle ring's 12 cells take ids 8 to 19, after the outer ring's 8.
        for (const double y : {1.5, 2.5, 3.5}) cell(4.5, y);
        for (const double x : {3.5, 2.5, 1.5}) cell(x, 4.5);
        for (const double y : {3.5, 2.5, 1.5}) cell(0.5, y);
        // Inner ring.
        for (const double x : {1.0, 2.0, 3.0, 4.0}) cell(x, 1);
        for (const double y : {2.0, 3.0, 4.0}) cell(4, y);
        for (const double x : {3.0, 2.0, 1.0}) cell(x, 4);
        for (const double y : {3.0, 2.0}) cell(1, y);

        const double y = l.YM + 2.5 * l.YS;
        // One pass through the talon, one card per deal.
        s.talon = &addStack<Ricochet_Talon>(l.XM + 2 * l.XS, y, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "s");
        Stack& waste = Waste_Class(l.XM + 3 * l.XS, y, *this);
        l.createText(waste, "s");
        s.waste = &waste;
        s.foundations = {&waste};
        l.defaultStackGroups();
    }
    void startGame() override {
        lastStack = -1;
        startDealSample();
        // The outer and middle rings, ids 0 to 19, are dealt face down; the 12 inner cells face
        // up.
        s.talon->dealRow({.rows = slice(s.rows, 0, 20), .flip = 0, .frames = 4});
        s.talon->dealRow({.rows = slice(s.rows, 20, 32), .frames = 4});
        // This deal goes through Ricochet_Talon, so the wall is cleared with its state saved.
        s.talon->dealCards();
    }
    bool isGameWon() const override {
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); });
    }
    bool shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                             const AbstractCard& card2) const override {
        return wasteMatch(*this, stack1, card1, stack2, card2);
    }

    // lastStack is the game's whole extra state, as a one-item list that setState reads back at
    // index 0.
    Value getState() const override { return Value::list({Value(lastStack)}); }
    void setState(const Value& state) override { lastStack = static_cast<int>(state.asList().at(0).asInt()); }
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value::map({{"lastStack", Value(lastStack)}})); }
    // A save without the key is accepted, and the restore then keeps the value set at the deal.
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        if (!v.isMap()) throw ReadError(damagedFileMessage());
        if (const Value* last = v.find("lastStack")) {
            // -1 means no last cell; 0 to 31 are the cell ids.
            if (!last->isInteger() || last->asInt() < -1 || last->asInt() >= 32) throw ReadError(damagedFileMessage());
            loadinfo.extra["lastStack"] = *last;
        }
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("lastStack");
        if (it != loaded.loadinfo.extra.end()) lastStack = static_cast<int>(it->second.asInt());
    }
};

int Ricochet_Talon::dealCards(bool sound, bool shuffle) {
    // Clearing the wall before the talon card is turned lets any cell follow it.
    if (auto* g = dynamic_cast<Ricochet*>(game)) g->setLastStack(-1);
    return ThreePeaks_TalonStack::dealCards(sound, shuffle);
}

bool Ricochet_Waste::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    const auto* g = dynamic_cast<const Ricochet*>(game);
    // Only cards from cells are checked, so talon cards are never refused here. After cell 0, a
    // card from 9 is refused, both being on the top wall, while one from 4 is allowed.
    if (g && g->lastStack >= 0 && isCell(*g, from_stack) && Ricochet::sameWall(g->lastStack, from_stack->id))
        return false;
    return Golf_Waste::acceptsCards(from_stack, cs);
}

bool Ricochet_RowStack::basicIsBlocked() const {
    // How far the first of a cell's two covering cells lies after it; past
    // the last cell the inner ring closes on cell 20.
    static constexpr int STEP[20] = {8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};
    const auto holds = [this](int i) {
        return !game->allstacks[static_cast<size_t>(i > 31 ? 20 : i)]->cards.empty();
    };
    // Cell 0 checks 8 and 9, then 20 and 21. Cell 19 jumps to 31 and checks 31 and 32, which holds
    // reads as 20. The inner ring, ids 20 to 31, skips the loop and is never blocked.
    for (int i = id; i < 20;) {
        i += STEP[i];
        if (holds(i) || holds(i + 1)) return true;
    }
    return false;
}

void Ricochet_RowStack::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    // Recorded after the base move, so the wall rule applies to the next card from a cell.
    ThreePeaks_RowStack::moveMove(ncards, to_stack, frames, shadow);
    if (auto* g = dynamic_cast<Ricochet*>(game)) g->setLastStack(id);
}

}  // namespace

void registerThreePeaksGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // 28 cells of one card, 1 on the waste and 23 in the talon make the 52; the 18 upper cells are
    // closed.
    const DealtCounts closed{.talon = 23, .waste = 1, .foundations = 1, .rows = same(28, 1),
                             .rows_face_up = same(18, 0) + same(10, 1)};
    const DealtCounts open{.talon = 23, .waste = 1, .foundations = 1, .rows = same(28, 1)};
    // Ricochet deals 32 + 1 + 19 = 52 cards, with the 20 cells of its two outer rings closed.
    registerTable(gm, {
        game<ThreePeaks>({.id = 22216, .name = n_("Three Peaks (Scored)"), .game_type = GT_GOLF | GT_SCORE,
            .decks = 1, .redeals = 0, .skill_level = SL_BALANCED, .rules_filename = "threepeaks.html",
            .dealt = closed}),
        game<ThreePeaksOpen>({.id = 22217, .name = n_("Three Peaks (Open)"), .game_type = GT_GOLF | GT_OPEN,
            .decks = 1, .redeals = 0, .skill_level = SL_BALANCED, .rules_filename = "threepeaks.html",
            .dealt = open}),
        game<ThreePeaksOpenScored>({.id = 22218, .name = n_("Three Peaks (Scored/Open)"),
            .game_type = GT_GOLF | GT_OPEN | GT_SCORE, .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
            .rules_filename = "threepeaks.html", .dealt = open}),
        game<ThreePeaksNoScore>({.id = 22231, .name = n_("Three Peaks"), .game_type = GT_GOLF, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Tri Peaks")}, .dealt = closed}),
        game<Ricochet>({.id = 924, .name = n_("Ricochet"), .game_type = GT_GOLF, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 19, .waste = 1, .foundations = 1, .rows = same(32, 1),
            .rows_face_up = same(20, 0) + same(12, 1)}}),
    });
}

}  // namespace tavro
