// touchkit's pictures, drawing and labels.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "touch/touchkit/metrics.h"
#include "touch/touchkit/touchkit.h"
#include "touch/touchkit/wraplines.h"

namespace tavro::touchkit {

// ---- Texture ----

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : w_(std::max(0, width)), h_(std::max(0, height)), rgba_(std::move(rgba)) {
    // Pads with zero bytes or truncates so the buffer holds exactly width × height × 4 bytes
    // whatever was passed; negative sizes count as 0.
    rgba_.resize(static_cast<std::size_t>(w_) * h_ * 4);
}

Texture::~Texture() {
    if (tex_) SDL_DestroyTexture(tex_);
}

// Decodes with SDL_image and converts to the 32-bit format every texture here is uploaded in; null
// when decoding or converting fails.
std::shared_ptr<Texture> Texture::load(const std::string& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (s == nullptr) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (c == nullptr) return nullptr;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(c->w) * c->h * 4);
    // Rows are copied one at a time because the converted surface's pitch may pad each row beyond
    // w * 4 bytes.
    for (int row = 0; row < c->h; ++row)
        std::copy_n(static_cast<const std::uint8_t*>(c->pixels) + row * c->pitch, c->w * 4, px.data() + row * c->w * 4);
    auto t = std::make_shared<Texture>(c->w, c->h, std::move(px));
    SDL_FreeSurface(c);
    return t;
}

// Keeps one GPU copy tied to the renderer that asked for it; a later call with that renderer
// returns the cached one.
SDL_Texture* Texture::sdl(SDL_Renderer* r) const {
    if (tex_ && owner_ == r) return tex_;
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    owner_ = r;
    // An empty picture gives null, though the renderer is still recorded.
    if (w_ == 0 || h_ == 0 || rgba_.empty()) return nullptr;
    tex_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w_, h_);
    if (tex_ == nullptr) return nullptr;
    SDL_UpdateTexture(tex_, nullptr, rgba_.data(), w_ * 4);
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    // The renderer holds the pixels now: a table's worth of card pictures is not kept twice.
    std::vector<std::uint8_t>().swap(rgba_);
    return tex_;
}

// ---- Renderer ----

namespace {

// Clamps to 0..1, then rounds to the nearest byte: 0.5 gives 128.
std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// Vertex for untextured geometry: opacity scales only the alpha, and the texture coordinate is
// unused.
SDL_Vertex vertex(Vec p, Color c, double opacity) {
    SDL_Vertex v;
    v.position = {float(p.x), float(p.y)};
    v.color = {byte(c.r), byte(c.g), byte(c.b), byte(c.a * opacity)};
    v.tex_coord = {0, 0};
    return v;
}

}  // namespace

// Alpha is the colour's alpha times the renderer's opacity.
void Renderer::fillRect(const Box& b, Color c) {
    SDL_SetRenderDrawColor(r_, byte(c.r), byte(c.g), byte(c.b), byte(c.a * opacity));
    SDL_FRect rect{float(b.x), float(b.y), float(b.w), float(b.h)};
    SDL_RenderFillRectF(r_, &rect);
}

void Renderer::fillRoundedRect(const Box& b, double radius, Color c) {
    // The radius is capped at half the shorter side: a 100×40 box with radius 30 gets 20. Under
    // one pixel, a plain rectangle is drawn.
    radius = std::clamp(radius, 0.0, std::min(b.w, b.h) / 2);
    if (radius < 1) return fillRect(b, c);
    // A fan around the centre through the four quarter circles.
    const Vec centre{b.x + b.w / 2, b.y + b.h / 2};
    std::vector<Vec> ring;
    const int steps = 8;
    // Arc centres run clockwise from the top-right, matching the quarter each q sweeps: q = 0 runs
    // from -π/2 (up, since y grows down) to 0, and each next quarter continues by π/2.
    const Vec corners[4] = {{b.x + b.w - radius, b.y + radius},
                            {b.x + b.w - radius, b.y + b.h - radius},
                            {b.x + radius, b.y + b.h - radius},
                            {b.x + radius, b.y + radius}};
    // Four quarters of 9 points give 36 ring points; the last point of one quarter and the first
    // of the next lie on the same side, so the triangle between them fills that straight edge.
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= steps; ++i) {
            const double a = (q - 1) * M_PI / 2 + i * (M_PI / 2) / steps;
            ring.push_back({corners[q].x + radius * std::cos(a), corners[q].y + radius * std::sin(a)});
        }
    std::vector<SDL_Vertex> v;
    // One triangle per ring edge, fanned from the centre, which reaches every edge because the
    // shape is convex; the modulo closes the ring from the last point back to the first.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        v.push_back(vertex(centre, c, opacity));
        v.push_back(vertex(ring[i], c, opacity));
        v.push_back(vertex(ring[(i + 1) % ring.size()], c, opacity));
    }
    SDL_RenderGeometry(r_, nullptr, v.data(), int(v.size()), nullptr, 0);
}

