// The application as a game sees it (`app`): the windows, services and
// records of the running program. The shell's application derives from it;
// the engine never looks further.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/font.h"
#include "engine/host/images.h"

namespace tavro {

class AbstractAudioClient;
class AbstractCard;
class Canvas;
class CardGame;
class CardImages;
class Cardset;
class Clock;
class Dialogs;
class Game;
class GameManager;
class ImageLibrary;
class Menubar;
class ProgressWindow;
class RandomBase;
class Root;
class StatisticsBase;
class Statusbar;
class Timers;
class Toolbar;
struct Options;

// The front end's drawable card (`Card`) for a card of a game.
class CardViewFactory {
public:
    virtual ~CardViewFactory() = default;
    virtual std::unique_ptr<AbstractCard> createCard(int id, int deck, int suit, int rank, CardGame& game, int x,
                                                     int y) = 0;
};

// What the game loop does after the current game object ends.
struct NextGame {
    int id = 0;                              // 0 or less after the event loop ends the program
    std::shared_ptr<RandomBase> random;      // the deal to play, or none
    std::shared_ptr<Game> loadedgame;        // a game read from a file, or none
    int startdemo = 0;
    const Cardset* cardset = nullptr;        // the card set the next game needs
    int holdgame = 0;                        // save the current game as the held game first
    std::optional<std::vector<std::uint8_t>> bookmark;  // a position to restore into the next game

    // A new deal of game `next_id` (0: none), with nothing to restore, no
    // demo and nothing to hold; the card set stays.
    void newDeal(int next_id) {
        id = next_id;
        random.reset();
        loadedgame.reset();
        bookmark.reset();
        startdemo = 0;
        holdgame = 0;
    }
};

// Logos and pictures of the program.
struct GImages {
    std::vector<ImageRef> logos;  // 4: a won game, 5: a perfect game
    std::vector<ImageRef> demo;
    std::vector<ImageRef> pause;
    std::array<ImageRef, 2> redeal;  // "stopsign", "redeal"
};

class App {
public:
    virtual ~App() = default;

    // Null members are absent: a game without a window, no sound, no bars.
    Root* top = nullptr;
    Canvas* canvas = nullptr;
    Options* opt = nullptr;
    StatisticsBase* stats = nullptr;
    CardImages* images = nullptr;
    CardImages* subsampled_images = nullptr;
    GImages* gimages = nullptr;
    AbstractAudioClient* audio = nullptr;
    Menubar* menubar = nullptr;
    Toolbar* toolbar = nullptr;
    Statusbar* statusbar = nullptr;
    const Cardset* cardset = nullptr;
    GameManager* gdb = nullptr;
    NextGame nextgame;
    RandomBase* gamerandom = nullptr;   // chooses the numbers of random deals
    RandomBase* miscrandom = nullptr;   // every choice that must not disturb a deal
    int demo_counter = 0;
    std::string top_cursor;
    struct Intro {
        ProgressWindow* progress = nullptr;  // null once the first game runs
    } intro;

    // Services of the event loop and the front end.
    Timers* timers = nullptr;
    Clock* clock = nullptr;
    Dialogs* dialogs = nullptr;
    ImageLibrary* imagelib = nullptr;  // null without the image library
    CardViewFactory* cardviews = nullptr;

    // A new object of the game class registered for the id; throws
    // "Unknown game (id %d)" when none is.
    virtual std::shared_ptr<Game> constructGame(int id) = 0;
    virtual std::optional<std::string> getGameTitleName(int id) = 0;
    virtual int getRandomGameId() = 0;
    virtual std::string getGameRulesFilename(int id) = 0;
    // Remembers whether the root window is zoomed in the option `wm_maximized`.
    virtual void wm_save_state() = 0;
    // Disables the solver window's play button when that window is open.
    virtual void reset_solver_dialog() = 0;

    // The font of the key in the `fonts` option, or none when it is missing.
    std::optional<Font> getFont(const std::string& name) const;
};

}  // namespace tavro
