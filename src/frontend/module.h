// The entry point of a front-end module: the program loads the module of
// the front end chosen on its command line with dlopen and asks it for the
// front end by name. The module calls into the program's engine, app and
// facade, so a module only ever runs in the program it was built with; the
// version still refuses a stale file left from another build.
#pragma once

namespace tavro {
class FrontEnd;
}

extern "C" {

struct TavroFrontEndModule {
    int version;
    // The named front end ("tile", "tk", "gtk", "touch"), owned by the
    // caller, or null when the module has none of that name. Throws
    // FrontEndError when the window system cannot be opened.
    tavro::FrontEnd* (*create)(const char* name);
};

inline constexpr int TAVRO_FRONTEND_MODULE_VERSION = 1;
inline constexpr const char* TAVRO_FRONTEND_MODULE_ENTRY = "tavro_frontend_module";

const TavroFrontEndModule* tavro_frontend_module();
}
