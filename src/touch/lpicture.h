// A picture widget: a texture drawn as large as fits inside the widget,
// keeping its proportions, centred; optionally tinted.
#pragma once

#include <string>

#include "touch/lwidgets.h"

namespace tavro::touch {

class LPicture : public touchkit::Widget, public LBase {
public:
    LPicture() = default;
    explicit LPicture(touchkit::TextureRef texture) : texture(std::move(texture)) {}
    // The picture of the file (null when it cannot be read).
    static std::unique_ptr<LPicture> fromFile(const std::string& file);
    touchkit::TextureRef texture;
    std::string source;  // the file it came from, if any
    touchkit::Color tint{1, 1, 1, 1};
    // Where the picture lies inside the widget.
    touchkit::Box pictureBox() const;

protected:
    void paint(touchkit::Renderer& r) override;
};

}  // namespace tavro::touch
