// The player's options (the application's `opt`): one plain record with the
// built-in defaults; the field names are the keys of the options file.
// Copying it gives an independent snapshot (every table is held by value).
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/eventpattern.h"
#include "engine/host/font.h"
#include "engine/host/geometry.h"

namespace tavro {

// The bar items of the front end in use, in display order. The initialiser
// sets them before the first Options is made; the defaults are the desktop ones.
struct BarItems {
    std::vector<std::string> toolbar_buttons;
    std::vector<std::string> statusbar_items;
};
BarItems& frontendBarItems();

// What setDefaults learns from the root window; no window means 0 x 0, depth 8.
struct ScreenInfo {
    int width = 0;
    int height = 0;
    int depth = 8;
};

// The longest player name, in characters: statistics, logs and the status
// bar show it.
inline constexpr std::size_t PLAYER_NAME_LENGTH = 30;

// (card-set name, back name); an empty back name means the set's default back.
using CardsetChoice = std::pair<std::string, std::string>;

struct Options {
    // Applies the defaults for touch gestures when the front end plays by them.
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
    bool undo = true;
    bool bookmarks = true;
    bool hint = true;
    bool free_hint = false;
    bool shuffle = true;
    bool highlight_piles = true;
    bool highlight_cards = true;
    bool highlight_samerank = true;
    bool highlight_not_matching = true;
    bool peek_facedown = false;
    bool stuck_notification = false;

    // Special games
    bool mahjongg_show_removed = false;
    int mahjongg_create_solvable = 2;  // 0 plain shuffle, 1 and 2 solvable deals
    bool shisen_show_hint = true;
    bool shisen_show_matching = false;
    bool accordion_deal_all = true;
    bool pegged_auto_remove = true;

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
    bool negative_bottom = true;
    bool randomize_place = false;  // scatter placed cards by up to 3 pixels each way
    bool use_cardset_bottoms = false;

    // Graphics styles: sub-folders of the data folder's images
    bool demo_logo = true;
    std::string demo_logo_style = "komika";
    std::string pause_text_style = "komika";
    std::string redeal_icon_style = "modern";
    std::string dialog_icon_style = "remix";
    std::string tree_icon_style = "remix";
    std::string button_icon_style = "none";
    std::string tile_theme = "default";
    std::string default_tile_theme = "default";

    // Toolbar and status bar
    int toolbar = 1;  // 0 hidden, 1 top, 2 bottom, 3 left, 4 right
    int toolbar_land = 4;
    int toolbar_port = 2;
    std::string toolbar_style = "remix";
    std::string toolbar_relief = "flat";
    std::string toolbar_compound = "none";
    int toolbar_size = 0;
    std::map<std::string, bool> toolbar_vars;    // every button of the front end, shown
    bool statusbar = true;
    std::map<std::string, bool> statusbar_vars;  // every status item of the front end, shown

    // Window, start-up and language
    int num_recent_games = 15;
    std::vector<int> recent_gameid;  // newest first
    std::vector<int> favorite_gameid;
    int last_gameid = 0;
    int game_holded = 0;  // the held game's id; 0 when none is held
    bool wm_maximized = true;
    bool wm_fullscreen = false;
    bool splashscreen = true;
    bool save_games_geometry = false;
    std::map<int, Size> games_geometry;  // game id to canvas size
    Size game_geometry;                  // canvas size when the last game ended
    bool topmost_dialogs = true;
    bool center_layout = true;
    bool display_win_message = true;
    std::vector<double> table_zoom{1.0, 0.0, 0.0};
    std::string fontscale = "default";
    std::string language;  // empty: the system's language
    bool translate_game_names = true;
    std::string date_format = "%m-%d";

    // Mouse
    std::string mouse_type = "drag-n-drop";  // or "point-n-click", "sticky-mouse"
    bool mouse_undo = false;
    bool dragcursor = true;
    int mouse_button1 = 1;
    int mouse_button2 = 2;
    int mouse_button3 = 3;

    // Sound: per-sample switches; "deal..." samples follow "deal", unknown ones "extra"
    bool sound = true;
    int sound_mode = 1;
    int sound_sample_volume = 75;
    int sound_music_volume = 100;
    int sound_sample_buffer_size = 1;
    bool music = true;
    std::map<std::string, bool> sound_samples{
        {"areyousure", true}, {"autodrop", true},   {"autoflip", true},      {"autopilotlost", true},
        {"autopilotwon", true}, {"deal", true},     {"dealwaste", true},     {"droppair", true},
        {"drop", true},       {"extra", true},      {"flip", true},          {"move", true},
        {"nomove", true},     {"redo", true},       {"startdrag", true},     {"turnwaste", true},
        {"undo", true},       {"gamefinished", false}, {"gamelost", false},  {"gameperfect", false},
        {"gamewon", false},
    };

    // Table
    std::optional<std::string> tabletile_name;  // none: the plain table colour
    int tabletile_scale_method = 0;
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

    // Card sets: card-set type (0: the set in use at the last exit) to
    // subtype to the chosen set; built by setDefaults.
    std::map<int, std::map<int, CardsetChoice>> cardset;
    bool scale_cards = false;
    double scale_x = 1.0;
    double scale_y = 1.0;
    bool auto_scale = true;
    bool spread_stacks = false;
    bool preserve_aspect_ratio = true;
    int resampling = 0;  // the image library's best filter when there is one
    std::map<std::string, Point> offsets;  // card-set identifier to card offsets

    // Solver window
    std::vector<std::string> solver_presets{
        "none", "abra-kadabra", "blue-yonder", "conspiracy-theory", "cookie-monster", "cool-jives",
        "crooked-nose", "fools-gold", "good-intentions", "hello-world", "john-galt-line", "looking-glass",
        "one-big-family", "rin-tin-tin", "slick-rock", "the-last-mohican", "video-editing", "yellow-brick-road",
    };
    bool solver_show_progress = true;
    int solver_max_iterations = 100000;
    int solver_iterations_output_step = 100;
    std::string solver_preset = "video-editing";

    // Bookkeeping: the version that last wrote the options file (as read), and ours.
    std::vector<std::string> last_version{"2", "20", "1"};
    std::array<int, 3> version_tuple;

    // Adds the defaults of the window system, the screen and the image
    // library; `screen` is none without a root window. `windows_version` is
    // the system's version number on "win32" (5.1 is XP).
    void setDefaults(const std::optional<ScreenInfo>& screen, double windows_version = 0.0);
    // Repairs values that older files carry.
    void setConstants();
    // An independent snapshot, repaired like a loaded one.
    Options copy() const;

    // The pattern with "{mouse_button1}" to "{mouse_button3}" replaced by the
    // configured button numbers, each at least 1.
    std::string calcCustomMouseButtonsBinding(const std::string& pattern) const;
    // The pattern with its button 1, 2 or 3 standing for the configured
    // mouse_button1 to mouse_button3.
    EventPattern calcCustomMouseButtonsBinding(EventPattern pattern) const;
    // A timeout by key; 1.0 for a key the table lacks.
    double timeout(const std::string& key) const;
    // A colour by key; empty for a key the table lacks.
    std::string color(const std::string& key) const;
};

// The same for widgets that cannot reach the options: the button numbers of
// the last options file loaded (1, 2 and 3 until then).
std::string calcCustomMouseButtonsBinding(const std::string& pattern);
EventPattern calcCustomMouseButtonsBinding(EventPattern pattern);
void setCustomMouseButtons(int button1, int button2, int button3);

// The favourite games a player on a touch screen starts with.
const std::vector<int>& touchFavoriteGames();

}  // namespace tavro
