// A help viewer without a window: the page becomes plain text with its
// links, and the viewer remembers what the window would have shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/htmlviewer.h"

namespace tavro {

class HeadlessHTMLViewer : public Base_HTMLViewer {
public:
    bool alive() const override { return !closed; }
    void destroy() override { closed = true; }
    void raiseWindow(bool top) override {
        ++raised;
        topmost = top;
    }

    // What the window shows.
    std::string text;
    struct Link {
        std::string href;
        std::string label;
    };
    std::vector<Link> links;
    std::vector<ImageRef> shown_images;
    std::string window_title;
    bool back_enabled = false;
    bool forward_enabled = false;
    std::pair<double, double> scroll{0, 0};
    std::vector<std::string> errors;
    std::vector<std::string> opened_urls;
    bool browser_works = true;
    bool closed = false;
    bool topmost = false;
    int raised = 0;
    int pages = 0;

    // Presses the link of the page whose text is `label`; false when there is none.
    bool click(const std::string& label);

protected:
    std::unique_ptr<HtmlWriter> beginPage() override;
    void endPage() override {}
    std::pair<double, double> scrollFractions() const override { return scroll; }
    void scrollTo(double x, double y) override {
        if (x >= 0) scroll.first = x;
        if (y >= 0) scroll.second = y;
    }
    void setNavigation(bool back, bool forward) override {
        back_enabled = back;
        forward_enabled = forward;
    }
    void setTitle(const std::string& t) override { window_title = t; }
    void setBusy(bool) override {}
    void showError(const std::string& title, const std::string& message) override {
        errors.push_back(title + ": " + message);
    }
    ImageRef loadImage(const std::string& path) override;
    void embedImage(const ImageRef& image) override { shown_images.push_back(image); }
    bool openURL(const std::string& url) override {
        opened_urls.push_back(url);
        return browser_works;
    }
};

}  // namespace tavro
