# The layer check: every #include under src/ (and tools/) must point down the layers.
#   cmake -DSRC=<folder holding engine/, games/, app/ ...> [-DTOOLS=<tools folder>] -P check_layers.cmake
# Lists every include that breaks a rule and fails when there is one.
#
#   engine     its folders in this order, each including only itself and the
#              ones before it:
#                tavro_cards  the deal generators
#                host         the interfaces to the outside world (canvas,
#                             images, timers, dialogs, audio, bars, fonts)
#                core         cards, values, texts, options, the game database,
#                             and the declarations of the game and its records
#                             (the game, moves, stack settings, hints' and
#                             view's records), which name stacks by pointer
#                io           the saved-value stream, files and folders
#                stacks       the stack base and the stack kinds
#                hint         the hint engines and the pair games' kit
#                view         layout, card pictures, animation, highlights
#                game         the game's own life cycle, rules, moves, saving
#                solver       the solver adapters
#   games      the engine and games
#   app        the engine, games, app and the image-library module's
#              interface; the facade the front ends implement is the app's own
#   front ends (frontend, ui, tile, tk, tavrogtk, touch, winsystems) the
#              layers below them and their own folder; tile and tk share ui/;
#              frontend/ holds what every front end shares (the canvas model,
#              the module entry) and the headless front end, which no other
#              folder includes
#   modules    a front end's module entry: frontend/ and the front ends
#   program    the start program's table of front ends: the layers below the
#              front ends, never a front end (it loads their modules)
#   a folder without a rule is a fault, so a new one is given its place
#   tools/<t>  its own folder and the drawing kit (tools/drawkit), never src/
#              nor another tool: the commands build on their own
#   toolkit headers (Tcl/Tk, X11, GTK and GNOME, SDL) only in the front-end
#   folders of their toolkit; msgpack, GraphicsMagick, libpng and Tcl/Tk
#   never in a header file, so that they stay in the few sources using them;
#   the app's mixer sound client may include SDL's core and mixer headers in
#   its sources (sound is no toolkit, and no window comes from it).
cmake_minimum_required(VERSION 3.25)

if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<src folder> -P check_layers.cmake")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(below_frontends engine games app frontend)
# The engine's folders, bottom up.
set(engine_order tavro_cards host core io stacks hint view game solver)
set(below "")
foreach(e ${engine_order})
  list(APPEND below engine/${e})
  set(allowed_engine/${e} ${below})
endforeach()
set(allowed_games engine games)
set(allowed_app engine games app imagelib)
set(allowed_frontend ${below_frontends})
set(allowed_ui ${below_frontends} ui)
set(allowed_tile ${below_frontends} ui tile winsystems)
set(allowed_tk ${below_frontends} ui tk winsystems)
set(allowed_tavrogtk ${below_frontends} tavrogtk winsystems)
set(allowed_touch ${below_frontends} touch)
set(allowed_winsystems ${below_frontends} ui winsystems)
set(allowed_imagelib engine imagelib)
set(allowed_modules ${below_frontends} ui tile tk tavrogtk touch winsystems modules)
set(allowed_program ${below_frontends} program)

# Toolkit header families (regular expressions on the <...> name) and the
# folders that may include them.
set(toolkits TCLTK X11 GTK SDL)
set(toolkit_TCLTK "^(tcl|tk|tclInt|tkInt|tkPlatDecls|tclDecls|tkDecls)\\.h$")
set(folders_TCLTK ui tile tk winsystems)
set(toolkit_X11 "^X11/")
set(folders_X11 ui tile tk tavrogtk touch winsystems)
set(toolkit_GTK "^(gtk|gdk|gdk-pixbuf|glib|gobject|gio|libgnomecanvas|glade|pango)/|^glib(-object)?\\.h$")
set(folders_GTK tavrogtk winsystems)
set(toolkit_SDL "^SDL2?/|^SDL[_a-z]*\\.h$")
set(folders_SDL touch)
set(app_audio "^SDL(_mixer)?\\.h$")
# Headers that only sources may include.
set(source_only "^(msgpack\\.hpp|msgpack/|Magick\\+\\+\\.h|Magick\\+\\+/|png\\.h)")

