// touchkit's rich label.
#include "touch/touchkit/richtext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "touch/touchkit/metrics.h"
#include "touch/touchkit/wraplines.h"

namespace tavro::touchkit {

namespace {

// Returns a font cached per weight, slant and size, or null when SDL_ttf cannot start or no face
// opens; a null entry in the map is opened again on the next call.
TTF_Font* styledFont(bool bold, bool italic, int size) {
    static bool inited = TTF_WasInit() != 0 || TTF_Init() == 0;
    if (!inited) return nullptr;
    // Open for the whole run, as the plain labels' fonts are.
    static auto& fonts = *new std::map<std::tuple<bool, bool, int>, TTF_Font*>;
    // Clamped before the lookup, so a request for 500 points shares the 400-point font.
    size = std::clamp(size, 4, 400);
    auto& f = fonts[{bold, italic, size}];
    if (f == nullptr) {
        static const char* const files[4] = {
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"};
        // Bold adds 1 and italic 2 to the index, so bold italic picks the last path.
        f = TTF_OpenFont(files[(bold ? 1 : 0) + (italic ? 2 : 0)], size);
        // Without the slanted faces the upright ones serve.
        if (f == nullptr && italic) f = styledFont(bold, false, size);
    }
    return f;
}

// The formatting in effect at one point of the text; its equality is what the wrap step is given
// to compare neighbouring runs.
struct Style {
    bool bold = false, italic = false;
    Color color;
    std::string ref;
    bool operator==(const Style& o) const {
        return bold == o.bold && italic == o.italic && color == o.color && ref == o.ref;
    }
};

struct Run {
    std::string text;
    Style style;
};

// Needs exactly six or eight hex digits, else returns false and leaves `out` untouched; six digits
// give full alpha. Example: "ff8000" gives about 0.996, 0.5 and 0.
bool parseHex(const std::string& hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const std::string pair = hex.substr(i, 2);
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        v[i / 2] = static_cast<unsigned>(std::stoul(pair, nullptr, 16));
    }
    // Each pair divided by 256, as the touch front end's colours are.
    out = {float(v[0] / 256.0), float(v[1] / 256.0), float(v[2] / 256.0), hex.size() == 8 ? float(v[3] / 256.0) : 1.0f};
    return true;
}

// Splits the markup into runs of one style each. Colours and references nest on stacks whose
// bottom entry (the base colour, the empty reference) is never popped, so a stray closing tag
// falls back to it; bold and italic do not nest, and one "[/b]" ends any number of "[b]".
std::vector<Run> parse(const std::string& text, Color base) {
    std::vector<Run> runs;
    std::vector<Color> colors{base};
    std::vector<std::string> refs{""};
    Style style;
    style.color = base;
    std::string cur;
    // Empty stretches, as between two adjacent tags, produce no run.
    auto flush = [&] {
        if (!cur.empty()) runs.push_back({cur, style});
        cur.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            bool done = false;
            // Only these three entities are decoded; any other '&' stays a literal character.
            for (const auto& [ent, ch] : {std::pair<const char*, char>{"&bl;", '['}, {"&br;", ']'}, {"&amp;", '&'}})
                if (text.compare(i, std::char_traits<char>::length(ent), ent) == 0) {
                    cur += ch;
                    i += std::char_traits<char>::length(ent);
                    done = true;
                    break;
                }
            if (!done) cur += text[i++];
            continue;
        }
        if (text[i] != '[') {
            cur += text[i++];
            continue;
        }
        const std::size_t close = text.find(']', i);
        if (close == std::string::npos) {
            cur += text[i++];
            continue;
        }
        // The tag runs to the first ']', so in "[x[b]" the tag "x[b" is unknown: its '[' becomes
        // text, scanning resumes after it, and "[b]" is then parsed as a tag.
        const std::string tag = text.substr(i + 1, close - i - 1);
        Style next = style;
        bool known = true;
        if (tag == "b") next.bold = true;
        else if (tag == "/b") next.bold = false;
        else if (tag == "i") next.italic = true;
        else if (tag == "/i") next.italic = false;
        else if (tag.rfind("color=", 0) == 0) {
            Color c;
            std::string hex = tag.substr(6);
            if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
            // A malformed colour makes the whole tag plain text and leaves the stack unchanged.
            known = parseHex(hex, c);
            if (known) {
                colors.push_back(c);
                next.color = c;
            }
        } else if (tag == "/color") {
            if (colors.size() > 1) colors.pop_back();
            next.color = colors.back();
        } else if (tag.rfind("ref=", 0) == 0) {
            // "[ref=]" pushes an empty name, whose text then gets no tap box.
            refs.push_back(tag.substr(4));
            next.ref = refs.back();
        } else if (tag == "/ref") {
            if (refs.size() > 1) refs.pop_back();
            next.ref = refs.back();
        } else {
            known = false;
        }
        if (!known) {
            cur += text[i++];
            continue;
        }
        // Text before the tag is flushed with the old style before the new one applies.
        flush();
        style = next;
        i = close + 1;
    }
    flush();
    return runs;
}

// Zero when the font is missing, the string is empty or measuring fails.
int widthOf(const std::string& s, const Style& st, int size) {
    TTF_Font* f = styledFont(st.bold, st.italic, size);
    int w = 0, h = 0;
    if (f == nullptr || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Runs in lines: at newlines, and between words where a line grows wider than `wrap`.
std::vector<std::vector<Run>> layoutLines(const std::vector<Run>& runs, int size, int wrap) {
    return wrapRuns(
        runs, wrap, [size](const std::string& w, const Run& r) { return widthOf(w, r.style, size); },
        [](const Run& a, const Run& b) { return a.style == b.style; });
}

}  // namespace

RichLabel::RichLabel(std::string text, double fs) : font_size(fs), text_(std::move(text)) {}

// Inverse of parse's entities: "a[1]&" becomes "a&bl;1&br;&amp;".
std::string RichLabel::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '[') out += "&bl;";
        else if (c == ']') out += "&br;";
        else out += c;
    }
    return out;
}

