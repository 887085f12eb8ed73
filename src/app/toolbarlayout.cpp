// The toolbar's entries and its separator rule.
#include "app/toolbarlayout.h"

#include "engine/core/mygettext.h"

namespace tavro {

// Built once on the first call and returned by reference; its order is the toolbar's order.
// Separators carry null label and tooltip, so a reader checks kind before using either.
const std::vector<ToolbarEntrySpec>& toolbarEntrySpecs() {
    using Kind = ToolbarEntryKind;
    static const std::vector<ToolbarEntrySpec> v{
        {Kind::Button, n_("New"), n_("New game")},
        {Kind::Button, n_("Restart"), n_("Restart the\ncurrent game")},
        {Kind::Separator, nullptr, nullptr},
        {Kind::Button, n_("Open"), n_("Open a\nsaved game")},
        {Kind::Button, n_("Save"), n_("Save game")},
        {Kind::Separator, nullptr, nullptr},
        {Kind::Button, n_("Undo"), n_("Undo last move")},
        {Kind::Button, n_("Redo"), n_("Redo last move")},
        {Kind::Button, n_("Autodrop"), n_("Auto drop cards")},
        {Kind::Button, n_("Shuffle"), n_("Shuffle tiles")},
        {Kind::Button, n_("Hint"), n_("Hint")},
        {Kind::Check, n_("Pause"), n_("Pause game")},
        {Kind::Separator, nullptr, nullptr},
        {Kind::Button, n_("Statistics"), n_("View statistics")},
        {Kind::Button, n_("Rules"), n_("Rules for this game")},
        {Kind::Separator, nullptr, nullptr},
        {Kind::Button, n_("Quit"), n_("Quit %s")},
    };
    return v;
}

void tidySeparators(std::vector<ToolbarSlot>& entries) {
    using Kind = ToolbarEntryKind;
    const auto hideEntry = [](ToolbarSlot& e) { e.visible = false; };
    const auto showEntry = [](ToolbarSlot& e) { e.visible = true; };
    // last is the latest visible entry so far, last_not_player the latest visible entry not named
    // "player"; only separators have their visibility changed here, other entries keep theirs.
    const ToolbarSlot* last = nullptr;
    const ToolbarSlot* last_not_player = nullptr;
    for (auto& e : entries) {
        if (e.kind == Kind::Separator) {
            // For Separator, New, Separator, Separator: the first is hidden (nothing shown before
            // it), the second is shown after New, and the third is hidden because last is now that
            // shown separator.
            if (last == nullptr || last->kind == Kind::Separator) hideEntry(e);
            else showEntry(e);
        }
        if (e.visible) {
            last = &e;
            if (e.name != "player") last_not_player = &e;
        }
    }
    // A separator followed only by hidden entries or the player field is hidden. The loop finds it
    // by address because last_not_player points to const.
    if (last_not_player != nullptr && last_not_player->kind == Kind::Separator)
        for (auto& e : entries)
            if (&e == last_not_player) hideEntry(e);
}

}  // namespace tavro
