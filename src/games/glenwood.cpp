// Dutchess and Double Fives: the first card the player plays to a foundation
// fixes the base rank of every foundation.
#include <algorithm>

#include "engine/core/acard.h"
#include "engine/core/basefix.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/host/canvas.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/canfield.h"
#include "games/family.h"

namespace tavro {

namespace {

// Shared by the stack classes below: the open flag lives on the game, reached through
// playerBaseRankGame, so every stack sees the same open or set state.
bool baseRankOpen(const Stack& s) { return playerBaseRankGame(s)->baseRankOpen(); }

// Nothing is dealt before the base rank is fixed.
struct Glenwood_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    // Both tests must pass. While the base rank is open the talon refuses even with cards left;
    // once it is set, the inherited waste-talon rule decides.
    bool canDealCards() const override { return !baseRankOpen(*this) && WasteTalonStack::canDealCards(); }
};

// Takes any card of its suit while the base rank is open, then builds up from it.
struct Glenwood_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        // The inherited test runs first and still applies in every phase below, the open one
        // included.
        if (!AbstractFoundationStack::acceptsCards(from_stack, cards)) return false;
        const PlayerBaseRankGame& pb = *playerBaseRankGame(*this);
        if (pb.baseRankOpen()) return true;
        // Once the rank is set, an empty foundation starts only with pb.base_rank, so all four
        // foundations share the rank chosen by the first foundation play.
        if (this->cards.empty()) return cards.front()->rank == pb.base_rank;
        // One step in cap.dir, reduced by cap.mod. Foundations here are made with dir 1 and mod
        // 13, so after the thirteenth rank the sequence starts again from the first.
        return rankMod(this->cards.back()->rank + cap.dir, cap.mod) == cards.front()->rank;
    }
};

// One card or the whole pile moves, and only once the base rank is fixed; an
// empty row takes the waste's card only when the reserves are used up.
struct Glenwood_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool canMoveCards(const CardList& cards) const override {
        // Nothing leaves a row while the base rank is open, so the first foundation play must come
        // from another pile.
        if (baseRankOpen(*this) || !AC_RowStack::canMoveCards(cards)) return false;
        // Example: from a row of four cards, a move of one card or of all four passes; two or
        // three are refused.
        return cards.size() == 1 || cards.size() == this->cards.size();
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        // The alternate-colour rule of AC_RowStack is checked first; the tests below only narrow
        // it.
        if (!AC_RowStack::acceptsCards(from_stack, cards)) return false;
        const GameStacks& gs = game->s;
        // An empty row takes the waste's card only when every reserve is empty; std::all_of also
        // answers true for an empty reserve list.
        if (this->cards.empty() && from_stack == gs.waste)
            return std::all_of(gs.reserves.begin(), gs.reserves.end(), [](const Stack* r) { return r->cards.empty(); });
        // A row-to-row move must carry the source's whole pile. A card lifted alone from a longer
        // row can therefore go only to a stack that is not a row, such as a foundation.
        if (contains(gs.rows, from_stack)) return cards.size() == from_stack->cards.size();
        // Cards from a reserve, and waste cards onto a non-empty row, need only the AC rule.
        return true;
    }
};

// The reserves get three cards each in Glenwood::startGame. They are the only Glenwood piles built
// on FixBaseRank_StackMethods.
struct Glenwood_ReserveStack : FixBaseRank_StackMethods<OpenStack> {
    using FixBaseRank_StackMethods<OpenStack>::FixBaseRank_StackMethods;
};

// Double Fives' ten columns build by suit on the same mixin; DoubleFives' constructor gives them
// mod 13 and max_move 1.
struct DoubleFives_RowStack : FixBaseRank_StackMethods<SS_RowStack> {
    using FixBaseRank_StackMethods<SS_RowStack>::FixBaseRank_StackMethods;
};

// Shows its count only once it serves as the one waste of round 2.
struct DoubleFives_WasteStack : WasteStack {
    using WasteStack::WasteStack;
    // All five waste piles share this class, but DoubleFives::createGame gives only the first one
    // a count text, so ncards is tested before it is blanked.
    void updateText() override {
        // In round 2, dealCards sends every card to reserves.front(), the first waste, so that
        // pile's count is shown then.
        if (game->s.talon && game->s.talon->round == 2)
            WasteStack::updateText();
        else if (texts.ncards)
            texts.ncards->config("");
    }
};

// The face-down cards that round 1 leaves unplayed.
struct DoubleFives_Stock : WasteStack {
    using WasteStack::WasteStack;
    // Cards reach the stock through moveToStock, which turns each one over there; a click must not
    // turn them back.
    bool canFlipCard() const override { return false; }
    // The count shows only while the stock holds cards.
    void updateText() override {
        if (!cards.empty())
            WasteStack::updateText();
        else if (texts.ncards)
            texts.ncards->config("");
    }
};

