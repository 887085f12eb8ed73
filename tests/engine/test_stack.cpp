// Stack model: capabilities and named settings, the generic rules, the
// sequence predicates, card list operations and help texts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core_testgame.h"
#include "engine/core/errors.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/stack.h"
#include "frontend/headless/headless_card.h"

namespace tavro {
namespace test_stack {
namespace {

using coretest::TestGame;
using coretest::TestRow;
using coretest::TestTalon;

// A key outside the capabilities and the kinds' arguments does not compile.
template <class T>
concept TakesColour = requires { T{.colour = 1}; };
// Both concepts probe StackArgs with a designated initialiser; a requires-expression yields false
// instead of an error when the named member is absent, so the assertion holds only while `.color`
// exists and `.colour` does not.
template <class T>
concept TakesColor = requires { T{.color = 1}; };
static_assert(TakesColor<StackArgs> && !TakesColour<StackArgs>);

// Short card spec for the tests: suit, rank and whether the card is turned face up. Rank values
// are zero-based, as the help texts show: rank 9 is named "10".
struct C {
    int suit, rank;
    bool up = true;
};

// Stacks and loose cards of a game that is never dealt.
struct Bench {
    HeadlessApp app;
    // `info` must stay declared before `game`, since members are built in declaration order and
    // `game` is constructed from it.
    GameInfo info = coretest::testGameInfo();
    TestGame game{info};
    // Holds every loose card for the bench's lifetime; stacks and card lists keep only raw
    // pointers into it.
    std::vector<std::unique_ptr<AbstractCard>> owned;

    Bench() { game.app = &app; }

