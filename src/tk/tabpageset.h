// `TabPageSet`: pages stacked in one place under a bar of tab buttons, one
// per page in the order added; pressing a tab raises its page. The plain Tk
// widgets have no notebook: this is the classic wizard's.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/tktile/tkenv.h"

namespace tavro::classic {

class TabPageSet {
public:
    TabPageSet(tktile::Toolkit& tk, const std::string& path);
    ~TabPageSet();
    TabPageSet(const TabPageSet&) = delete;
    TabPageSet& operator=(const TabPageSet&) = delete;

    // A new page and its tab; the page's frame. A second page of a name is
    // refused (std::invalid_argument). The first page is the active one.
    std::string addPage(const std::string& name);
    // Raises the named page (none: the active one again).
    void changePage(const std::string& name = {});
    // The frame of a page by name; empty when there is none.
    std::string page(const std::string& name) const;
    std::string tab(const std::string& name) const;
    const std::string& active() const { return active_; }
    const std::vector<std::string>& names() const { return names_; }
    const std::string& path() const { return path_; }

private:
    tktile::Toolkit& tk_;
    std::string path_, bar_, pages_;
    std::vector<std::string> names_;
    std::map<std::string, std::pair<std::string, std::string>> widgets_;  // name -> (tab, page)
    std::vector<tktile::CallbackId> callbacks_;
    std::string active_;
};

}  // namespace tavro::classic