void Renderer::drawTexture(const Texture& t, const Box& b, Color tint) {
    SDL_Texture* tex = t.sdl(r_);
    if (tex == nullptr) return;
    // The tint multiplies the colour channels, and its alpha times the opacity becomes the alpha
    // modulation; both are set on the SDL texture afresh at each draw.
    SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(tex, byte(tint.a * opacity));
    SDL_FRect rect{float(b.x), float(b.y), float(b.w), float(b.h)};
    SDL_RenderCopyF(r_, tex, nullptr, &rect);
}

void Renderer::drawTexturePart(const Texture& t, const Box& src, const Box& b, Color tint) {
    SDL_Texture* tex = t.sdl(r_);
    if (tex == nullptr || src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(tex, byte(tint.a * opacity));
    // The source is rounded to whole pixels and kept at least 1×1: a width of 0.4 rounds to 0 and
    // becomes 1.
    const SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), std::max(1, int(std::lround(src.w))),
                     std::max(1, int(std::lround(src.h)))};
    SDL_FRect rect{float(b.x), float(b.y), float(b.w), float(b.h)};
    SDL_RenderCopyF(r_, tex, &s, &rect);
}

void Renderer::drawLine(const std::vector<Vec>& points, double width, Color c, bool closed) {
    if (points.size() < 2) return;
    // Half width is at least 0.5, so any width below one pixel still draws one pixel wide.
    const double hw = std::max(0.5, width / 2);
    std::vector<SDL_Vertex> v;
    // Open lines have one segment fewer than points; closed ones add the segment from the last
    // point back to the first.
    const std::size_t n = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec a = points[i], b = points[(i + 1) % points.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Coincident points are skipped: they give no direction for a normal.
        if (len <= 0) continue;
        // Each segment a quad; bevels are left to the overlap of the quads.
        const double nx = -dy / len * hw, ny = dx / len * hw;
        const Vec p1{a.x + nx, a.y + ny}, p2{a.x - nx, a.y - ny}, p3{b.x - nx, b.y - ny}, p4{b.x + nx, b.y + ny};
        // Two triangles per quad: p1 p2 p3 and p1 p3 p4.
        for (Vec p : {p1, p2, p3, p1, p3, p4}) v.push_back(vertex(p, c, opacity));
    }
    if (!v.empty()) SDL_RenderGeometry(r_, nullptr, v.data(), int(v.size()), nullptr, 0);
}

void Renderer::fillTriangle(Vec a, Vec b, Vec c, Color col) {
    SDL_Vertex v[3] = {vertex(a, col, opacity), vertex(b, col, opacity), vertex(c, col, opacity)};
    SDL_RenderGeometry(r_, nullptr, v, 3, nullptr, 0);
}

// ---- Fonts and labels ----

