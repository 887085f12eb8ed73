// Deal generators and game numbers: reference sequences, deals, number texts,
// saved-seed coding and generator state.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/tavrorandom.h"
#include "engine/tavro_cards/cards.h"

namespace tavro {
namespace {

// Parses decimal text with GMP, so seeds larger than any built-in integer can be written as plain
// digits.
mpz_class big(const char* decimal) { return mpz_class(decimal, 10); }

// One or more French decks in creation order; a card is suit * 13 + rank.
std::vector<int> frenchDecks(int decks = 1) {
    // std::iota numbers the cards consecutively, so two decks give 0 to 103 rather than two copies
    // of 0 to 51.
    std::vector<int> cards(52 * decks);
    std::iota(cards.begin(), cards.end(), 0);
    return cards;
}

// A card number from suit and rank, e.g. card(3, 10) = 3 * 13 + 10 = 49.
constexpr int card(int suit, int rank) { return suit * 13 + rank; }

// Reverse iterators make the last card of the list the first element, followed by the seven before
// it; the list must hold at least eight cards.
std::vector<int> topEight(const std::vector<int>& cards) { return {cards.rbegin(), cards.rbegin() + 8}; }

// Prints with 16 significant digits, so the check compares the printed text a player or file would
// see, not only the bits.
std::string g16(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.16g", d);
    return buf;
}

// The seeds are 1, 2^31, 2^32 and 2^33 − 1, so they sit on both sides of each power-of-two
// boundary the generator's rules depend on; each case checks the first five raw outputs.
TEST(LCRandom31, RawSequencesOfTheThreeRules) {
    struct Case { const char* seed; std::vector<std::uint32_t> first; };
    const Case cases[] = {
        {"1", {41, 18467, 6334, 26500, 19169}},
        {"2147483648", {32806, 40487, 54006, 35205, 41623}},
        {"4294967296", {39, 7720, 54007, 2438, 41624}},
        {"8589934591", {36, 29740, 36143, 11142, 31309}},
    };
    for (const auto& c : cases) {
        LCRandom31 r(big(c.seed));
        std::vector<std::uint32_t> got;
        // Draws exactly as many values as the case lists, so the comparison covers the whole
        // expected prefix.
        for (std::size_t i = 0; i < c.first.size(); ++i) got.push_back(r.random());
        EXPECT_EQ(got, c.first) << c.seed;
    }
}

// Zero and 2^33 are both refused, so seeds run from 1 to 8589934591 inclusive.
TEST(LCRandom31, RefusesSeedsOutOfRange) {
    for (const char* seed : {"0", "8589934592"}) {
        try {
            LCRandom31 r(big(seed));
            // Reached only when the constructor returned without throwing.
            ADD_FAILURE() << seed << " accepted";
        } catch (const SeedError& e) {
            EXPECT_STREQ(e.what(), "seed is out of range");
        }
    }
    // A refused setSeed must throw before storing anything, so the generator keeps seed 5.
    LCRandom31 r(5);
    EXPECT_THROW(r.setSeed(0), SeedError);
    EXPECT_EQ(r.seed(), 5u);
}

TEST(LCRandom64, FractionsAndRange) {
    LCRandom64 one(1);
    // EXPECT_EQ on doubles demands the exact same value, not a close one.
    EXPECT_EQ(one.random(), 0.12211351282894611);
    EXPECT_EQ(one.random(), 0.096877389121800661);
    EXPECT_EQ(one.random(), 0.37262559030205011);
    LCRandom64 top(LCRandom64::MAX_SEED());  // the running value wraps at 2^64
    EXPECT_EQ(top.random(), 0.8778864867053926);
    // One past the largest seed and a negative seed are both refused at construction.
    EXPECT_THROW(LCRandom64(LCRandom64::MAX_SEED() + 1), SeedError);
    EXPECT_THROW(LCRandom64(-1), SeedError);
}

TEST(MTRandom, FractionsOfTheReferenceTwister) {
    // Seeds of one, two and many 32-bit words, and a negative seed (its absolute value).
    struct Case { mpz_class seed; double first, second; };
    // The 32000 and −32000 cases expect the same two values, which is what makes the sign
    // irrelevant to the deal.
    const Case cases[] = {
        {32000, 0.3721723162993418, 0.8413318621630471},
        {-32000, 0.3721723162993418, 0.8413318621630471},
        {0, 0.84442185152504812, 0.75795440294030247},
        {mpz_class(1) << 32, 0.11299430095636409, 0.41782886486292836},
        {big("1234567890123456789012345"), 0.39951734685962459, 0.70242249686377367},
        {(mpz_class(1) << 999) - 1, 0.82197805332918805, 0.46939435594479817},
    };
    for (const auto& c : cases) {
        MTRandom r(c.seed);
        EXPECT_EQ(r.random(), c.first) << c.seed.get_str();
        EXPECT_EQ(r.random(), c.second) << c.seed.get_str();
    }
    // A fresh generator with the same seed repeats the first case; printed to 16 digits, its
    // values read back as the same literals.
    MTRandom r(32000);
    EXPECT_EQ(g16(r.random()), "0.3721723162993418");
    EXPECT_EQ(g16(r.random()), "0.8413318621630471");
}

TEST(MTRandom, WideRangesUseTheDoubleProduct) {
    // The count is rounded to the nearest double (3 * 2^60 + 300 becomes
    // 3 * 2^60 + 512), and the integer part of the product is exact.
    MTRandom r(32000);
    // The lower bound 10^16 and the upper bound MAX_SEED are both far above 2^53, so the result
    // comes from the double product described above.
    EXPECT_EQ(r.randrange(big("10000000000000000"), RandomBase::MAX_SEED()), big("37223509906771181568"));
    EXPECT_EQ(r.randint(0, mpz_class(1) << 70), big("993269346712269488128"));
    EXPECT_EQ(r.randint(mpz_class(5), (mpz_class(3) << 60) + 304), big("1644461825355689221"));
}

// Each kind is built twice from seed 777 so the int64 form and the mpz form read the same stream.
// Here a runs from −20 to 29 and b = a + 37i, so i = 0 gives the one-value range [−20, −20] and i
// = 49 a width of 1813.
TEST(Randint, SmallAndBigFormsAgree) {
    const std::vector<std::function<std::unique_ptr<RandomBase>()>> kinds = {
        [] { return std::make_unique<MTRandom>(777); },
        [] { return std::make_unique<LCRandom31>(777); },
        [] { return std::make_unique<LCRandom64>(777); },
    };
    for (const auto& make : kinds) {
        auto small = make();
        auto wide = make();
        for (int i = 0; i < 50; ++i) {
            const std::int64_t a = i - 20;
            const std::int64_t b = a + i * 37;
            const std::int64_t got = small->randint(a, b);
            EXPECT_EQ(mpz_class(got), wide->randint(mpz_class(a), mpz_class(b)));
            EXPECT_GE(got, a);
            EXPECT_LE(got, b);
        }
        // Reversed bounds and choosing from an empty list are both invalid_argument, not a quiet
        // default.
        EXPECT_THROW(small->randint(3, 2), std::invalid_argument);
        EXPECT_THROW(small->choice(std::vector<int>{}), std::invalid_argument);
    }
}

TEST(Shuffle, DealsOfOneFrenchDeck) {
    // A one-deck Twister deal, read from the top of the pile down.
    auto cards = frenchDecks();
    MTRandom(32000).shuffle(cards);
    EXPECT_EQ(topEight(cards), (std::vector<int>{card(1, 6), card(3, 3), card(1, 10), card(3, 7), card(3, 5),
                                                 card(2, 2), card(3, 2), card(2, 9)}));

    // The MS deal only matches after ms_rearrange reorders the deck, and the library shuffle with
    // number 1 and the Tavrine family must give the same eight cards.
    auto ms = ms_rearrange(frenchDecks());
    LCRandom31(1).shuffle(ms);
    const std::vector<int> ms1 = {card(3, 10), card(3, 1), card(2, 8), card(0, 10),
                                  card(3, 4),  card(2, 6), card(0, 6), card(2, 4)};
    EXPECT_EQ(topEight(ms), ms1);
    EXPECT_EQ(topEight(shuffle(frenchDecks(), 1, RandomBase::DEALS_TAVRINE)), ms1);
}

TEST(Shuffle, DrawsTwoTwisterOutputsPerCardAndNoneForShortLists) {
    // Shuffling 52 cards must leave the generator exactly where 51 calls of random() leave it, so
    // the next value of both agrees.
    MTRandom shuffled(32000);
    auto cards = frenchDecks();
    shuffled.shuffle(cards);
    MTRandom counted(32000);
    for (int i = 0; i < 51; ++i) counted.random();
    EXPECT_EQ(shuffled.random(), counted.random());

    // Lists of zero and one card are left as they are and consume nothing: the next value is still
    // the first value of seed 32000.
    for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{7}}) {
        const auto before = list;
        MTRandom r(32000);
        r.shuffle(list);
        EXPECT_EQ(list, before);
        EXPECT_EQ(r.random(), 0.3721723162993418);
    }
}

