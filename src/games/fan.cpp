// The Fan family: the whole deck dealt face up at once into many short rows
// spread to the right (the fans), the four suits built up on the
// foundations, and nothing left in the talon.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/host/host.h"
#include "engine/core/options.h"
#include "engine/core/cards.h"
#include "engine/host/canvas.h"
#include "engine/core/value.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/solver/solver.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "games/basecard.h"
#include "games/family.h"
#include "games/kingsbelow.h"

namespace tavro {
namespace {

struct Fan_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
};

// The redeal of La Belle Lucie: the rows gathered whole, shuffled and dealt
// out again in threes, the last row taking what is left.
class LaBelleLucie_Talon : public TalonStack {
public:
    using TalonStack::TalonStack;
    bool canDealCards() const override { return round != max_rounds && !game->isGameWon(); }
    int dealCards(bool sound = false) override {
        TAVRO_ASSERT_MSG(cards.empty(), str() + " redeals while it still holds cards");
        Game& g = *game;
        const int n = gather();
        if (n == 0) return 0;
        g.shuffleStackMove(*this);
        g.nextRoundMove(*this);
        if (sound) g.startDealSample();
        deal();
        if (sound) g.stopSamples();
        return n;
    }

protected:
    virtual int gather() {
        int n = 0;
        for (Stack* r : game->s.rows) {
            const int k = static_cast<int>(r->cards.size());
            if (k) game->moveMove(k, *r, *this, 0);
            n += k;
        }
        return n;
    }
    virtual void deal() {
        const StackList& rows = game->s.rows;
        const std::size_t n = std::min(cards.size(), 3 * rows.size());
        for (std::size_t pass = 0; pass < 3; ++pass) {
            const int frames = pass < 2 ? 0 : 4;
            for (std::size_t i = 0; i < (n + pass) / 3; ++i) {
                if (!cards.back()->face_up) game->flipMove(*this);
                game->moveMove(1, *this, *rows[i], frames);
            }
        }
    }
};

// Aces met while dealing go home; what the rows do not take waits face down
// in the reserve, which the redeal gathers too.
class Intelligence_Talon : public LaBelleLucie_Talon {
public:
    using LaBelleLucie_Talon::LaBelleLucie_Talon;
    int dealToStacks(const StackList& stacks, int flip = 1, int reverse = 0, int frames = -1) override {
        return dealToStacksOrFoundations(stacks, flip, reverse, frames);
    }

protected:
    int gather() override {
        Game& g = *game;
        Stack& reserve = *g.s.reserves.front();
        int n = static_cast<int>(reserve.cards.size());
        if (n) g.moveMove(n, reserve, *this, 0);
        for (Stack* r : g.s.rows) {
            for (; !r->cards.empty(); ++n) {
                g.moveMove(1, *r, *this, 0);
                g.flipMove(*this);
            }
        }
        return n;
    }
    void deal() override {
        for (Stack* r : game->s.rows)
            while (r->cards.size() < 3) {
                if (cards.empty()) return;
                dealToStacksOrFoundations({r}, 1, 0, 4);
            }
        if (!cards.empty()) game->moveMove(static_cast<int>(cards.size()), *this, *game->s.reserves.front(), 0);
    }
};

// The face-down stock of Intelligence: nothing goes in or out by hand.
class Intelligence_ReserveStack : public DealRow_StackMethods<ReserveStack> {
public:
    Intelligence_ReserveStack(double x, double y, Game& game, const StackArgs& args = {})
        : DealRow_StackMethods(x, y, game, args.filled({.max_move = 0, .max_accept = 0,
                                                        .max_cards = UNLIMITED_CARDS})) {}
    int dealToStacks(const StackList& stacks, int flip = 1, int reverse = 0, int frames = -1) override {
        return dealToStacksOrFoundations(stacks, flip, reverse, frames);
    }
    bool canFlipCard() const override { return false; }
};

// An emptied row takes three cards from the reserve, Aces going home.
struct Intelligence_RowStack : UD_SS_RowStack {
    using UD_SS_RowStack::UD_SS_RowStack;
    void fillStack() override {
        Stack* reserve = game->s.reserves.empty() ? nullptr : game->s.reserves.front();
        if (cards.empty() && reserve && !reserve->cards.empty()) {
            auto& stock = static_cast<Intelligence_ReserveStack&>(*reserve);
            const bool sound = game->app && game->app->opt && game->app->opt->sound;
            deal_detail::startDealSound(stock, sound, -1);
            for (int i = 0; i < 3 && !stock.cards.empty(); ++i) stock.dealToStacks({this});
            deal_detail::stopDealSound(stock, sound);
        }
        UD_SS_RowStack::fillStack();
    }
};

// The rows gathered card by card, face down, and shuffled; the game deals them.
class FascinationFan_Talon : public RedealTalonStack {
public:
    using RedealTalonStack::RedealTalonStack;
    int dealCards(bool sound = false) override { return redealCards({.sound = sound, .shuffle = true}); }
};

// The highlight of rows that collect cards of one rank.
bool sameRank(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.rank == c2.rank;
}

struct FanKnobs {
    // Rows per line of the table, top line first.
    std::vector<int> rows = {5, 5, 5, 3};
    // The cards a row is laid out for.
    int playcards = 9;
    int reserves = 0;
    bool texts = false;
};

class Fan : public Game {
public:
    explicit Fan(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Classes = {stackKind<SS_FoundationStack>()};
        ReserveStack_Class = stackKind<ReserveStack>();
        RowStack_Class = stackKind<KingSS_RowStack>();
        Hint_Class = hintKind<Fan_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override { createTable(); }
    void startGame() override {
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = slice(s.rows, 0, 17), .frames = 0});
        _startAndDealRow();
    }
    // Fans are read card by card: no pile of a row is worth highlighting.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

protected:
    FanKnobs knobs;
    // Each kind makes four foundations, one per suit; two decks list two.
    std::vector<StackFactory> Foundation_Classes;

