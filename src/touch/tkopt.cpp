// The touch menus' option variables and their mirrors into the options.
#include "touch/tkopt.h"

#include <cstdlib>

#include "engine/core/options.h"

namespace tavro::touch {

TkVar::TkVar(LVarValue initial, std::function<void(const LVarValue&)> mirror) : mirror_(std::move(mirror)) {
    // Bound after the first value: creating a variable writes nothing.
    value.set(std::move(initial));
    value.bind([this](const LVarValue& v) {
        // The mirror runs only while mirroring_ is true; setUnmirrored clears it for a single set.
        if (mirroring_ && mirror_) mirror_(v);
    });
}

void TkVar::setUnmirrored(LVarValue v) {
    // The value changes but the mirror is skipped, so the mirrored field keeps its old value.
    mirroring_ = false;
    value.set(std::move(v));
    mirroring_ = true;
}

bool TkVar::boolValue() const {
    // A bool is returned as it is; anything else goes through intValue, so "2" is true and "abc"
    // is false.
    if (const bool* b = std::get_if<bool>(&value.get())) return *b;
    return intValue() != 0;
}

int TkVar::intValue() const {
    const LVarValue& v = value.get();
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    // A string goes through atoi: "12abc" gives 12, and "x" gives 0.
    if (const std::string* s = std::get_if<std::string>(&v)) return std::atoi(s->c_str());
    return 0;
}

std::string TkVar::text() const {
    const LVarValue& v = value.get();
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    // A bool becomes "1" or "0", and an int becomes its decimal text.
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    return {};
}

const std::vector<std::string>& TOUCH_TOOLBAR_BUTTONS() {
    // Built on the first call and shared by every later call.
    static const std::vector<std::string> b{"new", "restart", "undo", "redo", "autodrop",
                                            "shuffle", "hint", "pause", "rules"};
    return b;
}

const std::vector<std::pair<std::string, std::string>>& SOUND_SAMPLE_ROWS() {
    static const std::vector<std::pair<std::string, std::string>> r{
        {"areyousure", "are you sure"}, {"autodrop", "auto drop"},   {"autoflip", "auto flip"},
        {"autopilotlost", "auto pilot lost"}, {"autopilotwon", "auto pilot won"}, {"deal", "deal"},
        {"dealwaste", "deal waste"},    {"droppair", "drop pair"},   {"drop", "drop"},
        {"flip", "flip"},               {"move", "move"},            {"nomove", "no move"},
        {"redo", "redo"},               {"startdrag", "start drag"}, {"turnwaste", "turn waste"},
        {"undo", "undo"},               {"gamefinished", "game finished"}, {"gamelost", "game lost"},
        {"gameperfect", "game perfect"}, {"gamewon", "game won"},    {"extra", "Other"}};
    return r;
}

const std::vector<std::pair<std::string, double>>& TkOpt::FONT_SCALES() {
    static const std::vector<std::pair<std::string, double>> f{
        {"default", 0.0}, {"tiny", 0.833}, {"small", 1.0}, {"normal", 1.2}, {"large", 1.44}, {"huge", 1.728}};
    return f;
}

// table_zoom starts from the options' own zoom list.
TkOpt::TkOpt(Options& o) : options(o), table_zoom(o.table_zoom) {
    const auto boolVar = [this](const std::string& name, bool& field) {
        // The mirror holds a reference to the Options field and writes it only when the new value
        // is a bool; a value of another type leaves the field unchanged. The options object must
        // outlive these variables.
        vars_[name] = std::make_unique<TkVar>(LVarValue(field), [&field](const LVarValue& v) {
            if (const bool* b = std::get_if<bool>(&v)) field = *b;
        });
    };
    const auto intVar = [this](const std::string& name, int& field) {
        vars_[name] = std::make_unique<TkVar>(LVarValue(field), [&field](const LVarValue& v) {
            if (const int* i = std::get_if<int>(&v)) field = *i;
        });
    };
    const auto textVar = [this](const std::string& name, std::string& field) {
        vars_[name] = std::make_unique<TkVar>(LVarValue(field), [&field](const LVarValue& v) {
            if (const std::string* s = std::get_if<std::string>(&v)) field = *s;
        });
    };
    // Each name is paired with a member pointer, and the variable is bound to that member of o.
    for (const auto& [name, field] : std::initializer_list<std::pair<const char*, bool Options::*>>{
             {"autofaceup", &Options::autofaceup},
             {"autodrop", &Options::autodrop},
             {"autodeal", &Options::autodeal},
             {"quickplay", &Options::quickplay},
             {"undo", &Options::undo},
             {"hint", &Options::hint},
             {"free_hint", &Options::free_hint},
             {"shuffle", &Options::shuffle},
             {"bookmarks", &Options::bookmarks},
             {"highlight_piles", &Options::highlight_piles},
             {"highlight_cards", &Options::highlight_cards},
             {"highlight_samerank", &Options::highlight_samerank},
             {"peek_facedown", &Options::peek_facedown},
             {"highlight_not_matching", &Options::highlight_not_matching},
             {"stuck_notification", &Options::stuck_notification},
             {"mahjongg_show_removed", &Options::mahjongg_show_removed},
             {"shisen_show_hint", &Options::shisen_show_hint},
             {"accordion_deal_all", &Options::accordion_deal_all},
             {"pegged_auto_remove", &Options::pegged_auto_remove},
             {"sound", &Options::sound},
             {"redeal_animation", &Options::redeal_animation},
             {"win_animation", &Options::win_animation},
             {"flip_animation", &Options::flip_animation},
             {"demo_logo", &Options::demo_logo},
             {"mouse_undo", &Options::mouse_undo},
             {"shade_filled_stacks", &Options::shade_filled_stacks},
             {"shrink_face_down", &Options::shrink_face_down},
             {"negative_bottom", &Options::negative_bottom},
             {"shadow", &Options::shadow},
             {"shade", &Options::shade},
             {"splashscreen", &Options::splashscreen},
             {"display_win_message", &Options::display_win_message},
             {"save_games_geometry", &Options::save_games_geometry},
             {"statusbar", &Options::statusbar}})
        boolVar(name, o.*field);
    for (const auto& [name, field] : std::initializer_list<std::pair<const char*, int Options::*>>{
             {"sound_sample_volume", &Options::sound_sample_volume},
             {"sound_music_volume", &Options::sound_music_volume},
             {"animations", &Options::animations},
             {"toolbar", &Options::toolbar},
             {"toolbar_land", &Options::toolbar_land},
             {"toolbar_port", &Options::toolbar_port},
             {"toolbar_size", &Options::toolbar_size}})
        intVar(name, o.*field);
    for (const auto& [name, field] : std::initializer_list<std::pair<const char*, std::string Options::*>>{
             {"toolbar_style", &Options::toolbar_style},
             {"toolbar_relief", &Options::toolbar_relief},
             {"toolbar_compound", &Options::toolbar_compound},
             {"pause_text_style", &Options::pause_text_style},
             {"redeal_icon_style", &Options::redeal_icon_style},
             {"mouse_type", &Options::mouse_type},
             {"language", &Options::language},
             {"fontscale", &Options::fontscale}})
        textVar(name, o.*field);
    // The logo style "none" turns the logo off and keeps the style for its
    // return: the command stores it, not the variable.
    vars_["demo_logo_style"] = std::make_unique<TkVar>(LVarValue(o.demo_logo ? o.demo_logo_style : "none"));
    for (const auto& [key, label] : SOUND_SAMPLE_ROWS()) {
        // The variable writes straight into this sample entry by reference.
        bool& entry = o.sound_samples[key];
        boolVar("sound_" + key, entry);
    }
    for (const auto& b : TOUCH_TOOLBAR_BUTTONS()) {
        // A button the file does not name is shown.
        if (!o.toolbar_vars.contains(b)) o.toolbar_vars[b] = true;
        boolVar("toolbar_vars." + b, o.toolbar_vars[b]);
    }
    // One text variable per colour, each writing back into its map entry.
    for (auto& [key, colour] : o.colors) textVar("color_vars." + key, colour);
    // The menu layer's own fields.
    for (const char* name : {"gameid", "gameid_popular", "tabletile", "cardset", "cardback"}) add(name, 0);
    add("pause", false);
    // Every change to the zoom list is copied back into the options.
    table_zoom.bind([&o](const std::vector<double>& z) { o.table_zoom = z; });
}

TkVar* TkOpt::find(const std::string& name) {
    const auto it = vars_.find(name);
    return it == vars_.end() ? nullptr : it->second.get();
}

TkVar& TkOpt::operator[](const std::string& name) {
    // An unknown name is created as an empty-string variable, so this never fails; use find to
    // test whether a name exists.
    if (TkVar* v = find(name)) return *v;
    return add(name, std::string());
}

TkVar& TkOpt::add(const std::string& name, LVarValue initial) {
    // Nodes may be bound to a variable already made: it is never replaced.
    auto& slot = vars_[name];
    // An existing variable is kept and the initial value is ignored. For example, adding "pause"
    // again keeps its first value and type.
    if (!slot) slot = std::make_unique<TkVar>(std::move(initial));
    return *slot;
}

std::string TkOpt::getText(const std::string& name) const {
    const auto it = vars_.find(name);
    // An unknown name gives an empty string.
    return it == vars_.end() ? std::string() : it->second->text();
}

bool TkOpt::setText(const std::string& name, const std::string& text) {
    TkVar* v = find(name);
    if (v == nullptr) return false;
    const LVarValue& cur = v->value.get();
    // The text is converted by the variable's current type. For a bool, only "1" or "true" is
    // true, so "yes" gives false. For an int, atoi is used. Otherwise the text is stored raw. The
    // set goes through the mirror.
    if (std::holds_alternative<bool>(cur)) v->value.set(text == "1" || text == "true");
    else if (std::holds_alternative<int>(cur)) v->value.set(std::atoi(text.c_str()));
    else v->value.set(text);
    return true;
}

}  // namespace tavro::touch