// Round 1 deals a card to each of the five waste piles, sweeping what was
// left on them into the stock; round 2 deals the stock one card at a time.
struct DoubleFives_Talon : RedealTalonStack {
    using RedealTalonStack::RedealTalonStack;

    // Set by DoubleFives::createGame right after the talon is built. moveToStock and round 1 of
    // dealCards dereference it, so it must be set before the first deal.
    Stack* stock = nullptr;

    // The first five reserves are the waste piles, because createGame pushes them before the two
    // real reserves.
    StackList wastes() const { return slice(game->s.reserves, 0, 5); }
    void moveToStock() {
        // Each non-empty waste gives up one card, its top, which is turned over on arrival at the
        // stock.
        for (Stack* w : wastes()) {
            if (w->cards.empty()) continue;
            game->moveMove(1, *w, *stock);
            game->flipMove(*stock);
        }
    }
    // Dealing is barred while the base rank is open. In the last round only cards in hand count.
    // Before that the talon may deal even when it is empty, because dealCards then turns to the
    // stock.
    bool canDealCards() const override {
        if (baseRankOpen(*this)) return false;
        if (round == max_rounds) return !cards.empty();
        // Stops after a win, even with cards left in the talon.
        return !game->isGameWon();
    }
    int dealCards(bool sound = false) override {
        // Holds the game in S_DEAL until the method returns, on every path.
        StateScope state(*game, S_DEAL);
        if (round == 1) {
            if (sound) game->startDealSample();
            // The sweep comes first, so the wastes are cleared before dealRowAvail lays fresh
            // cards on them.
            moveToStock();
            int n = 0;
            // With the talon spent in round 1, redealCards gets the stock as its only row; its
            // return value is passed back like dealRowAvail's.
            if (cards.empty())
                n = redealCards({.rows = StackList{stock}, .frames = 4});
            else
                n = dealRowAvail({.rows = wastes()});
            if (sound) game->stopSamples();
            return n;
        }
        // In round 2, each call turns one card face up and lays it on the first waste; with the
        // talon empty nothing moves and 0 is returned.
        if (cards.empty()) return 0;
        if (sound && !game->demo) game->playSample("dealwaste");
        game->flipMove(*this);
        game->moveMove(1, *this, *game->s.reserves.front(), 4, 0);
        return 1;
    }
};

class Glenwood : public PlayerBaseRank_GameMethods<Game> {
public:
    explicit Glenwood(const GameInfo& gi) : PlayerBaseRank_GameMethods<Game>(gi) {
        // The kinds are chosen before createGame builds anything; DoubleFives' constructor runs
        // after this one and replaces some of them.
        Talon_Class = stackKind<Glenwood_Talon>();
        Waste_Class = stackKind<WasteStack>();
        Foundation_Class = stackKind<Glenwood_Foundation>();
        RowStack_Class = stackKind<Glenwood_RowStack>({.mod = 13});
        ReserveStack_Class = stackKind<Glenwood_ReserveStack>();
        Hint_Class = hintKind<Canfield_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }

    void createGame() override {
        Layout l(*this);
        // Seven card widths: talon, waste, an empty column, then the four foundations. Five card
        // heights: the top line plus the four reserve lines in column 0.
        setSize(l.XM + 7 * l.XS, l.YM + l.TEXT_HEIGHT + 5 * l.YS);
        // max_rounds 2 matches the one redeal registered for Dutchess.
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = 2, .num_deal = 1});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "ne", l.XS);
        s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
        l.createText(*s.waste, "s");
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&foundationAt(l.XM + (i + 3) * l.XS, l.YM, i));
        // The info text sits under the rightmost foundation.
        texts.info = l.createGameText(l.getTextAttr(s.foundations.back(), "ss"));
        for (int i = 0; i < 4; ++i)
            s.rows.push_back(&RowStack_Class(l.XM + (i + 3) * l.XS, l.YM + l.TEXT_HEIGHT + l.YS, *this));
        for (int i = 0; i < 4; ++i) {
            Stack& r = ReserveStack_Class(l.XM, l.YM + l.TEXT_HEIGHT + (i + 1) * l.YS, *this);
            // Reserves fan to the right, so all three of their cards show.
            fanRight(r, l);
            s.reserves.push_back(&r);
        }
        l.defaultStackGroups();
    }

    void startGame() override {
        // The base rank is opened before any card moves, so the player's first move meets the open
        // state.
        openBaseRank();
        // Three unanimated rows to the four reserves, then one to the rows: 12 + 4 = 16 cards,
        // leaving the 36 registered for the talon.
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }

protected:
    Stack& foundationAt(int x, int y, int suit) {
        // Made with ANY_RANK, so the start rank comes only from the game's shared base rank;
        // max_move 0 keeps every card on its foundation.
        return Foundation_Class(x, y, *this, {.suit = suit, .base_rank = ANY_RANK, .dir = 1, .mod = 13, .max_move = 0});
    }
};

struct DoubleFives : Glenwood {
    explicit DoubleFives(const GameInfo& gi) : Glenwood(gi) {
        // These kinds overwrite Glenwood's before DoubleFives::createGame uses them;
        // Foundation_Class and ReserveStack_Class stay as Glenwood set them.
        Talon_Class = stackKind<DoubleFives_Talon>();
        RowStack_Class = stackKind<DoubleFives_RowStack>({.mod = 13, .max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
    }

    Stack* stock = nullptr;

    void createGame() override {
        Layout l(*this);
        // Eleven card widths: talon, five wastes and the stock fill the bottom line, and the ten
        // rows sit between it and the foundations.
        const int w = l.XM + 11 * l.XS;
        setSize(w, l.YM + 3 * l.YS + 16 * l.YOFFSET);
        const int y = height - l.YS - l.TEXT_HEIGHT;
        // The cast gives access to the stock member, which is filled in once the stock exists.
        auto* talon = dynamic_cast<DoubleFives_Talon*>(&Talon_Class(l.XM, y, *this, {.max_rounds = 2, .num_deal = 1}));
        s.talon = talon;
        l.createText(*talon, "s");
        l.createRoundText(*talon, "n");
        for (int i = 0; i < 5; ++i) {
            Stack& pile = addStack<DoubleFives_WasteStack>(l.XM + (i + 1) * l.XS, y);
            // Only the first waste gets a count text, because round 2 deals onto it alone.
            if (i == 0) l.createText(pile, "s");
            s.reserves.push_back(&pile);
        }
        stock = &addStack<DoubleFives_Stock>(w - l.XS, y);
        l.createText(*stock, "s");
        talon->stock = stock;
        // The two real reserves follow the five wastes, so they are reserves 5 and 6.
        for (int i = 0; i < 2; ++i) s.reserves.push_back(&ReserveStack_Class(l.XM + i * l.XS, l.YM, *this));
        // Eight foundations, two per suit: i / 2 gives suits 0, 0, 1, 1, 2, 2, 3, 3.
        for (int i = 0; i < 8; ++i) s.foundations.push_back(&foundationAt(l.XM + (i + 3) * l.XS, l.YM, i / 2));
        texts.info = l.createGameText(l.getTextAttr(s.foundations.back(), "ss"));
        for (int i = 0; i < 10; ++i)
            s.rows.push_back(&RowStack_Class(l.XM + l.XS / 2 + i * l.XS, l.YM + l.YS + l.TEXT_HEIGHT, *this));
        l.defaultStackGroups();
    }

    // The opening deal takes exactly the second deck; the talon keeps the first.
    void shuffle() override { shuffleSeparateDecks(); }

    void startGame() override {
        openBaseRank();
        // Four unanimated rows and one animated row give each of the ten columns five cards. With
        // one card on each of the two reserves that makes 50 + 2 = 52.
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = slice(s.reserves, 5)});
    }

    // The engine's automatic deal looks at a single waste, which this game lacks.
    int _autoDeal(bool sound = true) override {
        // Only the five wastes count; the two real reserves are ignored, and a deal happens only
        // when all five wastes are empty and canDealCards allows it.
        const auto wastes_empty =
            std::all_of(s.reserves.begin(), s.reserves.begin() + 5, [](const Stack* w) { return w->cards.empty(); });
        if (wastes_empty && canDealCards()) return dealCards(sound);
        return 0;
    }
};

}  // namespace

void registerGlenwoodGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Dutchess: 36 + 4 * 3 + 4 * 1 = 52. Double Fives: 52 + 10 * 5 + 2 * 1 = 104, with the wastes
    // and foundations starting empty.
    registerTable(gm, {
        game<Glenwood>({.id = 282, .name = n_("Dutchess"), .game_type = GT_CANFIELD, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .altnames = {n_("Duchess"), n_("Glenwood")},
            .dealt = {.talon = 36, .waste = 0, .foundations = same(4, 0), .rows = same(4, 1),
                .reserves = same(4, 3)}}),
        game<DoubleFives>({.id = 587, .name = n_("Double Fives"), .game_type = GT_2DECK_TYPE | GT_SEPARATE_DECKS,
            .decks = 2, .redeals = 1, .skill_level = SL_BALANCED,
            .dealt = {.talon = 52, .foundations = same(8, 0), .rows = same(10, 5),
                .reserves = same(5, 0) + same(2, 1)}}),
    });
}

}  // namespace tavro