    std::unique_ptr<Layout> createTable() {
        auto l = std::make_unique<Layout>(*this);
        const int XM = l->XM, YM = l->YM, XS = l->XS, YS = l->YS;
        int w = std::max(2 * XS, XS + (knobs.playcards - 1) * l->XOFFSET);
        w = std::min(3 * XS, w);
        w = (w + 1) & ~1;
        const int lines = static_cast<int>(knobs.rows.size());
        const int width = XM + *std::max_element(knobs.rows.begin(), knobs.rows.end()) * w;
        setSize(width, YM + (1 + lines) * YS);
        const int decks = gameinfo.decks;
        const int places = decks * 4;
        int x = 0, step = XS;
        if (knobs.reserves > 0) {
            for (int i = 0; i < knobs.reserves; ++i) s.reserves.push_back(&ReserveStack_Class(XM + i * XS, YM, *this));
            x = width - places * XS;
        } else {
            const int dx = (width - places * XS) / (places + 1);
            x = XM + dx;
            step = dx + XS;
        }
        for (const StackFactory& kind : Foundation_Classes)
            for (int suit = 0; suit < 4; ++suit, x += step)
                s.foundations.push_back(&kind(x, YM, *this, {.suit = suit}));
        for (int i = 0; i < lines; ++i)
            for (int j = 0; j < knobs.rows[static_cast<std::size_t>(i)]; ++j) {
                Stack& row = RowStack_Class(XM + j * w, YM + (i + 1) * YS, *this, {.max_move = 1, .max_accept = 1});
                fanRight(row, *l);
                s.rows.push_back(&row);
            }
        s.talon = &talonAt(*this, Talon_Class, width - XS, height - YS);
        if (knobs.texts) l->createRoundText(*s.talon, "nn");
        l->defaultStackGroups();
        return l;
    }
};

struct FanGame : Fan {
    explicit FanGame(const GameInfo& gi) : Fan(gi) { Solver_Class = OrbexWrapper{{.preset = "fan"}}; }
};

// Alternate colours on the rows; the highlight still looks for a suit.
struct CeilingFan : Fan {
    explicit CeilingFan(const GameInfo& gi) : Fan(gi) { RowStack_Class = stackKind<KingAC_RowStack>(); }
};

// Down regardless of suit, an empty row stays empty; each foundation goes up
// in alternate colours from the Ace of its suit.
struct ScotchPatience : Fan {
    explicit ScotchPatience(const GameInfo& gi) : Fan(gi) {
        Foundation_Classes = {stackKind<AC_FoundationStack>()};
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs.playcards = 8;
    }
};

// Up or down regardless of suit, never more than three cards to a row.
struct Shamrocks : Fan {
    explicit Shamrocks(const GameInfo& gi) : Fan(gi) {
        RowStack_Class = stackKind<UD_RK_RowStack>({.base_rank = NO_RANK, .max_cards = 3});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs.playcards = 4;
    }
};

// No King lies above another card of its three-card row; the lone card of
// the last row stays as dealt.
struct ShamrocksII : Shamrocks {
    using Shamrocks::Shamrocks;
    CardList _shuffleHook(CardList cards) override {
        // The hook's list is read in dealing order, first card first.
        const CardList dealing_order(cards.rbegin(), cards.rend());
        return kingsToTheBottomOfTheirRows(dealing_order, 17, cards.size() - 1);
    }
};

// Two free cells; runs of a suit move as far as the free cells allow.
struct FreeFan : Fan {
    explicit FreeFan(const GameInfo& gi) : Fan(gi) {
        RowStack_Class = FullStackWrapper{stackKind<SuperMoveSS_RowStack>(), {.base_rank = KING}};
        Solver_Class = OrbexWrapper{{.sbb = "suit", .esf = "kings"}};
        knobs = {.playcards = 8, .reserves = 2};
    }
};