TEST(Shuffle, LibraryFunctionChoosesByNumberAndFamily) {
    const auto by = [](auto&& generator, std::vector<int> cards) {
        generator.shuffle(cards);
        return cards;
    };
    // Numbers up to 32000 are MS deals whatever the family; two decks are not rearranged.
    EXPECT_EQ(shuffle(frenchDecks(), 32000, RandomBase::DEALS_TAVRINE),
              by(LCRandom31(32000), ms_rearrange(frenchDecks())));
    EXPECT_EQ(shuffle(frenchDecks(2), 40000, RandomBase::DEALS_MS), by(LCRandom31(40000), frenchDecks(2)));
    // Above 32000 the family picks the generator: Tavrine deals with the Twister, Tavro with the
    // 64-bit generator.
    EXPECT_EQ(shuffle(frenchDecks(), 32001, RandomBase::DEALS_TAVRINE), by(MTRandom(32001), frenchDecks()));
    EXPECT_EQ(shuffle(frenchDecks(), 32001, RandomBase::DEALS_TAVRO), by(LCRandom64(32001), frenchDecks()));
    // Game number 0 is not a deal in any family.
    EXPECT_THROW(shuffle(frenchDecks(), 0, RandomBase::DEALS_TAVRINE), SeedError);
}

TEST(MsRearrange, OnlyOneFrenchDeckIsReordered) {
    const auto ms = ms_rearrange(frenchDecks());
    // Rank by rank; within a rank club, diamond, heart, spade.
    EXPECT_EQ(std::vector<int>(ms.begin(), ms.begin() + 5),
              (std::vector<int>{card(0, 0), card(3, 0), card(2, 0), card(1, 0), card(0, 1)}));
    // The deck ends with card(1, 12) = 25.
    EXPECT_EQ(ms.back(), card(1, 12));
    // Two decks, and a 32-card list of identical values, come back unchanged.
    EXPECT_EQ(ms_rearrange(frenchDecks(2)), frenchDecks(2));
    const std::vector<int> piquet(32, 1);
    EXPECT_EQ(ms_rearrange(piquet), piquet);
}

