# The layer check on a small tree with one of each kind of fault: it must
# fail and name every fault, and nothing that is allowed.
#   cmake -DFIXTURE=<tree> -DCHECK=<check_layers.cmake> -P check_layers_selftest.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with faults:\n${out}${err}")
endif()
set(expected
  "engine/core/bad.h: engine may not include games/ (\"games/family.h\")"
  "engine/core/bad.h: toolkit header <tk.h> outside ui, tile, tk, winsystems"
  "engine/core/bad.h: <tk.h> belongs in the sources that use it, not in a header"
  "games/family.h: games may not include app/ (\"app/app.h\")"
  "app/app.h: app may not include frontend/ (\"frontend/headless/fake.h\")"
  "app/app.h: toolkit header <SDL2/SDL.h> outside touch"
  "tile/themed.h: tile may not include tk/ (\"tk/classic.h\")"
  "tile/themed.h: tile may not include the headless front end (\"frontend/headless/fake.h\")"
  "tk/classic.h: <msgpack.hpp> belongs in the sources that use it, not in a header")
set(missing "")
foreach(e ${expected})
  string(FIND "${err}" "${e}" at)
  if(at EQUAL -1)
    string(APPEND missing "  ${e}\n")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the layer check missed:\n${missing}its report:\n${err}")
endif()
# Allowed: the engine's own headers, the app's facade, the front ends' shared
# canvas model, ui/ from tile, SDL in touch.
foreach(ok "engine/core/ok.h" "\"app/facade.h\"" "\"frontend/canvasmodel.h\"" "\"ui/shared.h\"" "touch/widget.h")
  string(FIND "${err}" "${ok}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check reported an allowed include (${ok}):\n${err}")
  endif()
endforeach()
list(LENGTH expected n)
message(STATUS "layer check self-test: ${n} faults found")