    AbstractCard* card(C c) {
        // The id is the count of cards made so far, so ids run 0, 1, 2, and so on within one
        // bench.
        auto p = std::make_unique<HeadlessCard>(static_cast<int>(owned.size()), 0, c.suit, c.rank, game);
        // With `up` false the card is left as constructed, which the tests below treat as face
        // down.
        if (c.up) p->showFace();
        owned.push_back(std::move(p));
        // The pointer is read back from the vector after the move, because `p` is empty by then.
        return owned.back().get();
    }
    CardList cards(std::initializer_list<C> cs) {
        CardList l;
        for (const C& c : cs) l.push_back(card(c));
        return l;
    }
    template <class T = OpenStack>
    T& stack(const StackArgs& a = {}, std::initializer_list<C> on = {}) {
        // Each new stack gets x = 10 + 100 times the stacks already present, so places never
        // collide. For example, the third stack lands at x 210. Collisions would matter because a
        // shared place replaces a stackmap entry.
        T& s = game.addStack<T>(10 + 100 * static_cast<double>(game.allstacks.size()), 10, a);
        // Cards go on in list order, so the first listed ends at the bottom and the last on top.
        for (AbstractCard* c : cards(on)) s.addCard(c);
        return s;
    }
};

// Checks which source wins for each capability: kind default, subclass default, caller arguments,
// wrapper arguments, and a full wrapper.
TEST(StackSettings, MergeOrder) {
    Bench b;
    const Caps plain = b.stack<Stack>().cap;
    EXPECT_EQ(plain, Caps{});
    // 8192 is far above any rank, so sequences built with the default modulus never wrap from Ace
    // to King.
    EXPECT_EQ(plain.mod, 8192);
    EXPECT_EQ(plain.max_cards, UNLIMITED_CARDS);

    struct Case {
        const char* what;
        StackFactory make;
        StackArgs call;
        Caps expect;
    };
    // Starts from default Caps and lets the lambda change only the fields a case expects to
    // differ.
    auto caps = [](auto f) {
        Caps c;
        f(c);
        return c;
    };
    const Case cases[] = {
        {"open stack defaults", stackKind<OpenStack>(), {},
         caps([](Caps& c) { c.max_move = 1; })},
        {"caller wins over kind", stackKind<OpenStack>(), {.max_move = 3, .max_accept = 2},
         caps([](Caps& c) { c.max_move = 3, c.max_accept = 2; })},
        {"subclass default over base", stackKind<ReserveStack>(), {},
         caps([](Caps& c) { c.max_move = 1, c.max_accept = 1, c.max_cards = 1; })},
        {"caller over subclass", stackKind<ReserveStack>(), {.max_cards = 2},
         caps([](Caps& c) { c.max_move = 1, c.max_accept = 1, c.max_cards = 2; })},
        {"wrapper over caller, caller fills the rest",
         StackWrapper{stackKind<ReserveStack>(), {.max_cards = 5}}, {.suit = HEART, .max_cards = 1},
         caps([](Caps& c) { c.suit = HEART, c.max_move = 1, c.max_accept = 1, c.max_cards = 5; })},
        {"a kind with bound settings is such a wrapper", stackKind<ReserveStack>({.max_cards = 5}),
         {.suit = HEART, .max_cards = 1},
         caps([](Caps& c) { c.suit = HEART, c.max_move = 1, c.max_accept = 1, c.max_cards = 5; })},
        {"wrapper base rank over caller's any rank", StackWrapper{stackKind<TestRow>(), {.base_rank = KING}},
         {.base_rank = ANY_RANK},
         caps([](Caps& c) {
             // The caller's ANY_RANK loses to the wrapper's King, while TestRow's own direction
             // and unlimited move and accept limits still come through.
             c.base_rank = KING, c.dir = -1, c.max_move = UNLIMITED_MOVES, c.max_accept = UNLIMITED_ACCEPTS;
         })},
        {"full wrapper ignores the caller", FullStackWrapper{stackKind<TestRow>(), {.base_rank = QUEEN}},
         {.max_move = 1},
         caps([](Caps& c) {
             // The caller's max_move of 1 is dropped entirely; only the kind and the wrapper
             // settings count.
             c.base_rank = QUEEN, c.dir = -1, c.max_move = UNLIMITED_MOVES, c.max_accept = UNLIMITED_ACCEPTS;
         })},
    };
    for (const auto& c : cases) {
        Stack& s = c.make(0, 0, b.game, c.call);
        EXPECT_EQ(s.cap, c.expect) << c.what;
    }
}

TEST(StackSettings, KindArgumentsAndFactories) {
    Bench b;
    // A member naming a stack class holds a kind or a wrapper alike.
    StackFactory talon_class = StackWrapper{stackKind<TestTalon>(), {.max_rounds = 3}};
    // The wrapper's max_rounds of 3 beats the caller's 9, while the caller's num_deal still fills
    // the gap. These are kind arguments, not capabilities, so `cap` stays at its defaults.
    auto& t = dynamic_cast<TalonStack&>(talon_class(0, 0, b.game, {.max_rounds = 9, .num_deal = 3}));
    EXPECT_EQ(t.max_rounds, 3);
    EXPECT_EQ(t.num_deal, 3);
    EXPECT_EQ(t.cap, Caps{});

    // An argument that no kind in the chain takes names itself.
    try {
        // ReserveStack and its bases take no max_rounds, so construction must throw, and the
        // message must name the argument.
        b.stack<ReserveStack>({.max_rounds = 2});
        FAIL() << "a reserve took max_rounds";
    } catch (const ProgrammingError& e) {
        EXPECT_NE(std::string(e.what()).find("max_rounds"), std::string::npos);
    }
    // A default-constructed factory holds no kind, and calling it throws instead of building a
    // stack.
    EXPECT_THROW(StackFactory()(0, 0, b.game), ProgrammingError);
}

TEST(StackModel, IdsPlacesAndTextualForm) {
    Bench b;
    // Coordinates are rounded half to even: 100.5 and 99.5 become 100, and 101.5 becomes 102, as
    // the checks below expect.
    Stack& a = b.game.addStack<TestRow>(100.5, 99.5);
    Stack& c = b.game.addStack<OpenStack>(101.5, 99.5);
    Stack& d = b.game.addStack<OpenStack>(100.4, 100.0);  // the same place: replaces a's entry
    EXPECT_EQ(a.id, 0);
    EXPECT_EQ(c.id, 1);
    EXPECT_EQ(b.game.allstacks[1], &c);
    EXPECT_EQ(std::pair(a.x, a.y), std::pair(100, 100));
    EXPECT_EQ(std::pair(c.x, c.y), std::pair(102, 100));
    // `d` rounds to the same place (100, 100), so the map entry now holds d's id 2, while
    // `allstacks` keeps all three stacks.
    EXPECT_EQ(b.game.stackmap.at({100, 100}), d.id);
    EXPECT_EQ(a.str(), "TestRow(0)");
    // A plain Stack has no help text of its own, and its help falls back to the class name and id
    // form.
    EXPECT_EQ(b.game.addStack<Stack>(0, 0).getHelp(), "Stack(3)");
}

TEST(StackRules, BasicAcceptsCards) {
    struct Case {
        const char* what;
        StackArgs caps;
        std::vector<C> on;
        std::vector<C> offer;
        bool from_self;
        bool expect;
    };
    // Worked limits: with max_cards 13 and 12 cards held, one more card makes 13 and is taken, but
    // two would make 14 and are refused. Negative suit or rank values act as "any", while NO_SUIT
    // and NO_RANK refuse everything.
    const Case cases[] = {
        {"no capabilities take nothing", {}, {}, {{HEART, ACE}}, false, false},
        {"from the same stack", {.max_accept = 5}, {}, {{HEART, ACE}}, true, false},
        {"face-down card in the offer", {.max_accept = 5}, {}, {{HEART, 5}, {CLUB, 4, false}}, false, false},
        {"onto a face-down top", {.max_accept = 5}, {{HEART, 5, false}}, {{CLUB, 4}}, false, false},
        {"onto a face-up top", {.max_accept = 5}, {{HEART, 5}}, {{CLUB, 4}}, false, true},
        {"below min_accept", {.max_accept = 5, .min_accept = 2}, {}, {{CLUB, 4}}, false, false},
        {"above max_accept", {.max_accept = 1}, {}, {{CLUB, 4}, {HEART, 3}}, false, false},
        {"empty, base Ace, an Ace", {.base_rank = ACE, .max_accept = 1}, {}, {{HEART, ACE}}, false, true},
        {"empty, base Ace, a King", {.base_rank = ACE, .max_accept = 1}, {}, {{HEART, KING}}, false, false},
        {"empty, any base", {.max_accept = 1}, {}, {{SPADE, 7}}, false, true},
        {"empty, base NO_RANK", {.base_rank = NO_RANK, .max_accept = 1}, {}, {{SPADE, 7}}, false, false},
        {"base suit", {.base_suit = SPADE, .max_accept = 1}, {}, {{CLUB, 7}}, false, false},
        {"base colour red", {.base_color = RED, .max_accept = 1}, {}, {{DIAMOND, 7}}, false, true},
        {"suit NO_SUIT takes nothing", {.suit = NO_SUIT, .max_accept = 9}, {{HEART, 2}}, {{HEART, 1}}, false, false},
        {"every card must have the colour", {.color = BLACK, .max_accept = 9}, {{HEART, 9}},
         {{CLUB, 8}, {HEART, 7}}, false, false},
        {"rank test on every card", {.rank = 4, .max_accept = 9}, {}, {{CLUB, 4}, {HEART, 4}}, false, true},
        {"negative values mean any", {.suit = -5, .base_rank = -3, .max_accept = 1}, {}, {{CLUB, 4}}, false, true},
        {"max_cards 13 holding 12 takes one", {.max_accept = 9, .max_cards = 13}, std::vector<C>(12, C{CLUB, 1}),
         {{HEART, 1}}, false, true},
        {"max_cards 13 holding 12 refuses two", {.max_accept = 9, .max_cards = 13}, std::vector<C>(12, C{CLUB, 1}),
         {{HEART, 1}, {HEART, 2}}, false, false},
    };
    for (const auto& c : cases) {
        // A fresh bench per case keeps stack ids and card ids from carrying over between cases.
        Bench b;
        Stack& s = b.stack<Stack>(c.caps);
        for (const C& on : c.on) s.addCard(b.card(on));
        CardList offer;
        for (const C& o : c.offer) offer.push_back(b.card(o));
        Stack& other = b.stack<Stack>();
        // The source is the target itself only in the same-stack case; otherwise it is the
        // separate `other` stack.
        EXPECT_EQ(s.basicAcceptsCards(c.from_self ? &s : &other, offer), c.expect) << c.what;
        // Even where the basic rules pass, a plain Stack's own `acceptsCards` refuses.
        EXPECT_FALSE(s.acceptsCards(&other, offer)) << "a plain stack takes no part in play";
    }
}

TEST(StackRules, BasicCanMoveCards) {
    Bench b;
    // Default capabilities allow no moves, so the top card cannot move and no pile is offered.
    Stack& none = b.stack<Stack>({}, {{CLUB, 3}, {HEART, 2}});
    EXPECT_FALSE(none.basicCanMoveCards({none.cards.back()}));
    EXPECT_TRUE(none.getPile().empty());

    // With three cards and min_cards 1, moving two leaves one card and is allowed; moving all
    // three would leave none.
    Stack& s = b.stack<Stack>({.max_move = 3, .min_cards = 1}, {{CLUB, 3}, {HEART, 2}, {SPADE, 1}});
    auto top = [&](int n) { return CardList(s.cards.end() - n, s.cards.end()); };
    EXPECT_TRUE(s.basicCanMoveCards(top(1)));
    EXPECT_TRUE(s.basicCanMoveCards(top(2)));
    EXPECT_FALSE(s.basicCanMoveCards(top(3))) << "min_cards 1 keeps one card back";
    EXPECT_FALSE(s.basicCanMoveCards({})) << "below min_move";

    // A face-down card anywhere in the moved list blocks the move, even though max_move allows two
    // cards.
    Stack& down = b.stack<Stack>({.max_move = 3}, {{CLUB, 3, false}, {HEART, 2}});
    EXPECT_FALSE(down.basicCanMoveCards(down.cards));
    EXPECT_FALSE(down.canMoveCards({down.cards.back()})) << "a plain stack gives nothing";
}

// Only same-suit runs built down may move.
class SuitRunStack : public OpenStack {
public:
    using OpenStack::OpenStack;
    // The move must pass the generic limits and also be a same-suit run in which each card is one
    // rank lower, using the stack's own modulus.
    bool canMoveCards(const CardList& cs) const override {
        return basicCanMoveCards(cs) && isSameSuitSequence(cs, cap.mod, -1);
    }
};

TEST(StackRules, GetPile) {
    Bench b;
    // The top club 5 does not continue the heart run beneath it, so the longest movable pile is
    // the single top card.
    SuitRunStack& s = b.stack<SuitRunStack>({.max_move = 5},
                                            {{HEART, 10, false}, {HEART, 8}, {HEART, 7}, {HEART, 6}, {CLUB, 5}});
    ASSERT_EQ(s.getPile(), CardList{s.cards.back()});

    // All three hearts form a run, but max_move 2 caps the pile at the top two.
    SuitRunStack& run = b.stack<SuitRunStack>({.max_move = 2}, {{HEART, 9}, {HEART, 8}, {HEART, 7}});
    EXPECT_EQ(run.getPile(), CardList(run.cards.end() - 2, run.cards.end())) << "at most max_move cards";

    // The club 8 and club 7 form only a two-card run, and all three cards together break the suit,
    // so nothing reaches min_move 3.
    SuitRunStack& needs3 = b.stack<SuitRunStack>({.max_move = 5, .min_move = 3}, {{HEART, 9}, {CLUB, 8}, {CLUB, 7}});
    EXPECT_TRUE(needs3.getPile().empty()) << "no run reaches min_move";

    SuitRunStack& empty = b.stack<SuitRunStack>({.max_move = 5});
    EXPECT_TRUE(empty.getPile().empty());
}

// Lists run from bottom to top, and `dir` gives the rank step between neighbours: -1 means each
// card is one lower. With mod 13 the Ace (rank 0) minus one wraps to the King (rank 12); with 8192
// it does not.
TEST(StackRules, SequencePredicates) {
    struct Case {
        const char* what;
        std::vector<C> cards;
        int mod, dir;
        bool rank, alt, same_color, same_suit, any_but_own;
    };
    const Case cases[] = {
        {"empty", {}, 8192, -1, false, false, false, false, false},
        {"one card", {{HEART, 5}}, 8192, -1, true, true, true, true, true},
        {"one face-down card", {{HEART, 5, false}}, 8192, -1, false, false, false, false, false},
        {"red 7 black 6", {{HEART, 6}, {SPADE, 5}}, 8192, -1, true, true, false, false, true},
        {"hearts 7 6", {{HEART, 6}, {HEART, 5}}, 8192, -1, true, false, true, true, false},
        {"heart diamond", {{HEART, 6}, {DIAMOND, 5}}, 8192, -1, true, false, true, false, true},
        {"gap", {{HEART, 6}, {SPADE, 4}}, 8192, -1, false, false, false, false, false},
        {"upwards", {{HEART, 4}, {SPADE, 5}}, 8192, 1, true, true, false, false, true},
        {"same rank", {{HEART, 4}, {SPADE, 4}}, 8192, 0, true, true, false, false, true},
        {"Ace then King, mod 13", {{CLUB, ACE}, {HEART, KING}}, 13, -1, true, true, false, false, true},
        {"Ace then King, no wrap", {{CLUB, ACE}, {HEART, KING}}, 8192, -1, false, false, false, false, false},
        {"face down inside", {{HEART, 6}, {SPADE, 5, false}}, 8192, -1, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        Bench b;
        CardList l;
        for (const C& x : c.cards) l.push_back(b.card(x));
        EXPECT_EQ(isRankSequence(l, c.mod, c.dir), c.rank) << c.what;
        EXPECT_EQ(isAlternateColorSequence(l, c.mod, c.dir), c.alt) << c.what;
        EXPECT_EQ(isSameColorSequence(l, c.mod, c.dir), c.same_color) << c.what;
        EXPECT_EQ(isSameSuitSequence(l, c.mod, c.dir), c.same_suit) << c.what;
        EXPECT_EQ(isAnySuitButOwnSequence(l, c.mod, c.dir), c.any_but_own) << c.what;
    }
    Bench b;
    // Both face tests are false on an empty list, so neither is simply the negation of the other.
    EXPECT_FALSE(cardsFaceUp({}));
    EXPECT_FALSE(cardsFaceDown({}));
    EXPECT_TRUE(cardsFaceDown(b.cards({{CLUB, 1, false}, {CLUB, 2, false}})));
    EXPECT_FALSE(cardsFaceDown(b.cards({{CLUB, 1, false}, {CLUB, 2}})));
}

TEST(StackRules, GroupsOfStacks) {
    Bench b;
    Stack& empty = b.stack<Stack>();
    Stack& a = b.stack<Stack>({}, {{CLUB, 1}, {HEART, 2}});
    Stack& down = b.stack<Stack>({}, {{SPADE, 3, false}});
    Stack& c = b.stack<Stack>({}, {{DIAMOND, 4}});
    // Only the stack with no cards counts as free; a stack whose only card is face down is not
    // free.
    EXPECT_EQ(getNumberOfFreeStacks({&empty, &a, &down, &c}), 1);
    // The result holds the top card of each stack in the given order, and passing true reverses
    // that order.
    EXPECT_EQ(getPileFromStacks({&a, &c}), (CardList{a.cards.back(), c.cards.back()}));
    EXPECT_EQ(getPileFromStacks({&a, &c}, true), (CardList{c.cards.back(), a.cards.back()}));
    // If any stack is empty or shows a face-down top, the whole result is empty.
    EXPECT_TRUE(getPileFromStacks({&a, &empty}).empty());
    EXPECT_TRUE(getPileFromStacks({&a, &down}).empty());
}

TEST(StackRules, RankDirection) {
    Bench b;
    struct Case {
        int mod, low, high, expect;
    };
    // Each case puts `low` below `high` and checks the top step. Under mod 13 a step of +12 is
    // reported as -1, and the reverse step as +1. Under 8192 the raw step of 12 stands.
    const Case cases[] = {{13, ACE, KING, -1}, {13, KING, ACE, 1}, {8192, ACE, KING, 12}, {8192, 7, 6, -1}, {8192, 5, 5, 0}};
    for (const auto& c : cases) {
        Stack& s = b.stack<Stack>({.mod = c.mod}, {{CLUB, c.low}, {HEART, c.high}});
        EXPECT_EQ(s.getRankDir(), c.expect) << c.low << "->" << c.high << " mod " << c.mod;
    }
    // A stack with one card has no step and reports 0.
    EXPECT_EQ(b.stack<Stack>({}, {{CLUB, 3}}).getRankDir(), 0);
}

TEST(StackRules, DropAndFlipOfOpenStacks) {
    Bench b;
    OpenStack& row = b.stack<OpenStack>({}, {{HEART, 5}, {CLUB, ACE}});
    Stack& wrong = b.stack<coretest::TestFoundation>({.suit = HEART, .base_suit = HEART});
    Stack& right = b.stack<coretest::TestFoundation>({.suit = CLUB, .base_suit = CLUB});
    // The first stack that takes the top club Ace is returned together with the count 1; the heart
    // foundation before it is passed over.
    EXPECT_EQ(row.canDropCards({&wrong, &right}), (std::pair<Stack*, int>(&right, 1)));
    EXPECT_EQ(row.canDropCards({&wrong}), (std::pair<Stack*, int>(nullptr, 0)));
    EXPECT_FALSE(row.canFlipCard());
    // A face-down top can be flipped, and it is never offered for dropping.
    OpenStack& hidden = b.stack<OpenStack>({}, {{HEART, 5, false}});
    EXPECT_TRUE(hidden.canFlipCard());
    EXPECT_EQ(hidden.canDropCards({&wrong, &right}).first, nullptr);
}

TEST(StackView, HidingBelowTheTopTwo) {
    Bench b;
    Stack& s = b.stack<Stack>({.max_move = 1});
    // For a stack with max_move 1 and unlimited max_cards, `prepareView` turns on hiding.
    s.prepareView();
    ASSERT_EQ(s.can_hide_cards, 1);
    for (AbstractCard* c : b.cards({{CLUB, 1}, {CLUB, 2}, {CLUB, 3}, {CLUB, 4}})) s.addCard(c);
    auto hidden = [&] {
        std::vector<bool> h;
        for (const AbstractCard* c : s.cards) h.push_back(c->isHidden());
        return h;
    };
    // Every card below the top two is hidden.
    EXPECT_EQ(hidden(), (std::vector<bool>{true, true, false, false}));
    // Removing the second card from the top leaves three cards, so the old third card moves up and
    // shows.
    s.removeCard(s.cards[2]);  // the second from the top: the card beneath it shows
    EXPECT_EQ(hidden(), (std::vector<bool>{true, false, false}));
    s.removeCard();  // the top: the card that becomes second shows
    EXPECT_EQ(hidden(), (std::vector<bool>{false, false}));
    // Index 2 is the top of the two remaining cards, so the stack grows to three and the bottom
    // card hides again.
    s.insertCard(b.card({HEART, 9}), 2);
    EXPECT_EQ(hidden(), (std::vector<bool>{true, false, false}));

    Stack& reserve = b.stack<ReserveStack>();
    reserve.prepareView();
    // A reserve's max_cards of 1 is below 3, so it never hides cards.
    EXPECT_EQ(reserve.can_hide_cards, 0) << "max_cards below 3";
    EXPECT_EQ(reserve.is_open, 0);
    // Removing from an empty stack throws.
    EXPECT_THROW(b.stack<Stack>().removeCard(), ProgrammingError);
}

TEST(StackView, OffsetsPlaceCards) {
    Bench b;
    Stack& s = b.stack<Stack>({.max_move = 1});
    // The x steps use the offsets in turn and repeat: 0, 12, 24, then 0 again. This gives x
    // positions 0, 0, 12, 36 and 36, while y grows by 5 per card.
    s.CARD_XOFFSET = {0, 12, 24};
    s.CARD_YOFFSET = 5;
    s.prepareView();
    for (AbstractCard* c : b.cards({{CLUB, 1}, {CLUB, 2}, {CLUB, 3}, {CLUB, 4}, {CLUB, 5}})) s.addCard(c);
    std::vector<std::pair<int, int>> at;
    for (const AbstractCard* c : s.cards) at.emplace_back(c->x - s.x, c->y - s.y);
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {12, 10}, {36, 15}, {36, 20}}));
    // The place for a card not yet on the stack equals the place the next added card would take.
    EXPECT_EQ(s.getPositionFor(b.card({HEART, 1})), s.getPositionForNextCard());
}

TEST(StackHelp, Texts) {
    Bench b;
    // With max_accept 0 the stack takes no base card, so the text is empty.
    EXPECT_EQ(b.stack<Stack>()._getBaseCard(), "");
    EXPECT_EQ(b.stack<Stack>({.base_rank = 9, .max_accept = 1})._getBaseCard(), "Base card - 10.");
    EXPECT_EQ(b.stack<Stack>({.base_rank = KING, .max_accept = 1})._getBaseCard(), "Base card - King.");
    EXPECT_EQ(b.stack<Stack>({.max_accept = 1})._getBaseCard(), "Base card - any card.");
    EXPECT_EQ(b.stack<Stack>({.base_rank = NO_RANK, .max_accept = 1})._getBaseCard(), "Empty row cannot be filled.");
    // The argument overrides the stack's own base rank of "any".
    EXPECT_EQ(b.stack<Stack>({.max_accept = 1})._getBaseCard(ACE), "Base card - Ace.");

    EXPECT_EQ(b.stack<Stack>().getNumCards(), "No cards");
    EXPECT_EQ(b.stack<Stack>({}, {{CLUB, 1}}).getNumCards(), "1 card");
    EXPECT_EQ(b.stack<Stack>({}, {{CLUB, 1}, {CLUB, 2}}).getNumCards(), "2 cards");

    EXPECT_EQ(b.stack<ReserveStack>().getHelp(), "Free cell.");
    // With max_accept 0 a reserve is no longer described as a free cell and shares the OpenStack
    // text.
    EXPECT_EQ(b.stack<ReserveStack>({.max_accept = 0}).getHelp(), "Reserve. No building.");
    EXPECT_EQ(b.stack<WasteStack>().getHelp(), "Waste.");
    EXPECT_EQ(b.stack<OpenStack>().getHelp(), "Reserve. No building.");
    // The redeal count is max_rounds minus one: 3 rounds give "2 redeals", and 2 rounds give the
    // singular "1 redeal".
    EXPECT_EQ(b.stack<TestTalon>({.max_rounds = 3}).getHelp(), "Talon. 2 redeals");
    EXPECT_EQ(b.stack<TestTalon>({.max_rounds = 2}).getHelp(), "Talon. 1 redeal");
    EXPECT_EQ(b.stack<TestTalon>({.max_rounds = UNLIMITED_REDEALS}).getHelp(), "Talon. Unlimited redeals.");
}

TEST(SpecialStacks, InvisibleAndArbitrary) {
    Bench b;
    auto& hidden = b.game.addStack<InvisibleStack>(300, 300);
    EXPECT_FALSE(hidden.is_visible);
    // The requested place (300, 300) is ignored, and the stack sits at the game's invisible
    // coordinates.
    EXPECT_EQ(std::pair(hidden.x, hidden.y), b.game.getInvisibleCoords());
    EXPECT_NO_THROW(hidden.assertStack());
    EXPECT_EQ(hidden.cap.max_move, 0);
    EXPECT_EQ(hidden.cap.max_accept, 0);

    auto& arb = b.stack<ArbitraryStack>({}, {{CLUB, 1}, {CLUB, 2}, {CLUB, 3}, {CLUB, 4}, {CLUB, 5}});
    // Dragging from index 2 yields just that card, not the cards above it.
    EXPECT_EQ(arb.getDragCards(2), CardList{arb.cards[2]});
    // A card from the middle of the stack may be moved, unlike the run rules of the other stacks.
    EXPECT_TRUE(arb.canMoveCards({arb.cards[1]}));
    EXPECT_EQ(arb.cap.max_accept, 0);
}

}  // namespace
}  // namespace test_stack
}  // namespace tavro
