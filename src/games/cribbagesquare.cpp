// The Cribbage Square family: 16 cards placed on a four by four grid, each
// row and column a cribbage hand with the talon's last card as starter;
// Cribbage Shuffle deals the grid and lets the player swap, and Cribbage
// Patience plays five hands of six cards with a crib.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/pokersquare.h"

namespace tavro {

namespace {

// Scores cribbage hands laid out on a table, with each card worth its rank plus one for fifteens,
// capped at ten (Ace 1, King 10). CribbageSquare fills sixteen cells whose four rows and four
// columns make the eight hands in cribbage_hands. Once every cell is full, the starter joins them:
// the bottom card of the stack getUpcardStack names. getHandScore counts flush and nobs from a
// hand's cards, then fifteens, pairs and runs over every subset that includes the starter.
// CribbagePatience keeps a running score that finalizeHand adds to once per hand, and carries it
// through getState/setState and the save hooks.
int fifteenValue(const AbstractCard* c) { return std::min(c->rank + 1, 10); }

// Every subset of the members, the empty one included.
std::vector<std::vector<const AbstractCard*>> getAllCombinations(const std::vector<const AbstractCard*>& members) {
    // Starts from the empty subset and, for each member taken from last to first, adds a copy of
    // every subset so far with that member in front. For members {A,B}: {} then {},{B} then
    // {},{B},{A},{A,B}. n members give 2^n subsets, so a four-card hand plus starter gives 32.
    std::vector<std::vector<const AbstractCard*>> out{{}};
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        // n is read before the pass so that subsets pushed during this pass are not extended again
        // by the same member.
        const std::size_t n = out.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<const AbstractCard*> with{*it};
            with.insert(with.end(), out[i].begin(), out[i].end());
            out.push_back(std::move(with));
        }
    }
    return out;
}

// num_reserve also sets how many cards startGame leaves in play, and talon_format is handed to the
// talon's text.
struct CribbageKnobs {
    int win_score = 61;
    int num_reserve = 0;
    std::string talon_format = {};
};

// Once the grid is full the talon's cards stay: its bottom card is the starter.
struct CribbageSquare_Talon : OpenTalonStack {
    using OpenTalonStack::OpenTalonStack;
    bool canMoveCards(const CardList& cs) const override;
};

class CribbageSquare : public Game {
public:
    explicit CribbageSquare(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<CribbageSquare_Talon>();
        RowStack_Class = stackKind<PokerSquare_RowStack>({.max_move = 0});
        Hint_Class = {};
        ReserveStack_Class = stackKind<ReserveStack>({.max_cards = 5});
    }

