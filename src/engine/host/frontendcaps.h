// What the front end of the run can do, as far as the engine and the shell
// must know it. The front end hands its record over at start-up (through the
// build settings), and game code asks it rather than which toolkit runs.
// The defaults describe a desktop front end on a pointer-driven canvas.
#pragma once

namespace tavro {

// Which picture files the front end opens.
enum class PictureReader {
    Toolkit,       // the toolkit's own reader: GIF, PPM and PNG (JPEG too on Windows)
    ImageLibrary,  // the image library once it is loaded, else the toolkit's reader
    Texture,       // a texture loader: PNG, BMP, PPM, JPEG and TIFF, never GIF
};

struct FrontEndCaps {
    // Card moves: false, the engine draws every frame itself; true, it hands
    // each card a slide of a duration, the front end animates it on its own
    // clock, and the engine waits for it where positions matter.
    bool slides_cards = false;
    // The animations the engine may run at all (each also has its option;
    // the flip needs the image library besides).
    bool win_animation = true;
    bool redeal_animation = true;

    // An item can be put just below a given one; without it the engine
    // raises the items that belong above instead.
    bool lower_below_item = true;
    // Stacking order counts within a canvas group: a drag shadow joins the
    // dragged stack's group to stay above the stack's cards.
    bool stacking_within_groups = false;
    // An empty talon shows a picture telling whether it can be dealt again.
    bool redeal_picture = true;
    // Hint arrows and highlight frames are taken away by the front end after
    // their time, so the engine does not wait for them.
    bool expires_marks = false;
    // A long pile's card offsets may be squeezed to fit the window.
    bool compacts_stacks = true;

    // A button release reaches the item the press went to (the pointer is
    // grabbed while a button is down); without it the release arrives where
    // the finger left the table.
    bool release_at_press = true;
    // The player plays with touch gestures on a small screen: the option
    // defaults suit a finger (point-and-click, no animations that cover the
    // table, a short list of favourite games).
    bool touch_gestures = false;

    // Message boxes wait for the player's answer. Without it they return at
    // once, so the engine asks no question it would have to wait for and
    // shows no box at the end of a game.
    bool modal_dialogs = true;

    PictureReader pictures = PictureReader::ImageLibrary;
    // Cards are scaled to the window, their shadows computed and the
    // resampling menu offered with the image library, when it is installed.
    // Without it the library loads only for a picture that is not a PNG.
    bool image_library = true;
    // Empty piles show the data folder's generic bottoms even without the
    // image library, and never a blank one.
    bool generic_bottoms = false;
    // The platform keeps the user folder in storage of its own, which the
    // platform bridge names; card sets are installed into that folder.
    bool platform_storage = false;
};

}  // namespace tavro
