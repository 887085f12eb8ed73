// The option variables of the touch menus: each mirrors one option (or one
// entry of a map-valued option) and tells its observers when it changes, so
// a tap on a menu node changes the option at once and every node, button and
// view that shows the option follows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "touch/lwidgets.h"

namespace tavro {
struct Options;
}

namespace tavro::touch {

// One variable: the observable value the menu nodes bind, and the write into
// the mirrored option that runs first on every change.
class TkVar : public LVar {
public:
    // `mirror` writes a new value into the option; none mirrors nothing.
    explicit TkVar(LVarValue initial, std::function<void(const LVarValue&)> mirror = {});
    // Changes the value without writing the option (the marks follow).
    void setUnmirrored(LVarValue v);
    bool boolValue() const;
    int intValue() const;
    std::string text() const;

private:
    std::function<void(const LVarValue&)> mirror_;
    bool mirroring_ = true;
};

// The touch front end's toolbar buttons, in their order.
const std::vector<std::string>& TOUCH_TOOLBAR_BUTTONS();
// The sound-sample keys with their menu labels, in menu order.
const std::vector<std::pair<std::string, std::string>>& SOUND_SAMPLE_ROWS();

// The record of variables by name: option names ("autodrop"), the toolbar
// buttons as "toolbar_vars.<button>", the colours as "color_vars.<key>", the
// samples as "sound_<key>", and the menu layer's own "pause", "gameid",
// "gameid_popular", "tabletile", "cardset", "cardback" and "cardbacks.<i>".
class TkOpt {
public:
    explicit TkOpt(Options& options);
    Options& options;
    // Null for a name that is not a variable.
    TkVar* find(const std::string& name);
    TkVar& operator[](const std::string& name);
    // Adds a variable that mirrors nothing (the card-back variables of the Options tree).
    TkVar& add(const std::string& name, LVarValue initial);
    // The table zoom (factor, x offset, y offset), mirrored into the option.
    touchkit::Property<std::vector<double>> table_zoom;

    // The value as the command layer's variables read it: "1"/"0", a number or the text.
    std::string getText(const std::string& name) const;
    // Sets a variable from such a text, keeping its kind; false for an unknown name.
    bool setText(const std::string& name, const std::string& text);

    // "default" and the five sizes; the factor of a name, or none for "default".
    static const std::vector<std::pair<std::string, double>>& FONT_SCALES();

private:
    std::map<std::string, std::unique_ptr<TkVar>> vars_;
};

}  // namespace tavro::touch
