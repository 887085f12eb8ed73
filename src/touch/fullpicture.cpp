// The touch full-picture pane.
#include "touch/fullpicture.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/host/images.h"
#include "touch/lapp.h"
#include "touch/lpicture.h"
#include "touch/tkcanvas.h"

namespace tavro::touch {

// Cell size comes from the box's shape. Example: a 3 by 3 grid, asp 0.7 and a 900 by 600 box give
// ratio 1.5, which is not below 0.7, so hint_x = 1/3 × 0.7/1.5 ≈ 0.156 and cells are 140 by 200.
// Children past dx times dy go on in further rows below.
void ImageStacker::layout() {
    const double w = width(), h = height();
    // Before the first real layout the box may be empty; nothing is placed then.
    if (w <= 0 || h <= 0) return;
    double hint_x = 1.0 / dx, hint_y = 1.0 / dy;
    const double ratio = w / h;
    if (ratio < asp) hint_y *= ratio / asp;
    else hint_x *= asp / ratio;
    const double cw = hint_x * w, ch = hint_y * h;
    int i = 0;
    for (const auto& c : children()) {
        const int col = i % dx, row = i / dx;
        c->size_hint = {hint_x, hint_y};
        c->setBox({x() + col * cw, y() + row * ch, cw, ch});
        ++i;
    }
}

// The loop runs until c × c reaches n: n = 0 or 1 gives 1, n = 9 gives 3, and n = 10 gives 4.
int FullPictureDialog::columnsFor(std::size_t n) {
    int c = 1;
    while (static_cast<std::size_t>(c) * static_cast<std::size_t>(c) < n) ++c;
    return c;
}

FullPictureDialog::FullPictureDialog(LMainWindow& parent, const std::string& title, Game& game, Application& app,
                                     LCanvas* canvas) {
    top = LTopLevel0::create(parent, title);
    CardImages* images = app.subsampled_images;
    auto stacker = std::make_unique<ImageStacker>();
    stacker->size_hint = {1.0, 1.0};
    const std::vector<int>& cards = game.gameinfo.trumps;
    const int columns = columnsFor(cards.size());
    // Rows equal columns, so columns² ≥ n cells hold every piece.
    stacker->set_matrix(columns, columns);
    // Without images, or with a zero card height, the stacker keeps its aspect of 1.0.
    if (images != nullptr && images->CARDH > 0) stacker->set_aspect(double(images->CARDW) / images->CARDH);
    for (const int index : cards) {
        auto pic = std::make_unique<LPicture>();
        if (images != nullptr && canvas != nullptr)
            if (ImageRef face = images->getFace(0, 0, index)) pic->texture = canvas->textureOf(face);
        stacker->add(std::move(pic));
    }
    // stp does not own the stacker; the pane's content does.
    stp = top->content->add(std::move(stacker));
}

void TouchToolWindows::openFullPicture() {
    if (main == nullptr || !app.game) return;
    // The dialog object is a temporary, so its top and stp pointers are not kept anywhere after
    // this call.
    FullPictureDialog(*main, _("Full picture"), *app.game, app, canvas ? canvas() : nullptr);
}

}  // namespace tavro::touch