namespace {

const char* const REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Caches like the rich label's fonts, but keyed by weight and size only; a failed open leaves null
// in the map and is retried on the next call. TTF_Init is called unconditionally on the first
// call.
TTF_Font* font(bool bold, int size) {
    static bool inited = TTF_Init() == 0;
    if (!inited) return nullptr;
    // Open for the whole run: the map is never destroyed, so the fonts stay
    // reachable to the end instead of being dropped by the exit's destructors.
    static auto& fonts = *new std::map<std::pair<bool, int>, TTF_Font*>;
    size = std::clamp(size, 4, 400);
    auto& f = fonts[{bold, size}];
    if (f == nullptr) f = TTF_OpenFont(bold ? BOLD : REGULAR, size);
    return f;
}

struct Run {
    std::string text;
    bool bold;
};

// "[b]" and "[/b]" switch bold on and off; other brackets stay text.
std::vector<Run> parseMarkup(const std::string& text, bool markup) {
    std::vector<Run> runs;
    bool bold = false;
    std::string cur;
    for (std::size_t i = 0; i < text.size();) {
        if (markup && text.compare(i, 3, "[b]") == 0) {
            if (!cur.empty()) runs.push_back({cur, bold});
            cur.clear();
            bold = true;
            i += 3;
        } else if (markup && text.compare(i, 4, "[/b]") == 0) {
            if (!cur.empty()) runs.push_back({cur, bold});
            cur.clear();
            bold = false;
            i += 4;
        } else {
            cur += text[i++];
        }
    }
    if (!cur.empty()) runs.push_back({cur, bold});
    return runs;
}

// Zero without a font, for empty text, or when measuring fails.
int textWidth(const std::string& s, bool bold, int size) {
    TTF_Font* f = font(bold, size);
    int w = 0, h = 0;
    if (f == nullptr || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Runs split into lines at newlines and, with a wrap width, between words.
std::vector<std::vector<Run>> lines(const std::vector<Run>& runs, int size, int wrap) {
    return wrapRuns(
        runs, wrap, [size](const std::string& w, const Run& r) { return textWidth(w, r.bold, size); },
        [](const Run& a, const Run& b) { return a.bold == b.bold; });
}

}  // namespace

// Probes by opening the regular face at 12 points.
bool fontsAvailable() { return font(false, 12) != nullptr; }

Label::Label(std::string text, double font_size) : text_(std::move(text)), font_size_(font_size) {}

// Each setter does nothing for an unchanged value; otherwise it asks for a frame and renders
// eagerly, so on_text_size fires within the call.
void Label::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    dirty_ = true;
    requestRedraw();
    render();
}

void Label::setFontSize(double s) {
    if (s == font_size_) return;
    font_size_ = s;
    dirty_ = true;
    requestRedraw();
    render();
}

void Label::setWrapWidth(int w) {
    if (w == wrap_) return;
    wrap_ = w;
    dirty_ = true;
    requestRedraw();
    render();
}

Vec Label::textSize() const {
    render();
    return size_;
}

TextureRef Label::texture() const {
    render();
    return tex_;
}

// Renders in white so `color` can be applied as a tint at draw time; size_ is set only once the
// surface is made, so a failed surface leaves it at {0,0}.
void Label::render() const {
    if (!dirty_) return;
    dirty_ = false;
    const Vec old = size_;
    // Rounded pixel size at the global scale: 15 at 1.2 gives 18.
    const int size = static_cast<int>(std::lround(font_size_ * fontScale()));
    tex_.reset();
    size_ = {0, 0};
    TTF_Font* regular = font(false, size);
    if (regular != nullptr && !text_.empty()) {
        const int line_h = TTF_FontLineSkip(regular);
        const auto ls = lines(parseMarkup(text_, markup), size, wrap_);
        int w = 0;
        for (const auto& l : ls) {
            int lw = 0;
            for (const Run& r : l) lw += textWidth(r.text, r.bold, size);
            w = std::max(w, lw);
        }
        const int h = line_h * static_cast<int>(ls.size());
        if (w > 0 && h > 0) {
            SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
            if (all != nullptr) {
                SDL_FillRect(all, nullptr, 0);
                SDL_SetSurfaceBlendMode(all, SDL_BLENDMODE_NONE);
                int y = 0;
                for (const auto& l : ls) {
                    int x = 0;
                    for (const Run& r : l) {
                        if (r.text.empty()) continue;
                        SDL_Surface* s = TTF_RenderUTF8_Blended(font(r.bold, size), r.text.c_str(), {255, 255, 255, 255});
                        if (s == nullptr) continue;
                        // Runs never overlap: their pixels are copied as they are.
                        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                        SDL_Rect dst{x, y, s->w, s->h};
                        SDL_BlitSurface(s, nullptr, all, &dst);
                        x += s->w;
                        SDL_FreeSurface(s);
                    }
                    y += line_h;
                }
                // Rows are repacked without the surface's pitch padding.
                std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
                for (int row = 0; row < h; ++row)
                    std::copy_n(static_cast<const std::uint8_t*>(all->pixels) + row * all->pitch, w * 4,
                                px.data() + static_cast<std::size_t>(row) * w * 4);
                SDL_FreeSurface(all);
                tex_ = std::make_shared<Texture>(w, h, std::move(px));
                size_ = {double(w), double(h)};
            }
        }
    }
    // Fires only when the size differs from the one before this render; const_cast lets the const
    // render hand the callback a mutable label.
    if (!(size_ == old) && on_text_size) {
        Label& self = const_cast<Label&>(*this);
        on_text_size(self, size_);
    }
}

void Label::paint(Renderer& r) {
    Widget::paint(r);
    render();
    if (!tex_) return;
    // Centred: x0 = x + (width − text width) / 2, so width 200 with text 80 gives x + 60;
    // otherwise x0 sits at the left padding. The text is always centred vertically, and positions
    // are rounded so texels land on whole pixels.
    const double x0 = centered ? x() + (width() - size_.x) / 2 : x() + padding;
    const double y0 = y() + (height() - size_.y) / 2;
    r.drawTexture(*tex_, {std::round(x0), std::round(y0), size_.x, size_.y}, color);
}

}  // namespace tavro::touchkit
