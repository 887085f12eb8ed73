// The Carthage family: eight tableau piles dealt a card each, a row of
// reserves dealt six cards each, and a talon that replenishes the reserves
// two cards at a time and, when exactly enough cards are left, gives its
// last cards one to each tableau pile.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// Two cards to each reserve per deal; the last cards, one per tableau pile.
struct Carthage_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        if (sound) game->startDealSample();
        int n = 0;
        if (cards.size() == game->s.rows.size()) {
            n = dealRowAvail();
        } else {
            n = dealRowAvail({.rows = game->s.reserves});
            n += dealRowAvail({.rows = game->s.reserves});
        }
        if (sound) game->stopSamples();
        return n;
    }
};

struct CarthageKnobs {
    int rows = 8;
    int reserves = 6;
    int playcards = 12;
};

class Carthage : public Game {
public:
    explicit Carthage(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        Foundation_Classes = {stackKind<SS_FoundationStack>(), stackKind<SS_FoundationStack>()};
        RowStack_Class = stackKind<SS_RowStack>({.max_move = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }

    void createGame() override {
        Layout l(*this);
        const int F = 4 * static_cast<int>(Foundation_Classes.size());
        const int R = knobs.rows, V = knobs.reserves, M = std::max(F, R);
        const int w = l.XM + (M + 1) * l.XS, h = l.YM + 3 * l.YS + knobs.playcards * l.YOFFSET;
        setSize(w, h);
        int x = l.XM + l.XS + ((M - F) * l.XS) / 2;
        for (const StackFactory& kind : Foundation_Classes)
            for (int suit = 0; suit < 4; ++suit, x += l.XS) s.foundations.push_back(&kind(x, l.YM, *this, {.suit = suit}));
        x = l.XM + l.XS + ((M - R) * l.XS) / 2;
        for (int i = 0; i < R; ++i, x += l.XS) {
            Stack& r = RowStack_Class(x, l.YM + l.YS, *this);
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        setRegion(s.rows, Rect{-999, l.YM + l.YS - l.CH / 2, 999999, h - l.YS - l.CH / 2});
        const int d = (w - V * l.XS) / V;
        x = l.XM;
        for (int i = 0; i < V; ++i, x += l.XS + d) {
            Stack& r = addStack<ReserveStack>(x, h - l.YS);
            r.CARD_XOFFSET = 2;
            r.CARD_YOFFSET = 0;
            s.reserves.push_back(&r);
        }
        s.talon = &addStack<Carthage_Talon>(l.XM, l.YM);
        l.createText(*s.talon, "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        s.talon->dealRow({.frames = 0});
        for (int i = 0; i < 5; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
    }

protected:
    std::vector<StackFactory> Foundation_Classes;  // one set of four per entry
    CarthageKnobs knobs;

    // The cards chosen by the shuffle hook go face up to the foundations from `first` on.
    void dealToFoundations(std::size_t first) {
        s.talon->dealRow({.rows = slice(s.foundations, first, s.foundations.size()), .frames = 0});
    }
};

// Foundations down from the King beside those up from the Ace; a tableau
// built up or down in suit, King and Ace next to each other.
struct AlgerianPatience : Carthage {
    explicit AlgerianPatience(const GameInfo& gi) : Carthage(gi) {
        Foundation_Classes = {stackKind<SS_FoundationStack>(),
                              stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1})};
        RowStack_Class = stackKind<UD_SS_RowStack>({.mod = 13});
    }
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && c.rank == KING, ShuffleKey{c.suit}};
        });
    }
    void startGame() override {
        dealToFoundations(4);
        Carthage::startGame();
    }
};

// Three decks: twelve foundations started with the Aces.
struct AlgerianPatience3 : Carthage {
    explicit AlgerianPatience3(const GameInfo& gi) : Carthage(gi) {
        Foundation_Classes = {stackKind<SS_FoundationStack>(), stackKind<SS_FoundationStack>(),
                              stackKind<SS_FoundationStack>()};
        RowStack_Class = stackKind<UD_SS_RowStack>({.mod = 13});
        knobs = {.rows = 8, .reserves = 8, .playcards = 20};
    }
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, cardsOfRank(ACE, RankOrder::BY_DECK_AND_SUIT));
    }
    void startGame() override {
        dealToFoundations(0);
        Carthage::startGame();
    }
};

}  // namespace

void registerAlgerianGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Aces (and in Algerian Patience the cards on the Kings) may go home at once after the deal.
    const auto deal = [](int talon, int foundations, int reserves) {
        return DealtCounts{.talon = talon, .foundations = anyCounts(foundations), .rows = anyCounts(8),
                           .reserves = anyCounts(reserves)};
    };
    registerTable(gm, {
        game<Carthage>({.id = 321, .name = n_("Carthage"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(60, 8, 6)}),
        game<AlgerianPatience>({.id = 322, .name = n_("Algerian Patience"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = deal(56, 8, 6)}),
        game<AlgerianPatience3>({.id = 457, .name = n_("Algerian Patience (3 Decks)"),
            .game_type = GT_3DECK_TYPE | GT_ORIGINAL, .decks = 3, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = deal(88, 12, 8)}),
    });
}

}  // namespace tavro
