// The Dashavatara Ganjifa games, for ten suits of twelve ranks: the Ganjifa
// stack kinds and family bases that the Mughal games share, Appachan's
// Waterfall, which only this deck plays, and the registration table.
#include "games/ganjifa.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/basecard.h"
#include "games/braid.h"
#include "games/family.h"
#include "games/klondike.h"
#include "games/tableauhint.h"

namespace tavro {

// ---------------------------------------------------------------------------
// The deck

namespace ganjifa {

// Built once, on the first call, as a function-local static, so the three translated names keep
// the language active at that moment. The index into the vector is a card's rank, with the Ace at
// 0 and the Raja at 11.
const std::vector<std::string>& RANKS() {
    static const std::vector<std::string> v{_("Ace"), "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                            _("Pradhan"), _("Raja")};
    return v;
}

// Counts the suits recorded in the game's registration. registerDashavataraGames gives every game
// here ten suits, so this is 10 for them.
int suitCount(const Game& game) { return static_cast<int>(game.gameinfo.suits.size()); }

// The upper half of the suits has force 1 and the lower half force 0. With 10 suits, suits 5 to 9
// are strong. With an odd count such as 11, 11 / 2 = 5, so suits 5 to 10 are strong.
int force(const Game& game, const AbstractCard& card) { return card.suit >= suitCount(game) / 2 ? 1 : 0; }

// Neither stack is looked at. Two cards match when their ranks are one apart and their colour
// values differ in parity; for example, colour 2 at rank 7 and colour 5 at rank 8.
bool highlightColorParity(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.color % 2 != c2.color % 2 && std::abs(c1.rank - c2.rank) == 1;
}

// The suit count that decides force comes from the first stack's game. The cards must be adjacent
// in rank and on opposite sides of the force split.
bool highlightForce(const Stack& s1, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return force(*s1.game, c1) != force(*s1.game, c2) && std::abs(c1.rank - c2.rank) == 1;
}

// Ranks are compared modulo RANKS_PER_SUIT, so a difference of one in either direction matches,
// and so do the Raja and the Ace across the wrap.
bool highlightSuitWrap(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    const int d = rankMod(c1.rank - c2.rank, RANKS_PER_SUIT);
    return c1.suit == c2.suit && (d == 1 || d == RANKS_PER_SUIT - 1);
}

// Same suit, exactly three ranks apart. This is the step that Dashavatara_TableauStack builds by.
bool highlightSuitByThree(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.suit == c2.suit && std::abs(c1.rank - c2.rank) == 3;
}

// Falls back to the stack's generic text when the stack takes no cards or its base rank lies
// outside the deck's ranks. Otherwise the Ganjifa rank name replaces the first "%s" of the
// translated sentence. If a translation lacks "%s", the sentence is returned unchanged.
std::string baseCardText(const Stack& stack) {
    const int b = stack.cap.base_rank;
    if (stack.cap.max_accept == 0 || b < 0 || b >= RANKS_PER_SUIT) return stack._getBaseCard();
    std::string text = _("Base card - %s.");
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, RANKS()[static_cast<std::size_t>(b)]);
    return text;
}

}  // namespace ganjifa

using ganjifa::RAJA;

// ---------------------------------------------------------------------------
// Stack kinds

Dashavatara_OpenStack::Dashavatara_OpenStack(double x, double y, Game& game, const StackArgs& args)
    : OpenStack(x, y, game,
                args.filled({.base_rank = 0, .dir = -1, .max_move = UNLIMITED_MOVES,
                             .max_accept = UNLIMITED_ACCEPTS, .max_cards = UNLIMITED_CARDS})) {
    // The vertical fan follows the loaded card images when an app with images exists; otherwise
    // the inherited offset stays.
    if (game.app && game.app->images) CARD_YOFFSET = {static_cast<double>(game.app->images->CARD_YOFFSET)};
}

// Each neighbouring pair must differ in rank by exactly dir and pass the pair test. A list of zero
// or one card therefore always counts as a sequence. A dir of 0 stands for the stack's own
// cap.dir; with cap.dir -1, ranks 11, 10, 9 pass, and 11, 9 fails.
template <class Pair>
bool Dashavatara_OpenStack::stepsBy(const CardList& cs, int dir, Pair pair) const {
    if (dir == 0) dir = cap.dir;
    for (std::size_t i = 1; i < cs.size(); ++i)
        if (cs[i]->rank != cs[i - 1]->rank + dir || !pair(*cs[i - 1], *cs[i])) return false;
    return true;
}

// Rank steps only; any suits.
bool Dashavatara_OpenStack::isRankSequence(const CardList& cs, int dir) const {
    return stepsBy(cs, dir, [](const AbstractCard&, const AbstractCard&) { return true; });
}

// Colour is read from suit parity: one odd and one even suit make (a + b) % 2 equal to 1.
bool Dashavatara_OpenStack::isAlternateColorSequence(const CardList& cs, int dir) const {
    return stepsBy(cs, dir, [](const AbstractCard& a, const AbstractCard& b) { return (a.suit + b.suit) % 2 == 1; });
}

// Each card's force comes from the game's suit count, through _getForce.
bool Dashavatara_OpenStack::isAlternateForceSequence(const CardList& cs, int dir) const {
    return stepsBy(cs, dir, [this](const AbstractCard& a, const AbstractCard& b) {
        return _getForce(a) != _getForce(b);
    });
}

bool Dashavatara_OpenStack::isSuitSequence(const CardList& cs, int dir) const {
    return stepsBy(cs, dir, [](const AbstractCard& a, const AbstractCard& b) { return a.suit == b.suit; });
}

// Needs the owning game, because force depends on how many suits it registered.
int Dashavatara_OpenStack::_getForce(const AbstractCard& card) const { return ganjifa::force(*game, card); }

// The moving cards must already form a sequence under the stack's own _isSequence. An empty stack
// takes a pile led by a Raja, or any lead card when base_rank is ANY_RANK. Otherwise the current
// top card and the first moving card must form a two-card sequence.
bool Dashavatara_OpenStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!basicAcceptsCards(from_stack, cs) || !_isSequence(cs)) return false;
    if (cards.empty()) return cs.front()->rank == RAJA || cap.base_rank == ANY_RANK;
    return _isSequence(CardList{cards.back(), cs.front()});
}

