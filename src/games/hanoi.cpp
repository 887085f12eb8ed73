// The Towers of Hanoi with the hearts: three pegs, a card only on an empty
// peg or on a higher card, and one peg holding every card at the end.
#include <algorithm>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

// A peg: one card at a time, onto an empty peg or a higher card.
struct TowerOfHanoy_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    // The base rules run first; then a card goes onto an empty peg or onto a strictly higher rank.
    // With a 5 on top, a 3 is accepted and a 7 refused. Pegs are built with max_accept 1, so
    // cs.front() is the only card being moved.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!BasicRowStack::acceptsCards(from_stack, cs)) return false;
        return cards.empty() || cards.back()->rank > cs.front()->rank;
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// The last peg shows the goal.
struct HanoiPuzzle_RowStack : TowerOfHanoy_RowStack {
    using TowerOfHanoy_RowStack::TowerOfHanoy_RowStack;
    // Only the peg whose id equals rows.size() - 1 (id 2 with three pegs) shows the suit image
    // that marks the goal; the other pegs keep the reserve image.
    ImageRef getBottomImage() const override {
        return id == static_cast<int>(game->s.rows.size()) - 1 ? _getSuitBottomImage() : _getReserveBottomImage();
    }
};

// The row class and hint kind are set in the constructor so that subclasses can replace them
// before createGame builds the pegs.
class TowerOfHanoy : public Game {
public:
    explicit TowerOfHanoy(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<TowerOfHanoy_RowStack>();
        // An empty hint kind, so this game offers no hint class.
        Hint_Class = {};
    }

    void createGame() override {
        Layout l(*this);
        // k is the number of cards in the game. The height below it fits all k cards fanned on one
        // peg: with k = 9 that is YS + 8 * YOFFSET + YM, unless 2 * YS is larger.
        const int k = static_cast<int>(gameinfo.ncards);
        // Room for all the cards fanned on one peg.
        const int h = std::max(2 * l.YS, l.YS + (k - 1) * l.YOFFSET + l.YM);
        // Five card columns wide: the talon sits in column 0 at the bottom left, and the pegs take
        // columns 1 to 3.
        setSize(l.XM + 5 * l.XS, l.YM + l.YS + h);
        // Each peg has max_move and max_accept set to 1, so only single cards move between pegs.
        for (int i = 0; i < 3; ++i)
            s.rows.push_back(&RowStack_Class(l.XM + (i + 1) * l.XS, l.YM, *this, {.max_move = 1, .max_accept = 1}));
        // The talon sits one card height above the bottom edge and is used only to deal.
        s.talon = &addStack<InitialDealTalonStack>(l.XM, height - l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // Three passes over the three pegs deal 9 cards, which matches the registered same(3, 3)
        // deal and the 9 ranks of Tower of Hanoy.
        for (int i = 0; i < 3; ++i) s.talon->dealRow();
        stopSamples();
    }
    // Counts cards only and not their order: the game is won once any one peg holds all ncards.
    bool isGameWon() const override {
        return std::any_of(s.rows.begin(), s.rows.end(),
                           [this](const Stack* r) { return static_cast<int>(r->cards.size()) == gameinfo.ncards; });
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& card1, const Stack&,
                             const AbstractCard& card2) const override {
        // Highlights neighbouring ranks in either direction, so 4 and 5 match, and 4 and 6 do not.
        return std::abs(card1.rank - card2.rank) == 1;
    }
    using Game::getAutoStacks;
    // The using-declaration above keeps any other getAutoStacks overloads of Game visible beside
    // this override. This override leaves the first two lists empty and returns the drop stacks as
    // the third.
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }
};

// One ordered tower on the first peg, to be moved to the last.
class HanoiPuzzle4 : public TowerOfHanoy {
public:
    explicit HanoiPuzzle4(const GameInfo& gi) : TowerOfHanoy(gi) {
        // Swaps in the peg class that marks the last peg as the goal.
        RowStack_Class = stackKind<HanoiPuzzle_RowStack>();
    }
    CardList _shuffleHook(CardList cards) override {
        // The highest card is dealt first: it goes to the bottom of the tower.
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            // Every card is picked, and the key's second part is the negated card id, so the cards
            // are ordered by descending id.
            return std::pair<bool, ShuffleKey>{true, {1, -c.id}};
        });
    }
    void startGame() override {
        startDealSample();
        // Each of the ncards passes deals one card to the first peg only, so all cards start in
        // one tower there. Puzzle 5, for example, deals five times.
        for (int i = 0; i < gameinfo.ncards; ++i) s.talon->dealRow({.rows = StackList{s.rows.front()}});
        stopSamples();
    }
    // Unlike the base game, only the last peg counts; a full tower on the middle peg does not win.
    bool isGameWon() const override { return static_cast<int>(s.rows.back()->cards.size()) == gameinfo.ncards; }
};

