// The desktop toolbar without a toolkit: its entries in order, and the rule
// that keeps separators from leading, trailing or doubling as buttons are
// shown and hidden. Each front end's toolbar draws what these say.
#pragma once

#include <string>
#include <vector>

namespace tavro {

enum class ToolbarEntryKind { Button, Check, Separator, Label };

// A button's label (its name in lower case) and tooltip, marked for translation.
struct ToolbarEntrySpec {
    using Kind = ToolbarEntryKind;
    Kind kind;
    const char* label;
    const char* tooltip;
};

const std::vector<ToolbarEntrySpec>& toolbarEntrySpecs();

// An entry of a shown toolbar; the player field is named "player".
struct ToolbarSlot {
    ToolbarEntryKind kind = ToolbarEntryKind::Button;
    std::string name;
    bool visible = false;
};
// Shows each separator that follows a shown button and hides the others,
// and the last one when only the player field comes after it.
void tidySeparators(std::vector<ToolbarSlot>& entries);

}  // namespace tavro