// These texts only describe the rows. What a row accepts is decided through each kind's
// _isSequence.
std::string Dashavatara_AC_RowStack::getHelp() const { return _("Tableau. Build down by alternate color."); }
std::string Dashavatara_AF_RowStack::getHelp() const { return _("Tableau. Build down by alternate force."); }
std::string Dashavatara_RK_RowStack::getHelp() const { return _("Tableau. Build down regardless of suit."); }
std::string Dashavatara_SS_RowStack::getHelp() const { return _("Tableau. Build down by suit."); }

// Cards are dropped from the bottom of the open pile until the rest is a sequence, so the top card
// alone always remains. For example, with dir -1, ranks 5, 9, 8, 7 lose the 5 and leave 9, 8, 7.
CardList Dashavatara_OpenStack::getPile() {
    CardList pile = OpenStack::getPile();
    while (pile.size() > 1 && !_isSequence(pile)) pile.erase(pile.begin());
    return pile;
}

// Moves and accepts only one card at a time. The one-pixel offset keeps each ring position a tight
// pile.
Circles_RowStack::Circles_RowStack(double x, double y, Game& game, const StackArgs& args)
    : SS_RowStack(x, y, game, args.filled({.max_move = 1, .max_accept = 1})) {
    CARD_YOFFSET = 1;
}

// Adds the mod so that foundation building wraps from the last rank back to the first.
Journey_Foundation::Journey_Foundation(double x, double y, Game& game, const StackArgs& args)
    : Braid_Foundation(x, y, game, args.filled({.mod = ganjifa::RANKS_PER_SUIT})) {}

// The vertical spacing is the image offset scaled by yfactor and truncated toward zero; with no
// images it is 0. The horizontal offsets swing card by card along a sine or cosine curve.
Journey_BraidStack::Journey_BraidStack(double x, double y, Game& game, int xoffset, double yfactor, bool cosine)
    : OpenStack(x, y, game) {
    const CardImages* im = game.app ? game.app->images : nullptr;
    CARD_YOFFSET = std::trunc((im ? im->CARD_YOFFSET : 0) * yfactor);
    CARD_XOFFSET = CardOffset::sequence(xSteps(xoffset, cosine));
}

// Gives 30 offsets at angles 1, 1.9, 2.8 and so on, each scaled by xoffset and truncated. For
// example, at i = 0 with xoffset 12, sin(1)·12 ≈ 10.09 gives 10 and cos(1)·12 ≈ 6.48 gives 6. A
// negative xoffset mirrors the curve.
std::vector<double> Journey_BraidStack::xSteps(int xoffset, bool cosine) {
    std::vector<double> steps;
    for (int i = 0; i < 30; ++i) {
        const double a = 1 + 0.9 * i;
        steps.push_back(std::trunc((cosine ? std::cos(a) : std::sin(a)) * xoffset));
    }
    return steps;
}

// Acts only on an empty cell in a JourneyBraids game. A strong cell draws first from the strong
// braid and a weak cell first from the weak braid; if that braid is empty, the other one is used.
// Exactly one card moves, under S_FILL, which the StateScope holds only until the return.
void Journey_BraidCell::fillStack() {
    const auto* g = dynamic_cast<const JourneyBraids*>(game);
    if (!cards.empty() || !g) return;
    const StackList order = strong() ? StackList{g->braidstrong, g->braidweak} : StackList{g->braidweak, g->braidstrong};
    for (Stack* braid : order) {
        if (!braid || braid->cards.empty()) continue;
        const StateScope fill(*game, S_FILL);
        game->moveMove(1, *braid, *this);
        return;
    }
}

// Refuses cards from either braid and from any row, and every strong, weak and reserve stack of
// Journey is a row. Only other sources, such as the waste, can fill these cells.
bool Journey_ReserveStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    const auto* g = dynamic_cast<const JourneyBraids*>(game);
    if (g && (from_stack == g->braidstrong || from_stack == g->braidweak)) return false;
    if (contains(game->s.rows, from_stack)) return false;
    return ReserveStack::acceptsCards(from_stack, cs);
}

// Holds at most four cards and takes them one at a time, each three ranks above the last. Four
// steps of three cover all twelve ranks.
Dashavatara_TableauStack::Dashavatara_TableauStack(double x, double y, Game& game, const StackArgs& args)
    : Dashavatara_OpenStack(x, y, game, args.filled({.dir = 3, .max_move = 99, .max_accept = 1, .max_cards = 4})) {}

// An empty stack takes only its base rank. A stack whose bottom card is not the base rank refuses
// everything; this can happen because dealing places any card. After that, a card must be of the
// top card's suit and exactly cap.dir ranks higher. For example, on base 2 the run is 2, 5, 8, 11.
bool Dashavatara_TableauStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!basicAcceptsCards(from_stack, cs)) return false;
    if (cards.empty()) return cs.front()->rank == cap.base_rank;
    if (cards.front()->rank != cap.base_rank) return false;
    return cs.front()->suit == cards.back()->suit && cs.front()->rank == cards.back()->rank + cap.dir;
}

std::string Dashavatara_TableauStack::getHelp() const { return _("Tableau. Build up in suit by threes."); }