    void createGame() override {
        Layout l(*this);
        // Width of the left area for the talon and reserves, at least two card widths; with two
        // reserves it is 3*XS + 4*XM.
        const int w = std::max(2 * l.XS, (knobs.num_reserve + 1) * l.XS + 4 * l.XM);
        setSize(l.XM + w + 4 * l.XS + 50, l.YM + 4 * l.YS + 30);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) s.rows.push_back(&RowStack_Class(l.XM + w + j * l.XS, l.YM + i * l.YS, *this));
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM);
        l.createText(*s.talon, "ss", 0, 0, knobs.talon_format);
        // Holds the cards set aside at the start, off the table.
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        for (int i = 0; i < knobs.num_reserve; ++i)
            s.reserves.push_back(&ReserveStack_Class((i + 1) * l.XS + 2 * l.XM, l.YM, *this));
        // texts.list gets four row texts (east of cells 3, 7, 11, 15), then four column texts
        // (south of cells 12 to 15). This matches the order of cribbage_hands, so updateText can
        // index both by i.
        if (preview <= 1) {
            for (int i = 3; i < 16; i += 4) {
                LayoutTextAttr at = l.getTextAttr(s.rows[static_cast<std::size_t>(i)], "e");
                at.x += 8;
                texts.list.push_back(l.createGameText(at));
            }
            for (int i = 12; i < 16; ++i)
                texts.list.push_back(l.createGameText(l.getTextAttr(s.rows[static_cast<std::size_t>(i)], "ss")));
            texts.score = l.createGameText({.x = l.XM, .y = 4 * l.YS, .anchor = ANCHOR_SW}, "canvas_large");
        }
        // Hands 0 to 3 are the rows, hands 4 to 7 the columns.
        for (int r = 0; r < 4; ++r) cribbage_hands.push_back(slice(s.rows, 4 * r, 4 * r + 4));
        for (int c = 0; c < 4; ++c) {
            Hand col;
            for (int r = 0; r < 4; ++r) col.push_back(s.rows[static_cast<std::size_t>(4 * r + c)]);
            cribbage_hands.push_back(col);
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        // Sets cards aside with no animation so the talon keeps 16 cells plus one starter plus
        // five per reserve. With no reserve, 35 of 52 go, leaving 17; with two, 25 go, leaving 27.
        moveMove(35 - 5 * knobs.num_reserve, *s.talon, *s.internals.at(0), 0);
        s.talon->fillStack();
    }

    virtual bool isBoardFull() const {
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return !r->cards.empty(); });
    }
    // A score at or past win_score wins only once every cell is filled.
    bool isGameWon() const override { return isBoardFull() && getGameScore().value_or(0) >= knobs.win_score; }
    using Game::getAutoStacks;
    AutoStacks getAutoStacks() const override { return {}; }

    // Virtual so that Cribbage Patience can take the starter from its reserve instead of the
    // talon.
    virtual const Stack* getUpcardStack() const { return s.talon; }
    const AbstractCard* starter() const {
        const Stack* st = getUpcardStack();
        // The starter is the talon's bottom card, the one left once the sixteen cells are filled;
        // null while the stack is empty.
        return st && !st->cards.empty() ? st->cards.front() : nullptr;
    }
    // His heels: two points when the starter is a Jack, counted only on a full board.
    int checkHisHeels(int score) const {
        const AbstractCard* up = starter();
        return isBoardFull() && up && up->rank == JACK ? score + 2 : score;
    }

    int getHandScore(const Hand& hand) const {
        // Until the board is full there is no starter, so partial scores use the hand's cards
        // alone.
        const AbstractCard* up = isBoardFull() ? starter() : nullptr;
        std::vector<const AbstractCard*> members;
        std::array<int, 4> suits{};
        int nobs = 0;
        for (const Stack* cell : hand) {
            if (cell->cards.empty()) continue;
            const AbstractCard* c = cell->cards.back();
            members.push_back(c);
            // Suit indexes this four-slot array; at() throws for a suit outside 0 to 3.
            ++suits.at(static_cast<std::size_t>(c->suit));
            // Nobs: a Jack in the hand of the starter's suit scores one point, however many such
            // Jacks there are.
            if (up && c->rank == JACK && c->suit == up->suit) nobs = 1;
        }
        int score = nobs;
        // A flush needs all four hand cards of one suit: 4 points, or 5 when the starter matches
        // that suit.
        for (std::size_t suit = 0; suit < suits.size(); ++suit)
            if (suits[suit] == 4) score += up && up->suit == static_cast<int>(suit) ? 5 : 4;
        // The starter joins only after the suit count, so it adds to fifteens, pairs and runs but
        // can only extend a flush.
        if (up) members.push_back(up);
        // Subsets with an empty cell score nothing: only the cards present are combined.
        int run_length = 3, runs = 0;
        for (const auto& subset : getAllCombinations(members)) {
            if (subset.empty()) continue;
            int sum = 0;
            for (const AbstractCard* c : subset) sum += fifteenValue(c);
            // Each subset summing to 15 scores 2; for 5, 5 and King, {5,K} twice gives 4.
            if (sum == 15) score += 2;
            const int k = static_cast<int>(subset.size());
            // Pairs are counted per two-card subset, so three of a kind gives three pairs, 6
            // points.
            if (k == 2 && subset[0]->rank == subset[1]->rank) score += 2;
            // Only runs of the longest length count. A longer run resets the tally, and shorter
            // subsets are skipped afterwards. Ranks 2,3,4,4 give two runs of three, 6 points.
            // Ranks 3,4,5,6 end with one run of four, 4 points, even if shorter runs were found
            // first.
            if (k >= run_length) {
                std::vector<int> ranks;
                for (const AbstractCard* c : subset) ranks.push_back(c->rank);
                std::sort(ranks.begin(), ranks.end());
                // Sorted ranks with no duplicates and a span of k-1 are consecutive; Ace is rank 0
                // and only low.
                if (std::adjacent_find(ranks.begin(), ranks.end()) == ranks.end() && ranks.back() - ranks.front() == k - 1) {
                    if (k > run_length) {
                        runs = 0;
                        run_length = k;
                    }
                    runs += run_length;
                }
            }
        }
        return score + runs;
    }

    // The eight hands summed, plus his heels once for the whole grid.
    std::optional<int> getGameScore() const override {
        int total = 0;
        for (const Hand& h : cribbage_hands) total += getHandScore(h);
        return checkHisHeels(total);
    }

    void updateText() override {
        if (preview > 1) return;
        for (std::size_t i = 0; i < cribbage_hands.size() && i < texts.list.size(); ++i)
            if (texts.list[i]) texts.list[i]->config(std::to_string(getHandScore(cribbage_hands[i])));
        if (!texts.score) return;
        const int total = getGameScore().value_or(0);
        // A running total past the threshold is no win while cells are empty.
        std::string line = isBoardFull() && total >= knobs.win_score ? _("WON\n\n") : "";
        // Shows "Total" on a full board and "Points" while cells are still being filled.
        line += fillNumber(isBoardFull() ? _("Total: %d") : _("Points: %d"), total);
        texts.score->config(line);
    }

    std::vector<Hand> cribbage_hands;

