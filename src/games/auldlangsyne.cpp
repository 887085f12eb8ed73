// The Tam O'Shanter family: a card dealt onto each row per click, rows that
// build nothing, and foundations that take the rows' top cards regardless
// of suit. The variants start with the Aces home, redeal by gathering the
// rows, tie foundations to their rows, or build up and down.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

std::size_t indexIn(const StackList& list, const Stack* stack) {
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), stack) - list.begin());
}

// ---------------------------------------------------------------------------
// Tam O'Shanter and Auld Lang Syne

struct TamOShanterKnobs {
    int rows = 4;
    int playcards = 12;
    bool texts = false;               // the round text, the talon a little lower
    std::optional<int> yoffset = {};  // the rows' fan; the card set's by default
};

class TamOShanter : public Game {
public:
    explicit TamOShanter(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        Foundation_Class = stackKind<RK_FoundationStack>();
        RowStack_Class = stackKind<BasicRowStack>({.max_move = 1, .max_accept = 0});
    }
    void createGame() override {
        Layout l(*this);
        const int yoffset = knobs.yoffset.value_or(l.YOFFSET);
        const int max_rows = std::max(knobs.rows, 4 * gameinfo.decks);
        setSize(l.XM + (2 + max_rows) * l.XS, l.YM + 2 * l.YS + knobs.playcards * yoffset);
        s.talon = &talonAt(*this, Talon_Class, l.XM, knobs.texts ? l.YM + l.YS / 2 : l.YM);
        l.createText(*s.talon, "s");
        if (knobs.texts) l.createRoundText(*s.talon, "nn");
        int x = l.XM + 2 * l.XS;
        for (int i = 0; i < 4 * gameinfo.decks; ++i, x += l.XS)
            s.foundations.push_back(&Foundation_Class(x, l.YM, *this, {.suit = i % 4}));
        x = l.XM + 2 * l.XS;
        for (int i = 0; i < knobs.rows; ++i, x += l.XS) {
            Stack& r = RowStack_Class(x, l.YM + l.YS, *this);
            r.CARD_YOFFSET = yoffset;
            s.rows.push_back(&r);
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
    }
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }

protected:
    TamOShanterKnobs knobs;
};

// The Aces go home first, clubs, spades, hearts, diamonds.
struct AuldLangSyne : TamOShanter {
    using TamOShanter::TamOShanter;
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        TamOShanter::startGame();
    }
};

struct OldFashioned : AuldLangSyne {
    explicit OldFashioned(const GameInfo& gi) : AuldLangSyne(gi) { knobs = {.rows = 6, .playcards = 8}; }
};

// ---------------------------------------------------------------------------
// Amazons

constexpr int AMAZONS_FOUNDATION_CARDS = 7;

// Redeals without end, unshuffled, and feeds only the rows whose
// foundation is not yet complete.
struct Amazons_Talon : RedealTalonStack {
    using RedealTalonStack::RedealTalonStack;
    bool canDealCards() const override { return !game->isGameWon(); }
    int dealCards(bool sound = false) override {
        if (cards.empty()) redealCards({.frames = 4});
        StackList rows;
        const Game& g = *game;
        for (std::size_t i = 0; i < g.s.rows.size(); ++i)
            if (g.s.foundations.at(i)->cards.size() < AMAZONS_FOUNDATION_CARDS) rows.push_back(g.s.rows[i]);
        return dealRowAvail({.rows = rows, .sound = sound});
    }
};

// Ace, Seven to Queen, any suit; each card from the foundation's own row,
// but an Ace or a Queen from any row.
struct Amazons_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!AbstractFoundationStack::acceptsCards(from_stack, cs)) return false;
        const StackList& rows = game->s.rows;
        if (!contains(rows, from_stack)) return false;
        const AbstractCard& card = *cs.front();
        if (cards.empty()) return card.rank == ACE;
        const int top = cards.back()->rank;
        const int expected = (top == ACE ? 5 : top) + 1;
        if (card.rank != expected) return false;
        return card.rank == QUEEN || indexIn(rows, from_stack) == indexIn(game->s.foundations, this);
    }
};

struct Amazons : AuldLangSyne {
    explicit Amazons(const GameInfo& gi) : AuldLangSyne(gi) {
        Talon_Class = stackKind<Amazons_Talon>({.max_rounds = UNLIMITED_REDEALS});
        Foundation_Class = StackWrapper{stackKind<Amazons_Foundation>(),
                                        {.suit = ANY_SUIT, .max_cards = AMAZONS_FOUNDATION_CARDS}};
    }
    CardList _shuffleHook(CardList cards) override { return cards; }
    void startGame() override { TamOShanter::startGame(); }
};

// ---------------------------------------------------------------------------
// Scuffle and Acquaintance: three rounds

