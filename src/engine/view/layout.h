// The table layout: spacing derived from the card size, the standard layouts
// that plan where a game's stacks go, and the step from a plan to real
// stacks with their count texts, stack groups and drop regions.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/gamerecords.h"
#include "engine/host/canvas.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackwrapper.h"

namespace tavro {

class Game;

// Arguments of the layout methods; each method fills in its own defaults for
// the fields the caller left unset: `LayoutArgs{.rows = 8, .playcards = 18}`.
struct LayoutArgs {
    std::optional<int> rows = {};
    std::optional<int> waste = {};
    std::optional<int> reserves = {};
    std::optional<bool> texts = {};
    std::optional<bool> reserve_texts = {};
    std::optional<bool> round_text = {};
    std::optional<double> playcards = {};  // custom games pass fractions
    std::optional<bool> center = {};
    std::optional<int> text_height = {};

    // Sets only the fields that are unset here; returns *this.
    LayoutArgs& fill(const LayoutArgs& defaults);
    LayoutArgs filled(const LayoutArgs& defaults) const;
};

// Spacing a game gives the layout in place of the computed values.
struct LayoutMetrics {
    std::optional<int> card_x_space = {};  // XS = CW + this
    std::optional<int> card_y_space = {};  // YS = CH + this
    std::optional<int> CW = {};
    std::optional<int> CH = {};
    std::optional<int> XOFFSET = {};  // divided by the preview factor in reduced previews
    std::optional<int> YOFFSET = {};
    std::optional<int> XM = {};
    std::optional<int> YM = {};
    std::optional<int> XS = {};
    std::optional<int> YS = {};
    std::optional<int> TEXT_MARGIN = {};
    std::optional<int> TEXT_HEIGHT = {};  // 10 in reduced previews whatever is given
};

// Where and how a stack's text is drawn.
struct LayoutTextAttr {
    int x = 0;
    int y = 0;
    Anchor anchor = ANCHOR_CENTER;
    std::string format = "%d";
    bool operator==(const LayoutTextAttr&) const = default;
};

// A planned stack: its place (rounded, halves to even), the suit of a planned
// foundation and the placement of its count text.
struct LayoutStack {
    LayoutStack(double x, double y, std::optional<int> suit = std::nullopt);

    int x;
    int y;
    std::optional<int> suit;
    std::optional<LayoutTextAttr> text_args;  // none: the stack has no text
    std::string text_format = "%d";

    // Records the text placement and, when one is given, the format.
    void setText(int x, int y, Anchor anchor = ANCHOR_CENTER, const std::string& format = {});
};

struct LayoutPlan {
    LayoutStack* talon = nullptr;
    LayoutStack* waste = nullptr;
    std::vector<LayoutStack*> foundations;
    std::vector<LayoutStack*> rows;
    std::vector<LayoutStack*> reserves;
};

// A drop region as recorded: planned or real stacks, or the plan's rows as
// they stand when the regions are declared.
struct LayoutRegion {
    std::vector<const LayoutStack*> planned;
    StackList stacks;
    bool plan_rows = false;
    Rect rect{};
};

// The stack kinds `createGame` builds; an absent kind builds no stacks of
// that role. With k foundation kinds the planned foundations are built in
// groups of k, the i-th of a group with the i-th kind.
struct LayoutClasses {
    StackFactory talon_class = {};
    StackFactory waste_class = {};
    std::vector<StackFactory> foundation_class = {};
    StackFactory row_class = {};
    StackFactory reserve_class = {};
};

// Where a talon's round counter stands: an anchor of createRoundText, moved
// by whole card steps (XS), to the right for positive steps, else to the left.
struct RoundTextAt {
    const char* anchor = "ne";
    int steps = 1;
};

class Layout;
// A standard layout method, as a game class names it (`Layout_Method`).
using LayoutMethod = void (Layout::*)(const LayoutArgs&);

class Layout {
public:
    explicit Layout(Game& game, const LayoutMetrics& metrics = {});
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    Game* game;
    Canvas* canvas;
    int CW, CH, XOFFSET, YOFFSET, XM, YM, XS, YS, TEXT_MARGIN, TEXT_HEIGHT;
    std::optional<std::pair<double, double>> size;  // set by a layout method
    LayoutPlan s;
    std::map<std::pair<int, int>, LayoutStack*> stackmap;
    std::vector<LayoutRegion> regions;