protected:
    CribbageKnobs knobs;
};

bool CribbageSquare_Talon::canMoveCards(const CardList& cs) const {
    if (static_cast<const CribbageSquare*>(game)->isBoardFull()) return false;
    return OpenTalonStack::canMoveCards(cs);
}

struct CribbageSquareWaste : CribbageSquare {
    explicit CribbageSquareWaste(const GameInfo& gi) : CribbageSquare(gi) {
        // One reserve that holds up to five cards but gives none back; Cribbage Square (1 Reserve)
        // lets its cards move out.
        knobs.num_reserve = 1;
        ReserveStack_Class = stackKind<ReserveStack>({.max_move = 0, .max_cards = 5});
    }
};

struct CribbageSquare1Reserve : CribbageSquare {
    explicit CribbageSquare1Reserve(const GameInfo& gi) : CribbageSquare(gi) { knobs.num_reserve = 1; }
};

struct CribbageSquare2Reserves : CribbageSquare {
    explicit CribbageSquare2Reserves(const GameInfo& gi) : CribbageSquare(gi) { knobs.num_reserve = 2; }
};

class CribbageShuffle : public CribbageSquare {
public:
    explicit CribbageShuffle(const GameInfo& gi) : CribbageSquare(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        // Cells take one card at a time and hold up to two.
        RowStack_Class = stackKind<PokerShuffle_RowStack>({.max_accept = 1, .max_cards = 2});
        knobs.talon_format = "%D";
    }
    void startGame() override {
        // Leaves 17 cards: one dealt to each of the 16 cells, and the last one turned up in the
        // talon as the starter.
        moveMove(35, *s.talon, *s.internals.at(0), 0);
        startDealSample();
        s.talon->dealRow();
        stopSamples();
        flipMove(*s.talon);
    }
};

// ---------------------------------------------------------------------------
// Cribbage Patience

