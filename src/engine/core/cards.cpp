// The display names of suits, colours and ranks.
#include "engine/core/cards.h"

#include "engine/core/mygettext.h"

namespace tavro {

const std::vector<std::string>& SUITS() {
    static const std::vector<std::string> v{_("Club"), _("Spade"), _("Heart"), _("Diamond")};
    return v;
}

const std::vector<std::string>& SUITS_PL() {
    static const std::vector<std::string> v{_("Clubs"), _("Spades"), _("Hearts"), _("Diamonds")};
    return v;
}

const std::vector<std::string>& COLORS() {
    static const std::vector<std::string> v{_("black"), _("red")};
    return v;
}

const std::vector<std::string>& RANKS() {
    // Only the picture ranks and the Ace are words; the digits stay as they are.
    static const std::vector<std::string> v{_("Ace"), "2", "3",  "4",       "5",        "6",      "7",
                                            "8",      "9", "10", _("Jack"), _("Queen"), _("King")};
    return v;
}

std::string rankInitial(int rank) {
    const std::string& name = RANKS().at(static_cast<std::size_t>(rank));
    std::size_t n = 1;  // a whole UTF-8 character
    while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
    const std::string first = name.substr(0, n);
    return first == "1" ? "10" : first;
}

const std::string& CARDSET() {
    static const std::string s = _("cardset");
    return s;
}

}  // namespace tavro
