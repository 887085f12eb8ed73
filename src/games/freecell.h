// The FreeCell family: open games dealt face up to the rows, with free cells,
// foundations built up by suit and rows built down in alternate colours.
#pragma once

#include "engine/core/game.h"
#include "engine/view/layout.h"
#include "engine/stacks/talon.h"

namespace tavro {

class GameManager;

// FreeCell's knobs; a variant sets those it changes in its constructor.
struct FreeCellKnobs {
    int rows = 8;
    int reserves = 4;
    // Further options of the layout method; no count texts unless given.
    LayoutArgs layout = {};
    // The cards left after the full rounds go to the reserves, not to the first rows.
    bool rest_to_reserves = false;
};

class FreeCell : public Game {
public:
    explicit FreeCell(const GameInfo& gameinfo);

    void createGame() override;
    // As many full rounds as the talon holds, the last one shown; the cards
    // left over to the first rows.
    void startGame() override;

protected:
    LayoutMethod Layout_Method = &Layout::freeCellLayout;
    FreeCellKnobs knobs;
};

// The games whose foundations start from the four cards of one rank, the
// rank of the shuffle's top card: the base card, saved by its id.
namespace base_card_detail {
// The four cards of the top card's rank on top, in their shuffled order.
CardList fourOfTheTopRankOnTop(const Game& game, const CardList& cards);
void save(ObjectWriter& writer, const AbstractCard* base_card);
// The id read back into the load record as "base_card_id"; a card the game
// does not have is damage.
void load(Game& game, ObjectReader& reader);
// The card the loaded game names; null when it names none.
AbstractCard* restored(Game& game, const Game& loaded);
}  // namespace base_card_detail

template <class Base>
class FirstRankBaseCard : public Base {
public:
    using Base::Base;

    AbstractCard* base_card = nullptr;

    CardList _shuffleHook(CardList cards) override {
        return base_card_detail::fourOfTheTopRankOnTop(*this, cards);
    }
    void _saveGameHook(ObjectWriter& writer) override { base_card_detail::save(writer, base_card); }
    void _loadGameHook(ObjectReader& reader) override { base_card_detail::load(*this, reader); }
    void _restoreGameHook(Game& loaded) override {
        if (AbstractCard* c = base_card_detail::restored(*this, loaded)) setBaseCard(c);
    }

protected:
    // Every foundation starts from the card's rank; a game may fix more.
    virtual void setBaseCard(AbstractCard* card) {
        base_card = card;
        for (Stack* f : this->s.foundations) f->cap.base_rank = card->rank;
    }
    // The fourth card from the top fixes the rank; `home` of the four go
    // to their foundations.
    void dealBaseCards(int home) {
        TalonStack& talon = *this->s.talon;
        setBaseCard(talon.cards.at(talon.cards.size() - 4));
        for (int i = 0; i < home; ++i) dealOneHome(0);
    }
    // The talon's top card to the foundation of its suit.
    void dealOneHome(int frames) {
        TalonStack& talon = *this->s.talon;
        AbstractCard* c = talon.cards.back();
        this->flipMove(talon);
        this->moveMove(1, talon, *this->s.foundations.at(static_cast<std::size_t>(c->suit)), frames);
    }
};

void registerFreeCellGames(GameManager& gm);

}  // namespace tavro
