# The layer check on a small tree with one of each kind of fault: it must
# fail and name every fault, and nothing that is allowed.
#   cmake -DFIXTURE=<tree holding src/ and tools/> -DCHECK=<check_layers.cmake> -P check_layers_selftest.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${FIXTURE}/src -DTOOLS=${FIXTURE}/tools -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with faults:\n${out}${err}")
endif()
set(expected
  "engine/core/bad.h: engine/core may not include games/ (\"games/family.h\")"
  "engine/core/bad.h: engine/core may not include engine/stacks/ (\"engine/stacks/stack.h\")"
  "engine/core/bad.h: toolkit header <tk.h> outside ui, tile, tk, winsystems"
  "engine/core/bad.h: <tk.h> belongs in the sources that use it, not in a header"
  "games/family.h: games may not include app/ (\"app/app.h\")"
  "app/app.h: app may not include frontend/ (\"frontend/headless/fake.h\")"
  "app/app.h: toolkit header <SDL2/SDL.h> outside touch"
  "tile/themed.h: tile may not include tk/ (\"tk/classic.h\")"
  "tile/themed.h: tile may not include the headless front end (\"frontend/headless/fake.h\")"
  "tk/classic.h: <msgpack.hpp> belongs in the sources that use it, not in a header"
  "program/table.cpp: program may not include tile/ (\"tile/themed.h\")"
  "misc/stray.h: misc/ has no place in the layers"
  "tools/orbex/board.h: tools/orbex may not include src/ (\"games/family.h\")"
  "tools/orbex/board.h: tools/orbex may not include tools/nadir/ (\"rules.h\")")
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
# Allowed: a folder of the engine below, the app's facade, the front ends'
# shared canvas model, ui/ from tile, SDL in touch, a tool's own header and
# the drawing kit.
foreach(ok "engine/stacks/stack.h:" "\"engine/core/ok.h\"" "\"app/facade.h\"" "\"frontend/canvasmodel.h\""
           "\"ui/shared.h\"" "touch/widget.h" "\"drawkit.h\"" "\"solver.h\"")
  string(FIND "${err}" "${ok}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check reported an allowed include (${ok}):\n${err}")
  endif()
endforeach()
list(LENGTH expected n)
message(STATUS "layer check self-test: ${n} faults found")
