// The picture widget.
#include "touch/lpicture.h"

#include <algorithm>

namespace tavro::touch {

std::unique_ptr<LPicture> LPicture::fromFile(const std::string& file) {
    auto t = touchkit::Texture::load(file);
    if (!t) return nullptr;
    auto p = std::make_unique<LPicture>(std::move(t));
    p->source = file;
    return p;
}

touchkit::Box LPicture::pictureBox() const {
    // With no texture, or a texture of zero size, the result is an empty box at the widget's
    // corner. This also avoids dividing by zero.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {x(), y(), 0, 0};
    // The smaller ratio makes the picture fit both ways. For example, a 200×100 widget with a
    // 50×50 texture gives s = min(4, 2) = 2, a 100×100 picture at x+50, y+0.
    const double s = std::min(width() / texture->width(), height() / texture->height());
    const double w = texture->width() * s, h = texture->height() * s;
    return {x() + (width() - w) / 2, y() + (height() - h) / 2, w, h};
}

void LPicture::paint(touchkit::Renderer& r) {
    Widget::paint(r);
    if (texture) r.drawTexture(*texture, pictureBox(), tint);
}

}  // namespace tavro::touch
