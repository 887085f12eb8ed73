// The interface pictures: icons of every kind, logos, banners and table tiles.
#pragma once

#include <filesystem>
#include <string>

#include "drawkit.h"

namespace tavro::imagegen {

// Two looks for the same icon shapes: "remix" in colour, "default" in
// quieter tones (the folder the program falls back to).
enum class Look { Remix, Default };

// Draws the toolbar picture `name` (a toolbar button name) filling size × size.
void toolbarIcon(cairo_t* cr, const std::string& name, double size, Look look);

// Message-box icons: "error", "info", "question", "warning".
void dialogIcon(cairo_t* cr, const std::string& name, double size);

// Selector-tree icons: "folder", "openfolder", "node", "emptynode".
void treeIcon(cairo_t* cr, const std::string& name, double size);

// Dialog-button icons by picture name ("ok", "cancel", ...).
void buttonIcon(cairo_t* cr, const std::string& name, double size);

// Redeal marks on an empty talon: "stopsign", "redeal".
void redealIcon(cairo_t* cr, const std::string& name, double size);

// The program's window icon.
void appIcon(cairo_t* cr, double size);

void writeTiles(const std::filesystem::path& tiles);
void writePictures(const std::filesystem::path& images);

}  // namespace tavro::imagegen
