// The touch help viewer: the shared viewer's history and pages in a
// "Browser" pane beside the table, the page as markup labels in a vertically
// scrolling view (links are tappable, a visited one is drawn in another
// colour), and Back, Index and Forward below it. The back key goes one page
// back, and closes the pane on the first page. No images or font changes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/htmlviewer.h"
#include "touch/lwidgets.h"
#include "touch/touchkit/richtext.h"

namespace tavro::touch {

class LMainWindow;
class TouchHTMLViewer;

// A button with a text label; runs its command on a release over it.
class HTMLButton : public touchkit::Label, public LBase {
public:
    HTMLButton(const std::string& text, std::function<void()> command);
    std::function<void()> command;
    bool on_touch_down(touchkit::Touch& t) override;
    bool on_touch_up(touchkit::Touch& t) override;
    void config() {}

protected:
    void paint(touchkit::Renderer& r) override;

private:
    bool pressed_ = false;
};

// The page area: labels stacked top to bottom in a vertically scrolling view.
class HTMLText : public LScrollView, public LPopCommander {
public:
    HTMLText(TouchHTMLViewer& viewer, std::function<void(int)> pop);
    TouchHTMLViewer& viewer;
    // The page's markup as the writer appends it.
    std::string textbuffer;
    void insert(const std::string& data) { textbuffer += data; }
    // Lays the text out in labels of about a thousand characters each (never splitting a line).
    void applyBuffer();
    // The labels' texts, top to bottom.
    std::vector<std::string> labelTexts() const;
    static constexpr std::size_t LABEL_CHARS = 1000;
    // Whether the viewer still exists (links do nothing once it is gone).
    std::shared_ptr<bool> viewer_alive = std::make_shared<bool>(true);

protected:
    void layout() override;
};

class TouchHTMLViewer : public Base_HTMLViewer {
public:
    TouchHTMLViewer(LMainWindow& parent, Application* app, const std::optional<std::string>& home);
    ~TouchHTMLViewer() override;

    LMainWindow& parent;
    // The pane's key.
    std::string pane_key;
    LTopLevel* window = nullptr;
    HTMLText* text = nullptr;
    HTMLButton* backButton = nullptr;
    HTMLButton* homeButton = nullptr;
    HTMLButton* forwardButton = nullptr;
    bool running = false;

    // A tap on a link.
    void refpress(const std::string& href);
    // The back key: one page back, or close on the first page.
    void pop();
    // Forgets the history and takes the pane off: the viewer is spent.
    void close();

    bool alive() const override;
    void destroy() override { close(); }

protected:
    std::unique_ptr<HtmlWriter> beginPage() override;
    void endPage() override;
    std::pair<double, double> scrollFractions() const override;
    void scrollTo(double xview, double yview) override;
    void setNavigation(bool, bool) override {}
    void setTitle(const std::string& title) override;
    void setBusy(bool) override {}
    void showError(const std::string& title, const std::string& message) override;
    ImageRef loadImage(const std::string&) override { return nullptr; }
    void embedImage(const ImageRef&) override {}

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tavro::touch
