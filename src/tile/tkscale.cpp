// The stepped slider and the combo box.
#include "tile/tkscale.h"

#include <cmath>
#include <sstream>

namespace tavro::tile {

using tktile::CallbackArgs;
using tktile::Obj;

namespace {

// Halves to the even neighbour, as the step rounding of the slider wants.
double roundHalfEven(double v) { return std::nearbyint(v); }

// The number of decimals is the number of times the resolution must be multiplied by ten to become
// whole, at most 6. For example, 0.25 becomes 2.5 and then 25, giving 2 decimals, while 1 gives 0.
std::string formatValue(double v, double resolution) {
    std::ostringstream out;
    int decimals = 0;
    for (double r = resolution; decimals < 6 && std::abs(r - std::round(r)) > 1e-9; r *= 10) ++decimals;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << v;
    return out.str();
}

}  // namespace

MyTavroScale::MyTavroScale(tktile::Toolkit& tk, const std::string& parent, Args args)
    : tk_(tk), args_(std::move(args)) {
    auto& t = tk_.tk;
    // A zero or negative resolution is forced to 1, since every conversion divides by it.
    if (args_.resolution <= 0) args_.resolution = 1;
    // Without a caller-supplied variable, the slider gets a fresh one of its own.
    variable_ = args_.variable.empty() ? tktile::newVar("scale") : args_.variable;
    // The slider itself counts in steps: from 0 to 100 at resolution 0.5 becomes 0 to 200.
    const double from = roundHalfEven(args_.from / args_.resolution);
    const double to = roundHalfEven(args_.to / args_.resolution);
    std::optional<double> initial = args_.value;
    if (!initial) {
        // Reading an unset variable raises a Tcl error, which is caught, so `initial` stays empty
        // and the label later shows 0.
        try {
            double v = 0;
            if (t.call({"set", variable_}).toDouble(v)) initial = v;
        } catch (const tktile::TclError&) {
        }
    }
    // The label is wide enough for its text plus a few characters of value, or 3 characters when
    // there is no text.
    const int width = args_.label ? static_cast<int>(args_.label->size()) + 4 : 3;
    frame_ = tktile::childPath(parent, "scale");
    label_ = frame_ + ".label";
    scale_ = frame_ + ".scale";
    t.call({"ttk::frame", frame_});
    t.call({"ttk::label", label_, "-anchor", "w", "-width", width, "-padding", Obj::list({5, 0, 5, 0})});
    t.call({"pack", label_, "-side", "left", "-fill", "x", "-expand", 0});
    // The slider's `-command` appends its position; text that fails to parse moves the slider to
    // 0.
    handler_ = t.addCallback([this](const CallbackArgs& a) {
        double p = 0;
        Obj(a.str(0)).toDouble(p);
        moved(p);
        return tktile::CALLBACK_OK;
    });
    tktile::Words w{"ttk::scale", scale_, "-from", from, "-to", to, "-orient", args_.orient, "-command",
                    t.command(handler_)};
    if (args_.length > 0) w.insert(w.end(), {"-length", args_.length});
    t.call(w);
    t.call({"pack", scale_, "-side", "left", "-expand", 1, "-fill", "both", "-pady", 4});
    // The variable drives the slider: outside writes move it too.
    trace_ = t.addCallback([this](const CallbackArgs&) {
        double v = 0;
        if (tk_.tk.call({"set", variable_}).toDouble(v)) {
            // The slider is moved in steps, so a value of 7.5 at resolution 0.5 sets it to 15.
            tk_.tk.tryCall({scale_, "set", v / args_.resolution});
            showValue(v);
        }
        return tktile::CALLBACK_OK;
    });
    // The exact script text is kept, because `trace remove` must be given the same command that
    // `trace add` got.
    trace_script_ = t.command(trace_).str();
    t.call({"trace", "add", "variable", variable_, "write", t.command(trace_)});
    if (initial) {
        // The initial value is snapped to a step: 7.3 at resolution 0.5 gives 14.6, which rounds
        // to 15, so the value is 7.5. Writing it fires the trace, which places the slider.
        const double v = roundHalfEven(*initial / args_.resolution) * args_.resolution;
        showValue(v);
        t.call({"set", variable_, v});
    } else {
        // With no initial value, only the label shows 0 and the variable is left untouched.
        showValue(0);
    }
    constructed_ = true;
}

MyTavroScale::~MyTavroScale() {
    auto& t = tk_.tk;
    // The trace is removed before its callback, so a later write to a shared variable never
    // reaches a removed callback.
    t.tryCall({"trace", "remove", "variable", variable_, "write", Obj(trace_script_)});
    t.removeCallback(trace_);
    t.removeCallback(handler_);
    t.tryCall({"destroy", frame_});
}

void MyTavroScale::showValue(double v) {
    const std::string text = formatValue(v, args_.resolution);
    tk_.tk.call({label_, "configure", "-text", args_.label ? *args_.label + " " + text : text});
}

void MyTavroScale::moved(double p) {
    // The raw position is snapped to a whole step. Writing the snapped value fires the trace,
    // which pulls the slider onto that step.
    const double v = roundHalfEven(p) * args_.resolution;
    showValue(v);
    tk_.tk.call({"set", variable_, v});
    // The caller hears of real moves only, never of construction.
    if (constructed_ && (!last_ || *last_ != p) && args_.command) args_.command(p);
    last_ = p;
}

void MyTavroScale::pack(const std::vector<std::pair<std::string, Obj>>& options) {
    tktile::Words w{"pack", frame_};
    for (const auto& [k, v] : options) {
        w.emplace_back(k);
        w.push_back(v);
    }
    tk_.tk.call(w);
}

void MyTavroScale::grid(int row, int column, const std::string& sticky) {
    tk_.tk.call({"grid", frame_, "-row", row, "-column", column, "-sticky", sticky});
}

void MyTavroScale::configure(const std::vector<std::pair<std::string, Obj>>& options) {
    tktile::Words w{scale_, "configure"};
    for (const auto& [k, v] : options) {
        w.emplace_back(k);
        w.push_back(v);
    }
    tk_.tk.call(w);
}

void MyTavroScale::state(const std::string& flag) {
    // The flag is wrapped in a one-element list, as ttk's `state` expects.
    tk_.tk.call({scale_, "state", Obj::list({flag})});
    tk_.tk.call({label_, "state", Obj::list({flag})});
}

// A value that cannot be parsed reads as 0.
double MyTavroScale::get() const {
    double v = 0;
    tk_.tk.call({"set", variable_}).toDouble(v);
    return v;
}

// The write goes through the variable trace, so the slider and the label follow it.
void MyTavroScale::set(double v) { tk_.tk.call({"set", variable_, v}); }

std::string MyTavroScale::labelText() const { return tk_.tk.str({label_, "cget", "-text"}); }

// Both ends are in steps, not in the caller's units.
std::pair<double, double> MyTavroScale::range() const {
    double from = 0;
    double to = 0;
    tk_.tk.call({scale_, "cget", "-from"}).toDouble(from);
    tk_.tk.call({scale_, "cget", "-to"}).toDouble(to);
    return {from, to};
}

TavroCombo::TavroCombo(tktile::Toolkit& tk, const std::string& path, const std::vector<std::string>& values,
                       std::function<int()> selectcommand)
    : tk_(tk), path_(path), select_(std::move(selectcommand)) {
    std::vector<Obj> list;
    for (const auto& v : values) list.emplace_back(v);
    tk_.tk.call({"ttk::combobox", path_, "-values", Obj::list(list)});
    tk_.bindings.bind(path_, "<<ComboboxSelected>>", [this](const tktile::TkEvent&) {
        // Clearing the selection keeps the chosen text from staying highlighted; with no callback
        // the binding returns 0.
        tk_.tk.tryCall({path_, "selection", "clear"});
        return select_ ? select_() : 0;
    });
}

TavroCombo::~TavroCombo() {
    // The bindings are dropped before the widget is destroyed.
    tk_.bindings.unbind_destroy(path_);
    tk_.tk.tryCall({"destroy", path_});
}

std::string TavroCombo::get() const { return tk_.tk.str({path_, "get"}); }

}  // namespace tavro::tile
