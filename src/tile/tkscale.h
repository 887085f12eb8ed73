// `TavroScale` (a labelled slider that moves in steps of a resolution) and
// `TavroCombo` (a combo box with a selection callback), for the option
// dialogs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/tktile/tkenv.h"

namespace tavro::tile {

class MyTavroScale {
public:
    struct Args {
        double resolution = 1;
        std::string variable;          // the Tcl variable holding the value in the caller's units
        std::optional<double> value;   // the initial value; else the variable's
        std::function<void(double)> command;  // called with the slider position
        std::optional<std::string> label;
        double from = 0;
        double to = 100;
        std::string orient = "horizontal";
        int length = 0;
    };
    MyTavroScale(tktile::Toolkit& tk, const std::string& parent, Args args);
    ~MyTavroScale();
    MyTavroScale(const MyTavroScale&) = delete;
    MyTavroScale& operator=(const MyTavroScale&) = delete;

    const std::string& frame() const { return frame_; }
    const std::string& scale() const { return scale_; }
    void pack(const std::vector<std::pair<std::string, tktile::Obj>>& options = {});
    void grid(int row, int column, const std::string& sticky = {});
    void configure(const std::vector<std::pair<std::string, tktile::Obj>>& options);
    // One state flag ("disabled", "!disabled") on the slider and the label.
    void state(const std::string& flag);
    double get() const;
    void set(double v);
    std::string labelText() const;
    // The slider's ends in steps.
    std::pair<double, double> range() const;

private:
    void moved(double position);
    void showValue(double v);

    tktile::Toolkit& tk_;
    Args args_;
    std::string frame_;
    std::string label_;
    std::string scale_;
    std::string variable_;
    std::string trace_script_;
    tktile::CallbackId handler_ = 0;
    tktile::CallbackId trace_ = 0;
    std::optional<double> last_;
    bool constructed_ = false;
};
using TavroScale = MyTavroScale;

// A themed combo box; a choice clears the text's selection, then runs the callback.
class TavroCombo {
public:
    TavroCombo(tktile::Toolkit& tk, const std::string& path, const std::vector<std::string>& values,
               std::function<int()> selectcommand = nullptr);
    ~TavroCombo();
    TavroCombo(const TavroCombo&) = delete;
    TavroCombo& operator=(const TavroCombo&) = delete;
    const std::string& path() const { return path_; }
    std::string get() const;

private:
    tktile::Toolkit& tk_;
    std::string path_;
    std::function<int()> select_;
};

}  // namespace tavro::tile