// Renders at once rather than at the next paint, so on_text_size fires during this call.
void RichLabel::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    dirty_ = true;
    render();
}

void RichLabel::geometryChanged() {
    // Wrap width is the width less padding on both sides, floored at 0: width 100 with padding 6
    // gives 88. A height change alone does not re-render.
    const int w = std::max(0, static_cast<int>(width() - 2 * padding));
    if (w != wrap_) {
        wrap_ = w;
        dirty_ = true;
        render();
    }
}

Vec RichLabel::textSize() const {
    render();
    return size_;
}

const std::vector<RichLabel::RefBox>& RichLabel::refBoxes() const {
    render();
    return refs_;
}

// Rebuilds texture, size and reference boxes only when dirty; the mutable members let the const
// getters trigger it.
void RichLabel::render() const {
    if (!dirty_) return;
    dirty_ = false;
    const Vec old = size_;
    tex_.reset();
    refs_.clear();
    size_ = {0, 0};
    // Pixel size is the font size times the global scale, rounded: 15 at scale 1.2 gives 18.
    const int size = static_cast<int>(std::lround(font_size * fontScale()));
    TTF_Font* regular = styledFont(false, false, size);
    if (regular != nullptr && !text_.empty()) {
        const int line_h = TTF_FontLineSkip(regular);
        // `color` is the bottom of the colour stack, so text outside any "[color]" uses it.
        const auto ls = layoutLines(parse(text_, color), size, wrap_);
        int w = 0;
        for (const auto& l : ls) {
            int lw = 0;
            for (const Run& r : l) lw += widthOf(r.text, r.style, size);
            w = std::max(w, lw);
        }
        const int h = line_h * static_cast<int>(ls.size());
        // Set before the surface is made, so the size stands even when no surface can be created.
        size_ = {double(w), double(h)};
        SDL_Surface* all = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888) : nullptr;
        if (all != nullptr) {
            SDL_FillRect(all, nullptr, 0);
            int y = 0;
            for (const auto& l : ls) {
                int x = 0;
                for (const Run& r : l) {
                    if (r.text.empty()) continue;
                    const Color& c = r.style.color;
                    // Maps a 0..1 channel to a byte with rounding: 0.5 gives 128.
                    const auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
                    SDL_Surface* s = TTF_RenderUTF8_Blended(styledFont(r.style.bold, r.style.italic, size), r.text.c_str(),
                                                            {b(c.r), b(c.g), b(c.b), b(c.a)});
                    if (s == nullptr) continue;
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                    SDL_Rect dst{x, y, s->w, s->h};
                    SDL_BlitSurface(s, nullptr, all, &dst);
                    // Each box spans the full line height; a reference split across lines or words
                    // yields several boxes with the same name.
                    if (!r.style.ref.empty()) refs_.push_back({r.style.ref, {double(x), double(y), double(s->w), double(line_h)}});
                    x += s->w;
                    SDL_FreeSurface(s);
                }
                y += line_h;
            }
            // The surface pitch may exceed w * 4, so rows are repacked one by one into a tight
            // buffer.
            std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
            for (int row = 0; row < h; ++row)
                std::copy_n(static_cast<const std::uint8_t*>(all->pixels) + row * all->pitch, w * 4,
                            px.data() + static_cast<std::size_t>(row) * w * 4);
            SDL_FreeSurface(all);
            tex_ = std::make_shared<Texture>(w, h, std::move(px));
        }
    }
    // The texture is drawn inset by the padding, so the boxes move with it and stay relative to
    // the label's corner.
    for (auto& rb : refs_) {
        rb.box.x += padding;
        rb.box.y += padding;
    }
    if (!(size_ == old) && on_text_size) {
        RichLabel& self = const_cast<RichLabel&>(*this);
        // Copied first so the callback may reassign on_text_size without destroying the function
        // that is running.
        auto cb = on_text_size;
        cb(self, size_);
    }
}

// Takes the touch only on a reference's text, grabbing it so the release comes back here; any
// other touch returns false and stays free for other widgets.
bool RichLabel::on_touch_down(Touch& t) {
    if (!visible || !collide_point(t.x, t.y)) return false;
    for (const RefBox& rb : refBoxes())
        if (rb.box.contains(t.x - x(), t.y - y())) {
            pressed_ = rb.ref;
            t.grab(this);
            return true;
        }
    return false;
}

// Handles only a touch it grabbed. The tap counts only when released inside a box of the same
// reference; sliding off ends it silently, yet the touch is still reported as taken.
bool RichLabel::on_touch_up(Touch& t) {
    if (t.grab_current != this) return false;
    t.ungrab(this);
    const std::string pressed = std::exchange(pressed_, std::string());
    for (const RefBox& rb : refBoxes())
        if (rb.ref == pressed && rb.box.contains(t.x - x(), t.y - y())) {
            if (on_ref) {
                auto cb = on_ref;
                cb(pressed);
            }
            break;
        }
    return true;
}

void RichLabel::paint(Renderer& r) {
    Widget::paint(r);
    render();
    if (!tex_) return;
    // Colours are baked into the texture, so it is drawn with the default white tint, at
    // whole-pixel positions.
    r.drawTexture(*tex_, {std::round(x() + padding), std::round(y() + padding), size_.x, size_.y});
}

}  // namespace tavro::touchkit
