// Merging of named stack settings.
#include "engine/core/stackargs.h"

namespace tavro {

void CapsUpdate::applyTo(Caps& caps) const {
    // Walks the fourteen capabilities; only set fields overwrite caps, and unset ones leave its
    // value alone.
    forEachCap([&](const char*, int Caps::*c, std::optional<int> CapsUpdate::*u) {
        if (this->*u) caps.*c = *(this->*u);
    });
}

bool CapsUpdate::empty() const {
    bool any = false;
    forEachCap([&](const char*, int Caps::*, std::optional<int> CapsUpdate::*u) {
        // Stays false until some field is set, so an update with nothing set reports empty.
        any = any || (this->*u).has_value();
    });
    return !any;
}

StackArgs& StackArgs::fill(const StackArgs& d) {
    auto f = [](auto& field, const auto& def) {
        // A field already set here is never replaced, even when its value equals the default.
        if (!field) field = def;
    };
    f(suit, d.suit); f(color, d.color); f(rank, d.rank);
    f(base_suit, d.base_suit); f(base_color, d.base_color); f(base_rank, d.base_rank);
    f(dir, d.dir); f(mod, d.mod);
    f(max_move, d.max_move); f(max_accept, d.max_accept); f(max_cards, d.max_cards);
    f(min_move, d.min_move); f(min_accept, d.min_accept); f(min_cards, d.min_cards);
    // Every field takes part, including the three that are not capabilities.
    f(max_rounds, d.max_rounds); f(num_deal, d.num_deal); f(waste, d.waste);
    return *this;
}

StackArgs StackArgs::filled(const StackArgs& defaults) const {
    StackArgs r = *this;
    r.fill(defaults);
    return r;
}

CapsUpdate StackArgs::caps() const {
    // Drops max_rounds, num_deal and waste; the argument order follows CapsUpdate's declaration.
    return CapsUpdate{suit, color, rank, base_suit, base_color, base_rank, dir, mod,
                      max_move, max_accept, max_cards, min_move, min_accept, min_cards};
}

std::string StackArgs::firstExtra() const {
    // Checked in this fixed order, so when several are set the name reported is the first of them.
    if (max_rounds) return "max_rounds";
    if (num_deal) return "num_deal";
    if (waste) return "waste";
    return {};
}

}  // namespace tavro