// Sixteen rows of three and the Aces at home from the start.
struct BoxFan : Fan {
    explicit BoxFan(const GameInfo& gi) : Fan(gi) {
        RowStack_Class = stackKind<KingAC_RowStack>();
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        knobs.rows = {4, 4, 4, 4};
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, cardsOfRank(ACE)); }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(2);
        s.talon->dealRow({.rows = s.foundations});
    }
};

// Two decks in 35 rows, up or down by suit; an empty row stays empty.
struct HouseInTheWood : Fan {
    explicit HouseInTheWood(const GameInfo& gi) : Fan(gi) {
        Foundation_Classes = {stackKind<SS_FoundationStack>(), stackKind<SS_FoundationStack>()};
        RowStack_Class = stackKind<UD_SS_RowStack>({.base_rank = NO_RANK});
        knobs.rows = {6, 6, 6, 6, 6, 5};
    }
    void startGame() override {
        s.talon->dealRow({.rows = slice(s.rows, 0, 34), .frames = 0});
        _startDealNumRowsAndDealSingleRow(1);
    }
};

// The second deck's foundations go down from the King.
struct HouseOnTheHill : HouseInTheWood {
    explicit HouseOnTheHill(const GameInfo& gi) : HouseInTheWood(gi) {
        Foundation_Classes = {stackKind<SS_FoundationStack>(),
                              stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1})};
    }
};

// Three deals in all: each redeal gathers the rows, shuffles them and deals
// them out in threes.
struct LaBelleLucie : Fan {
    explicit LaBelleLucie(const GameInfo& gi) : Fan(gi) {
        Talon_Class = stackKind<LaBelleLucie_Talon>({.max_rounds = 3});
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = NO_RANK});
        knobs.texts = true;
    }
};

struct SuperFlowerGarden : LaBelleLucie {
    explicit SuperFlowerGarden(const GameInfo& gi) : LaBelleLucie(gi) {
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
};

// The Aces start at home and stay there; sixteen rows of three.
struct Trefoil : LaBelleLucie {
    explicit Trefoil(const GameInfo& gi) : LaBelleLucie(gi) {
        GAME_VERSION = 2;
        Foundation_Classes = {stackKind<SS_FoundationStack>({.min_cards = 1})};
        knobs.rows = {5, 5, 5, 1};
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, cardsOfRank(ACE)); }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(2);
        s.talon->dealRow({.rows = s.foundations});
    }
};

// A card goes on a card of the same rank.
struct School : Fan {
    explicit School(const GameInfo& gi) : Fan(gi) {
        Talon_Class = stackKind<LaBelleLucie_Talon>({.max_rounds = 3});
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = NO_RANK, .dir = 0});
        HighlightMatch_Rule = &sameRank;
        knobs = {.rows = {5, 5, 5, 1}, .playcards = 10, .texts = true};
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, cardsOfRank(ACE)); }
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(2);
        s.talon->dealRow({.rows = s.foundations});
    }
};

// Once in the game the card under a row's top card may be played: the top
// card is dropped on the draw reserve, the card under it goes where it
// fits, and the top card comes back.
class ThreeShufflesAndADraw;

struct ThreeShufflesAndADraw_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    // Where the card under the top card would go: the foundations first,
    // then the other rows.
    Stack* _canDrawCard() const {
        if (cards.size() < 2) return nullptr;
        const CardList under{cards[cards.size() - 2]};
        for (Stack* f : game->s.foundations)
            if (f->acceptsCards(this, under)) return f;
        for (Stack* r : game->s.rows)
            if (r != this && r->acceptsCards(this, under)) return r;
        return nullptr;
    }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
};

class ThreeShufflesAndADraw_ReserveStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
    void updateModel(int undo, int flags) override;
    void updateText() override;
};

class ThreeShufflesAndADraw : public LaBelleLucie {
public:
    explicit ThreeShufflesAndADraw(const GameInfo& gi) : LaBelleLucie(gi) {
        RowStack_Class = stackKind<ThreeShufflesAndADraw_RowStack>({.base_rank = NO_RANK});
    }
    bool draw_done = false;

    void createGame() override { addDrawReserve(*createTable()); }
    void startGame() override {
        resetDraw();
        Fan::startGame();
    }
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value(draw_done ? 1 : 0)); }
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        if (!v.isInteger() || v.asInt() < 0 || v.asInt() > 1) throw ReadError(damagedFileMessage());
        loadinfo.extra["draw_done"] = std::move(v);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("draw_done");
        if (it != loaded.loadinfo.extra.end()) draw_done = it->second.asInt() != 0;
    }

protected:
    void resetDraw() {
        draw_done = false;
        s.reserves.front()->updateText();
    }
    // On the free place of the last, shorter line.
    void addDrawReserve(Layout& l) {
        Stack& r = addStack<ThreeShufflesAndADraw_ReserveStack>(s.rows.at(3)->x, s.rows.back()->y);
        s.reserves.push_back(&r);
        r.texts.misc =
            l.createGameText({.x = static_cast<int>(r.x) + l.CW / 2, .y = static_cast<int>(r.y) + l.CH / 2});
        r.updateText();
        l.defaultStackGroups();
    }
};

