// Clear the Dungeon: the twelve court cards are monsters in four piles of
// three. A monster is defeated by laying on it, from a hand of three
// cards, cards whose values reach the monster's value and then a card of
// its suit; it then leaves with its three cards and the next one turns up.
#include <algorithm>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {


int value(const AbstractCard& c) { return isJoker(c) ? 10 : c.rank + 1; }

// A monster's pile: the first card must bring the monster within ten, the
// second must reach its value, the third must be of its suit (a joker
// stands for any suit).
struct ClearTheDungeon_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cs.empty()) return false;
        int goal = 0, goal_suit = -1, total = 0, faceup = 0;
        for (const AbstractCard* c : cards) {
            if (!c->face_up) continue;
            if (faceup == 0) {
                goal = value(*c);
                goal_suit = c->suit;
            } else if (faceup == 1) {
                total = value(*c);
            }
            ++faceup;
        }
        const AbstractCard& card = *cs.front();
        const int v = value(card);
        if (faceup == 1 && v + 10 < goal) return false;
        if (faceup == 2 && total + v < goal) return false;
        if (faceup == 3 && card.suit != goal_suit && !isJoker(card)) return false;
        return BasicRowStack::acceptsCards(from_stack, cs);
    }
};

// Attacks first, the card that ends a fight before the one that opens it,
// cards from the discard pile before hand cards; with no attack left, the
// weakest hand card is discarded, so that a new hand comes.
struct ClearTheDungeon_Hint : AbstractHint {
    using AbstractHint::AbstractHint;
    void computeHints() override {
        const Game& g = game;
        Stack& discard = *g.s.reserves.back();
        for (Stack* from : g.s.reserves) {
            if (from->cards.empty()) continue;
            const CardList top{from->cards.back()};
            for (Stack* r : g.s.rows) {
                if (!r->acceptsCards(from, top)) continue;
                const auto laid = std::count_if(r->cards.begin(), r->cards.end(),
                                                [](const AbstractCard* c) { return c->face_up; });
                addHint(5000 + 1000 * static_cast<int>(laid) + (from == &discard ? 100 : 0) - value(*top.front()), 1,
                        *from, r);
            }
        }
        if (!hints.empty()) return;
        Stack* weakest = nullptr;
        for (Stack* h : slice(g.s.reserves, 0, 3))
            if (!h->cards.empty() && (!weakest || value(*h->cards.back()) < value(*weakest->cards.back())))
                weakest = h;
        if (weakest && discard.acceptsCards(weakest, {weakest->cards.back()})) addHint(1000, 1, *weakest, &discard);
    }
};

class ClearTheDungeon : public Game {
public:
    explicit ClearTheDungeon(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<ClearTheDungeon_Hint>(); }

    void createGame() override {
        Layout l(*this);
        const int h = l.YM + 2 * l.YS + 12 * l.YOFFSET;
        setSize(l.XM + 5 * l.XS, h);
        for (int i = 0; i < 4; ++i)
            s.rows.push_back(&addStack<ClearTheDungeon_RowStack>(
                l.XM + i * l.XS, l.YM, {.base_rank = NO_RANK, .dir = 0, .max_move = 0, .max_accept = 1}));
        s.foundations.push_back(&addStack<AbstractFoundationStack>(
            l.XM + 4 * l.XS, l.YM, {.suit = ANY_SUIT, .max_move = 0, .max_accept = 0, .max_cards = 52}));
        for (int i = 0; i < 3; ++i)
            s.reserves.push_back(&addStack<OpenStack>(l.XM + i * l.XS, h - l.YS, {.max_accept = 0, .max_cards = 1}));
        s.talon = &addStack<TalonStack>(l.XM + 4 * l.XS, h - l.YS);
        l.createText(*s.talon, "sw");
        s.reserves.push_back(&addStack<ReserveStack>(l.XM + 4 * l.XS, h - 2 * l.YS,
                                                     {.max_move = 1, .max_accept = 1, .max_cards = 52}));
        l.defaultStackGroups();
    }
    // The court cards on top, the one that lay deepest first.
    CardList _shuffleHook(CardList cards) override {
        CardList others, courts;
        for (AbstractCard* c : cards) (c->suit < JOKER_SUIT && c->rank >= JACK ? courts : others).push_back(c);
        others.insert(others.end(), courts.rbegin(), courts.rend());
        return others;
    }
    void startGame() override {
        for (Stack* r : s.rows)
            for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = StackList{r}, .flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = hand()});
    }
    // A defeated monster leaves with its three cards; an empty hand is dealt anew.
    void fillStack(Stack& stack) override {
        const StateScope fill(*this, S_FILL);
        for (Stack* r : s.rows) {
            const auto faceup = std::count_if(r->cards.begin(), r->cards.end(),
                                              [](const AbstractCard* c) { return c->face_up; });
            if (faceup != 4) continue;
            moveMove(4, *r, *s.foundations.front());
            if (!r->cards.empty() && !r->cards.back()->face_up) flipMove(*r);
        }
        const StackList h = hand();
        if (contains(h, &stack) && std::all_of(h.begin(), h.end(), [](const Stack* p) { return p->cards.empty(); }) &&
            !s.talon->cards.empty())
            s.talon->dealRowAvail({.rows = h, .sound = true});
    }
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }
    bool isGameWon() const override {
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); });
    }

private:
    StackList hand() const { return slice(s.reserves, 0, 3); }
};

}  // namespace

void registerClearTheDungeonGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<ClearTheDungeon>({.id = 909, .name = n_("Clear the Dungeon"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .subcategory = GS_JOKER_DECK,
            .trumps = std::vector<int>{0, 1},
            .dealt = {.talon = 39, .foundations = same(1, 0), .rows = same(4, 3), .rows_face_up = same(4, 1),
                      .reserves = same(3, 1) + same(1, 0)}}),
    });
}

}  // namespace tavro
