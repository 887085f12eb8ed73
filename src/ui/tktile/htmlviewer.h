// `HTMLViewer`: the themed front end's help window: the row of navigation
// buttons, the page with its scroll bar and a status bar for link targets.
// The page logic is the shared viewer's.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ui/tktile/statusbar.h"
#include "app/htmlviewer.h"
#include "ui/tktile/tkenv.h"
#include "ui/tktile/widgetset.h"
#include "ui/tktile/tkhtmlwriter.h"

namespace tavro::tktile {

class HTMLViewer : public Base_HTMLViewer {
public:
    // Builds the widgets in `parent` (the help window) and its key bindings.
    HTMLViewer(tktile::Toolkit& tk, const std::string& parent, Application* app = nullptr,
               const std::optional<std::string>& home = std::nullopt, const WidgetSet& widgets = themedWidgets());
    ~HTMLViewer() override;
    // The viewer in a help window the front end has made: min(650, 80 % of
    // the screen) wide and 80 % high, in the middle of the screen, shown.
    static std::unique_ptr<HTMLViewer> inWindow(tktile::Toolkit& tk, const std::string& top, Application& app,
                                                const std::string& home, const WidgetSet& widgets = themedWidgets());

    // Symbol name to image file, filled by the application ("disk": the list
    // bullet), and the loaded images; shared by all viewers.
    static std::map<std::string, std::string>& symbols_fn();
    static std::map<std::string, ImageRef>& symbols_img();

    bool alive() const override;
    void destroy() override;
    void raiseWindow(bool topmost) override;

    // Scrolling by key; each stops the key's further handling.
    void page_up() { scroll("-1", "pages"); }
    void page_down() { scroll("1", "pages"); }
    void unit_up() { scroll("-1", "units"); }
    void unit_down() { scroll("1", "units"); }
    void scroll_top();
    void scroll_bottom();

    std::string parent;
    std::string frame, homeButton, backButton, forwardButton, closeButton, text, scrollbar;
    std::unique_ptr<HtmlStatusbar> statusbar;
    std::string defcursor;
    std::string handcursor = "hand2";

protected:
    std::unique_ptr<HtmlWriter> beginPage() override;
    void endPage() override;
    std::pair<double, double> scrollFractions() const override;
    void scrollTo(double xview, double yview) override;
    void setNavigation(bool back_enabled, bool forward_enabled) override;
    void setTitle(const std::string& title) override;
    void setBusy(bool busy) override;
    void showError(const std::string& title, const std::string& message) override;
    ImageRef loadImage(const std::string& path) override;
    void embedImage(const ImageRef& image) override;

private:
    void initBindings();
    void makeFonts();
    void makeMargins();
    void releaseLinks();
    void scroll(const char* amount, const char* what);

    tktile::Toolkit& tk_;
    const WidgetSet& widgets_;
    tktile::TkHtmlTarget target_;
    std::vector<tktile::CallbackId> commands_;
    std::vector<std::string> fonts_;
};

}  // namespace tavro::tktile