// A single-card cell that takes any rank.
Dashavatara_ReserveStack::Dashavatara_ReserveStack(double x, double y, Game& game, const StackArgs& args)
    : ReserveStack(x, y, game, args.filled({.base_rank = ANY_RANK, .max_accept = 1, .max_cards = 1})) {}

// Open only while the talon still has cards.
bool Dashavatara_ReserveStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return game->s.talon && !game->s.talon->cards.empty() && ReserveStack::acceptsCards(from_stack, cs);
}

// A row takes a card only when it is empty and the talon is spent. Before that,
// Dashavatara::fillStack refills emptied rows from the talon.
bool Dashavatara_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return basicAcceptsCards(from_stack, cs) && cards.empty() && game->s.talon && game->s.talon->cards.empty();
}

// ---------------------------------------------------------------------------
// Matsya

Matsya::Matsya(const GameInfo& gi) : Klondike(gi) {
    // One row per suit, a single pass through the talon, one card dealt at a time. The staircase
    // deal of 1 to 10 cards uses 55 cards.
    knobs = {.max_rounds = 1, .num_deal = 1, .rows = ganjifa::suitCount(*this), .flip = 0, .reverse = 0};
    // max_move 0 keeps cards from leaving the foundations.
    Foundation_Class = foundations(0);
    RowStack_Class = stackKind<GanjifaBaseCard_StackMethods<RK_RowStack>>({.base_rank = RAJA});
    Hint_Class = defaultHintClass();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
}

// One foundation holds a whole suit, which is 12 cards, and builds with the rank wrap.
StackFactory Matsya::foundations(int max_move) {
    return stackKind<SS_FoundationStack>({.mod = ganjifa::RANKS_PER_SUIT, .max_move = max_move, .max_cards = 12});
}

// ---------------------------------------------------------------------------
// Balarama

Balarama::Balarama(const GameInfo& gi) : AbstractDashavataraGame(gi) {
    // Rows and highlight both use the alternate-colour rule, but the highlight reads colour values
    // while the rows use their own sequence test.
    RowStack_Class = stackKind<Dashavatara_AC_RowStack>();
    HighlightMatch_Rule = &ganjifa::highlightColorParity;
}

// The row base rank, the row capacity and the numbers of rows and reserves all come from knobs,
// which is how Hayagriva and Shanka vary the table.
void Balarama::createGame() {
    Layout l(*this);
    l.createGame(&Layout::ghulamLayout,
                 {.talon_class = stackKind<InitialDealTalonStack>(),
                  .foundation_class = {stackKind<SS_FoundationStack>({.mod = ganjifa::RANKS_PER_SUIT, .max_cards = 12})},
                  .row_class = StackWrapper{RowStack_Class, {.base_rank = knobs.base_rank, .max_cards = knobs.max_cards}},
                  .reserve_class = stackKind<ReserveStack>()},
                 {.rows = knobs.rows, .reserves = knobs.reserves});
}

// Six quick rounds, then the rest of the cards to the rows in order.
void Balarama::startGame() {
    // Per the registration, 16 rows take 120 cards. Six rounds use 96; the 24 left go out a row at
    // a time in order, so rows 1 to 8 end with 8 cards and rows 9 to 16 with 7.
    _startDealNumRows(6);
    while (!s.talon->cards.empty()) s.talon->dealRowAvail({.frames = knobs.frames});
}

// ---------------------------------------------------------------------------
// Ten Avatars

TenAvatars::TenAvatars(const GameInfo& gi) : AbstractDashavataraGame(gi) {}

void TenAvatars::createGame() {
    Layout l(*this);
    const int n = ganjifa::suitCount(*this);
    setSize(3 * l.XM + (n + 1) * l.XS, l.YM + 6 * l.YS);
    for (int i = 0; i < n; ++i)
        s.rows.push_back(&addStack<GanjifaBaseCard_StackMethods<RK_RowStack>>(l.XM + i * l.XS, l.YM,
                                                {.base_rank = RAJA, .max_move = 12, .max_cards = 99}));
    // The rows' drop region spans the rows' columns and five card heights.
    setRegion(s.rows, {0, 0, l.XM + n * l.XS, 5 * l.YS});
    for (int i = 0; i < knobs.cells_right; ++i)
        s.reserves.push_back(&addStack<ReserveStack>(width - l.XS, l.YM + i * l.YS));
    for (int i = 0; i < knobs.cells_bottom; ++i)
        s.reserves.push_back(&addStack<ReserveStack>(width - (2 + i) * l.XS, l.YM + 5 * l.YS));
    s.talon = &addStack<DealRowTalonStack>(l.XM, height - l.YS);
    l.createText(*s.talon, "n");
    l.defaultStackGroups();
}

// Four rows plus one more give five cards in each of the 10 rows, which is 50 cards, leaving 70 of
// the 120 in the talon, as the registration records.
void TenAvatars::startGame() {
    _startDealNumRows(4);
    s.talon->dealRow();
}

