// The GTK help viewer (`HTMLViewer`): a window of its own with Index, Back,
// Forward and Close, the page in a read-only text view with clickable links
// and a status line for the link under the pointer. The page logic is the
// shared viewer's. The window runs in the game's loop: it has no loop of its
// own, so closing it ends nothing else.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/htmlviewer.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkTextBuffer GtkTextBuffer;
typedef struct _GtkTextTag GtkTextTag;

namespace tavro::gtk {

class Toplevel;

class HTMLViewer : public Base_HTMLViewer {
public:
    // Makes the help window; `app` may be none (the viewer on its own).
    explicit HTMLViewer(Application* app = nullptr, const std::optional<std::string>& home = std::nullopt,
                        const std::string& title = {});
    ~HTMLViewer() override;

    // Symbol name to picture file ("disk": the list bullet), filled by the shell.
    static std::map<std::string, std::string>& symbols_fn();

    bool alive() const override;
    void destroy() override;
    void raiseWindow(bool topmost) override;

    // ---- For tests ----
    Toplevel* window() const { return top_.get(); }
    // The page's text as shown.
    std::string pageText() const;
    // Clicks the first link whose text is `text`, as button 1 would; false when there is none.
    bool clickLink(const std::string& text);
    // The colour a link's text is drawn in ("#rrggbb"), none without such a link.
    std::optional<std::string> linkColor(const std::string& href) const;
    std::string statusText() const;
    GtkWidget* textView() const { return text_; }
    GtkWidget* backButton() const { return back_; }
    GtkWidget* forwardButton() const { return forward_; }

    struct Impl;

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
    void makeFonts();
    void forgetWidgets();
    std::unique_ptr<Toplevel> top_;
    std::unique_ptr<Impl> impl_;
    GtkWidget* text_ = nullptr;
    GtkTextBuffer* buffer_ = nullptr;
    GtkWidget* status_ = nullptr;
    GtkWidget* back_ = nullptr;
    GtkWidget* forward_ = nullptr;
    GtkWidget* scrolled_ = nullptr;
    friend class tkHTMLWriter;
};

}  // namespace tavro::gtk
