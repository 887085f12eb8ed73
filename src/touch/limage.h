// The one picture widget of the touch front end: a texture drawn into the
// widget's box by a fit mode ("contain", "fill", "cover", "scale-down",
// "tiling"), multiplied by a tint; with no picture the box shows the tint.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "touch/lwidgets.h"
#include "touch/touchkit/touchkit.h"

namespace tavro::touch {

class LImage : public touchkit::Widget, public LBase {
public:
    enum Fit { CONTAIN = 0, FILL = 1, COVER = 2, SCALE_DOWN = 3, TILING = 4 };
    struct Options {
        std::string fit_mode = "contain";
        touchkit::TextureRef texture;
        std::string source;       // a picture file read into `texture`
        bool background = false;  // drawn beneath the children (the default draws it so anyway)
    };
    LImage() : LImage(Options{}) {}
    explicit LImage(Options o);

    touchkit::Property<std::string> fit_mode;
    touchkit::Property<touchkit::TextureRef> texture;
    int fit_num = CONTAIN;
    std::optional<std::string> source;
    bool background = false;
    touchkit::Color color{1, 1, 1, 1};

    void setColor(touchkit::Color c) { color = c; }
    double getWidth() const { return width(); }
    double getHeight() const { return height(); }
    // The same picture in a new widget: there is no reduced copy.
    std::unique_ptr<LImage> subsample(int r) const;

    // Where the picture goes: `rect` in window pixels, and the part of the
    // picture drawn into it as fractions of its size (u, v from the top-left;
    // extents above 1 repeat the picture).
    struct Format {
        touchkit::Box rect;
        touchkit::Box uv{0, 0, 1, 1};
        bool repeat = false;
    };
    Format make_format() const;
    // The fit code of a mode text; -1 for a text that names none.
    static int fitCode(const std::string& mode);

protected:
    void paint(touchkit::Renderer& r) override;
};

}  // namespace tavro::touch
