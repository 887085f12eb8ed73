// The toolkit of a Tk front end in one place: the interpreter, the binding
// registry, the timers and the photos, made and torn down in that order.
#pragma once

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
};

}  // namespace tavro::tktile
