// The toolkit of a Tk front end in one place: the interpreter, the binding
// registry, the timers and the photos, made and torn down in that order.
#pragma once

#include <functional>
#include <string>

#include "ui/tktile/tkimage.h"
#include "ui/tktile/tkinterp.h"
#include "ui/tktile/tkutil.h"

namespace tavro::tktile {

struct Toolkit {
    explicit Toolkit(const std::string& class_name = "Tavro")
        : tk(class_name), bindings(tk), timers(tk), photos(tk) {}

    Interp tk;
    Bindings bindings;
    TkTimers timers;
    PhotoCache photos;

    // Input methods (a compose key, dead keys, the input of other scripts)
    // cost Tk a round trip to the display for every window at its first
    // event, some hundreds while the main window is built and shown. Nothing
    // is typed before the table is first drawn: they are held until then.
    void holdInputMethods();
    // Watches the table's canvas (its binding tag) for the first drawing
    // with cards, `drawn` telling: input methods are taken up again, and
    // `first_draw` runs, when set then.
    void watchFirstTable(const std::string& tag, std::function<bool()> drawn, std::function<void()>& first_draw);

private:
    bool input_methods_held_ = false;
};

}  // namespace tavro::tktile