class CribbagePatience;

// Deals the next hand once the current one is scored.
struct CribbagePatience_Talon : RedealTalonStack {
    using RedealTalonStack::RedealTalonStack;
    bool canDealCards() const override;
    int dealCards(bool sound = false) override;
};

// Two crib places take one card each, only from the hand.
struct CribbagePatience_CribStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
};

// A hand place: takes nothing; a click gives its card to the crib.
struct CribbagePatience_HandStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack*, const CardList&) const override { return false; }
    ImageRef getBottomImage() const override { return _getNoneBottomImage(); }
    // Gives the card to the first empty crib place among rows 0 to 3; with all four filled, the
    // plain reserve click applies.
    int clickHandler(const Event* event) override {
        if (cards.empty()) return 0;
        for (int i = 0; i < 4; ++i) {
            Stack* crib = game->s.rows.at(static_cast<std::size_t>(i));
            if (crib->cards.empty()) {
                playMoveMove(1, *crib);
                return 1;
            }
        }
        return ReserveStack::clickHandler(event);
    }
};

class CribbagePatience : public CribbageShuffle {
public:
    explicit CribbagePatience(const GameInfo& gi) : CribbageShuffle(gi) {}

    void createGame() override {
        Layout l(*this);
        setSize(2 * l.XM + 8 * l.XS, l.YM + l.YS + 12 * l.YOFFSET);
        // The discard pile, off the table.
        s.waste = &addStack<ReserveStack>(-2 * l.XS, 0, {.max_accept = 0, .max_cards = 52});
        s.talon = &addStack<CribbagePatience_Talon>(l.XM, l.YM);
        l.createText(*s.talon, "se");
        // Rows 0 to 3 are the crib; slots 0 and 1 are dealt face down, and slots 2 and 3 take the
        // player's discards.
        for (int i = 0; i < 4; ++i)
            s.rows.push_back(&addStack<CribbagePatience_CribStack>(l.XM + (2 + i) * l.XS, l.YM, {.max_move = 1}));
        // The starter is put there by the game only.
        s.reserves.push_back(&addStack<ReserveStack>(l.XM, l.YM + l.YS, {.max_accept = 0}));
        // Rows 4 to 9 are the six hand places; after two discards the hand closes up into rows 4
        // to 7.
        for (int i = 0; i < 6; ++i)
            s.rows.push_back(
                &addStack<CribbagePatience_HandStack>(l.XM + (2 + i) * l.XS, l.YM + l.YS, {.max_move = 1}));
        if (preview <= 1) {
            // One text west of the crib and one west of the hand, in the order of cribbage_hands.
            for (const int slot : {0, 4}) {
                LayoutTextAttr at = l.getTextAttr(s.rows[static_cast<std::size_t>(slot)], "w");
                at.x -= 8;
                texts.list.push_back(l.createGameText(at));
            }
            texts.score = l.createGameText({.x = l.XM + 6 * l.XS, .y = l.YS, .anchor = ANCHOR_SW}, "canvas_large");
        }
        // The crib is rows 0 to 3 and the scored hand rows 4 to 7; rows 8 and 9 are empty once two
        // cards went to the crib.
        cribbage_hands = {slice(s.rows, 0, 4), slice(s.rows, 4, 8)};
        l.defaultStackGroups();
    }
    void startGame() override {
        // Puts seven cards off the table, leaving 45: five hands of nine (two crib, six hand, one
        // starter).
        moveMove(7, *s.talon, *s.waste, 0);
        score = 0;
        // Reset before dealHand, which would otherwise clear a previous hand from the table.
        isFinalizedHand = false;
        dealHand();
    }

    // Full means the crib and the first four hand places, rows 0 to 7.
    bool isBoardFull() const override {
        return std::all_of(s.rows.begin(), s.rows.begin() + 8, [](const Stack* r) { return !r->cards.empty(); });
    }
    const Stack* getUpcardStack() const override { return s.reserves.at(0); }
    std::optional<int> getGameScore() const override { return score; }