set(errors "")
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp" "${SRC}/*.cc" "${SRC}/*.c")
list(SORT files)
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" layer "${f}")
  if(layer STREQUAL f)
    continue()  # the start program's main.cpp sits above every layer
  endif()
  if(layer STREQUAL "engine")
    string(REGEX MATCH "^engine/[^/]+" layer "${f}")
  endif()
  if(NOT DEFINED allowed_${layer})
    string(APPEND errors "${f}: ${layer}/ has no place in the layers\n")
    continue()
  endif()
  set(allowed ${allowed_${layer}})
  get_filename_component(dir "${f}" DIRECTORY)
  get_filename_component(ext "${f}" LAST_EXT)
  file(STRINGS "${SRC}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\1;\\2" parsed "${line}")
    list(GET parsed 0 kind)
    list(GET parsed 1 name)
    if(kind STREQUAL "\"")
      # A quoted include names a file beside the source or under src/.
      if(EXISTS "${SRC}/${dir}/${name}")
        file(REAL_PATH "${SRC}/${dir}/${name}" target)
      elseif(EXISTS "${SRC}/${name}")
        file(REAL_PATH "${SRC}/${name}" target)
      else()
        continue()
      endif()
      file(RELATIVE_PATH target "${SRC}" "${target}")
      string(REGEX MATCH "^[^/]+" to "${target}")
      if(to STREQUAL "engine" AND NOT "engine" IN_LIST allowed)
        string(REGEX MATCH "^engine/[^/]+" to "${target}")
      endif()
      if(NOT to IN_LIST allowed)
        string(APPEND errors "${f}: ${layer} may not include ${to}/ (\"${name}\")\n")
      elseif(target MATCHES "^frontend/headless/" AND NOT f MATCHES "^frontend/headless/")
        # The headless front end is a front end like the others.
        string(APPEND errors "${f}: ${layer} may not include the headless front end (\"${name}\")\n")
      endif()
    else()
      set(app_audio_ok FALSE)
      if(layer STREQUAL "app" AND name MATCHES "${app_audio}" AND ext MATCHES "^\\.(cpp|cc|c)$")
        set(app_audio_ok TRUE)
      endif()
      foreach(tk ${toolkits})
        if(app_audio_ok)
          break()
        endif()
        if(name MATCHES "${toolkit_${tk}}" AND NOT layer IN_LIST folders_${tk})
          string(REPLACE ";" ", " where "${folders_${tk}}")
          string(APPEND errors "${f}: toolkit header <${name}> outside ${where}\n")
        endif()
      endforeach()
      set(heavy FALSE)
      if(name MATCHES "${source_only}")
        set(heavy TRUE)
      endif()
      if(name MATCHES "${toolkit_TCLTK}")
        set(heavy TRUE)
      endif()
      if(heavy AND NOT ext MATCHES "^\\.(cpp|cc|c)$")
        string(APPEND errors "${f}: <${name}> belongs in the sources that use it, not in a header\n")
      endif()
    endif()
  endforeach()
endforeach()

# The commands in tools/ include their own folder and the drawing kit by bare
# name (their include paths), nothing of the program and no other command.
set(ntools 0)
if(TOOLS)
  get_filename_component(TOOLS "${TOOLS}" ABSOLUTE)
  file(GLOB_RECURSE tool_files RELATIVE "${TOOLS}" "${TOOLS}/*.h" "${TOOLS}/*.hpp" "${TOOLS}/*.cpp" "${TOOLS}/*.cc" "${TOOLS}/*.c")
  list(SORT tool_files)
  list(LENGTH tool_files ntools)
  foreach(f ${tool_files})
    string(REGEX MATCH "^[^/]+" tool "${f}")
    get_filename_component(dir "${f}" DIRECTORY)
    file(STRINGS "${TOOLS}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" name "${line}")
      if(EXISTS "${TOOLS}/${dir}/${name}" OR EXISTS "${TOOLS}/drawkit/${name}")
        continue()
      endif()
      file(GLOB elsewhere RELATIVE "${TOOLS}" "${TOOLS}/*/${name}")
      if(EXISTS "${SRC}/${name}")
        string(APPEND errors "tools/${f}: tools/${tool} may not include src/ (\"${name}\")\n")
      elseif(elsewhere)
        list(GET elsewhere 0 other)
        string(REGEX MATCH "^[^/]+" other "${other}")
        string(APPEND errors "tools/${f}: tools/${tool} may not include tools/${other}/ (\"${name}\")\n")
      endif()
    endforeach()
  endforeach()
endif()

if(errors)
  message("${errors}")
  message(FATAL_ERROR "These includes break the layers.")
endif()
list(LENGTH files n)
math(EXPR n "${n} + ${ntools}")
message(STATUS "layers: ${n} files, every include points down")
