// Capricieuse, Strata and Choice: open games of two or three decks dealt to
// rows of single-card moves; Capricieuse and Strata gather their rows and
// deal them out again twice.
#include <algorithm>

#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {
namespace {

struct CapricieuseKnobs {
    int rows = 12;
    bool round_text = true;
};

// Four foundations up from the Aces and four down from the Kings; rows of
// one suit that go up or down a card at a time.
class Capricieuse : public Game {
public:
    explicit Capricieuse(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<RedealTalonStack>({.max_rounds = 3});
        RowStack_Class = stackKind<UD_SS_RowStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + knobs.rows * XS, YM + 2 * YS + 15 * l.YOFFSET);
        const int x = XM + (knobs.rows - 8) * XS / 2;
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&addStack<SS_FoundationStack>(x + i * XS, YM, {.suit = i}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(x + (4 + i) * XS, YM, {.suit = i, .base_rank = KING, .dir = -1}));
        for (int i = 0; i < knobs.rows; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        if (knobs.round_text) l.createRoundText(*s.talon, "ne");
        l.defaultStackGroups();
    }
    // The first deck's Aces and Kings, so that one card to each foundation
    // starts them all.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(
            cards,
            [](const AbstractCard& c) {
                return std::pair<bool, ShuffleKey>{c.deck == 0 && (c.rank == ACE || c.rank == KING), {c.rank, c.suit}};
            },
            8);
    }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(7);
        s.talon->dealRow({.rows = s.foundations});
    }
    // After the talon gathered the rows: a card to each row in turn.
    void redealCards() override {
        while (!s.talon->cards.empty()) s.talon->dealRowAvail({.frames = 4});
    }

protected:
    CapricieuseKnobs knobs;
};

// King and Ace follow each other in the rows; no redeal.
struct Nationale : Capricieuse {
    explicit Nationale(const GameInfo& gi) : Capricieuse(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<UD_SS_RowStack>({.mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
        knobs = {.round_text = false};
    }
};

// Fifteen rows and the foundations start empty.
struct Fifteen : Capricieuse {
    explicit Fifteen(const GameInfo& gi) : Capricieuse(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        knobs = {.rows = 15, .round_text = false};
    }
    CardList _shuffleHook(CardList cards) override { return cards; }
    void startGame() override {
        _startDealNumRows(6);
        s.talon->dealRowAvail();
    }
};

// Two decks stripped to the Ace and Seven to King; the Ace is followed by
// the Seven on the foundations.
struct Strata : Game {
    explicit Strata(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, YM + 2 * YS + 12 * l.YOFFSET);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<DieRussische_Foundation>(XM + (1 + i) * XS, YM, {.suit = i % 4, .max_cards = 8}));
        for (int i = 0; i < 8; ++i)
            s.rows.push_back(&addStack<AC_RowStack>(XM + (1 + i) * XS, YM + YS, {.max_move = 1, .max_accept = 1}));
        s.talon = &addStack<RedealTalonStack>(XM, YM + YS / 2, {.max_rounds = 3});
        l.createRoundText(*s.talon, "nn");
        l.defaultStackGroups();
    }
    void startGame() override { _startDealNumRowsAndDealSingleRow(7); }
    void redealCards() override {
        while (!s.talon->cards.empty()) s.talon->dealRowAvail({.frames = 4});
    }
};

// One foundation per rank, Six to King, twelve cards each: every foundation
// repeats the order of suits the fullest one laid down.
struct Choice_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!RK_FoundationStack::acceptsCards(from_stack, cs)) return false;
        const std::size_t i = cards.size();
        for (const Stack* f : game->s.foundations)
            if (f->cards.size() > i) return cs.front()->suit == f->cards[i]->suit;
        return true;
    }
};

struct Choice : Game {
    explicit Choice(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_AC; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int rows = 8, playcards = 16, decks = gameinfo.decks;
        const int m = std::max(8, rows);
        setSize(XM + m * XS, YM + 2 * YS + (playcards + 4 * decks) * l.YOFFSET);
        for (int i = 0; i < 8; ++i) {
            Stack& f = addStack<Choice_Foundation>(XM + (m - 8) * XS / 2 + i * XS, YM,
                                                  {.suit = ANY_SUIT, .base_rank = i + 5, .dir = 0,
                                                   .max_cards = 4 * decks});
            fanDown(f, l);
            s.foundations.push_back(&f);
        }
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&addStack<AC_RowStack>(XM + (m - rows) * XS / 2 + i * XS,
                                                    YM + YS + 4 * decks * l.YOFFSET));
        s.talon = &addStack<InitialDealTalonStack>(width - XS, height - YS);
        l.defaultStackGroups();
    }
    void startGame() override { _startDealNumRowsAndDealSingleRow(11); }
};

}  // namespace

void registerCapricieuseGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int BAKERS_DOZEN = GT_BAKERS_DOZEN | GT_OPEN;
    const DealtCounts CAPRICIEUSE_DEAL{.foundations = same(8, 1), .rows = same(12, 8)};
    registerTable(gm, {
        game<Capricieuse>({.id = 292, .name = n_("Capricieuse"), .game_type = BAKERS_DOZEN, .decks = 2,
            .redeals = 2, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Capricious")},
            .dealt = CAPRICIEUSE_DEAL}),
        game<Nationale>({.id = 293, .name = n_("Nationale"), .game_type = BAKERS_DOZEN, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Zigzag Course")},
            .dealt = CAPRICIEUSE_DEAL}),
        game<Strata>({.id = 606, .name = n_("Strata"), .game_type = BAKERS_DOZEN | GT_STRIPPED, .decks = 2,
            .redeals = 2, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Persian Patience"), n_("Bezique")},
            .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.foundations = same(8, 0), .rows = same(8, 8)}}),
        game<Fifteen>({.id = 673, .name = n_("Fifteen"), .game_type = BAKERS_DOZEN, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(14, 7) + same(1, 6)}}),
        game<Choice>({.id = 755, .name = n_("Choice"), .game_type = GT_3DECK_TYPE | GT_OPEN | GT_ORIGINAL | GT_STRIPPED,
            .decks = 3, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .ranks = std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.foundations = same(8, 0), .rows = same(8, 12)}}),
    });
}

}  // namespace tavro
