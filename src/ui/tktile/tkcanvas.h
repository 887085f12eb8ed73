// The table canvas on Tk (`QelCanvas`): the canvas rules of CanvasModel over
// a Tk canvas widget, with photos for the pictures and the binding registry
// for item and widget bindings.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "frontend/canvasmodel.h"
#include "ui/tktile/tkimage.h"
#include "ui/tktile/tkinterp.h"
#include "ui/tktile/tkutil.h"

namespace tavro::tktile {

class TkCanvasBackend : public CanvasBackend {
public:
    // `path` names an existing canvas widget.
    TkCanvasBackend(Interp& tk, Bindings& bindings, PhotoCache& photos, std::string path);
    ~TkCanvasBackend() override;

    const std::string& path() const { return path_; }

    int create(const ItemSpec& spec) override;
    void remove(int id) override;
    void raise(int id, int above) override;
    void lower(int id, int below) override;
    void raiseTag(const std::string& tag) override;
    void move(int id, int dx, int dy) override;
    std::vector<int> coords(int id) const override;
    void setCoords(int id, const std::vector<int>& coords) override;
    void setImage(int id, const ImageRef& image) override;
    void setText(int id, const std::string& text) override;
    void setFill(int id, const std::string& color) override;
    std::string fill(int id) const override;
    void setHidden(int id, bool hidden) override;
    void addTag(int id, const std::string& tag) override;
    void dropTag(int id, const std::string& tag) override;
    void dropTagAll(const std::string& tag) override;
    std::vector<int> stacking() const override;
    std::vector<int> overlapping(int x, int y) const override;

    void bindTag(const std::string& tag, const EventPattern& pattern, EventHandler handler, bool add) override;
    void unbindTag(const std::string& tag) override;
    void bindWidget(const EventPattern& pattern, EventHandler handler, bool add) override;
    void unbindWidget() override;

    void configSize(int width, int height) override;
    Size configuredSize() const override;
    Size windowSize() const override;
    void setScrollRegion(const std::array<int, 4>& region) override;
    std::optional<std::array<int, 4>> scrollRegion() const override;
    double xview() const override;
    double yview() const override;
    std::string background() const override;
    void setBackground(const std::string& color) override;
    void setCursor(const std::string& cursor) override;
    bool mapped() const override;
    void updateIdletasks() override { tk_.updateIdletasks(); }
    int textWidth(const std::string& text, const std::optional<Font>& font) const override;

private:
    std::vector<int> ids(const Obj& list) const;
    int configuredInt(const char* option) const;

    Interp& tk_;
    Bindings& bindings_;
    PhotoCache& photos_;
    std::string path_;
    Obj path_obj_;
    Obj move_obj_;
    std::map<int, std::string> notes_;  // note item id to its frame
};

// The table canvas, or a preview canvas: a Tk canvas widget under the rules.
class TkCanvas : public CanvasModel {
public:
    // Makes the canvas widget `path` with the options (pairs of option and value).
    TkCanvas(Interp& tk, Bindings& bindings, PhotoCache& photos, const std::string& path,
             const std::vector<std::pair<std::string, Obj>>& options = {}, ImageLibrary* imagelib = nullptr);
    ~TkCanvas() override;

    const std::string& path() const { return path_; }
    // A bind tag of the canvas for the front end's own bindings (size
    // changes, scroll keys), apart from the bindings games make on it.
    const std::string& internalTag() const { return internal_tag_; }
    // The background from a picture file: 1 on success, 0 when it cannot be
    // read (nothing changes). An empty name clears the background.
    int setTile(const std::string& file, bool stretch = false, bool save_aspect = false);
    using CanvasModel::setTile;
    // Scroll reports for the scroll bars; the canvas's busy flag holds them back.
    void setScrollCommands(std::function<void(double, double)> x, std::function<void(double, double)> y);

private:
    Interp& tk_;
    Bindings& bindings_;
    std::string path_;
    std::string internal_tag_;  // a bind tag of the canvas for its own bindings
    CallbackId xscroll_ = 0;
    CallbackId yscroll_ = 0;
};

}  // namespace tavro::tktile
