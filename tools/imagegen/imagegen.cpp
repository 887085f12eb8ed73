// imagegen: draws the interface pictures and table tiles into a data folder.
//
//   imagegen --out DATA_DIR
//   imagegen --tile-sheet TILE.png OUT.png   (3 × 2 copies of a tile, to check its seams)
#include "imagegen.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tavro::imagegen {

namespace {

int tileSheet(const std::filesystem::path& tile, const std::filesystem::path& out) {
    const drawkit::Surface t = drawkit::loadPng(tile);
    const int w = cairo_image_surface_get_width(t.get());
    const int h = cairo_image_surface_get_height(t.get());
    drawkit::Canvas sheet(3 * w, 2 * h);
    cairo_set_source_surface(*sheet, t.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(*sheet), CAIRO_EXTEND_REPEAT);
    cairo_paint(*sheet);
    sheet.save(out);
    return 0;
}

}  // namespace

int run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--out") {
        const std::filesystem::path root = args[1];
        writePictures(root / "images");
        writeTiles(root / "tiles");
        return 0;
    }
    if (args.size() == 3 && args[0] == "--tile-sheet")
        return tileSheet(args[1], args[2]);
    std::fprintf(stderr,
                 "usage: imagegen --out DATA_DIR\n"
                 "       imagegen --tile-sheet TILE.png OUT.png\n");
    return 2;
}

}  // namespace tavro::imagegen

int main(int argc, char** argv) {
    try {
        return tavro::imagegen::run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "imagegen: %s\n", e.what());
        return 1;
    }
}
