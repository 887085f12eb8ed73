// The GTK 2 module.
#include <string_view>

#include "frontend/module.h"
#include "tavrogtk/frontend.h"

namespace {

// Returns a new GTK front end only for the name "gtk", otherwise null; release hands ownership to
// the caller.
tavro::FrontEnd* create(const char* name) {
    return std::string_view(name) == "gtk" ? tavro::gtk::createGtkFrontEnd().release() : nullptr;
}

}  // namespace

extern "C" const TavroFrontEndModule* tavro_frontend_module() {
    // Static, so the returned pointer stays valid while the module stays loaded.
    static const TavroFrontEndModule module{TAVRO_FRONTEND_MODULE_VERSION, create};
    return &module;
}
