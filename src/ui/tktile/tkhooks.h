// The callbacks and bindings a window's widgets hold, released with it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/tktile/tkenv.h"

namespace tavro::tktile {

class TkHooks {
public:
    explicit TkHooks(Toolkit& tk) : tk_(tk) {}
    ~TkHooks();
    TkHooks(const TkHooks&) = delete;
    TkHooks& operator=(const TkHooks&) = delete;
    // A Tcl command running fn.
    Obj command(std::function<void()> fn);
    void bind(const std::string& widget, const std::string& sequence, std::function<void()> fn);

private:
    Toolkit& tk_;
    std::vector<CallbackId> callbacks_;
    std::vector<std::string> bound_;
};

}  // namespace tavro::tktile
