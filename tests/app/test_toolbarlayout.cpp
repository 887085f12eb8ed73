// The toolbar's separator rule, on entries as a front end shows them.
#include <gtest/gtest.h>

#include "app/toolbarlayout.h"

namespace tavro {
namespace {

// "b" a shown button, "h" a hidden one, "|" a separator, "p" the player field.
std::vector<ToolbarSlot> slots(const std::string& pattern) {
    std::vector<ToolbarSlot> out;
    for (const char c : pattern) {
        if (c == '|') out.push_back({ToolbarEntryKind::Separator, {}, true});
        else if (c == 'p') out.push_back({ToolbarEntryKind::Label, "player", true});
        else out.push_back({ToolbarEntryKind::Button, "x", c == 'b'});
    }
    return out;
}

std::string shown(const std::vector<ToolbarSlot>& entries) {
    std::string out;
    for (const auto& e : entries)
        if (e.visible) out += e.kind == ToolbarEntryKind::Separator ? '|' : e.kind == ToolbarEntryKind::Label ? 'p' : 'b';
    return out;
}

TEST(ToolbarLayout, SeparatorsNeverLeadDoubleOrTrail) {
    const std::pair<const char*, const char*> cases[] = {
        {"b|b|bp", "b|b|bp"},
        {"h|b|bp", "b|bp"},       // a leading separator goes
        {"b|hh|bp", "b|bp"},      // so does a doubled one
        {"b|bb|hp", "b|bbp"},     // and the last before the player field
        {"b|b|hhp", "b|bp"},
        {"hh|hh|p", "p"},
    };
    for (const auto& [given, expected] : cases) {
        auto entries = slots(given);
        tidySeparators(entries);
        EXPECT_EQ(shown(entries), expected) << given;
    }
    // Separators come back when the buttons around them do.
    auto entries = slots("h|b");
    tidySeparators(entries);
    entries[0].visible = true;
    tidySeparators(entries);
    EXPECT_EQ(shown(entries), "b|b");
}

TEST(ToolbarLayout, EntriesInTheirOrder) {
    const auto& specs = toolbarEntrySpecs();
    ASSERT_EQ(specs.size(), 17u);
    EXPECT_STREQ(specs.front().label, "New");
    EXPECT_EQ(specs[11].kind, ToolbarEntryKind::Check);
    EXPECT_STREQ(specs.back().tooltip, "Quit %s");
}

}  // namespace
}  // namespace tavro
