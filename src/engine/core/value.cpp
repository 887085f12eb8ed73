/*
 * Implements the checked side of Value: construction from a map, typed accessors, map lookup and
 * update, equality, and the readable repr form. Every accessor reads the variant with get_if and,
 * on the wrong alternative, calls wrongType. wrongType throws ValueError and never returns, so
 * those accessors need no return after it. Maps are vectors of key-value pairs searched linearly.
 * Key uniqueness is checked once in the map constructor and kept by set, which replaces an
 * existing entry before it would append. Equality and repr both walk lists and maps recursively.
 */
#include "engine/core/value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace tavro {

Value::Value(Map m) {
    // Keys are viewed, not copied, and sorted so that any duplicate sits next to its twin.
    // Example: keys a, b, a sort to a, a, b, and the error names "a". The views point into m, so
    // they are used up before m is moved.
    std::vector<std::string_view> keys;
    keys.reserve(m.size());
    for (const auto& entry : m) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    const auto dup = std::adjacent_find(keys.begin(), keys.end());
    if (dup != keys.end()) throw ValueError("repeated map key \"" + std::string(*dup) + "\"");
    v_ = std::move(m);
}

mpz_class Value::mpz_from_u64(std::uint64_t u) {
    mpz_class r;
    // Imports the 64-bit value as one word in native byte order. This is reached only for unsigned
    // values above INT64_MAX, which do not fit the Int alternative.
    mpz_import(r.get_mpz_t(), 1, 1, sizeof u, 0, 0, &u);
    return r;
}

const char* Value::typeName(Type t) {
    switch (t) {
        case Type::Null: return "null";
        case Type::Bool: return "bool";
        case Type::Int: return "integer";
        case Type::BigInt: return "big integer";
        case Type::Real: return "real";
        case Type::Text: return "text";
        case Type::List: return "list";
        case Type::Map: return "map";
    }
    // Reached only by a Type value outside the enumerators.
    return "?";
}

void Value::wrongType(const char* expected) const {
    throw ValueError(std::string("expected ") + expected + ", found " + typeName());
}

bool Value::asBool() const {
    if (const bool* b = std::get_if<bool>(&v_)) return *b;
    wrongType("bool");
}

std::int64_t Value::asInt() const {
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
    if (const auto* b = std::get_if<mpz_class>(&v_)) {
        // The bounds are built from decimal text once, on first use.
        static const mpz_class lo(std::to_string(INT64_MIN)), hi(std::to_string(INT64_MAX));
        if (*b < lo || *b > hi) throw ValueError("integer out of range: " + b->get_str());
        // get_si is used only where long holds 64 bits. Elsewhere the decimal text goes through
        // stoll, which the range check above keeps from overflowing.
        if constexpr (sizeof(long) >= sizeof(std::int64_t)) return b->get_si();
        return std::stoll(b->get_str());
    }
    wrongType("integer");
}

int Value::asInt32() const {
    const std::int64_t i = asInt();
    // Example: a stored 3000000000 passes asInt but throws here when int is 32 bits.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        throw ValueError("integer out of range: " + std::to_string(i));
    return static_cast<int>(i);
}

mpz_class Value::asBigInt() const {
    if (const auto* b = std::get_if<mpz_class>(&v_)) return *b;
    if (const auto* i = std::get_if<std::int64_t>(&v_)) {
        // Same split as in asInt: a long when it is wide enough, otherwise the decimal text.
        if constexpr (sizeof(long) >= sizeof(std::int64_t)) return mpz_class(static_cast<long>(*i));
        return mpz_class(std::to_string(*i));
    }
    wrongType("integer");
}

double Value::asReal() const {
    if (const double* d = std::get_if<double>(&v_)) return *d;
    wrongType("real");
}

const std::string& Value::asText() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    wrongType("text");
}

const Value::List& Value::asList() const {
    if (const auto* l = std::get_if<List>(&v_)) return *l;
    wrongType("list");
}

Value::List& Value::asList() {
    if (auto* l = std::get_if<List>(&v_)) return *l;
    wrongType("list");
}

const Value::Map& Value::asMap() const {
    if (const auto* m = std::get_if<Map>(&v_)) return *m;
    wrongType("map");
}

Value::Map& Value::asMap() {
    if (auto* m = std::get_if<Map>(&v_)) return *m;
    wrongType("map");
}

const Value* Value::find(std::string_view key) const {
    // A linear scan of the entries in insertion order; a value that is not a map throws through
    // asMap.
    for (const auto& [k, v] : asMap())
        if (k == key) return &v;
    return nullptr;
}

const Value& Value::at(std::string_view key) const {
    if (const Value* v = find(key)) return *v;
    throw ValueError("missing field \"" + std::string(key) + "\"");
}

void Value::set(std::string key, Value value) {
    Map& m = asMap();
    for (auto& [k, v] : m) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    // New keys go to the end, so insertion order, and with it the order in which repr writes the
    // entries, is kept.
    m.emplace_back(std::move(key), std::move(value));
}

bool operator==(const Value& a, const Value& b) {
    if (a.isInteger() && b.isInteger()) {
        // Two Int values compare directly. Any mix with BigInt widens both sides, so Int 5 equals
        // BigInt 5.
        if (a.type() == Value::Type::Int && b.type() == Value::Type::Int) return a.asInt() == b.asInt();
        return a.asBigInt() == b.asBigInt();
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::Null: return true;
        case Value::Type::Bool: return a.asBool() == b.asBool();
        case Value::Type::Real: {
            const double x = a.asReal(), y = b.asReal();
            // NaN counts as equal to NaN so that a value is equal to itself, and 0.0 equals -0.0
            // under ==.
            return x == y || (std::isnan(x) && std::isnan(y));
        }
        case Value::Type::Text: return a.asText() == b.asText();
        case Value::Type::List: return a.asList() == b.asList();
        // Maps compare entry by entry in order, so the same entries stored in another order are
        // unequal.
        case Value::Type::Map: return a.asMap() == b.asMap();
        default: return false;
    }
}

namespace {

void quote(std::string& out, const std::string& s) {
    out += '"';
    for (const char c : s) {
        // Only quote and backslash are escaped; every other byte, control characters included, is
        // copied as it is.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

void reprInto(std::string& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: out += "null"; break;
        case Value::Type::Bool: out += v.asBool() ? "true" : "false"; break;
        case Value::Type::Int: out += std::to_string(v.asInt()); break;
        case Value::Type::BigInt: out += v.asBigInt().get_str(); break;
        case Value::Type::Real: {
            char buf[40];
            // Seventeen significant digits are enough to tell any two doubles apart. NaN and
            // infinity print however the C library writes them.
            std::snprintf(buf, sizeof buf, "%.17g", v.asReal());
            out += buf;
            break;
        }
        case Value::Type::Text: quote(out, v.asText()); break;
        case Value::Type::List: {
            out += '[';
            bool first = true;
            for (const Value& item : v.asList()) {
                if (!first) out += ", ";
                first = false;
                reprInto(out, item);
            }
            out += ']';
            break;
        }
        case Value::Type::Map: {
            out += '{';
            bool first = true;
            for (const auto& [k, item] : v.asMap()) {
                if (!first) out += ", ";
                first = false;
                quote(out, k);
                out += ": ";
                reprInto(out, item);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string Value::repr() const {
    std::string out;
    reprInto(out, *this);
    return out;
}

std::ostream& operator<<(std::ostream& out, const Value& v) { return out << v.repr(); }

}  // namespace tavro
