// Temporary folders and tiny card sets written by the tests themselves.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/picture.h"

namespace tavro::testing_app {

namespace fs = std::filesystem;

// TempDir owns a fresh folder under the system's temporary folder and removes it, with everything
// in it, on destruction; copying is deleted so that one owner removes it once.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X's in place, so the name must live in a writable string;
        // canonical resolves links so that the returned paths match resolved ones.
        std::string t = (fs::temp_directory_path() / "tavro-app-XXXXXX").string();
        root = fs::canonical(::mkdtemp(t.data()));
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing.
        fs::remove_all(root, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string mkdir(const fs::path& rel) const {
        fs::create_directories(root / rel);
        return (root / rel).string();
    }
    // Each helper takes a path relative to root and returns the absolute path; parent folders are
    // made first, and binary mode writes the text byte for byte.
    std::string write(const fs::path& rel, const std::string& text) const {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
        return (root / rel).string();
    }
    std::string picture(const fs::path& rel, const Picture& pic) const {
        fs::create_directories((root / rel).parent_path());
        writePNG(pic, (root / rel).string());
        return (root / rel).string();
    }
    std::string path(const fs::path& rel) const { return (root / rel).string(); }

    fs::path root;
};

// The colour of face number i of a test set, so a face is known by its pixels.
inline Rgba faceColor(int i) {
    // Red rises and green falls by 3 per face, so each of the first 86 faces has its own colour:
    // face 13, the spade ace "01s", is (39, 216, 100).
    return {static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i * 3), 100, 255};
}

inline std::vector<std::string> frenchFaces(bool jokers = false) {
    std::vector<std::string> names;
    char buf[8];
    for (char suit : {'c', 's', 'h', 'd'})
        for (int r = 1; r <= 13; ++r) {
            // Names run from 01c to 13c, then through spades, hearts and diamonds, giving 52
            // names, or 54 with the jokers 01z and 02z.
            std::snprintf(buf, sizeof buf, "%02d%c", r, suit);
            names.emplace_back(buf);
        }
    if (jokers) names.insert(names.end(), {"01z", "02z"});
    return names;
}

inline std::string configText(const std::string& name, int w, int h, const std::string& back,
                              const std::string& backs, int type = 1, int subtype = 0, int ncards = 52) {
    // The header line carries the type, card count and subtype, followed by the id "test-" plus
    // the name, the size line and the two back lines.
    return "Tavro;7;.png;" + std::to_string(type) + ";" + std::to_string(ncards) + ";7,1006;1999;" +
           std::to_string(subtype) + ";0\n" + "test-" + name + ";" + name + "\n" + std::to_string(w) + " " +
           std::to_string(h) + " 24\n16 20 7 7\n" + back + "\n" + backs + "\n";
}

// A French card set of w x h pictures in root/rel: faces in their colours,
// the named backs in grey tones, "shade.png" and any further named pictures.
inline std::string writeFrenchSet(const TempDir& tmp, const fs::path& rel, const std::string& name, int w, int h,
                                  const std::string& back, const std::string& backs,
                                  const std::vector<std::string>& back_files,
                                  const std::vector<std::string>& extra_files = {}, int subtype = 0) {
    const std::string dir = tmp.mkdir(rel);
    tmp.write(rel / "config.txt", configText(name, w, h, back, backs, 1, subtype));
    // Subtype 1 asks for the two jokers.
    const auto faces = frenchFaces(subtype == 1);
    for (std::size_t i = 0; i < faces.size(); ++i)
        tmp.picture(rel / (faces[i] + ".png"), Picture(w, h, faceColor(static_cast<int>(i))));
    // Backs get red tones of 40, 80, 120 and so on in file order, so each one can be told apart by
    // its pixels.
    int tone = 40;
    for (const auto& b : back_files) {
        tmp.picture(rel / b, Picture(w, h, Rgba{static_cast<std::uint8_t>(tone), 0, 0, 255}));
        tone += 40;
    }
    // The shade is half-transparent blue.
    tmp.picture(rel / "shade.png", Picture(w, h, Rgba{0, 0, 255, 128}));
    for (const auto& f : extra_files) tmp.picture(rel / f, Picture(w, h, Rgba{10, 20, 30, 255}));
    return dir;
}

}  // namespace tavro::testing_app
