// The player's options (the application's `opt`). A plain record with its
// built-in defaults; the application shell adds its own fields here.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/font.h"
#include "engine/geometry.h"

namespace tavro {

struct Options {
    // Applies the touch front end's own defaults when that front end runs.
    Options();

    // Player and confirmations
    std::string player;  // the translated "Unknown" until the shell reads the user name
    bool confirm = true;
    bool update_player_stats = true;

    // Automatic play
    bool autofaceup = true;
    bool autodrop = false;
    bool autodeal = true;
    bool quickplay = true;

    // Assist level
    bool hint = true;
    bool free_hint = false;
    bool bookmarks = true;
    bool highlight_piles = true;
    bool highlight_cards = true;
    bool highlight_samerank = true;
    bool highlight_not_matching = true;
    bool peek_facedown = false;
    bool stuck_notification = false;

    // Animation and card view
    int animations = 3;  // 0 off, 1 to 5 fastest to slowest, 10 game previews
    bool redeal_animation = true;
    bool win_animation = true;
    bool flip_animation = true;
    bool compact_stacks = true;
    bool shadow = true;
    bool shade = true;
    bool shrink_face_down = true;
    bool shade_filled_stacks = true;
    bool randomize_place = false;  // scatter placed cards by up to 3 pixels each way

    // Logos, bars, window
    bool demo_logo = true;
    std::string redeal_icon_style = "modern";
    bool statusbar = true;
    bool display_win_message = true;
    bool wm_maximized = true;
    bool wm_fullscreen = false;
    bool center_layout = true;
    bool save_games_geometry = false;
    std::map<int, Size> games_geometry;  // game id to canvas size
    Size game_geometry;                  // canvas size when the last game ended
    bool translate_game_names = true;

    // Mouse
    std::string mouse_type = "drag-n-drop";  // or "point-n-click", "sticky-mouse"
    bool mouse_undo = false;
    bool dragcursor = true;
    int mouse_button1 = 1;
    int mouse_button2 = 2;
    int mouse_button3 = 3;

    // Sound: per-sample switches; "deal..." samples follow "deal", unknown ones "extra"
    bool sound = true;
    std::map<std::string, bool> sound_samples{
        {"areyousure", true}, {"autodrop", true},   {"autoflip", true},      {"autopilotlost", true},
        {"autopilotwon", true}, {"deal", true},     {"dealwaste", true},     {"droppair", true},
        {"drop", true},       {"extra", true},      {"flip", true},          {"move", true},
        {"nomove", true},     {"redo", true},       {"startdrag", true},     {"turnwaste", true},
        {"undo", true},       {"gamefinished", false}, {"gamelost", false},  {"gameperfect", false},
        {"gamewon", false},
    };

    // Table colours, as "#rrggbb"
    std::map<std::string, std::string> colors{
        {"table", "#008200"},     {"text", "#ffffff"},       {"piles", "#ffc000"},
        {"cards_1", "#ffc000"},   {"cards_2", "#0000ff"},    {"samerank_1", "#ffc000"},
        {"samerank_2", "#0000ff"}, {"hintarrow", "#303030"}, {"not_matching", "#ff0000"},
    };

    // Fonts by slot; "default" is the toolkit's own font
    std::map<std::string, std::optional<Font>> fonts{
        {"default", std::nullopt},
        {"sans", Font{"times", 12, {}}},
        {"fixed", Font{"courier", 12, {}}},
        {"small", Font{"helvetica", 12, {}}},
        {"canvas_default", Font{"helvetica", 12, {}}},
        {"canvas_fixed", Font{"courier", 12, {}}},
        {"canvas_large", Font{"helvetica", 16, {}}},
        {"canvas_small", Font{"helvetica", 10, {}}},
    };

    // Seconds each timed display lasts
    std::map<std::string, double> timeouts{
        {"hint", 1.0},           {"demo", 1.0},           {"raise_card", 1.0},
        {"highlight_piles", 1.0}, {"highlight_cards", 1.0}, {"highlight_samerank", 1.0},
    };

    // Card scaling
    bool auto_scale = true;
    bool spread_stacks = false;
    bool preserve_aspect_ratio = true;
    double scale_x = 1.0;
    double scale_y = 1.0;
    int resampling = 0;  // the shell sets the library's default filter when there is one

    // Solver window
    bool solver_show_progress = true;
    int solver_iterations_output_step = 100;

    // The pattern with "{mouse_button1}" to "{mouse_button3}" replaced by the
    // configured button numbers, each at least 1.
    std::string calcCustomMouseButtonsBinding(const std::string& pattern) const;
    // A timeout by key; 1.0 for a key the table lacks.
    double timeout(const std::string& key) const;
    // A colour by key; empty for a key the table lacks.
    std::string color(const std::string& key) const;
};

}  // namespace tavro
