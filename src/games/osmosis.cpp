// The Osmosis family: foundations built by suit regardless of rank, each tied
// to another. In the Osmium games every foundation repeats, card by card, the
// ranks of the longest one; in the Osmosis games a foundation starts with the
// rank that started the one before it and takes only ranks already there.
// Cards come from short rows and a talon (Osmium, Osmium II, Osmosis, Peek),
// from an open layout (Open Osmium, Open Peek, Genesis, Genesis +) or from a
// talon alone (Bridesmaids). Dimensions builds three piles by rank or suit.
#include <algorithm>
#include <cstddef>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// A shorter foundation follows the ranks of the longest one, in its order;
// a longest one takes any rank of its suit.
class Osmium_Foundation : public AbstractFoundationStack {
public:
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        const StackList& fs = game->s.foundations;
        const Stack* longest = *std::max_element(fs.begin(), fs.end(), [](const Stack* a, const Stack* b) {
            return a->cards.size() < b->cards.size();
        });
        if (cards.size() >= longest->cards.size()) return true;
        return cs.front()->rank == longest->cards[cards.size()]->rank;
    }
    std::string getHelp() const override { return _("Foundation. Build in suit regardless of rank."); }
};

// A chain: the first foundation takes its first card's suit; each later one
// starts with the rank that started the one before it, then takes its own
// suit in the ranks that the one before it already holds.
class Osmosis_Foundation : public AbstractFoundationStack {
public:
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        const StackList& fs = game->s.foundations;
        const auto at = std::find(fs.begin(), fs.end(), this);
        const AbstractCard& c = *cs.front();
        if (at == fs.begin() || at == fs.end()) return cards.empty() || c.suit == cards.front()->suit;
        const Stack& before = **(at - 1);
        if (before.cards.empty()) return false;
        if (cards.empty()) return c.rank == before.cards.front()->rank;
        return c.suit == cards.front()->suit &&
               std::any_of(before.cards.begin(), before.cards.end(),
                           [&](const AbstractCard* k) { return k->rank == c.rank; });
    }
    std::string getHelp() const override { return _("Foundation. Build in suit regardless of rank."); }
};

// Any card starts it; then a card of the top card's rank or suit.
class Dimensions_Foundation : public AbstractFoundationStack {
public:
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (from_stack == this || cs.size() != 1) return false;
        if (cards.empty()) return true;
        return cs.front()->rank == cards.back()->rank || cs.front()->suit == cards.back()->suit;
    }
    std::string getHelp() const override { return _("Foundation."); }
};

// The foundations of the chain games take any suit, fixed by their first card.
StackFactory anySuitOsmosisFoundation() {
    return FullStackWrapper{stackKind<Osmosis_Foundation>(), {.suit = ANY_SUIT, .base_rank = ANY_RANK, .max_move = 0}};
}

struct OsmiumKnobs {
    int num_deal = 1;
    // Whether the rows' lower cards are dealt face up.
    int flip = 0;
};

// Four rows of four, the top card face up; a talon dealt to a waste without
// limit. The talon's top card is the base card, which fixes the first rank
// of every foundation.
class Osmium : public Game {
public:
    explicit Osmium(const GameInfo& gi) : Game(gi) { Foundation_Class = stackKind<Osmium_Foundation>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(3 * XM + 3 * XS + 17 * l.XOFFSET, YM + 4 * YS);
        for (int i = 0; i < 4; ++i) {
            Stack& r = addStack<BasicRowStack>(XM, YM + i * YS, {.max_move = 1, .max_accept = 0});
            fanRight(r, l);
            s.rows.push_back(&r);
        }
        for (int i = 0; i < 4; ++i) {
            Stack& f = Foundation_Class(2 * XM + XS + 4 * l.XOFFSET, YM + i * YS, *this,
                                        {.suit = i, .base_rank = ANY_RANK, .max_move = 0});
            fanRight(f, l);
            s.foundations.push_back(&f);
        }
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), width - XS, YM + YS,
                           {.max_rounds = UNLIMITED_REDEALS, .num_deal = knobs.num_deal});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(width - XS, YM + 2 * YS);
        l.createText(*s.waste, "sw");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        const AbstractCard* base = s.talon->cards.back();
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(base->suit * gameinfo.decks)));
        dealRows();
        s.talon->dealCards();
    }