    // Runs the method, sizes the table, builds the planned stacks with the
    // kinds, then defaultAll; reserves get their planned texts when the
    // arguments ask for `reserve_texts`.
    void createGame(LayoutMethod layout_method, const LayoutClasses& classes, const LayoutArgs& args = {});

    // Text placement for the compass anchors "n", "nn", "s", "ss", "nw", "sw",
    // "ne", "se", "w" and "e"; a null stack stands at (0, 0).
    LayoutTextAttr getTextAttr(const LayoutStack* stack, const std::string& anchor) const;
    LayoutTextAttr getTextAttr(const Stack* stack, const std::string& anchor) const;
    // The stack's count text (`texts.ncards`); an empty format means "%d".
    void createText(Stack& stack, const std::string& anchor, int dx = 0, int dy = 0,
                    const std::string& text_format = {});
    // The stack's round text (`texts.rounds`); also takes "nnn" and "sss".
    void createRoundText(Stack& stack, const std::string& anchor, int dx = 0, int dy = 0);
    // The game's talon's round counter, when the talon has a limited number of
    // rounds above one; a talon of one round or of unlimited ones shows none.
    void createRoundText(const RoundTextAt& at);

    // Records a drop region; passing the plan's `s.rows` itself also covers
    // rows planned afterwards.
    void setRegion(const std::vector<LayoutStack*>& stacks, const Rect& rect);
    void setRegion(const StackList& stacks, const Rect& rect);

    void defaultAll();
    // The text planned for a stack; null without one and in reduced previews.
    std::unique_ptr<CanvasText> defaultText(const LayoutStack* stack) const;
    // A text of the game's own (texts.info, texts.score ...) at the place, in
    // the named font of the options; null without a canvas and in reduced previews.
    std::unique_ptr<CanvasText> createGameText(const LayoutTextAttr& at,
                                               const std::string& font = "canvas_default") const;
    // The width of a column that holds every line of the texts in the named
    // font, and at least `least`; `least` without a canvas that measures.
    int textColumnWidth(const std::vector<std::string>& texts, int least,
                        const std::string& font = "canvas_default") const;
    void defaultStackGroups();
    void defaultRegions();

    // The standard layouts: each plans `s` and sets `size`.
    void bakersDozenLayout(const LayoutArgs& args);
    void freeCellLayout(const LayoutArgs& args);
    void gypsyLayout(const LayoutArgs& args);
    void harpLayout(const LayoutArgs& args);
    void klondikeLayout(const LayoutArgs& args);
    void yukonLayout(const LayoutArgs& args);
    void easyLayout(const LayoutArgs& args);
    void samuriLayout(const LayoutArgs& args);
    void sumoLayout(const LayoutArgs& args);
    void funLayout(const LayoutArgs& args);
    void oonsooLayout(const LayoutArgs& args);
    void ghulamLayout(const LayoutArgs& args);

private:
    LayoutStack* plan(double x, double y, std::optional<int> suit = std::nullopt);
    void _setText(LayoutStack* stack, const std::string& anchor);
    LayoutTextAttr textAttrAt(int x, int y, const std::string& anchor) const;
    std::unique_ptr<CanvasText> makeText(const LayoutTextAttr& at, const std::string& font = "canvas_default") const;
    // Suits of the registration record; trumps add one suit where counted.
    int suitCount(bool with_trumps = true) const;
    int deckCount() const;
    // Height allowance for a pile of n overlapping cards.
    double pileHeight(double n) const;

    std::vector<std::unique_ptr<LayoutStack>> planned_;
};

// The card set's steps of the layout, for a stack fanned right or down.
void fanRight(Stack& stack, const Layout& l);
void fanDown(Stack& stack, const Layout& l);
// The cards squared on each other: only the top card shows.
void squared(Stack& stack);

}  // namespace tavro