void ThreeShufflesAndADraw_RowStack::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    Game& g = *game;
    if (g.s.reserves.empty() || &to_stack != g.s.reserves.front()) {
        SS_RowStack::moveMove(ncards, to_stack, frames, shadow);
        return;
    }
    Stack* f = _canDrawCard();
    TAVRO_ASSERT_MSG(f, str() + " draws a card that fits nowhere");
    g.updateStackMove(to_stack, 2 | 16);
    g.moveMove(1, *this, to_stack, frames, shadow);
    g.updateStackMove(to_stack, 64 | 2 | 1);
    g.updateStackMove(to_stack, 16 | 1);
    if (!g.demo) g.playSample("drop", 200);
    if (frames == 0) frames = -1;
    g.moveMove(1, *this, *f, frames);
    StateScope fill(g, S_FILL);
    g.moveMove(1, to_stack, *this, frames);
}

bool ThreeShufflesAndADraw_ReserveStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!ReserveStack::acceptsCards(from_stack, cs)) return false;
    const auto& g = static_cast<const ThreeShufflesAndADraw&>(*game);
    if (g.draw_done || !contains(g.s.rows, from_stack)) return false;
    return static_cast<const ThreeShufflesAndADraw_RowStack*>(from_stack)->_canDrawCard() != nullptr;
}

void ThreeShufflesAndADraw_ReserveStack::updateModel(int undo, int) {
    auto& g = static_cast<ThreeShufflesAndADraw&>(*game);
    TAVRO_ASSERT_MSG((undo != 0) == g.draw_done, "the draw is undone before it was made");
    g.draw_done = !g.draw_done;
}

void ThreeShufflesAndADraw_ReserveStack::updateText() {
    ReserveStack::updateText();
    if (game->preview > 1 || !texts.misc) return;
    texts.misc->config(static_cast<const ThreeShufflesAndADraw&>(*game).draw_done ? _("X") : _("Draw"));
}

// Two decks in 26 rows of four, no redeal; runs of a suit move whole. A row
// takes the whole run too: taking one card at a time, it would leave the
// unlimited moves of its runs nowhere to go but the foundations.
struct Cromwell : ThreeShufflesAndADraw {
    explicit Cromwell(const GameInfo& gi) : ThreeShufflesAndADraw(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Classes = {stackKind<SS_FoundationStack>(), stackKind<SS_FoundationStack>()};
        RowStack_Class = stackKind<ThreeShufflesAndADraw_RowStack>(
            {.base_rank = NO_RANK, .max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS});
        knobs = {.rows = {6, 6, 6, 6, 2}};
    }
    void startGame() override {
        resetDraw();
        _dealNumRows(3);
        _startAndDealRow();
    }
};

// Two decks; rows of three up or down by suit, an emptied row refilled from
// a face-down reserve, and Aces sent home whenever they turn up.
struct Intelligence : Fan {
    explicit Intelligence(const GameInfo& gi) : Fan(gi) {
        Talon_Class = stackKind<Intelligence_Talon>({.max_rounds = 3});
        Foundation_Classes = {stackKind<SS_FoundationStack>(), stackKind<SS_FoundationStack>()};
        RowStack_Class = stackKind<Intelligence_RowStack>({.base_rank = NO_RANK});
        knobs.rows = {5, 5, 5, 3};
    }
    void createGame() override {
        std::unique_ptr<Layout> l = createTable();
        Stack& reserve = addStack<Intelligence_ReserveStack>(s.talon->x - l->XS, s.talon->y);
        s.reserves.push_back(&reserve);
        l->createText(reserve, "sw");
        l->createRoundText(*s.talon, "nn");
        l->defaultStackGroups();
    }
    void startGame() override {
        _startDealNumRows(2);
        s.talon->dealRow();
        moveMove(static_cast<int>(s.talon->cards.size()), *s.talon, *s.reserves.front(), 0);
    }
};

struct IntelligencePlus : Intelligence {
    explicit IntelligencePlus(const GameInfo& gi) : Intelligence(gi) { knobs.rows = {5, 5, 5, 4}; }
};

// Each redeal gives the rows two face-down cards under a face-up one.
struct FascinationFan : Fan {
    explicit FascinationFan(const GameInfo& gi) : Fan(gi) {
        Talon_Class = stackKind<FascinationFan_Talon>({.max_rounds = 7});
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        knobs.texts = true;
    }
    void startGame() override {
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = slice(s.rows, 0, 17), .flip = 0, .frames = 0});
        _startAndDealRow();
    }
    void redealCards() override {
        const std::size_t n = s.talon->cards.size();
        const std::size_t r0 = n / 3, r1 = n / 3 + (n % 3 ? 1 : 0);
        s.talon->dealRow({.rows = slice(s.rows, 0, r0), .flip = 0, .frames = 4});
        s.talon->dealRow({.rows = slice(s.rows, 0, r1), .flip = 0, .frames = 4});
        s.talon->dealRowAvail({.frames = 4});
    }
};