// The outcome expected from construct_random for a text: no generator, one of three kinds, or one
// of three errors.
enum class Kind { Null, MS, MT, Custom, SeedErr, MsSeedErr, NotNumber };

TEST(ConstructRandom, Texts) {
    struct Case { std::string text; Kind kind; std::string shown; };
    const std::string twenty_five = "1234567890123456789012345";
    const std::string two_999 = mpz_class(mpz_class(1) << 999).get_str();
    const std::string below_2_999 = mpz_class((mpz_class(1) << 999) - 1).get_str();
    // Spaces (including no-break and ideographic), '#', ',', '-', '_', '.' and one trailing 'L'
    // are dropped, and a leading '+' or zeros are allowed. Bare numbers below 32000 become MS
    // deals; from 32000 up they become Twister deals shown padded to 20 digits. The 'ms' prefix
    // must be lowercase and come first, and only one trailing newline is accepted after it. A text
    // made only of separators gives no generator at all.
    const Case cases[] = {
        {"12345", Kind::MS, "ms12345"},
        {"31999", Kind::MS, "ms31999"},
        {"32000", Kind::MT, "00000000000000032000"},
        {"ms32000", Kind::MS, "ms32000"},
        {"ms32000\n", Kind::MS, "ms32000"},
        {"1,234", Kind::MS, "ms1234"},
        {"#1234", Kind::MS, "ms1234"},
        {"12-34", Kind::MS, "ms1234"},
        {"1234L", Kind::MS, "ms1234"},
        {"1234L\n", Kind::MS, "ms1234"},
        {"12 34", Kind::MS, "ms1234"},
        {"\t1_2.3 4\r\n", Kind::MS, "ms1234"},
        {"12\u00a034", Kind::MS, "ms1234"},
        {"12\u300034", Kind::MS, "ms1234"},
        {"+42", Kind::MS, "ms42"},
        {"00042", Kind::MS, "ms42"},
        {"1234l", Kind::NotNumber, ""},
        {"1234LL", Kind::NotNumber, ""},
        {"MS1234", Kind::NotNumber, ""},
        {" ms5", Kind::NotNumber, ""},
        {"ms5\n\n", Kind::NotNumber, ""},
        {"ms", Kind::NotNumber, ""},
        {"+", Kind::NotNumber, ""},
        {"1+2", Kind::NotNumber, ""},
        {"custom", Kind::NotNumber, ""},
        {"", Kind::Null, ""},
        {"    ", Kind::Null, ""},
        {"#-_.,", Kind::Null, ""},
        {"L", Kind::Null, ""},
        {"ms0", Kind::SeedErr, ""},
        {"0", Kind::SeedErr, ""},
        {"00000000000000000000", Kind::SeedErr, ""},
        {"ms8589934592", Kind::MsSeedErr, ""},
        {"ms8589934591", Kind::MS, "ms8589934591"},
        {twenty_five, Kind::MT, twenty_five},
        {below_2_999, Kind::MT, below_2_999},
        {two_999, Kind::SeedErr, ""},  // would be saved as a different deal
        {"Custom", Kind::Custom, "Custom"},
    };
    // Each text is tried on its own; exceptions of any other type escape and fail the case.
    for (const auto& c : cases) {
        SCOPED_TRACE("text: '" + c.text + "'");
        try {
            const auto r = construct_random(c.text);
            switch (c.kind) {
            // A null result has no seed to check, so the loop moves on.
            case Kind::Null: EXPECT_EQ(r, nullptr); continue;
            case Kind::MS: ASSERT_TRUE(dynamic_cast<LCRandom31*>(r.get())); break;
            case Kind::MT: ASSERT_TRUE(dynamic_cast<TavroRandom*>(r.get())); break;
            case Kind::Custom: ASSERT_TRUE(dynamic_cast<CustomRandom*>(r.get())); break;
            // Any error kind that reaches here was wrongly accepted.
            default: ADD_FAILURE() << "accepted"; continue;
            }
            EXPECT_EQ(r->getSeedAsStr(), c.shown);
            // A generator built from text never claims to have been selected by the player.
            EXPECT_EQ(r->origin, RandomBase::ORIGIN_UNKNOWN);
        } catch (const SeedError& e) {
            // Each error type must match the kind the case expects.
            EXPECT_EQ(c.kind, Kind::SeedErr) << e.what();
        } catch (const MsSeedError& e) {
            EXPECT_EQ(c.kind, Kind::MsSeedErr) << e.what();
            EXPECT_STREQ(e.what(), "ms seed out of range");
        } catch (const NotANumberError& e) {
            EXPECT_EQ(c.kind, Kind::NotNumber) << e.what();
        }
    }
    // The largest MS number deals with the 16-bit rule.
    auto top = construct_random("ms8589934591");
    // 36 is also the first raw output listed for seed 8589934591 in the 31-bit sequence case.
    EXPECT_EQ(dynamic_cast<LCRandom31&>(*top).random(), 36u);
}

