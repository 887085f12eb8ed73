// The base card of a deal: the card whose rank every foundation takes for
// the whole game. Its rank is shown in the game's info text, and its id is
// the game's own value in a saved game.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/cards.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/value.h"
#include "engine/host/canvas.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/talon.h"

namespace tavro::basecard {

inline void showRank(Game& game, const AbstractCard* card) {
    if (game.preview > 1 || !game.texts.info) return;
    game.texts.info->config(card ? RANKS()[static_cast<std::size_t>(card->rank)] : std::string());
}

// Every foundation builds from the card's rank; from the Ace without a card.
inline void setFoundationsRank(Game& game, const AbstractCard* card) {
    for (Stack* f : game.s.foundations) f->cap.base_rank = card ? card->rank : ACE;
}

inline void save(ObjectWriter& writer, const AbstractCard* card) { writer.dump(card ? Value(card->id) : Value()); }

inline void load(Game& game, ObjectReader& reader) {
    Value v = reader.load();
    // A card id that the game does not have is damage, not a card to look up.
    if (!v.isNull() && (!v.isInteger() || v.asInt() < 0 || v.asInt() >= game.gameinfo.ncards))
        throw ReadError(damagedFileMessage());
    game.loadinfo.extra["base_card_id"] = std::move(v);
}

// The game's card that the loaded game names, or none.
inline AbstractCard* restored(Game& game, const Game& loaded) {
    const auto it = loaded.loadinfo.extra.find("base_card_id");
    if (it == loaded.loadinfo.extra.end() || it->second.isNull()) return nullptr;
    return game.cards.at(static_cast<std::size_t>(it->second.asInt())).get();
}

}  // namespace tavro::basecard

namespace tavro {

// A game whose base card, dealt by its startGame, governs every foundation:
// the rank shows in the info text and the card's id is saved with the game.
template <class Base>
class BaseCard_GameMethods : public Base {
public:
    using Base::Base;
    void updateText() override { basecard::showRank(*this, base_card); }
    void _saveGameHook(ObjectWriter& writer) override { basecard::save(writer, base_card); }
    void _loadGameHook(ObjectReader& reader) override { basecard::load(*this, reader); }
    void _restoreGameHook(Game& loaded) override {
        if (AbstractCard* card = basecard::restored(*this, loaded)) setBaseCard(card);
    }

protected:
    AbstractCard* base_card = nullptr;
    void setBaseCard(AbstractCard* card) {
        base_card = card;
        basecard::setFoundationsRank(*this, card);
    }
    // The talon's top card becomes the base card and goes face up to the
    // foundation of its suit (the first deck's of a game of several decks).
    void dealBaseCard(int frames = -1) {
        TalonStack& talon = *this->s.talon;
        AbstractCard* card = talon.cards.back();
        setBaseCard(card);
        this->flipMove(talon);
        const auto f = static_cast<std::size_t>(card->suit * this->gameinfo.decks);
        this->moveMove(1, talon, *this->s.foundations.at(f), frames);
    }
};

}  // namespace tavro