// Each row one whole suit, from the Raja down to the Ace.
bool TenAvatars::isGameWon() const {
    // Nothing may remain in the talon.
    if (!s.talon->cards.empty()) return false;
    for (const Stack* r : s.rows) {
        const CardList& cs = r->cards;
        // Each row must hold exactly one suit's worth of cards.
        if (cs.size() != ganjifa::RANKS_PER_SUIT) return false;
        // Index i must hold rank RAJA - i in the bottom card's suit. With the Raja last in RANKS,
        // the Ace ends on top.
        for (std::size_t i = 0; i < cs.size(); ++i)
            if (cs[i]->suit != cs.front()->suit || cs[i]->rank != RAJA - static_cast<int>(i)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Dashavatara Circles

DashavataraCircles::DashavataraCircles(const GameInfo& gi) : AbstractDashavataraGame(gi) {
    // Thirty ring points in table units (a, b): 4 inner, 10 middle and 16 outer. This matches the
    // registration's 30 rows of 4 cards.
    Hint_Class = hintKind<CautiousDefaultHint>();
    knobs.rings = {
        {-0.7, -0.3}, {0.3, -0.45}, {0.7, 0.3},   {-0.3, 0.45},                                   // inner
        {-1.7, 0},    {-1.5, -0.8}, {-0.6, -1.25}, {0.6, -1.25}, {1.5, -0.8}, {1.7, 0},           // middle
        {1.5, 0.8},   {0.6, 1.25},  {-0.6, 1.25},  {-1.5, 0.8},                                   //
        {-2.7, 0},    {-2.5, -0.9}, {-1.9, -1.6},  {-1, -2},     {0, -2.2},   {1, -2},   {1.9, -1.6},  // outer
        {2.5, -0.9},  {2.7, 0},     {2.5, 0.9},    {1.9, 1.6},   {1, 2},      {0, 2.2},  {-1, 2},
        {-1.9, 1.6},  {-2.5, 0.9},
    };
}

void DashavataraCircles::createGame() {
    Layout l(*this);
    setSize(l.XM + 9 * l.XS, l.YM + 7 * l.YS);
    const int cx = width / 2 - l.CW / 2, cy = height / 2 - l.YS / 2;
    const double xunit = l.XS + knobs.x_margins * l.XM, yunit = l.YS + 2 * l.YM;
    const double lo = l.XM + l.XS, hi = width - l.XS - l.XM;
    for (const CircleRow& p : knobs.rings) {
        double x = std::max(0.0, cx + xunit * p.a);
        const double y = std::max(0.0, cy + yunit * p.b);
        if (knobs.clamp) x = std::clamp(x, lo, hi);
        s.rows.push_back(&addStack<Circles_RowStack>(x, y, {.base_rank = ANY_RANK}));
    }
    // The rows receive drops anywhere between the two side columns, at any height.
    setRegion(s.rows, {l.XM + l.XS, 0, width - l.XS - l.XM, 999999});
    // The two free cells sit in the bottom corners.
    s.reserves.push_back(&addStack<ReserveStack>(l.XM, height - l.YS));
    s.reserves.push_back(&addStack<ReserveStack>(width - l.XS, height - l.YS));
    const int n = ganjifa::suitCount(*this);
    // The first half of the suits fills the left column and the rest the right column. With 10
    // suits, suit 7 goes to the right column at row 2.
    for (int suit = 0; suit < n; ++suit) {
        const bool left = suit < n / 2;
        s.foundations.push_back(&addStack<SS_FoundationStack>(
            left ? l.XM : width - l.XS, l.YM + (left ? suit : suit - n / 2) * l.YS,
            {.suit = suit, .mod = ganjifa::RANKS_PER_SUIT, .max_move = 0, .max_cards = 12}));
    }
    s.talon = &addStack<InitialDealTalonStack>(l.XM + l.XS, l.YM);
    l.defaultStackGroups();
}

// Three rounds and then one more put 4 cards on each of the 30 rows, which is all 120 cards.
void DashavataraCircles::startGame() {
    _startDealNumRows(3);
    s.talon->dealRow({.frames = knobs.frames});
}

// ---------------------------------------------------------------------------
// Journey to Cuddapah

Journey::Journey(const GameInfo& gi) : BaseCard_GameMethods<AbstractDashavataraGame>(gi) {
    // Neighbouring ranks of the same suit match, including across the wrap.
    HighlightMatch_Rule = &ganjifa::highlightSuitWrap;
}

// The table is at least five card heights plus 35 pixels tall, or tall enough for a full braid
// fan. For example, with YS 100, YM 10, YOFFSET 20, 15 braid cards and an offset factor of 1:
// max(535, 20 + 200 + 280) = 535.
double Journey::tableHeight(const Layout& l) const {
    return std::max(5.0 * l.YS + 35,
                    2.0 * l.YM + 2 * l.YS + (knobs.braid_cards - 1) * l.YOFFSET * knobs.braid_offset);
}

// Builds a left block per strong suit (d foundations, a strong stack, a reserve) and a mirrored
// right block per weak suit, with the two braids between them. half is the number of suits on each
// side; 10 suits give 5 lines a side.
void Journey::createGame() {
    Layout l(*this);
    const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
    const int d = gameinfo.decks, half = ganjifa::suitCount(*this) / 2;
    const double h = tableHeight(l);
    setSize(XM + XS * (7 + 2 * d), YM + h);
    // The base card is dealt only in startGame, so none is known while the table is built.
    base_card = nullptr;
    const auto foundation = [&](double x, double y, int suit) {
        s.foundations.push_back(&addStack<Journey_Foundation>(x, y, {.suit = suit, .max_cards = 12}));
    };
    // The strong suits' lines on the left, each with a strong cell and a free cell.
    for (int j = 0; j < half; ++j) {
        const double y = YM + j * YS;
        for (int i = 0; i < d; ++i) foundation(XM + i * XS, y, j);
        s.rows.push_back(&addStack<Journey_StrongStack>(XM + d * XS, y));
        s.rows.push_back(&addStack<Journey_ReserveStack>(XM + (d + 1) * XS, y));
    }
    // The right block starts five card widths past the left block.
    const double x0 = XM + (5 + d) * XS;
    for (int j = 0; j < half; ++j) {
        const double y = YM + j * YS;
        s.rows.push_back(&addStack<Journey_ReserveStack>(x0, y));
        s.rows.push_back(&addStack<Journey_WeakStack>(x0 + XS, y));
        // Counting down mirrors the left block, so the weak suit's foundations run outward from
        // the weak stack.
        for (int i = d; i >= 1; --i) foundation(x0 + (1 + i) * XS, y, j + half);
    }
    const double bx = XM + knobs.braid_x * XS + d * XS;
    // The strong braid fans with +12 and the weak braid with -12, so the two curves mirror each
    // other. The game takes ownership of each braid through adoptStack, and braidstrong and
    // braidweak keep pointers to them.
    for (const auto& [x, xoffset, braid] : {std::tuple{bx, 12, &braidstrong}, {bx + knobs.braid_gap * XS, -12, &braidweak}}) {
        auto p = std::make_unique<Journey_BraidStack>(x, YM, *this, xoffset, knobs.braid_offset, knobs.cosine);
        *braid = p.get();
        adoptStack(std::move(p));
    }
    // Three rounds, dealing one card at a time, which matches the registered two redeals.
    s.talon = &addStack<WasteTalonStack>(XM + 2 * XS + d * XS, h - YS - YM, {.max_rounds = 3, .num_deal = 1});
    l.createText(*s.talon, "s");
    s.waste = &addStack<WasteStack>(XM + 4 * XS + d * XS, h - YS - YM);
    l.createText(*s.waste, "s");
    texts.info = l.createGameText({width / 2, static_cast<int>(h - YM / 2.0), ANCHOR_CENTER});
    s.talon->texts.rounds = l.createGameText({width / 2, static_cast<int>(h - 2.5 * YM), ANCHOR_CENTER});
    // The braids are drop sources but not open targets, and the reserve group is left empty.
    sg.talonstacks = {s.talon, s.waste};
    sg.openstacks = s.foundations;
    sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
    sg.dropstacks = {braidstrong, braidweak};
    sg.dropstacks.insert(sg.dropstacks.end(), s.rows.begin(), s.rows.end());
    sg.dropstacks.push_back(s.waste);
    sg.reservestacks.clear();
}

// The talon is counted as in the registration: 120 per deck, minus two braids, one card for each
// of the 20 rows, the base card and one waste card. With one deck and 15-card braids, 120 - 30 -
// 20 - 2 = 68 cards stay in the talon.
void Journey::startGame() {
    startDealSample();
    // Clearing base_card first makes the first updateText blank out any text left from the
    // previous game.
    base_card = nullptr;
    updateText();
    for (Stack* braid : {braidstrong, braidweak})
        for (int i = 0; i < knobs.braid_cards; ++i) s.talon->dealRow({.rows = StackList{braid}});
    s.talon->dealRow();
    dealBaseCard();
    // By now dealBaseCard has set base_card, so the text names its rank together with the
    // direction.
    updateText();
    s.talon->dealCards();
}

void Journey::updateText() {
    // Nothing is shown at preview levels above 1 or when no info text exists. Otherwise the text
    // is the base rank's name from RANKS plus directionText, or empty before a base card exists.
    if (preview > 1 || !texts.info) return;
    texts.info->config(base_card ? ganjifa::RANKS().at(static_cast<std::size_t>(base_card->rank)) + directionText(*this)
                                 : std::string());
}

// ---------------------------------------------------------------------------
// Hiranyaksha

Hiranyaksha::Hiranyaksha(const GameInfo& gi) : AbstractDashavataraGame(gi) {
    // Rows build down regardless of suit.
    RowStack_Class = stackKind<Dashavatara_RK_RowStack>();
}

// The wider of the rows and the cells sets the width, and the narrower group is centred by half
// the difference in columns.
void Hiranyaksha::createGame() {
    Layout l(*this);
    const int r = knobs.rows, cells = knobs.reserves, m = std::max(r, cells);
    setSize(l.XM + (m + 2) * l.XS, l.YM + 6 * l.YS);
    for (int i = 0; i < cells; ++i)
        s.reserves.push_back(&addStack<ReserveStack>(l.XM + (m - cells) * l.XS / 2 + i * l.XS, l.YM));
    setRegion(s.reserves, {-999, -999, 999999, l.YM + l.YS - l.YM / 2});
    // A row runs down for p cards, then sideways.
    const int p = 4 * l.YS / std::max(1, l.YOFFSET);
    std::vector<double> xs, ys;
    // One offset per card of the game, so even a row holding the whole deck has an entry for every
    // card.
    for (int i = 0; i < gameinfo.ncards; ++i) {
        xs.push_back(i < p ? 0 : l.XOFFSET);
        ys.push_back(i < p ? l.YOFFSET : 0);
    }
    for (int i = 0; i < r; ++i) {
        Stack& row = RowStack_Class(l.XM + (m - r) * l.XS / 2 + i * l.XS, l.YM + l.YS, *this, {.base_rank = NO_RANK});
        row.CARD_XOFFSET = CardOffset::sequence(xs);
        row.CARD_YOFFSET = CardOffset::sequence(ys);
        s.rows.push_back(&row);
    }
    const int n = ganjifa::suitCount(*this);
    // Two columns right of the tableau, n / 2 suits in each. With 10 suits, suit 7 lands in column
    // m + 1, row 2.
    for (int suit = 0; suit < n; ++suit)
        s.foundations.push_back(&addStack<SS_FoundationStack>(l.XM + (m + suit / (n / 2)) * l.XS,
                                                              l.YM + (suit % (n / 2)) * l.YS, {.suit = suit}));
    setRegion(s.foundations, {l.XM + m * l.XS, -999, 999999, height - (l.YS + l.YM)}, 1);
    s.talon = &addStack<InitialDealTalonStack>(width - 3 * l.XS / 2, height - l.YS);
    l.defaultStackGroups();
}

// Every Raja but a first card opens the next row.
void Hiranyaksha::startGame() {
    startDealSample();
    std::size_t current = 0;
    while (!s.talon->cards.empty()) {
        // The talon's next card is checked before it is dealt. A Raja moves dealing to the next
        // row, unless the current row is still empty or it is the last row, which takes everything
        // that remains.
        if (s.talon->cards.back()->rank == RAJA && !s.rows[current]->cards.empty() && current + 1 < s.rows.size())
            ++current;
        s.talon->dealRow({.rows = StackList{s.rows[current]}, .frames = 4});
    }
}

// Measures to the top card's position, because these rows turn sideways and a row's origin can be
// far from where its cards end. An empty stack, or the stack being dragged from, is measured at
// its origin. Squared distances are compared in 64 bits, the first stack wins a tie, and null
// comes back when no stack is nearer than 999999999 squared pixels.
Stack* Hiranyaksha::_getClosestStack(int cx, int cy, const StackList& stacks, const Stack* dragstack) {
    Stack* best = nullptr;
    long long best_dist = 999999999;
    for (Stack* st : stacks) {
        const auto [x, y] = !st->cards.empty() && st != dragstack ? st->getPositionFor(st->cards.back())
                                                                  : std::pair<int, int>{st->x, st->y};
        const long long dx = x - cx, dy = y - cy, dist = dx * dx + dy * dy;
        if (dist < best_dist) best = st, best_dist = dist;
    }
    return best;
}

// Either card follows the other by the rows' own rule.
bool Hiranyaksha::shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                                      const AbstractCard& c2) const {
    // The first row's _isSequence decides the match. Both orders are tried, so which card is
    // clicked first does not matter. The const_cast is needed because CardList holds non-const
    // pointers.
    const auto* row = s.rows.empty() ? nullptr : dynamic_cast<const Dashavatara_OpenStack*>(s.rows.front());
    if (!row) return false;
    auto* a = const_cast<AbstractCard*>(&c1);
    auto* b = const_cast<AbstractCard*>(&c2);
    return row->_isSequence({a, b}) || row->_isSequence({b, a});
}

// ---------------------------------------------------------------------------
// Dashavatara

Dashavatara::Dashavatara(const GameInfo& gi) : Game(gi) {
    // Highlighting pairs cards of one suit three ranks apart, as the tableaux build.
    Hint_Class = hintKind<Tableaux_Hint>();
    HighlightMatch_Rule = &ganjifa::highlightSuitByThree;
}

void Dashavatara::createGame() {
    Layout l(*this);
    const int n = ganjifa::suitCount(*this);
    // The tableau fan step is a third of the normal offset, held between 3 and 9. For example,
    // YOFFSET 20 gives t = 6 and a line height of YS + 18.
    const int t = std::clamp(l.YOFFSET / 3, 3, 9);
    const int th = l.YS + 3 * t;
    const int h = n * l.YOFFSET + l.CH * 2 / 3;
    setSize((n + 1) * l.XS + 2 * l.XM, l.YM + 3 * th + l.YM + h);
    tableaux.clear();
    for (int line = 0; line < 3; ++line) {
        const int y = l.YM + line * th;
        for (int j = 0; j < n; ++j) {
            Stack& st = addStack<Dashavatara_TableauStack>(l.XM + j * l.XS, y, {.base_rank = 2 - line});
            st.CARD_YOFFSET = t;
            tableaux.push_back(&st);
        }
        s.reserves.push_back(&addStack<Dashavatara_ReserveStack>(l.XM + n * l.XS + l.XM, y));
    }
    for (int i = 0; i < n; ++i)
        s.rows.push_back(&addStack<Dashavatara_RowStack>(l.XM + i * l.XS, l.YM + 3 * th + l.YM, {.max_accept = 1}));
    s.talon = &addStack<DealRowTalonStack>(width - l.XS, height - l.YS);
    l.createText(*s.talon, "sw");
    // The reserves are open stacks but are left out of the drop stacks.
    sg.openstacks = tableaux;
    sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
    sg.openstacks.insert(sg.openstacks.end(), s.reserves.begin(), s.reserves.end());
    sg.talonstacks = {s.talon};
    sg.dropstacks = tableaux;
    sg.dropstacks.insert(sg.dropstacks.end(), s.rows.begin(), s.rows.end());
}

// One card goes to each of the 30 tableaux without animation, then one to each row. 120 - 30 - 10
// leaves the 80 registered for the talon.
void Dashavatara::startGame() {
    s.talon->dealRow({.rows = tableaux, .frames = 0});
    startDealSample();
    s.talon->dealRow();
}

// An emptied row gets the talon's next card at once.
void Dashavatara::fillStack(Stack& stack) {
    // Acts only on an emptied row while the talon has cards. The card is flipped and then moved
    // under S_FILL, which ends with the scope.
    if (!contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
    const StateScope fill(*this, S_FILL);
    flipMove(*s.talon);
    moveMove(1, *s.talon, stack);
}

// Every tableau full at four cards means all twelve ranks of every suit are in place.
bool Dashavatara::isGameWon() const {
    return std::all_of(tableaux.begin(), tableaux.end(), [](const Stack* t) { return t->cards.size() == 4; });
}

namespace {

// ---------------------------------------------------------------------------
// The Matsya family

struct Kurma : Matsya {
    explicit Kurma(const GameInfo& gi) : Matsya(gi) {
        // Rows build by suit from any rank, with unlimited redeals.
        RowStack_Class = stackKind<GanjifaBaseCard_StackMethods<SS_RowStack>>({.base_rank = ANY_RANK});
        knobs.max_rounds = UNLIMITED_REDEALS;
    }
};
struct Varaha : Kurma {
    // As Kurma, but three cards at a time. This is why the registration puts 3 cards in the waste.
    explicit Varaha(const GameInfo& gi) : Kurma(gi) { knobs.num_deal = 3; }
};
// Down by alternate colour value; the highlight asks for colour values of
// different parity.
struct Narasimha : Matsya {
    explicit Narasimha(const GameInfo& gi) : Matsya(gi) {
        RowStack_Class = stackKind<GanjifaBaseCard_StackMethods<AC_RowStack>>({.base_rank = RAJA});
        HighlightMatch_Rule = &ganjifa::highlightColorParity;
    }
};
struct Vamana : Narasimha {
    explicit Vamana(const GameInfo& gi) : Narasimha(gi) {
        knobs.max_rounds = UNLIMITED_REDEALS;
        knobs.num_deal = 3;
    }
};
// Two rounds of three cards each, which is the registration's one redeal.
struct Parashurama : Matsya {
    explicit Parashurama(const GameInfo& gi) : Matsya(gi) {
        knobs.max_rounds = 2;
        knobs.num_deal = 3;
    }
};

// ---------------------------------------------------------------------------
// The Balarama family

struct Hayagriva : Balarama {
    // Rows build regardless of suit. Setting knobs.base_rank makes Balarama::createGame give the
    // rows a Raja base.
    explicit Hayagriva(const GameInfo& gi) : Balarama(gi) {
        RowStack_Class = stackKind<Dashavatara_RK_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs.base_rank = RAJA;
    }
};
// No free cells; a foundation's card matches only its own suit.
struct Shanka : Hayagriva {
    // No reserves, which matches balarama(0) in the registration.
    explicit Shanka(const GameInfo& gi) : Hayagriva(gi) { knobs.reserves = 0; }
    bool shallHighlightMatch(const Stack& s1, const AbstractCard& c1, const Stack& s2,
                             const AbstractCard& c2) const override {
        // A card on a foundation is matched only within its suit; everything else uses the rank
        // rule.
        if (contains(s.foundations, &s1)) return Game::_shallHighlightMatch_SS(s1, c1, s2, c2);
        return Game::_shallHighlightMatch_RK(s1, c1, s2, c2);
    }
};
struct Surukh : Balarama {
    // Rows build down by alternate force, and the highlight uses the same force split.
    explicit Surukh(const GameInfo& gi) : Balarama(gi) {
        RowStack_Class = stackKind<Dashavatara_AF_RowStack>();
        HighlightMatch_Rule = &ganjifa::highlightForce;
    }
};

// Two decks and longer braids.
struct LongJourney : Journey {
    // The whole knobs value is replaced, so every field not named here takes its default. The two
    // decks come from the registration.
    explicit LongJourney(const GameInfo& gi) : Journey(gi) { knobs = {.braid_cards = 20, .braid_offset = 0.7}; }
};

// ---------------------------------------------------------------------------
// Appachan's Waterfall

// The single foundation takes the whole deck, suit after suit from the Ace
// to the Raja, and only from a row where the suit's remainder lies in order.
class AppachansWaterfall_Foundation : public AbstractFoundationStack {
public:
    // Takes any suit, starting from suit 0. It can hold the whole 120-card deck, and nothing
    // leaves it.
    AppachansWaterfall_Foundation(double x, double y, Game& game, const StackArgs& args)
        : AbstractFoundationStack(x, y, game,
                                  args.filled({.suit = ANY_SUIT, .base_suit = 0, .mod = ganjifa::RANKS_PER_SUIT,
                                               .max_move = 0, .max_cards = 120})) {}
    // The card due: (suit, rank).
    std::pair<int, int> due() const {
        // An empty foundation wants suit 0, rank 0. Otherwise the next rank is due, and after a
        // suit's last rank the count wraps to rank 0 of the next suit. For example, the last rank
        // of suit 3 on top makes (4, 0) due.
        if (cards.empty()) return {0, 0};
        const int r = (cards.back()->rank + 1) % ganjifa::RANKS_PER_SUIT;
        return {cards.back()->suit + (r == 0 ? 1 : 0), r};
    }
    // Whether the row's top cards hold the due suit's remainder in order.
    bool rowReady(const Stack& row) const {
        // The movable pile must end with RANKS_PER_SUIT - r face-up cards forming one same-suit
        // sequence. At r = 0 the whole suit must be lined up; once the Ace and the 2 are up, r = 2
        // and two fewer cards are needed.
        const int r = due().second;
        const CardList pile = const_cast<Stack&>(row).getPile();
        const auto n = static_cast<std::size_t>(ganjifa::RANKS_PER_SUIT - r);
        if (pile.size() < n) return false;
        const CardList tail(pile.end() - static_cast<std::ptrdiff_t>(n), pile.end());
        return cardsFaceUp(tail) && isSameSuitSequence(tail);
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Only rows may feed the foundation; cards from the reserves are refused.
        if (!from_stack || !contains(game->s.rows, from_stack) || !basicAcceptsCards(from_stack, cs)) return false;
        if (!rowReady(*from_stack)) return false;
        const auto [suit, rank] = due();
        return cs.front()->suit == suit && cs.front()->rank == rank;
    }
};

class AppachansWaterfall_RowStack : public RK_RowStack {
public:
    using RK_RowStack::RK_RowStack;
    // The double click and automatic play send the top card up when the
    // foundation takes it.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        // Only the first stack offered is tried, with the single top card. The foundation's own
        // rules decide whether it goes.
        if (stacks.empty() || cards.empty()) return {nullptr, 0};
        Stack* f = stacks.front();
        if (!f->acceptsCards(this, {cards.back()})) return {nullptr, 0};
        return {f, 1};
    }
};

class AppachansWaterfall : public AbstractDashavataraGame {
public:
    using AbstractDashavataraGame::AbstractDashavataraGame;

    // Ten rows across the top. The single foundation sits centred at the bottom, with a free cell
    // two columns to each side and the talon at the bottom left.
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 10 * l.XS, l.YM + 6 * l.YS);
        for (int i = 0; i < 10; ++i)
            s.rows.push_back(&addStack<AppachansWaterfall_RowStack>(
                l.XM + i * l.XS, l.YM, {.base_rank = ANY_RANK, .max_move = 12, .max_cards = 99}));
        setRegion(s.rows, {-999, -999, 999999, l.YM + 5 * l.YS});
        const double x = width / 2 - l.CW / 2, y = height - l.YS;
        s.foundations.push_back(&addStack<AppachansWaterfall_Foundation>(x, y));
        s.reserves.push_back(&addStack<ReserveStack>(x - 2 * l.XS, y));
        s.reserves.push_back(&addStack<ReserveStack>(x + 2 * l.XS, y));
        s.talon = &addStack<DealRowTalonStack>(l.XM, height - l.YS);
        l.createText(*s.talon, "n");
        l.defaultStackGroups();
    }
    // Four rows plus one give 5 cards to each of the 10 rows, leaving the registered 70 in the
    // talon.
    void startGame() override {
        _startDealNumRows(4);
        s.talon->dealRow();
    }
};

}  // namespace

void registerDashavataraGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Adds the Dashavatara flag and the ten suits and twelve ranks, with no trumps, to every entry
    // passed through it.
    const auto r = [](GameInfoArgs a) {
        a.game_type |= GT_DASHAVATARA_GANJIFA;
        a.suits = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        a.ranks = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        a.trumps = std::vector<int>{};
        return a;
    };
    // The staircase of 1 to 10 cards uses 55. For example, a 3-card waste leaves 120 - 55 - 3 = 62
    // in the talon.
    const auto matsya = [](int waste) {
        return DealtCounts{.talon = 120 - 55 - waste, .waste = waste, .foundations = same(10, 0),
                           .rows = staircase(1, 10), .rows_face_up = same(10, 1)};
    };
    // 8 rows of 8 and 8 rows of 7 hold all 120 cards. Reserves are listed only when there are
    // cells.
    const auto balarama = [](int cells) {
        DealtCounts d{.foundations = same(10, 0), .rows = same(8, 8) + same(8, 7)};
        if (cells) d.reserves = same(cells, 0);
        return d;
    };
    // Two braids, 20 rows, one base card and one waste card come out of each game's decks; one
    // foundation in every ten starts with a card.
    const auto journey = [](int decks, int braid) {
        return DealtCounts{.talon = 120 * decks - 2 * braid - 20 - 2, .waste = 1,
                           .foundations = spread(10 * decks, 1), .rows = same(20, 1)};
    };
    // Ten rows of 5 hold 50 cards, with 70 left in the talon and 12 empty cells.
    const DealtCounts ten{.talon = 70, .rows = same(10, 5), .reserves = same(12, 0)};
    const int T = GT_DASHAVATARA_GANJIFA;
    registerTable(gm, {
        game<Matsya>(r({.id = 15406, .name = n_("Matsya"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = matsya(1)})),
        game<Kurma>(r({.id = 15407, .name = n_("Kurma"), .game_type = T, .decks = 1, .redeals = -1,
            .skill_level = SL_BALANCED, .dealt = matsya(1)})),
        game<Varaha>(r({.id = 15408, .name = n_("Varaha"), .game_type = T, .decks = 1, .redeals = -1,
            .skill_level = SL_BALANCED, .dealt = matsya(3)})),
        game<Narasimha>(r({.id = 15409, .name = n_("Narasimha"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = matsya(1)})),
        game<Vamana>(r({.id = 15410, .name = n_("Vamana"), .game_type = T, .decks = 1, .redeals = -1,
            .skill_level = SL_BALANCED, .dealt = matsya(3)})),
        game<Parashurama>(r({.id = 15411, .name = n_("Parashurama"), .game_type = T, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = matsya(3)})),
        game<TenAvatars>(r({.id = 15412, .name = n_("Ten Avatars"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = ten})),
        game<DashavataraCircles>(r({.id = 15413, .name = n_("Dashavatara Circles"), .game_type = T, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(10, 0), .rows = same(30, 4), .reserves = same(2, 0)}})),
        game<Balarama>(r({.id = 15414, .name = n_("Balarama"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = balarama(4)})),
        game<Hayagriva>(r({.id = 15415, .name = n_("Hayagriva"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = balarama(4)})),
        game<Shanka>(r({.id = 15416, .name = n_("Shanka"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = balarama(0)})),
        game<Journey>(r({.id = 15417, .name = n_("Journey to Cuddapah"), .game_type = T, .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED, .dealt = journey(1, 15)})),
        game<LongJourney>(r({.id = 15418, .name = n_("Long Journey to Cuddapah"), .game_type = T, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = journey(2, 20)})),
        game<Surukh>(r({.id = 15419, .name = n_("Surukh"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = balarama(4)})),
        game<AppachansWaterfall>(r({.id = 15420, .name = n_("Appachan's Waterfall"), .game_type = T, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 70, .foundations = same(1, 0), .rows = same(10, 5), .reserves = same(2, 0)}})),
        game<Hiranyaksha>(r({.id = 15421, .name = n_("Hiranyaksha"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(10, 0), .rows = spread(11, 120), .reserves = same(10, 0)}})),
        game<Dashavatara>(r({.id = 15422, .name = n_("Dashavatara"), .game_type = T, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 80, .rows = same(10, 1), .reserves = same(3, 0)}})),
    });
}

}  // namespace tavro