// Rows of one rank, at most three cards; Aces met while dealing go home and
// the row they were dealt to gets one card fewer.
struct Troika : Fan {
    explicit Troika(const GameInfo& gi) : Fan(gi) {
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = NO_RANK, .dir = 0, .max_cards = 3});
        HighlightMatch_Rule = &sameRank;
        knobs = {.rows = {6, 6, 6}, .playcards = 4};
    }
    void startGame() override { dealAcesHome(3); }

protected:
    void dealAcesHome(int per_row) {
        startDealSample();
        for (Stack* r : s.rows)
            for (int i = 0; i < per_row; ++i) {
                if (s.talon->cards.empty()) return;
                const AbstractCard* c = s.talon->cards.back();
                Stack* to = c->rank == ACE ? s.foundations.at(static_cast<std::size_t>(c->suit)) : r;
                s.talon->dealRow({.rows = StackList{to}, .frames = 4});
            }
    }
};

// Any number of cards of one rank move together; an empty row takes any.
struct Quads_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

struct Quads : Troika {
    explicit Quads(const GameInfo& gi) : Troika(gi) {
        RowStack_Class = FullStackWrapper{stackKind<Quads_RowStack>(), {.dir = 0, .max_cards = 4}};
        knobs = {.rows = {5, 5, 3}, .playcards = 5};
    }
    void startGame() override { dealAcesHome(4); }
};

// The Aces start at home; twelve rows of four and an empty thirteenth.
struct QuadsPlus : Quads {
    using Quads::Quads;
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.rows = slice(s.rows, 0, 12), .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 0, 12)});
    }
};

// A card on a card of its rank, never more than three of a rank showing in
// a run at the top of a row.
struct RoamingProils_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!RK_RowStack::acceptsCards(from_stack, cs)) return false;
        int run = 1;
        for (auto it = cards.rbegin(); it != cards.rend() && (*it)->face_up && (*it)->rank == cs.front()->rank; ++it)
            ++run;
        return run <= 3;
    }
};

// A free cell that takes only a King once emptied; two of each row's three
// cards dealt face down.
struct RoamingProils : Fan {
    explicit RoamingProils(const GameInfo& gi) : Fan(gi) {
        RowStack_Class = stackKind<RoamingProils_RowStack>({.base_rank = NO_RANK, .dir = 0});
        ReserveStack_Class = stackKind<ReserveStack>({.base_rank = KING});
        knobs = {.rows = {5, 5, 5, 2}, .playcards = 5, .reserves = 1};
    }
    void startGame() override {
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = slice(s.rows, 0, 17), .flip = open_deal, .frames = 0});
        _startAndDealRow();
        s.talon->dealRow({.rows = s.reserves});
    }

protected:
    int open_deal = 0;
};

struct OpenProils : RoamingProils {
    explicit OpenProils(const GameInfo& gi) : RoamingProils(gi) { open_deal = 1; }
};

// The last card dealt goes home and sets the base rank of every
// foundation; the suits wrap from King to Ace.
class BearRiver : public BaseCard_GameMethods<Fan> {
public:
    using BaseCard_GameMethods::BaseCard_GameMethods;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        int w = std::min(3 * XS, std::max(2 * XS, XS + 3 * l.XOFFSET));
        w = (w + 1) & ~1;
        setSize(XM + 6 * w, YM + 4 * YS + l.TEXT_HEIGHT);
        const int dx = (width - 4 * XS) / 5;
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + dx + i * (dx + XS), YM, {.suit = i, .mod = 13}));
        texts.info = l.createGameText(l.getTextAttr(s.foundations.front(), "s"));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 6; ++j) {
                Stack& row = addStack<UD_SS_RowStack>(
                    XM + j * w, YM + l.TEXT_HEIGHT + (i + 1) * YS,
                    {.base_rank = j < 5 ? NO_RANK : ANY_RANK, .mod = 13, .max_move = 1, .max_accept = 1,
                     .max_cards = 3});
                fanRight(row, l);
                s.rows.push_back(&row);
            }
        s.talon = &talonAt(*this, Talon_Class, width - XS, height - YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        setBaseCard(nullptr);
        _dealNumRows(2);
        startDealSample();
        StackList shorter;
        for (std::size_t i = 0; i < s.rows.size(); ++i)
            if (i % 6 != 5) shorter.push_back(s.rows[i]);
        s.talon->dealRow({.rows = shorter});
        AbstractCard* base = s.talon->cards.back();
        setBaseCard(base);
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(base->suit)));
        updateText();
    }
};

// Fans on tables of their own.

