// The front ends of this build, each in the module of its toolkit, loaded
// with dlopen when its switch is taken: a start maps the toolkit of the
// front end that runs and no other. A row without a factory is a front end
// still to come: choosing it gives a clear message and the command-line
// error status.
#include "program/frontends.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "frontend/facade.h"
#include "frontend/module.h"

namespace tavro {

namespace fs = std::filesystem;

std::vector<std::string> frontEndModuleFolders() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {"."};
    const fs::path bin = self.parent_path();
    return {bin.string(), (bin.parent_path() / "lib" / "tavro").string()};
}

std::unique_ptr<FrontEnd> createFromModule(const std::string& file, const std::string& name,
                                           const std::string& description, const std::string& option,
                                           const std::vector<std::string>& folders) {
    const std::string who = "the " + description + " front end" + (option.empty() ? "" : " (" + option + ")");
    // A module stays loaded for the rest of the run: its front end's code
    // runs until the program ends, and its toolkit may not expect to go.
    static std::map<std::string, const TavroFrontEndModule*> loaded;
    const TavroFrontEndModule* module = nullptr;
    std::string path;
    for (const std::string& folder : folders) {
        const fs::path p = fs::path(folder) / file;
        std::error_code ec;
        if (!fs::exists(p, ec)) continue;
        path = p.string();
        break;
    }
    if (path.empty()) {
        std::string where;
        for (const std::string& folder : folders) where += (where.empty() ? "" : ", ") + folder;
        throw FrontEndModuleError(who + " cannot start: its module " + file + " is not installed (looked in " +
                                  where + ")");
    }
    if (const auto it = loaded.find(path); it != loaded.end()) {
        module = it->second;
    } else {
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* e = ::dlerror();
            throw FrontEndModuleError(who + " cannot start: its module " + path +
                                      " does not load: " + (e != nullptr ? e : "unknown error"));
        }
        using Entry = const TavroFrontEndModule* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, TAVRO_FRONTEND_MODULE_ENTRY));
        module = entry != nullptr ? entry() : nullptr;
        if (module == nullptr || module->version != TAVRO_FRONTEND_MODULE_VERSION)
            throw FrontEndModuleError(who + " cannot start: " + path + " is not a front-end module of this program");
        loaded[path] = module;
    }
    std::unique_ptr<FrontEnd> frontend(module->create(name.c_str()));
    if (!frontend)
        throw FrontEndModuleError(who + " cannot start: its module " + path + " has no front end \"" + name + "\"");
    return frontend;
}

namespace {

std::function<std::unique_ptr<FrontEnd>()> fromModule(const char* file, const char* name, const char* description,
                                                      const char* option) {
    return [=] { return createFromModule(file, name, description, option, frontEndModuleFolders()); };
}

}  // namespace

const std::vector<FrontEndChoice>& frontEndTable() {
    static const std::vector<FrontEndChoice> table{
        {"--gtk", "GTK", [](BuildSettings& s) { s.TOOLKIT = "gtk"; },
         fromModule("tavro_gtk.so", "gtk", "GTK", "--gtk")},
        {"--tk", "classic Tk",
         [](BuildSettings& s) {
             s.TOOLKIT = "tk";
             s.USE_TILE = false;
         },
         fromModule("tavro_tk.so", "tk", "classic Tk", "--tk")},
        {"--tile", "themed Tk",
         [](BuildSettings& s) {
             s.TOOLKIT = "tk";
             s.USE_TILE = true;
         },
         fromModule("tavro_tk.so", "tile", "themed Tk", "--tile")},
        {"--touch", "touch",
         [](BuildSettings& s) {
             s.TOOLKIT = "touch";
             s.USE_TILE = false;
             s.SELECT_GAME_MENU = false;
         },
         fromModule("tavro_touch.so", "touch", "touch", "--touch")},
        // Without a switch: the themed front end, its widget set left to the toolkit.
        {"", "themed Tk", [](BuildSettings& s) { s.TOOLKIT = "tk"; },
         fromModule("tavro_tk.so", "tile", "themed Tk", ""), true},
    };
    return table;
}

}  // namespace tavro