    void dealHand() {
        startDealSample();
        if (isFinalizedHand) {
            // Clears the scored hand into the discard pile, rows 7 down to 0, then the starter,
            // with no animation.
            for (int i = 7; i >= 0; --i) moveMove(1, *s.rows[static_cast<std::size_t>(i)], *s.waste, 0);
            moveMove(1, *s.reserves.at(0), *s.waste, 0);
        }
        saveStateMove(2 | 16);
        isFinalizedHand = false;
        saveStateMove(1 | 16);
        // Two crib cards face down, then six hand cards; the starter stays in the talon until the
        // hand is scored.
        s.talon->dealRow({.rows = slice(s.rows, 0, 2), .flip = 0});
        s.talon->dealRow({.rows = slice(s.rows, 4, 10)});
        stopSamples();
    }

    // The hand closes up from the left; a complete crib and hand are scored.
    void fillStack(Stack& stack) override {
        // Only hand places are closed up, and only when the place just emptied.
        const auto at = std::find(s.rows.begin() + 4, s.rows.end(), &stack);
        if (at == s.rows.end() || !stack.cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        // Each empty place takes the card to its right, so emptying place 5 shifts 6 to 9 left by
        // one and leaves place 9 empty.
        for (auto it = at; it + 1 != s.rows.end(); ++it)
            if ((*it)->cards.empty() && !(*(it + 1))->cards.empty()) moveMove(1, **(it + 1), **it);
        // Scores the hand once both cards have reached the crib.
        if (isBoardFull()) finalizeHand();
    }

    void finalizeHand() {
        // Scores a hand at most once, however often fillStack finds the board full.
        if (isFinalizedHand) return;
        const StateScope fill(*this, S_FILL);
        saveStateMove(2 | 16);
        isFinalizedHand = true;
        // Turns the two face-down crib cards up; the full board guarantees both places hold a
        // card.
        for (int i = 0; i < 2; ++i)
            if (!s.rows[static_cast<std::size_t>(i)]->cards.back()->face_up) flipMove(*s.rows[static_cast<std::size_t>(i)]);
        // The talon's top card is turned and becomes the starter in reserve 0.
        if (!s.talon->cards.empty()) {
            flipMove(*s.talon);
            moveMove(1, *s.talon, *s.reserves.at(0));
        }
        // Adds both hands and his heels to the running score.
        for (const Hand& h : cribbage_hands) score += getHandScore(h);
        score = checkHisHeels(score);
        saveStateMove(1 | 16);
    }

    void updateText() override {
        if (preview > 1) return;
        const bool full = isBoardFull();
        for (std::size_t i = 0; i < cribbage_hands.size() && i < texts.list.size(); ++i)
            if (texts.list[i]) texts.list[i]->config(full ? std::to_string(getHandScore(cribbage_hands[i])) : "");
        if (!texts.score) return;
        // Won when the score reaches win_score after the talon has been played out.
        std::string line = score >= knobs.win_score && s.talon->cards.empty() ? _("WON\n\n") : "";
        texts.score->config(line + fillNumber(_("Total: %d"), score));
    }

    // The list is [score, isFinalizedHand], the order setState reads back.
    Value getState() const override { return Value::list({Value(score), Value(isFinalizedHand)}); }
    void setState(const Value& state) override {
        const Value::List& v = state.asList();
        score = static_cast<int>(v.at(0).asInt());
        isFinalizedHand = v.at(1).asBool();
    }
    void _saveGameHook(ObjectWriter& writer) override {
        writer.dump(Value::map({{"Score", Value(score)}, {"Finalized", Value(isFinalizedHand)}}));
    }
    void _loadGameHook(ObjectReader& reader) override {
        const Value v = reader.load();
        const Value* sc = v.isMap() ? v.find("Score") : nullptr;
        const Value* fin = v.isMap() ? v.find("Finalized") : nullptr;
        // Both values must be present and typed, and the score must lie in 0 to 100000; anything
        // else is a damaged file.
        if (!sc || !fin || !sc->isInteger() || !fin->isBool() || sc->asInt() < 0 || sc->asInt() > 100000)
            throw ReadError(damagedFileMessage());
        // Kept in loadinfo.extra and copied from the loaded game by _restoreGameHook.
        loadinfo.extra["Score"] = *sc;
        loadinfo.extra["Finalized"] = *fin;
    }
    void _restoreGameHook(Game& loaded) override {
        score = static_cast<int>(loaded.loadinfo.extra.at("Score").asInt());
        isFinalizedHand = loaded.loadinfo.extra.at("Finalized").asBool();
    }

    int score = 0;
    bool isFinalizedHand = false;
};

bool CribbagePatience_Talon::canDealCards() const {
    // A new hand comes only after the current one is scored and at least nine cards remain: eight
    // to deal plus a starter.
    return static_cast<const CribbagePatience*>(game)->isFinalizedHand && cards.size() >= 9;
}

int CribbagePatience_Talon::dealCards(bool) {
    if (!canDealCards()) return 0;
    auto* g = static_cast<CribbagePatience*>(game);
    const std::size_t before = cards.size();
    const StateScope fill(*g, S_FILL);
    g->dealHand();
    // Returns how many cards left the talon, eight for a full deal.
    return static_cast<int>(before - cards.size());
}

bool CribbagePatience_CribStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!ReserveStack::acceptsCards(from_stack, cs)) return false;
    const StackList& rows = game->s.rows;
    // The search starts at row 4, so a card from another crib place or anywhere else is refused.
    return std::find(rows.begin() + 4, rows.end(), from_stack) != rows.end();
}

}  // namespace

void registerCribbageSquareGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // The talon keeps 17 cards plus five per reserve, matching what startGame leaves.
    const auto placed = [](int reserves) {
        return DealtCounts{.talon = 17 + 5 * reserves, .rows = same(16, 0), .reserves = same(reserves, 0)};
    };
    registerTable(gm, {
        game<CribbageSquare>({.id = 805, .name = n_("Cribbage Square"), .game_type = GT_CRIBBAGE_TYPE | GT_SCORE,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 17}, .dealt = placed(0)}),
        game<CribbageSquareWaste>({.id = 806, .name = n_("Cribbage Square (Waste)"),
            .game_type = GT_CRIBBAGE_TYPE | GT_SCORE, .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .si = {.ncards = 22}, .rules_filename = "cribbagesquare.html", .dealt = placed(1)}),
        game<CribbageSquare1Reserve>({.id = 807, .name = n_("Cribbage Square (1 Reserve)"),
            .game_type = GT_CRIBBAGE_TYPE | GT_SCORE, .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .si = {.ncards = 22}, .rules_filename = "cribbagesquare.html", .dealt = placed(1)}),
        game<CribbageSquare2Reserves>({.id = 808, .name = n_("Cribbage Square (2 Reserves)"),
            .game_type = GT_CRIBBAGE_TYPE | GT_SCORE, .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .si = {.ncards = 27}, .rules_filename = "cribbagesquare.html", .dealt = placed(2)}),
        game<CribbageShuffle>({.id = 809, .name = n_("Cribbage Shuffle"),
            .game_type = GT_CRIBBAGE_TYPE | GT_SCORE | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 17},
            .dealt = {.talon = 1, .rows = same(16, 1)}}),
        game<CribbagePatience>({.id = 955, .name = n_("Cribbage Patience"), .game_type = GT_CRIBBAGE_TYPE | GT_SCORE,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 37, .waste = 7, .rows = {1, 1, 0, 0, 1, 1, 1, 1, 1, 1},
                      .rows_face_up = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, .reserves = {0}}}),
    });
}

}  // namespace tavro
