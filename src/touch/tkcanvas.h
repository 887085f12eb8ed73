// The touch table: a widget whose items are widgets, drawn scaled so that
// the whole table fits (s = min(width / table width, height / table
// height)), hanging from its top-left corner; and the facade's canvas over it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/facade.h"
#include "touch/limage.h"
#include "touch/litems.h"
#include "touch/touchkit/touchkit.h"

namespace tavro {
class Application;
class Picture;
}

namespace tavro::touch {

// A stack's tag: its bindings by event pattern.
class TouchGroup : public CanvasGroup {
public:
    explicit TouchGroup(LCanvas* canvas) : canvas_(canvas) {}
    ~TouchGroup() override;
    void tkraise() override;
    void bind(const EventPattern& pattern, EventHandler handler, bool add = false) override;
    void unbind_destroy() override { bindings.clear(); }
    bool binds(const EventPattern& p) const { return bindings.count(p) != 0; }
    // Calls the handlers bound to the pattern; EVENT_PROPAGATE when none is.
    int send(const EventPattern& p, const Event& e);
    std::map<EventPattern, std::vector<EventHandler>> bindings;

private:
    LCanvas* canvas_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class LCanvas : public LImage {
public:
    explicit LCanvas(Application* app);
    ~LCanvas() override;
    Application* app;
    // The table's size in core units.
    touchkit::Vec tableSize{800, 600};
    double scale() const;
    touchkit::Box coreToWidget(touchkit::Vec pos, touchkit::Vec size) const;
    touchkit::Vec widgetToCore(touchkit::Vec pos) const;
    // The text colour every table text shows.
    std::string _text_color = "#000000";
    // The table under the items: a colour, or a picture tiled, or stretched
    // over it (cut to its aspect when that is kept).
    touchkit::Color table_color{0, 0.51f, 0, 1};
    std::shared_ptr<const touchkit::Texture> tile;
    bool stretch_tile = false, save_aspect_tile = false;
    // Puts the colour or picture into the background picture's fit.
    void updateBackground();
    // The image items of the type ("card", "redeal_image", ...), bottom first.
    std::vector<LImageItem*> findImagesByType(const std::string& type) const;
    // The GPU picture of an image (cached while the image lives).
    std::shared_ptr<const touchkit::Texture> textureOf(const ImageRef& image);

    // Items in drawing order are the children; the top image stays above them.
    LImageItem* top_image = nullptr;
    // Directly above `above`; without it, above the topmost item of its own kind.
    void raiseItem(LItem* item, LItem* above);
    // On top of every item (still under the top image): where new items go.
    void putOnTop(LItem* item);
    void lowerItem(LItem* item, LItem* below);
    void relayItems();
    std::vector<LItem*> items() const;
    // Touches on the table that no item took (long presses, the demo key).
    std::function<bool(touchkit::Touch&)> on_table_touch;
    bool on_touch_down(touchkit::Touch& t) override;

protected:
    void layout() override { relayItems(); }

private:
    std::map<const void*, std::pair<std::weak_ptr<const void>, std::shared_ptr<const touchkit::Texture>>> textures_;
};

// The facade's table canvas over an LCanvas that lives in the widget tree.
class QelCanvas : public TableCanvas {
public:
    explicit QelCanvas(LCanvas* widget) : w_(widget) {}
    ~QelCanvas() override;
    LCanvas* widget() const { return w_; }

    void setInitialSize(int width, int height, bool margins = true, bool scrollregion = true) override;
    void config_size(int width, int height) override;
    void config_cursor(const std::string&) override {}
    int cget_width() const override;
    int cget_height() const override;
    int winfo_width() const override;
    int winfo_height() const override;
    bool winfo_ismapped() const override { return true; }
    double xview() const override { return 0.0; }
    double yview() const override { return 0.0; }
    void update_idletasks() override {}
    void deleteAllItems() override;

    std::unique_ptr<CanvasGroup> createGroup() override;
    std::unique_ptr<CanvasImage> createImage(int x, int y, ImageRef image, Anchor anchor = ANCHOR_NW,
                                             CanvasGroup* group = nullptr, const std::string& type = {}) override;
    std::unique_ptr<CanvasRectangle> createRectangle(int x1, int y1, int x2, int y2, const RectangleStyle& style,
                                                     CanvasGroup* group = nullptr) override;
    std::unique_ptr<CanvasLine> createLine(int x1, int y1, int x2, int y2, const LineStyle& style) override;
    std::unique_ptr<CanvasText> createText(int x, int y, const TextStyle& style, CanvasGroup* group = nullptr) override;
    // The touch table has no stack notes.
    std::unique_ptr<CanvasItem> createStackDesc(int, int, const std::string&) override { return nullptr; }
    void tkraise(CanvasItem& item) override;
    void setTopImage(ImageRef image) override;
    void hideAllItems() override;
    void showAllItems() override;
    int findCard(std::span<AbstractCard* const> cards, const Event& event) const override;
    int textWidth(const std::string& text, const std::optional<Font>& font) const override;
    void bind(const EventPattern& pattern, EventHandler handler, bool add = false) override;
    void unbind_destroy() override { bindings_.clear(); }

    // The table colour and, when a picture file is given, the picture; false
    // (and nothing changes) when the picture cannot be read. The text colour
    // follows the luminance of what shows.
    bool setTile(const std::string& color, const std::string& file, bool stretch = false, bool save_aspect = false);
    void setTextColor();
    std::vector<LImageItem*> findImagesByType(const std::string& type) const { return w_->findImagesByType(type); }

private:
    LCanvas* w_;
    int width_ = 0, height_ = 0;
    std::map<EventPattern, std::vector<EventHandler>> bindings_;
    std::unique_ptr<CanvasImage> top_;
    std::optional<double> tile_luminance_;
};

// The item a facade handle stands for, or null once it is freed.
LItem* itemOf(const CanvasItem& handle);

}  // namespace tavro::touch
