# trailbus_include_root(<target> <folder>...)
#
# Gives the target, and every target that links it, an include root in the build tree that holds
# links to the listed folders of the repository and nothing else. A target sees its own folders and
# those of the targets it links, so "game/level/LevelManger.h" is found from the game and above it
# and is no such file from the engine: an include against the direction of the layers fails to
# compile. Folders are given from the repository root ("engine/core", "game").
function(trailbus_include_root target)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  file(REMOVE_RECURSE ${root})
  foreach(folder IN LISTS ARGN)
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
