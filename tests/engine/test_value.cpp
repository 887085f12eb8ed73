/*
 * Checks the engine's tagged value type: which kind each constructor yields, that reading a value
 * as the wrong kind raises a ValueError naming both kinds, that integers compare by number however
 * they are held, and that maps keep insertion order and reject duplicate keys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/value.h"

namespace tavro {
namespace {

// An int and a long both land in Int, while the uint64 maximum, which no int64 can hold, becomes
// BigInt and keeps its exact value.
TEST(Value, KindsAndAccessors) {
    EXPECT_TRUE(Value().isNull());
    EXPECT_TRUE(Value(nullptr).isNull());
    EXPECT_EQ(Value(true).asBool(), true);
    EXPECT_EQ(Value(42).type(), Value::Type::Int);
    EXPECT_EQ(Value(-7L).asInt(), -7);
    EXPECT_EQ(Value(2.5).asReal(), 2.5);
    EXPECT_EQ(Value("EOF").asText(), "EOF");
    EXPECT_EQ(Value(std::string("x")).type(), Value::Type::Text);
    EXPECT_EQ(Value::list({1, "a"}).asList().size(), 2u);
    EXPECT_EQ(Value::map({{"id", 3}}).at("id").asInt(), 3);
    // An unsigned count beyond the 64-bit signed range stays exact.
    const Value big(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(big.type(), Value::Type::BigInt);
    EXPECT_EQ(big.asBigInt(), mpz_class("18446744073709551615"));
}

// The message only has to appear somewhere in what(), so extra context in the error text still
// passes; any other exception type escapes the catch and fails the test.
TEST(Value, WrongKindIsAClearError) {
    struct Case { Value v; void (*get)(const Value&); const char* message; };
    const Case cases[] = {
        {Value("3"), [](const Value& v) { (void)v.asInt(); }, "expected integer, found text"},
        {Value(3), [](const Value& v) { (void)v.asText(); }, "expected text, found integer"},
        {Value(3), [](const Value& v) { (void)v.asReal(); }, "expected real, found integer"},
        {Value(), [](const Value& v) { (void)v.asList(); }, "expected list, found null"},
        {Value(1), [](const Value& v) { (void)v.asBool(); }, "expected bool, found integer"},
        {Value::list({}), [](const Value& v) { (void)v.at("x"); }, "expected map, found list"},
        {Value::map({}), [](const Value& v) { (void)v.at("moves"); }, "missing field \"moves\""},
        {Value(mpz_class(1) << 70), [](const Value& v) { (void)v.asInt(); }, "integer out of range"},
        {Value(int64_t(1) << 40), [](const Value& v) { (void)v.asInt32(); }, "integer out of range"},
    };
    for (const auto& c : cases) {
        try {
            c.get(c.v);
            // Reached only when the accessor returned normally instead of throwing.
            ADD_FAILURE() << "no error for " << c.v;
        } catch (const ValueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Int and BigInt holding the same number are equal and convert both ways, but a real 5.0 and a
// bool are not equal to the integer; equality also recurses into lists and maps.
TEST(Value, IntegersCompareByNumber) {
    EXPECT_EQ(Value(5), Value(mpz_class(5)));
    EXPECT_EQ(Value(mpz_class(-9)).asInt(), -9);
    EXPECT_EQ(Value(7).asBigInt(), 7);
    EXPECT_NE(Value(5), Value(5.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_EQ(Value::list({1, Value::map({{"a", "b"}})}), Value::list({mpz_class(1), Value::map({{"a", "b"}})}));
    EXPECT_NE(Value::map({{"a", 1}}), Value::map({{"a", 2}}));
}

// Setting an existing key replaces its value in place, so "b" stays first and the size stays 3,
// while a new key goes to the end; repr follows the same order.
TEST(Value, MapKeepsOrderAndUniqueKeys) {
    Value m = Value::map({{"b", 1}, {"a", 2}});
    m.set("c", 3);
    m.set("b", 10);
    ASSERT_EQ(m.asMap().size(), 3u);
    EXPECT_EQ(m.asMap()[0].first, "b");
    EXPECT_EQ(m.at("b").asInt(), 10);
    EXPECT_EQ(m.find("zz"), nullptr);
    EXPECT_THROW(Value::map({{"a", 1}, {"a", 2}}), ValueError);
    EXPECT_EQ(m.repr(), "{\"b\": 10, \"a\": 2, \"c\": 3}");
}

}  // namespace
}  // namespace tavro