// Puzzles 3 and 5 to 8 take their card count from their registration and otherwise behave like
// Puzzle 4; each has its own type so that it can be registered separately.
struct HanoiPuzzle3 : HanoiPuzzle4 {
    using HanoiPuzzle4::HanoiPuzzle4;
};
struct HanoiPuzzle5 : HanoiPuzzle4 {
    using HanoiPuzzle4::HanoiPuzzle4;
};
struct HanoiPuzzle6 : HanoiPuzzle4 {
    using HanoiPuzzle4::HanoiPuzzle4;
};
struct HanoiPuzzle7 : HanoiPuzzle4 {
    using HanoiPuzzle4::HanoiPuzzle4;
};
struct HanoiPuzzle8 : HanoiPuzzle4 {
    using HanoiPuzzle4::HanoiPuzzle4;
};

// Every card on one peg, falling by one rank from the bottom.
struct HanoiSequence : TowerOfHanoy {
    using TowerOfHanoy::TowerOfHanoy;
    // The game is won when some peg holds all ncards, every one of them face up, with each card
    // one rank below the card under it. With 9 cards the ranks from the bottom must be 8, 7, …, 0.
    bool isGameWon() const override {
        return std::any_of(s.rows.begin(), s.rows.end(), [this](const Stack* r) {
            // Checking the size first avoids walking pegs that cannot be complete.
            if (static_cast<int>(r->cards.size()) != gameinfo.ncards) return false;
            for (std::size_t i = 0; i < r->cards.size(); ++i)
                if (!r->cards[i]->face_up || (i > 0 && r->cards[i]->rank != r->cards[i - 1]->rank - 1)) return false;
            return true;
        });
    }
};

// Builds the rank list 0 to k - 1: k = 4 gives {0, 1, 2, 3}, and k = 0 gives an empty list.
std::vector<int> upTo(int k) {
    std::vector<int> v(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

}  // namespace

void registerHanoiGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Common registration: one deck of a single suit (2) cut to the first k ranks, no redeals, and
    // all k cards dealt to the first row. This matches the puzzles' startGame.
    const auto hanoi = [](int id, const char* name, int k, std::optional<std::string> rules) {
        return GameInfoArgs{.id = id, .name = name, .game_type = GT_HANOI | GT_OPEN, .decks = 1, .redeals = 0,
                            .skill_level = SL_SKILL, .suits = std::vector<int>{2}, .ranks = upTo(k),
                            .rules_filename = std::move(rules), .dealt = {.talon = 0, .rows = {k, 0, 0}}};
    };
    GameInfoArgs tower = hanoi(124, n_("Tower of Hanoy"), 9, std::nullopt);
    tower.altnames = {n_("Tower of Hanoi")};
    // Tower of Hanoy deals three cards to each peg instead, as its startGame does with three
    // dealRow passes.
    tower.dealt.rows = same(3, 3);
    GameInfoArgs sequence = hanoi(769, n_("Hanoi Sequence"), 9, std::nullopt);
    // Hanoi Sequence uses the same three-by-three deal, since it inherits the Tower's startGame.
    sequence.dealt.rows = same(3, 3);
    registerTable(gm, {
        game<TowerOfHanoy>(tower),
        game<HanoiPuzzle4>(hanoi(207, n_("Hanoi Puzzle 4"), 4, "hanoipuzzle.html")),
        game<HanoiPuzzle5>(hanoi(208, n_("Hanoi Puzzle 5"), 5, "hanoipuzzle.html")),
        game<HanoiPuzzle6>(hanoi(209, n_("Hanoi Puzzle 6"), 6, "hanoipuzzle.html")),
        game<HanoiPuzzle3>(hanoi(779, n_("Hanoi Puzzle 3"), 3, "hanoipuzzle.html")),
        game<HanoiPuzzle7>(hanoi(780, n_("Hanoi Puzzle 7"), 7, "hanoipuzzle.html")),
        game<HanoiPuzzle8>(hanoi(781, n_("Hanoi Puzzle 8"), 8, "hanoipuzzle.html")),
        game<HanoiSequence>(sequence),
    });
}

}  // namespace tavro