protected:
    OsmiumKnobs knobs;

    // Three cards down (up with flip) and one face up to each row.
    void dealRows() {
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.flip = knobs.flip});
        s.talon->dealRow();
    }
};

struct OsmiumII : Osmium {
    explicit OsmiumII(const GameInfo& gi) : Osmium(gi) { knobs.flip = 1; }
};

// The chain rule, three cards a deal; the first card after the rows starts
// the first foundation.
struct Osmosis : Osmium {
    explicit Osmosis(const GameInfo& gi) : Osmium(gi) {
        Foundation_Class = anySuitOsmosisFoundation();
        knobs.num_deal = 3;
    }
    void startGame() override {
        startDealSample();
        dealRows();
        s.talon->dealRow({.rows = StackList{s.foundations.front()}});
        s.talon->dealCards();
    }
};

struct Peek : Osmosis {
    explicit Peek(const GameInfo& gi) : Osmosis(gi) { knobs.flip = 1; }
};

// Every card open: four rows of five and thirty-two single reserves.
class OpenOsmium : public Game {
public:
    explicit OpenOsmium(const GameInfo& gi) : Game(gi) { Foundation_Class = stackKind<Osmium_Foundation>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, XO = l.XOFFSET;
        const int w = 10 * XM + 10 * XS + 18 * XO;
        setSize(w, YM + 4 * YS);
        for (int i = 0; i < 4; ++i) {
            Stack& r = addStack<BasicRowStack>(XM, YM + i * YS, {.max_move = 1, .max_accept = 0});
            fanRight(r, l);
            s.rows.push_back(&r);
        }
        for (int i = 0; i < 4; ++i) {
            Stack& f = Foundation_Class(2 * XM + XS + 5 * XO, YM + i * YS, *this,
                                        {.suit = i, .base_rank = ANY_RANK, .max_move = 0});
            fanRight(f, l);
            s.foundations.push_back(&f);
        }
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 8; ++j)
                s.reserves.push_back(
                    &addStack<OpenStack>(2 * XM + 2 * XS + 18 * XO + j * XS, YM + i * YS, {.max_accept = 0}));
        s.talon = &talonAt(*this, stackKind<InitialDealTalonStack>(), w - XS, YM + 3 * YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        _dealNumRows(5);
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
    }
};

struct OpenPeek : OpenOsmium {
    explicit OpenPeek(const GameInfo& gi) : OpenOsmium(gi) { Foundation_Class = anySuitOsmosisFoundation(); }
};

struct GenesisKnobs {
    int rows = 13;
    bool reserves = false;
};

// Thirteen columns of a card over three; the foundations are chained by suit,
// clubs first.
class Genesis : public Game {
public:
    explicit Genesis(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, YO = l.YOFFSET;
        const int rows = knobs.rows;
        const int w = XM + rows * XS, h = YM + 3 * YS + 15 * YO;
        setSize(w, h);
        for (int i = 0; i < 4; ++i) {
            Stack& f = addStack<Osmosis_Foundation>(XM + ((rows - 4) * XS) / 2 + i * XS, YM,
                                                    {.suit = i, .base_rank = ANY_RANK, .max_move = 0});
            fanDown(f, l);
            s.foundations.push_back(&f);
        }
        for (const int y : {h - 2 * YS - 3 * YO, h - YS - 3 * YO})
            for (int i = 0; i < rows; ++i) s.rows.push_back(&addStack<BasicRowStack>(XM + i * XS, y));
        if (knobs.reserves) {
            s.reserves.push_back(&addStack<ReserveStack>(XM, YM));
            s.reserves.push_back(&addStack<ReserveStack>(w - XS, YM));
        }
        s.talon = &talonAt(*this, stackKind<InitialDealTalonStack>(), XM, YM);
        l.defaultStackGroups();
    }
    void startGame() override {
        const StackList lower = slice(s.rows, static_cast<std::size_t>(knobs.rows));
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.rows = lower, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 0, static_cast<std::size_t>(knobs.rows))});
    }

protected:
    GenesisKnobs knobs;
};