// The next number is increaseSeed on the initial seed, formatted with str(). It wraps ms8589934591
// to the refused ms0, grows a 20-digit number to 21 digits, and from 100000000000000000000 or
// Custom yields all zeros, which is refused.
TEST(GameNumbers, NextNumber) {
    struct Case { std::string text; std::string next; Kind next_kind; };
    const Case cases[] = {
        {"ms5", "ms6", Kind::MS},
        {"ms8589934590", "ms8589934591", Kind::MS},
        {"ms8589934591", "ms0", Kind::SeedErr},
        {"32000", "00000000000000032001", Kind::MT},
        {"99999999999999999999", "100000000000000000000", Kind::MT},
        {"100000000000000000000", "00000000000000000000", Kind::SeedErr},
        {"Custom", "00000000000000000000", Kind::SeedErr},
    };
    for (const auto& c : cases) {
        const auto r = construct_random(c.text);
        const std::string next = r->str(r->increaseSeed(r->initial_seed));
        EXPECT_EQ(next, c.next) << c.text;
        if (c.next_kind == Kind::SeedErr)
            EXPECT_THROW(construct_random(next), SeedError) << next;
        else
            EXPECT_EQ(construct_random(next)->getSeedAsStr(), next);
    }
}

TEST(GameNumbers, TextForms) {
    LCRandom31 ms(17);
    EXPECT_EQ(ms.getSeedStr(), "ms17");
    ms.setSeed(20);  // shown number follows the seed, stored number the initial one
    EXPECT_EQ(ms.getSeedAsStr(), "ms20");
    EXPECT_EQ(ms.getSeedStr(), "ms17");
    // With no argument, str() formats the initial seed as five digits without the prefix.
    EXPECT_EQ(ms.str(), "00017");
    EXPECT_EQ(ms.str("ms5"), "ms5");
    // Texts that already carry the prefix are returned unchanged, trailing newline included; bare
    // numbers are padded to at least five digits; an uppercase prefix is refused.
    EXPECT_EQ(ms.str("ms5\n"), "ms5\n");
    EXPECT_EQ(ms.str("42"), "00042");
    EXPECT_EQ(ms.str("123456"), "123456");
    EXPECT_THROW(ms.str("MS5"), NotANumberError);

    // The 64-bit generator shows the prefix 'old'. After one draw its current seed has moved, so
    // the shown text and the stored initial number differ.
    LCRandom64 old(9);
    old.random();
    EXPECT_EQ(old.getSeedStr(), "old9");
    EXPECT_EQ(old.getSeedAsStr(), "old" + mpzFromUint64(old.seed()).get_str());

    MTRandom mt(big("42000"));
    EXPECT_EQ(mt.getSeedStr(), "42000");
    // Twister numbers pad to 20 digits, and longer numbers are kept whole.
    EXPECT_EQ(mt.str(), "00000000000000042000");
    EXPECT_EQ(mt.str("123456789012345678901234"), "123456789012345678901234");
    // A set shown text replaces the number; an empty one brings back the padded number.
    mt.setSeedAsStr("shown instead");
    EXPECT_EQ(mt.getSeedAsStr(), "shown instead");
    mt.setSeedAsStr("");
    EXPECT_EQ(mt.getSeedAsStr(), "00000000000000042000");

    CustomRandom custom;
    EXPECT_EQ(custom.getSeedAsStr(), "Custom");
    // The stored number of a custom deal is the two flag bits and nothing else.
    EXPECT_EQ(custom.getSeedStr(), mpz_class(MS_LONG_BIT() | CUSTOM_BIT()).get_str());
}

