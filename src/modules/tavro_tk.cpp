// The Tk module: the themed and the classic front end, which share one
// interpreter and the Tk layer.
#include <string_view>

#include "frontend/module.h"
#include "tile/frontend.h"
#include "tk/frontend.h"

namespace {

tavro::FrontEnd* create(const char* name) {
    const std::string_view n(name);
    if (n == "tile") return tavro::tile::createTileFrontEnd().release();
    if (n == "tk") return tavro::classic::createClassicFrontEnd().release();
    return nullptr;
}

}  // namespace

extern "C" const TavroFrontEndModule* tavro_frontend_module() {
    static const TavroFrontEndModule module{TAVRO_FRONTEND_MODULE_VERSION, create};
    return &module;
}
