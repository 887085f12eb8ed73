// Runs of styled text laid out in lines, for both label kinds: a new line at
// every newline and, with a wrap width, between words (each word carries the
// space before it, dropped when the word starts a line). Neighbouring runs of
// the same style on a line are joined.
#pragma once

#include <string>
#include <vector>

namespace tavro::touchkit {

// `width(word, run)` measures a word in the run's style; `same(a, b)` tells
// whether two runs have one style.
template <class Run, class Width, class Same>
std::vector<std::vector<Run>> wrapRuns(const std::vector<Run>& runs, int wrap, Width width, Same same) {
    std::vector<std::vector<Run>> out(1);
    int used = 0;
    for (const Run& r : runs) {
        std::size_t i = 0;
        while (i <= r.text.size()) {
            const std::size_t nl = r.text.find('\n', i);
            const std::string part = r.text.substr(i, nl == std::string::npos ? std::string::npos : nl - i);
            std::size_t j = 0;
            while (j < part.size()) {
                std::size_t k = part.find(' ', j + 1);
                if (k == std::string::npos) k = part.size();
                std::string word = part.substr(j, k - j);
                int ww = width(word, r);
                if (wrap > 0 && used > 0 && used + ww > wrap) {
                    out.emplace_back();
                    used = 0;
                    if (!word.empty() && word[0] == ' ') {
                        word.erase(0, 1);
                        ww = width(word, r);
                    }
                }
                if (!out.back().empty() && same(out.back().back(), r)) {
                    out.back().back().text += word;
                } else {
                    Run piece = r;
                    piece.text = word;
                    out.back().push_back(std::move(piece));
                }
                used += ww;
                j = k;
            }
            if (nl == std::string::npos) break;
            out.emplace_back();
            used = 0;
            i = nl + 1;
        }
    }
    return out;
}

}  // namespace tavro::touchkit