// ms numbers are stored as MS_LONG_BIT plus the number, Custom as MS_LONG_BIT | CUSTOM_BIT, and
// plain numbers as themselves with leading zeros gone. The 'old' form has no stored coding.
TEST(GameNumbers, SavedSeedCoding) {
    EXPECT_EQ(random__int2str(random__str2int("Custom")), "Custom");
    EXPECT_EQ(random__str2int("Custom"), MS_LONG_BIT() | CUSTOM_BIT());
    EXPECT_EQ(random__int2str(random__str2int("ms17")), "ms17");
    EXPECT_EQ(random__str2int("ms17"), MS_LONG_BIT() + 17);
    EXPECT_EQ(random__str2int("00042"), 42);
    EXPECT_EQ(random__int2str(42), "42");
    EXPECT_THROW(random__str2int("old5"), NotANumberError);

    // What the writer stores and the reader rebuilds is the same deal.
    for (const char* text : {"ms17", "ms8589934591", "12345678901234567890", "Custom"}) {
        const auto r = construct_random(text);
        // Goes through the stored integer and back, as a save and load would.
        const auto back = construct_random(random__int2str(random__str2int(r->getSeedStr())));
        EXPECT_EQ(back->getSeedStr(), r->getSeedStr()) << text;
        EXPECT_EQ(typeid(*back), typeid(*r)) << text;
    }
}