// An empty talon gathers the rows (shuffled or not) and deals again at once;
// in the last round it stops when empty.
struct Scuffle_Talon : RedealTalonStack {
    using RedealTalonStack::RedealTalonStack;
    bool canDealCards() const override {
        if (round == max_rounds) return !cards.empty();
        return !game->isGameWon();
    }
    int dealCards(bool sound = false) override { return dealCards(sound, true); }
    int dealCards(bool sound, bool shuffle) {
        if (cards.empty()) redealCards({.shuffle = shuffle, .frames = 4});
        return dealRowAvail({.sound = sound});
    }
};

struct Acquaintance_Talon : Scuffle_Talon {
    using Scuffle_Talon::Scuffle_Talon;
    int dealCards(bool sound = false) override { return Scuffle_Talon::dealCards(sound, false); }
};

// The rows are squared: only each top card shows.
struct Scuffle : AuldLangSyne {
    explicit Scuffle(const GameInfo& gi) : AuldLangSyne(gi) {
        Talon_Class = stackKind<Scuffle_Talon>({.max_rounds = 3});
        knobs = {.texts = true, .yoffset = 0};
    }
};

struct Acquaintance : AuldLangSyne {
    explicit Acquaintance(const GameInfo& gi) : AuldLangSyne(gi) {
        Talon_Class = stackKind<Acquaintance_Talon>({.max_rounds = 3});
        knobs = {.texts = true};
    }
};

struct DoubleAcquaintance : Acquaintance {
    explicit DoubleAcquaintance(const GameInfo& gi) : Acquaintance(gi) { knobs = {.rows = 8, .texts = true}; }
};

// ---------------------------------------------------------------------------
// Ants

// Up or down by one rank in any suit, King and Ace adjacent, for the whole deck.
struct Formic_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!AbstractFoundationStack::acceptsCards(from_stack, cs) || cards.empty()) return false;
        const int top = cards.back()->rank, rank = cs.front()->rank;
        return rankMod(top + 1, 13) == rank || rankMod(top - 1, 13) == rank;
    }
    std::string getHelp() const override { return _("Foundation. Build up or down regardless of suit."); }
};

struct Formic : TamOShanter {
    using TamOShanter::TamOShanter;
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 6 * l.XS, l.YM + 2 * l.YS + 12 * l.YOFFSET);
        s.talon = &addStack<DealRowTalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "s");
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<Formic_Foundation>(
                l.XM + (i + 2) * l.XS, l.YM,
                {.suit = ANY_SUIT, .base_rank = ANY_RANK, .max_move = 0, .max_cards = 52}));
        for (int i = 0; i < 4; ++i) {
            Stack& r = addStack<BasicRowStack>(l.XM + (i + 2) * l.XS, l.YM + l.YS, {.max_move = 1, .max_accept = 0});
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        l.defaultStackGroups();
    }
    // The first card of each suit from the bottom of the shuffled deck starts
    // a foundation: clubs on the first, then spades, hearts and diamonds.
    CardList _shuffleHook(CardList cards) override {
        CardList first(4, nullptr);
        CardList rest;
        for (AbstractCard* c : cards) {
            AbstractCard*& slot = first.at(static_cast<std::size_t>(c->suit));
            if (!slot)
                slot = c;
            else
                rest.push_back(c);
        }
        for (auto it = first.rbegin(); it != first.rend(); ++it) rest.push_back(*it);
        return rest;
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        TamOShanter::startGame();
    }
};

}  // namespace

void registerAuldLangSyneGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const auto deal = [](int talon, int home, int foundations, int rows) {
        return DealtCounts{.talon = talon, .foundations = same(foundations, home), .rows = same(rows, 1)};
    };
    registerTable(gm, {
        game<TamOShanter>({.id = 172, .name = n_("Tam O'Shanter"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .dealt = deal(48, 0, 4, 4)}),
        game<AuldLangSyne>({.id = 95, .name = n_("Auld Lang Syne"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .altnames = {n_("Patience")}, .dealt = deal(44, 1, 4, 4)}),
        game<Amazons>({.id = 406, .name = n_("Amazons"), .game_type = GT_NUMERICA | GT_STRIPPED, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_LUCK, .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11},
            .dealt = deal(24, 0, 4, 4)}),
        game<Acquaintance>({.id = 490, .name = n_("Acquaintance"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = deal(44, 1, 4, 4)}),
        game<Scuffle>({.id = 553, .name = n_("Scuffle"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .dealt = deal(44, 1, 4, 4)}),
        game<DoubleAcquaintance>({.id = 560, .name = n_("Double Acquaintance"), .game_type = GT_NUMERICA,
            .decks = 2, .redeals = 2, .skill_level = SL_BALANCED, .dealt = deal(88, 1, 8, 8)}),
        game<Formic>({.id = 688, .name = n_("Ants"), .game_type = GT_GOLF, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Formic")}, .dealt = deal(44, 1, 4, 4)}),
        game<OldFashioned>({.id = 866, .name = n_("Old Fashioned"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .dealt = deal(42, 1, 4, 6)}),
    });
}

}  // namespace tavro
