// Window-system set-up, its Tk part: the main window's title, icons and
// minimum size on Tk, the widget theme, and the option database, palette and
// fonts of the window system (the X11 variant: the program runs on X11).
// What every front end shares of it is in app/winsystem.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/winsystem.h"
#include "engine/host/font.h"
#include "engine/host/geometry.h"
#include "ui/tktile/tkenv.h"

namespace tavro {
class DataLoader;
struct Options;
}  // namespace tavro

namespace tavro::tktile {

// Paddings, reliefs and border widths the tool bars and the table read.
struct BaseTkSettings {
    static constexpr std::pair<int, int> canvas_padding{0, 0};
    static constexpr std::pair<int, int> horizontal_toolbar_padding{0, 0};
    static constexpr std::pair<int, int> vertical_toolbar_padding{0, 1};
    static constexpr std::pair<int, int> toolbar_button_padding{2, 2};
    static constexpr std::pair<int, int> toolbar_label_padding{4, 4};
    static constexpr const char* toolbar_relief = "flat";  // themed widgets
    static constexpr int toolbar_borderwidth = 0;           // themed widgets
    static constexpr const char* toolbar_button_relief = "flat";
    static constexpr const char* toolbar_separator_relief = "sunken";
    static constexpr int toolbar_button_borderwidth = 1;
};
// The X11 and macOS variants keep the base's values.
using TkSettings = BaseTkSettings;

using tavro::minimumWindowSize;

// Title, icons, minimum size, and the theme when `themed` (the classic
// front end's plain widgets have none).
void base_init_root_window(Toolkit& tk, const std::string& window, const DataLoader* loader, Options& opt,
                           bool themed = true);
// The common set-up, then the X11 variant's option database, palette and fonts.
void init_root_window(Toolkit& tk, const std::string& window, const DataLoader* loader, Options& opt);
// The classic front end's set-up: the common part without a theme, then the
// option database of the plain widgets and the default font.
void classic_init_root_window(Toolkit& tk, const std::string& window, const DataLoader* loader, Options& opt);
// A top-level window of the program's class with no parent, prepared as the
// main window is (title, icons, minimum size, theme): the help viewer's.
std::string make_help_toplevel(Toolkit& tk, const DataLoader* loader, Options& opt, bool themed = true);
// Requires the theme packages found in the data folder's "themes".
void init_tile(Toolkit& tk, const DataLoader* loader);
// Uses the theme, or the options' default theme when it cannot be used.
void set_theme(Toolkit& tk, const Options& opt, const std::string& theme);
// The colours tk_setPalette derives from a background, into the option
// database and ::tk::Palette, and on the main window.
void setPalette(Interp& t, const std::string& background);
// What the toolkit resolves the description to: family, size, slant, weight; none when it fails.
std::optional<Font> get_font_name(Interp& tk, const std::string& font);

}  // namespace tavro::tktile
