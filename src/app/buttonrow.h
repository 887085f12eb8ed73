// The button row of a dialog without a toolkit: the entries a dialog is
// given and where each button goes, for every front end's dialog base.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavro {

// One entry of a dialog's button row.
struct ButtonSpec {
    enum class Kind { Label, Pair, Skip, Sep };
    Kind kind = Kind::Label;
    std::string label;  // translated, "&" before the accelerator
    int id = 0;         // for pairs

    static ButtonSpec text(std::string l) { return {Kind::Label, std::move(l), 0}; }
    static ButtonSpec pair(std::string l, int id) { return {Kind::Pair, std::move(l), id}; }
    static ButtonSpec skip() { return {Kind::Skip, {}, 0}; }
    static ButtonSpec sep() { return {Kind::Sep, {}, 0}; }
};

// Where each button of a row goes (computed without a window).
struct ButtonPlace {
    std::string label;  // as given, with its "&"
    std::string shown;  // without the "&" markers
    int id = 0;
    int column = 0;
    int width = 0;       // in characters
    int underline = -1;  // index into `shown`, -1 for none
    std::string accel;   // the accelerator character, lower-cased
    bool is_default = false;
    bool disabled = false;
};
struct ButtonRow {
    std::vector<ButtonPlace> buttons;
    int stretch_column = 0;
};
// The layout rule of the button row; `x11` picks that window system's width rule.
ButtonRow layoutButtons(const std::vector<ButtonSpec>& strings, int default_id, bool x11 = true);
int commonButtonWidth(int max_len, bool x11);

// The labels with "&" as ButtonSpecs; a missing entry is a skip.
std::vector<ButtonSpec> buttonSpecs(const std::vector<std::optional<std::string>>& strings);

}  // namespace tavro