// A shift: every row of two or more cards takes its bottom card to the top,
// the others moving one place down; rows of one card stay as they are.
class Crescent_Talon : public RedealTalonStack {
public:
    using RedealTalonStack::RedealTalonStack;
    int dealCards(bool sound = false) override {
        Game& g = *game;
        const StateScope state(g, S_DEAL);
        deal_detail::startDealSound(*this, sound, -1);
        Stack& held = *g.s.internals.at(0);
        Stack& bottom = *g.s.internals.at(1);
        int n = 0;
        for (Stack* r : g.s.rows) {
            if (r->cards.size() < 2) continue;
            n += static_cast<int>(r->cards.size());
            while (r->cards.size() > 1) g.moveMove(1, *r, held, 2);
            g.moveMove(1, *r, bottom, 2);
            while (!held.cards.empty()) g.moveMove(1, held, *r, 2);
            g.moveMove(1, bottom, *r, 2);
        }
        g.nextRoundMove(*this);
        deal_detail::stopDealSound(*this, sound);
        return n;
    }
};

struct CrescentKnobs {
    int rows = 4;  // lines of rows
    int cols = 4;  // rows per line
    int init_cards = 6;
    bool show_talon_count = false;
};

// Two decks; the Aces go up and the Kings down from the start, the rows
// build either way by suit round the corner, and the talon may shift every
// row three times.
class Crescent : public Game {
public:
    explicit Crescent(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w0 = XS + 9 * l.XOFFSET;
        setSize(XM + std::max(knobs.cols * w0, 9 * XS), YM + (knobs.rows + 1) * YS + l.TEXT_HEIGHT);
        s.talon = &addStack<Crescent_Talon>(XM, YM, {.max_rounds = 4});
        if (knobs.show_talon_count) l.createText(*s.talon, "ne");
        l.createRoundText(*s.talon, "s");
        int x = width - 8 * XS;
        for (int suit = 0; suit < 4; ++suit, x += XS)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x, YM, {.suit = suit}));
        for (int suit = 0; suit < 4; ++suit, x += XS)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(x, YM, {.suit = suit, .base_rank = KING, .dir = -1}));
        for (int i = 0; i < knobs.rows; ++i)
            for (int j = 0; j < knobs.cols; ++j) {
                Stack& row = addStack<UD_SS_RowStack>(XM + j * w0, YM + YS + l.TEXT_HEIGHT + i * YS,
                                                      {.base_rank = NO_RANK, .mod = 13});
                fanRight(row, l);
                s.rows.push_back(&row);
            }
        for (int i = 0; i < 2; ++i) s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        l.defaultStackGroups();
    }
    // The Aces of the first deck come first, then its Kings.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{(c.rank == ACE || c.rank == KING) && c.deck == 0, ShuffleKey{c.rank, c.suit}};
        });
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startDealNumRowsAndDealSingleRow(knobs.init_cards - 1);
    }

protected:
    CrescentKnobs knobs;
};

// Rows of three; the cards left in the talon fill each emptied row three at
// a time.
struct RainbowFan : Crescent {
    explicit RainbowFan(const GameInfo& gi) : Crescent(gi) {
        knobs = {.rows = 4, .cols = 5, .init_cards = 3, .show_talon_count = true};
    }
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(s.rows, &stack)) return;
        const StateScope fill(*this, S_FILL);
        for (int i = 0; i < 3 && !s.talon->cards.empty(); ++i) {
            singleFlipMove(*s.talon);
            moveMove(1, *s.talon, stack);
        }
    }
};

// Up or down by suit, one card at a time; an empty row takes an Ace or a King.
struct CloverLeaf_RowStack : UD_SS_RowStack {
    using UD_SS_RowStack::UD_SS_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!UD_SS_RowStack::acceptsCards(from_stack, cs)) return false;
        return !cards.empty() || cs.front()->rank == ACE || cs.front()->rank == KING;
    }
    std::string getBaseCard() const override { return _("Base card - Ace or King."); }
};

struct CloverLeafKnobs {
    int cols = 4;  // columns of four rows
};

// Clubs and spades go up from the Ace, hearts and diamonds down from the
// King, the four base cards on their foundations from the start.
class CloverLeaf : public Game {
public:
    explicit CloverLeaf(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Fan_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int step = XS + 6 * l.XOFFSET;
        const int w = 2 * XM + XS + knobs.cols * step, h = YM + 4 * YS;
        setSize(w, h);
        for (int suit = 0; suit < 4; ++suit) {
            const StackArgs args = suit < 2 ? StackArgs{.suit = suit}
                                            : StackArgs{.suit = suit, .base_rank = KING, .dir = -1};
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM, YM + suit * YS, args));
        }
        for (int i = 0; i < knobs.cols; ++i)
            for (int j = 0; j < 4; ++j) {
                Stack& row =
                    addStack<CloverLeaf_RowStack>(2 * XM + XS + i * step, YM + j * YS, {.max_move = 1, .max_accept = 1});
                fanRight(row, l);
                s.rows.push_back(&row);
            }
        s.talon = &addStack<InitialDealTalonStack>(w - XS, h - YS);
        l.defaultAll();
    }
    // The foundations' base cards are dealt last, in suit order.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(cards, [](const AbstractCard& c) {
            const bool base = c.suit < 2 ? c.rank == ACE : c.rank == KING;
            return std::pair{base, ShuffleKey{c.suit}};
        });
    }
    // The 48 cards that are no base card fill the rows evenly.
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(static_cast<int>(48 / s.rows.size()) - 1);
        s.talon->dealRow({.rows = s.foundations});
    }

