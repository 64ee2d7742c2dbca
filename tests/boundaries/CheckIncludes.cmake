# Checks the #include lines of every C++ source below ROOT against the direction of the layers:
# engine below definitions below services below the game below the scenes below the app (and the
# tools and benchmarks beside it), the backends beside each other above the engine, and SDL, OpenGL
# and Dear ImGui for the desktop backend alone. Run as: cmake -DROOT=<repository> -P CheckIncludes.cmake
# Prints one line per include against the direction and fails when there is any.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "pass -DROOT=<the folder to check>")
endif()

# What each part of the tree may include, most specific folder first. The names on the right are the
# parts of the tree an include may reach ("engine" is the engine without its backends).
set(AREAS
  "engine/backends/headless|engine headless"
  "engine/backends/desktop|engine desktop"
  "engine|engine"
  "definitions|engine definitions"
  "services|engine definitions services"
  "game|engine definitions services game"
  "scenes|engine definitions services game scenes"
  "app|engine headless desktop definitions services game scenes app"
  "bench|engine headless desktop definitions services game scenes"
  "tools|engine headless definitions services game scenes tools"
  "tests/support|engine headless definitions"
  "tests/engine|engine headless"
  "tests/definitions|engine headless definitions"
  "tests/services|engine headless definitions services"
  "tests/game|engine headless definitions services game"
  "tests/scenes|engine headless definitions services game scenes"
  "tests/desktop|engine headless desktop definitions services game scenes"
  "tests/app|engine headless desktop definitions services game scenes app"
  "tests/tools|engine headless definitions services game scenes tools")
# Only these may include the window, graphics and interface libraries.
set(SYSTEM_UI_AREAS "engine/backends/desktop" "tests/desktop")

# The part of the tree a quoted include reaches, or nothing when it names no layer folder.
function(part_of include out)
  set(part "")
  if(include MATCHES "^engine/backends/headless/")
    set(part headless)
  elseif(include MATCHES "^engine/backends/desktop/")
    set(part desktop)
  elseif(include MATCHES "^engine/backends/")
    set(part backends)
  elseif(include MATCHES "^(engine|definitions|services|game|scenes|app|tools)/")
    set(part ${CMAKE_MATCH_1})
  endif()
  set(${out} "${part}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.cpp)
set(faults 0)
foreach(source IN LISTS sources)
  if(source MATCHES "^(build|tests/boundaries)/|/\\.")
    continue()
  endif()
  set(sees "")
  set(area "")
  foreach(entry IN LISTS AREAS)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 prefix)
    list(GET fields 1 parts)
    if(source MATCHES "^${prefix}/")
      set(area ${prefix})
      string(REPLACE " " ";" sees "${parts}")
      break()
    endif()
  endforeach()
  if(area STREQUAL "")
    continue()
  endif()
  set(may_use_ui FALSE)
  foreach(prefix IN LISTS SYSTEM_UI_AREAS)
    if(source MATCHES "^${prefix}/")
      set(may_use_ui TRUE)
    endif()
  endforeach()

  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    set(why "")
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(include ${CMAKE_MATCH_1})
      part_of(${include} part)
      if(include MATCHES "(^|/)\\.\\.(/|$)")
        set(why "it climbs out of its folder; include by the path from the repository root")
      elseif(NOT part STREQUAL "" AND NOT part IN_LIST sees)
        string(REPLACE ";" ", " seen "${sees}")
        set(why "${area} may not see ${part} (it sees ${seen})")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<((SDL|GL/|imgui|backends/imgui|glad|EGL/|GLES)[^>]*)>")
      set(include ${CMAKE_MATCH_1})
      if(NOT may_use_ui)
        set(why "only the desktop backend uses SDL, OpenGL and Dear ImGui")
      endif()
    endif()
    if(NOT why STREQUAL "")
      message("${source}: includes \"${include}\": ${why}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the direction of the layers")
endif()
list(LENGTH sources count)
message("the includes of ${count} files follow the direction of the layers")
