// What a family module needs to list its games: the registration row, which
// names the game class once, and the walk that registers a family's table.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/gamedb.h"

namespace tavro {

namespace family_detail {

// The class's own name, without namespaces, as the compiler spells this
// function: "... [with G = tavro::{anonymous}::Chinaman; ...]" or
// "... [G = tavro::(anonymous namespace)::Chinaman]".
template <class G>
constexpr std::string_view className() {
    std::string_view f = __PRETTY_FUNCTION__;
    const std::size_t start = f.find("G = ") + 4;
    f = f.substr(start, f.find_first_of(";]", start) - start);
    const std::size_t colons = f.rfind("::");
    return colons == std::string_view::npos ? f : f.substr(colons + 2);
}

}  // namespace family_detail

// Makes a game of class G; one function per class, shared by every row naming it.
template <class G>
std::unique_ptr<Game> makeGame(const GameInfo& gi) {
    return std::make_unique<G>(gi);
}

// Puts the class's name and maker into a row; out of line, so that a family's
// table of rows stays cheap to compile.
GameInfoArgs withClass(GameInfoArgs&& row, std::string_view name, std::unique_ptr<Game> (*make)(const GameInfo&));

// A registration row: the game's class and its facts (every field of
// GameInfoArgs but the class): `game<Klondike>({.id = 2, ...})`.
template <class G>
GameInfoArgs game(GameInfoArgs row) {
    constexpr std::string_view name = family_detail::className<G>();
    static_assert(name.find('<') == std::string_view::npos, "a registered game class is a plain class");
    return withClass(std::move(row), name, &makeGame<G>);
}

// A row of a class that serves several games on purpose, each set up by its
// record (the board size from the card count): `sharedGame<LightsOut>({...})`.
template <class G>
GameInfoArgs sharedGame(GameInfoArgs row) {
    GameInfoArgs out = game<G>(std::move(row));
    out.gameclass.shared = true;
    return out;
}

// Registers a family's rows in table order, the order the game lists keep.
// Each game is made once on the way, to learn from its class whether it names
// a solver adapter; so a constructor does no more than set the game's members.
void registerTable(GameManager& gm, std::initializer_list<GameInfoArgs> rows);

}  // namespace tavro