protected:
    CloverLeafKnobs knobs;
};

// Three columns of rows of four.
struct AlexanderTheGreat : CloverLeaf {
    explicit AlexanderTheGreat(const GameInfo& gi) : CloverLeaf(gi) { knobs.cols = 3; }
};

// While a row is empty and the talon holds cards, a deal gives the empty
// rows three cards each; otherwise it gathers the rows into the talon,
// shuffles and deals three cards to every row, counting a round. In the
// last round only the refills remain.
class ForestGlade_Talon : public DealRowRedealTalonStack {
public:
    using DealRowRedealTalonStack::DealRowRedealTalonStack;
    bool canDealCards() const override {
        if (round != max_rounds) return true;
        return !cards.empty() && !emptyRows().empty();
    }
    int dealCards(bool sound = false) override {
        Game& g = *game;
        const StackList empty = emptyRows();
        deal_detail::startDealSound(*this, sound, -1);
        int n = 0;
        if (!empty.empty() && !cards.empty()) {
            for (Stack* r : empty)
                for (int i = 0; i < 3 && !cards.empty(); ++i) n += dealToStacks({r});
        } else {
            for (Stack* r : g.s.rows)
                for (; !r->cards.empty(); ++n) {
                    g.moveMove(1, *r, *this, 4, 0);
                    if (cards.back()->face_up) g.flipMove(*this);
                }
            g.shuffleStackMove(*this);
            for (Stack* r : g.s.rows)
                for (int i = 0; i < 3 && !cards.empty(); ++i) n += dealToStacks({r}, 1, 0, 4);
            g.nextRoundMove(*this);
        }
        deal_detail::stopDealSound(*this, sound);
        return n;
    }

private:
    StackList emptyRows() const {
        StackList out;
        for (Stack* r : game->s.rows)
            if (r->cards.empty()) out.push_back(r);
        return out;
    }
};

// Two decks; each suit has two foundations of the odd ranks (Ace, 3, ...,
// King) at the left and two of the even ones (2, ..., Queen) at the right.
class ForestGlade : public Game {
public:
    explicit ForestGlade(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w0 = XS + 6 * l.XOFFSET;
        setSize(XM + 3 * w0 + 4 * XS, YM + 6 * YS);
        for (int i = 0; i < 2; ++i)
            for (int suit = 0; suit < 4; ++suit) {
                const int y = YM + suit * YS;
                s.foundations.push_back(
                    &addStack<SS_FoundationStack>(XM + i * XS, y, {.suit = suit, .dir = 2, .max_cards = 7}));
                s.foundations.push_back(&addStack<SS_FoundationStack>(
                    width - 2 * XS + i * XS, y, {.suit = suit, .base_rank = 1, .dir = 2, .max_cards = 6}));
            }
        auto addRow = [&](int x, int y) {
            Stack& row = addStack<SS_RowStack>(x, y, {.base_rank = KING, .max_move = 1});
            fanRight(row, l);
            s.rows.push_back(&row);
        };
        for (int j = 0; j < 2; ++j) addRow(XM + 3 * XS + j * w0, YM);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) addRow(XM + 2 * XS + j * w0, YM + (1 + i) * YS);
        for (int j = 0; j < 2; ++j) addRow(XM + 3 * XS + j * w0, YM + 5 * YS);
        s.talon = &addStack<ForestGlade_Talon>(XM, height - YS, {.max_rounds = 3});
        l.createText(*s.talon, "ne");
        l.createRoundText(*s.talon, "se");
        l.defaultStackGroups();
    }
    void startGame() override { _startDealNumRowsAndDealSingleRow(2); }
};

}  // namespace

void registerFanGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int FAN = GT_FAN_TYPE | GT_OPEN;
    const DealtCounts FAN_DEAL{.foundations = same(4, 0), .rows = same(17, 3) + same(1, 1)};
    const DealtCounts ACES_HOME{.foundations = same(4, 1), .rows = same(16, 3)};
    const char* ACES_ON_THE_WAY = "the Aces met while dealing go home, so the rows vary";
    const DealtCounts HOUSE_DEAL{.foundations = same(8, 0), .rows = same(34, 3) + same(1, 2)};
    registerTable(gm, {
        game<FanGame>({.id = 56, .name = n_("Fan"), .game_type = FAN, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = FAN_DEAL}),
        game<CeilingFan>({.id = 871, .name = n_("Ceiling Fan"), .game_type = FAN, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = FAN_DEAL}),
        game<ScotchPatience>({.id = 87, .name = n_("Scotch Patience"), .game_type = FAN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = FAN_DEAL}),
        game<Shamrocks>({.id = 57, .name = n_("Shamrocks"), .game_type = FAN, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Three Card Fan")}, .dealt = FAN_DEAL}),
        game<ShamrocksII>({.id = 714, .name = n_("Shamrocks II"), .game_type = FAN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = FAN_DEAL}),
        game<FreeFan>({.id = 347, .name = n_("Free Fan"), .game_type = FAN, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(4, 0), .rows = same(17, 3) + same(1, 1),
                                                      .reserves = same(2, 0)}}),
        game<BoxFan>({.id = 385, .name = n_("Box Fan"), .game_type = FAN, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(4, 1), .rows = same(16, 3)}}),
        game<HouseInTheWood>({.id = 268, .name = n_("House in the Wood"), .game_type = FAN, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Double Fan")},
            .dealt = HOUSE_DEAL}),
        game<HouseOnTheHill>({.id = 317, .name = n_("House on the Hill"), .game_type = FAN, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = HOUSE_DEAL}),
        // The redealing fans.
        game<LaBelleLucie>({.id = 901, .name = n_("La Belle Lucie"), .game_type = FAN, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL,
            .altnames = {n_("Fair Lucy"), n_("Midnight Oil"), n_("Lovely Lucy"), n_("Beautiful Lutecia")},
            .dealt = FAN_DEAL}),
        game<SuperFlowerGarden>({.id = 132, .name = n_("Super Flower Garden"), .game_type = FAN, .decks = 1,
            .redeals = 2, .skill_level = SL_MOSTLY_SKILL, .dealt = FAN_DEAL}),
        game<Trefoil>({.id = 88, .name = n_("Trefoil"), .game_type = FAN, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .dealt = ACES_HOME}),
        game<School>({.id = 719, .name = n_("School"), .game_type = FAN, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .dealt = ACES_HOME}),
        game<Intelligence>({.id = 227, .name = n_("Intelligence"), .game_type = GT_FAN_TYPE, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED,
            .dealt = {.undeclared = "the Aces met while dealing go home, so the foundations and the reserve vary"}}),
        game<IntelligencePlus>({.id = 340, .name = n_("Intelligence +"), .game_type = GT_FAN_TYPE, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED,
            .dealt = {.undeclared = "the Aces met while dealing go home, so the foundations and the reserve vary"}}),
        game<FascinationFan>({.id = 625, .name = n_("Fascination Fan"), .game_type = GT_FAN_TYPE, .decks = 1,
            .redeals = 6, .skill_level = SL_BALANCED, .altnames = {n_("Demon Fan")},
            .dealt = {.foundations = same(4, 0), .rows = same(17, 3) + same(1, 1), .rows_face_up = same(18, 1)}}),
        game<ThreeShufflesAndADraw>({.id = 128, .name = n_("Three Shuffles and a Draw"), .game_type = FAN,
            .decks = 1, .redeals = 2, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(17, 3) + same(1, 1), .reserves = same(1, 0)}}),
        game<Cromwell>({.id = 894, .name = n_("Cromwell"), .game_type = FAN, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(26, 4), .reserves = same(1, 0)}}),
        // The same-rank fans.
        game<Troika>({.id = 516, .name = n_("Troika"), .game_type = FAN, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.undeclared = ACES_ON_THE_WAY}}),
        game<Quads>({.id = 517, .name = n_("Quads"), .game_type = FAN | GT_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = {.undeclared = ACES_ON_THE_WAY}}),
        game<QuadsPlus>({.id = 767, .name = n_("Quads +"), .game_type = FAN | GT_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = same(12, 4) + same(1, 0)}}),
        game<RoamingProils>({.id = 879, .name = n_("Roaming Proils"), .game_type = GT_FAN_TYPE, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.foundations = same(4, 0), .rows = same(17, 3), .rows_face_up = same(17, 1),
                      .reserves = same(1, 1)}}),
        game<OpenProils>({.id = 908, .name = n_("Open Proils"), .game_type = FAN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.foundations = same(4, 0), .rows = same(17, 3), .reserves = same(1, 1)}}),
        game<BearRiver>({.id = 819, .name = n_("Bear River"), .game_type = FAN, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.undeclared = "the base card goes to the foundation of its suit"}}),
        // The fans on tables of their own.
        game<Crescent>({.id = 647, .name = n_("Crescent"), .game_type = FAN, .decks = 2, .redeals = 3,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("La Demi-Lune")},
            .dealt = {.foundations = same(8, 1), .rows = same(16, 6)}}),
        game<RainbowFan>({.id = 834, .name = n_("Rainbow Fan"), .game_type = GT_FAN_TYPE, .decks = 2, .redeals = 3,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.talon = 36, .foundations = same(8, 1), .rows = same(20, 3)}}),
        game<CloverLeaf>({.id = 320, .name = n_("Clover Leaf"), .game_type = FAN, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(4, 1), .rows = same(16, 3)}}),
        game<AlexanderTheGreat>({.id = 926, .name = n_("Alexander the Great"), .game_type = FAN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = same(12, 4)}}),
        game<ForestGlade>({.id = 739, .name = n_("Forest Glade"), .game_type = GT_FAN_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.talon = 56, .foundations = same(16, 0), .rows = same(16, 3)}}),
    });
}

}  // namespace tavro