// Two free cells at the top corners.
struct GenesisPlus : Genesis {
    explicit GenesisPlus(const GameInfo& gi) : Genesis(gi) { knobs.reserves = true; }
};

// A talon alone, three cards at a time and turned without limit; the chained
// foundations take any suit, and the first card starts the first of them.
class Bridesmaids : public Game {
public:
    explicit Bridesmaids(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 3 * XS + 12 * l.XOFFSET, YM + 4 * YS);
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM, YM,
                           {.max_rounds = UNLIMITED_REDEALS, .num_deal = 3});
        l.createText(*s.talon, "se");
        s.waste = &addStack<WasteStack>(XM, YM + YS);
        l.createText(*s.waste, "se");
        for (int i = 0; i < 4; ++i) {
            Stack& f = addStack<Osmosis_Foundation>(XM + 2 * XS, YM + i * YS,
                                                    {.suit = ANY_SUIT, .base_rank = ANY_RANK, .max_move = 0});
            fanRight(f, l);
            s.foundations.push_back(&f);
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations.front());
        s.talon->dealCards();
    }
};

// One pass through the talon onto three piles of matching rank or suit.
class Dimensions : public Game {
public:
    explicit Dimensions(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 3 * XS + 24 * l.XOFFSET, YM + 3 * YS);
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "se");
        s.waste = &addStack<WasteStack>(XM, YM + YS);
        l.createText(*s.waste, "se");
        for (int i = 0; i < 3; ++i) {
            Stack& f = addStack<Dimensions_Foundation>(
                XM + 2 * XS, YM + i * YS,
                {.suit = ANY_SUIT, .base_rank = ANY_RANK, .max_move = 0, .max_cards = 52});
            fanRight(f, l);
            s.foundations.push_back(&f);
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealCards();
    }
};

}  // namespace

void registerOsmosisGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const DealtCounts OSMIUM_DEAL{.talon = 34, .waste = 1, .foundations = spread(4, 1), .rows = same(4, 4),
                                  .rows_face_up = same(4, 1)};
    const DealtCounts OSMOSIS_DEAL{.talon = 32, .waste = 3, .foundations = {1, 0, 0, 0}, .rows = same(4, 4),
                                   .rows_face_up = same(4, 1)};
    const DealtCounts OPEN_DEAL{.foundations = same(4, 0), .rows = same(4, 5), .reserves = same(32, 1)};
    const DealtCounts GENESIS_DEAL{.foundations = same(4, 0), .rows = same(13, 1) + same(13, 3)};
    DealtCounts osmium_ii = OSMIUM_DEAL, peek = OSMOSIS_DEAL, genesis_plus = GENESIS_DEAL;
    osmium_ii.rows_face_up = peek.rows_face_up = same(4, 4);
    genesis_plus.reserves = same(2, 0);
    constexpr int OPEN_ORIGINAL = GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL;
    registerTable(gm, {
        game<Osmium>({.id = 59, .name = n_("Osmium"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK, .dealt = OSMIUM_DEAL}),
        game<OsmiumII>({.id = 60, .name = n_("Osmium II"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK, .dealt = osmium_ii}),
        game<OpenOsmium>({.id = 298, .name = n_("Open Osmium"), .game_type = OPEN_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = OPEN_DEAL}),
        game<Genesis>({.id = 370, .name = n_("Genesis"), .game_type = OPEN_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = GENESIS_DEAL}),
        game<GenesisPlus>({.id = 371, .name = n_("Genesis +"), .game_type = OPEN_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = genesis_plus}),
        game<Bridesmaids>({.id = 409, .name = n_("Bridesmaids"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 48, .waste = 3, .foundations = {1, 0, 0, 0}}}),
        game<Osmosis>({.id = 715, .name = n_("Osmosis"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Treasure Trove")},
            .dealt = OSMOSIS_DEAL}),
        game<Peek>({.id = 716, .name = n_("Peek"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK, .dealt = peek}),
        game<OpenPeek>({.id = 856, .name = n_("Open Peek"), .game_type = OPEN_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = OPEN_DEAL}),
        game<Dimensions>({.id = 864, .name = n_("Dimensions"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.talon = 51, .waste = 1, .foundations = same(3, 0)}}),
    });
}

}  // namespace tavro
