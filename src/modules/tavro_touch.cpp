// The touch module: the touch front end and its framework on SDL2.
#include <string_view>

#include "frontend/module.h"
#include "touch/frontend.h"

namespace {

tavro::FrontEnd* create(const char* name) {
    return std::string_view(name) == "touch" ? tavro::touch::createTouchFrontEnd().release() : nullptr;
}

}  // namespace

extern "C" const TavroFrontEndModule* tavro_frontend_module() {
    static const TavroFrontEndModule module{TAVRO_FRONTEND_MODULE_VERSION, create};
    return &module;
}
