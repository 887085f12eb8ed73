// The value that games keep across undo and save: null, bool, integer, big
// integer, real, text, list, or a map keyed by text.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tavro {

// A value of another kind than the caller expected, or a missing map entry.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value {
public:
    enum class Type { Null, Bool, Int, BigInt, Real, Text, List, Map };
    using List = std::vector<Value>;
    // Keys are unique and kept in insertion order, so encoding is stable.
    using Map = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> &&
                                            !std::is_same_v<I, char>, int> = 0>
    Value(I i) {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
            if (i > static_cast<std::uint64_t>(INT64_MAX)) {
                v_ = mpz_from_u64(i);
                return;
            }
        }
        v_ = static_cast<std::int64_t>(i);
    }
    Value(const mpz_class& big) : v_(big) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(List l) : v_(std::move(l)) {}
    Value(Map m);  // fails with ValueError on a repeated key

    static Value list(std::initializer_list<Value> items) { return Value(List(items)); }
    static Value map(std::initializer_list<std::pair<std::string, Value>> entries) {
        return Value(Map(entries));
    }

    Type type() const { return static_cast<Type>(v_.index()); }
    static const char* typeName(Type t);
    const char* typeName() const { return typeName(type()); }

    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    // Both integer kinds count as integers.
    bool isInteger() const { return type() == Type::Int || type() == Type::BigInt; }
    bool isReal() const { return type() == Type::Real; }
    bool isText() const { return type() == Type::Text; }
    bool isList() const { return type() == Type::List; }
    bool isMap() const { return type() == Type::Map; }

    // Each throws ValueError naming the expected and the actual kind.
    bool asBool() const;
    std::int64_t asInt() const;  // also a big integer that fits
    int asInt32() const;         // range-checked
    mpz_class asBigInt() const;  // either integer kind
    double asReal() const;
    const std::string& asText() const;
    const List& asList() const;
    List& asList();
    const Map& asMap() const;
    Map& asMap();

    // Map access: null or ValueError when the key is absent.
    const Value* find(std::string_view key) const;
    const Value& at(std::string_view key) const;
    // Replaces an existing entry or appends a new one.
    void set(std::string key, Value value);

    // Integers compare by number, whichever kind holds them.
    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

    // A readable form for messages and test output.
    std::string repr() const;

private:
    static mpz_class mpz_from_u64(std::uint64_t u);
    [[noreturn]] void wrongType(const char* expected) const;

    std::variant<std::monostate, bool, std::int64_t, mpz_class, double, std::string, List, Map> v_;
};

std::ostream& operator<<(std::ostream& out, const Value& v);

}  // namespace tavro