// A few draws that exercise each kind's randint.
std::vector<std::int64_t> draws(RandomBase& r, int n) {
    std::vector<std::int64_t> out;
    // A range of 0 to 1000000 goes through each kind's randint rather than through raw outputs.
    for (int i = 0; i < n; ++i) out.push_back(r.randint(0, 1000000));
    return out;
}

// copy_continues says whether a copy resumes at the original's position (true) or starts again
// from its initial seed (false).
TEST(RandomState, SaveRestoreResetAndCopy) {
    struct Case { const char* name; std::function<std::unique_ptr<RandomBase>()> make; bool copy_continues; };
    const Case cases[] = {
        {"mt", [] { return std::make_unique<MTRandom>(big("123456789012345678901")); }, false},
        {"ms", [] { return std::make_unique<LCRandom31>(big("4294967300")); }, true},
        {"old", [] { return std::make_unique<LCRandom64>(big("18446744073709551000")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = c.make();
        const auto first = draws(*r, 700);  // past one twister block

        // A second generator from the same maker, so its stream is the same as r's.
        auto again = c.make();
        draws(*again, 3);
        const RandomState state = again->getstate();
        const auto later = draws(*again, 5);
        // Restoring the state taken after three draws must replay the same five draws.
        again->setstate(state);
        EXPECT_EQ(draws(*again, 5), later);
        // Encoding to words and decoding back gives an equal state.
        EXPECT_EQ(decodeRandomState(encodeRandomState(state)), state);

        // Origin and shown text are set before copying to check that copy() carries both.
        again->origin = RandomBase::ORIGIN_SELECTED;
        again->setSeedAsStr("x");
        const auto copy = again->copy();
        EXPECT_EQ(copy->initial_seed, again->initial_seed);
        EXPECT_EQ(copy->origin, RandomBase::ORIGIN_SELECTED);
        EXPECT_EQ(copy->seed_as_string, "x");
        const auto expected = draws(*again, 5);
        const auto from_copy = draws(*copy, 5);
        // The 31-bit and 64-bit copies continue from the current position; the Twister copy
        // repeats the first five draws of a fresh generator.
        if (c.copy_continues)
            EXPECT_EQ(from_copy, expected);
        else
            EXPECT_EQ(from_copy, std::vector<std::int64_t>(first.begin(), first.begin() + 5));

        // reset() returns to the initial seed, so 700 draws repeat the first sequence.
        again->reset();
        EXPECT_EQ(draws(*again, 700), first);
    }
}

TEST(RandomState, RefusesForeignAndMalformedStates) {
    MTRandom mt(32000);
    LCRandom31 ms(1);
    LCRandom64 old(1);
    CustomRandom custom;
    // A state from another kind is refused in every direction, including by the custom generator.
    EXPECT_THROW(mt.setstate(ms.getstate()), RandomStateError);
    EXPECT_THROW(ms.setstate(mt.getstate()), RandomStateError);
    EXPECT_THROW(old.setstate(ms.getstate()), RandomStateError);
    EXPECT_THROW(custom.setstate(mt.getstate()), RandomStateError);
    // Out-of-range fields are refused: 0 and 5 in the 31-bit state, 2^33 in its second field, 2^64
    // as a 64-bit seed, and position 625 in the Twister.
    EXPECT_THROW(ms.setstate(LCRandom31State{0, 5}), RandomStateError);
    EXPECT_THROW(ms.setstate(LCRandom31State{5, std::uint64_t{1} << 33}), RandomStateError);
    EXPECT_THROW(old.setstate(SeedState{mpz_class(1) << 64}), RandomStateError);
    MTState beyond = std::get<MTState>(mt.getstate());
    beyond.pos = 625;
    EXPECT_THROW(mt.setstate(beyond), RandomStateError);
    EXPECT_EQ(mt.random(), 0.3721723162993418);  // a refused state changes nothing

    auto words = encodeRandomState(mt.getstate());
    // A word list one word short, one word too few for its kind, a word of 2^64, or a first value
    // of 9 fails to decode.
    words.words.pop_back();
    EXPECT_THROW(decodeRandomState(words), RandomStateError);
    EXPECT_THROW(decodeRandomState({1, {1}, {}}), RandomStateError);
    EXPECT_THROW(decodeRandomState({1, {1, mpz_class(1) << 64}, {}}), RandomStateError);
    EXPECT_THROW(decodeRandomState({9, {}, {}}), RandomStateError);
}

TEST(CustomRandom, LeavesCardsWhereTheyAre) {
    // The custom generator moves no cards, returns the lower bound from randint, resets to a state
    // holding only the two flag bits, and copies keep the shown text "Custom".
    CustomRandom custom;
    auto cards = frenchDecks();
    custom.shuffle(cards);
    EXPECT_EQ(cards, frenchDecks());
    EXPECT_EQ(custom.randint(3, 9), 3);
    custom.reset();
    EXPECT_EQ(custom.getstate(), RandomState(SeedState{MS_LONG_BIT() | CUSTOM_BIT()}));
    EXPECT_EQ(custom.copy()->getSeedAsStr(), "Custom");
}

TEST(Generators, ClockSeedsLieInTheKindsRange) {
    // Default construction takes its seed from the clock, so only the range can be checked: up to
    // MAX_SEED for each kind, and at least 1 for the 31-bit kind.
    const MTRandom mt;
    const LCRandom31 ms;
    const LCRandom64 old;
    EXPECT_LE(mt.initial_seed, RandomBase::MAX_SEED());
    EXPECT_GE(ms.initial_seed, 1);
    EXPECT_LE(ms.initial_seed, LCRandom31::MAX_SEED());
    EXPECT_LE(old.initial_seed, LCRandom64::MAX_SEED());
    EXPECT_EQ(mt.origin, RandomBase::ORIGIN_UNKNOWN);
}

}  // namespace
}  // namespace tavro
