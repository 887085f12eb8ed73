// Wiring of the headless application.
#include "frontend/headless/headless_app.h"

#include <memory>
#include <stdexcept>

namespace tavro {

namespace {
// Sizes halve by integer division; offsets halve but stay at least 10, so 16 becomes 10 and 30
// becomes 15; shadows are turned off.
HeadlessCardSet reduced(const HeadlessCardSet& full) {
    HeadlessCardSet small = full;
    small.cardw = full.cardw / 2;
    small.cardh = full.cardh / 2;
    small.xoffset = std::max(10, full.xoffset / 2);
    small.yoffset = std::max(10, full.yoffset / 2);
    small.shadows = 0;
    return small;
}

ImageRef picture(const std::string& name, int w, int h) { return std::make_shared<FakeImage>(name, w, h); }
}  // namespace

// root is built on loop, which is declared earlier and so is already constructed; sound reads
// options so that the sound option can silence it.
HeadlessApp::HeadlessApp(const HeadlessCardSet& cards)
    : root(loop), card_images(cards), small_images(reduced(cards)), sound(&options) {
    for (int i = 0; i < 6; ++i) pictures.logos.push_back(picture("logo-" + std::to_string(i), 200, 100));
    pictures.demo = {picture("demo-0", 200, 100), picture("demo-1", 200, 100)};
    pictures.pause = {picture("pause-0", 200, 100)};
    pictures.redeal = {picture("stopsign", 32, 32), picture("redeal", 32, 32)};

    // Each service pointer of App refers to a member of this object, which is why copying is
    // deleted: a copy would point into the source.
    top = &root;
    canvas = &table;
    opt = &options;
    stats = &statistics;
    images = &card_images;
    subsampled_images = &small_images;
    gimages = &pictures;
    audio = &sound;
    menubar = &menus;
    toolbar = &tools;
    statusbar = &status;
    miscrandom = &random;
    // The same loop serves as timers and clock, so advance moves the time both of them see.
    timers = &loop;
    clock = &loop;
    dialogs = &dialog_script;
    imagelib = &image_library;
    cardviews = &card_factory;
}

HeadlessApp::~HeadlessApp() = default;

std::shared_ptr<Game> HeadlessApp::constructGame(int id) {
    if (!game_factory) throw std::runtime_error("Unknown game (id " + std::to_string(id) + ")");
    return game_factory(id);
}

std::optional<std::string> HeadlessApp::getGameTitleName(int id) {
    const auto it = titles.find(id);
    if (it == titles.end()) return std::nullopt;
    return it->second;
}

int HeadlessApp::getRandomGameId() {
    // With no ids registered the answer is 0; otherwise random picks an index between 0 and size -
    // 1.
    if (game_ids.empty()) return 0;
    return game_ids[static_cast<std::size_t>(random.randint(0, static_cast<int>(game_ids.size()) - 1))];
}

void HeadlessApp::wm_save_state() {
    // Only the states zoomed and normal change the saved option; any other state leaves it as it
    // was.
    if (top == nullptr) return;
    const std::string state = top->wm_state();
    if (state == "zoomed") options.wm_maximized = true;
    else if (state == "normal") options.wm_maximized = false;
}

ImageRef HeadlessCardGame::getCardFaceImage(int deck, int suit, int rank) {
    return app->images->getFace(deck, suit, rank);
}

ImageRef HeadlessCardGame::getCardBackImage(int, int, int) { return app->images->getBack(); }

ImageRef HeadlessCardGame::getCardShadeImage() { return app->images->getShade(); }

}  // namespace tavro
