# trailbus_test_content(<name> <folder>)
#
# Assembles the test content folder <name> in the build tree (test_content/<name>): the game's
# content folder with each file of <folder> in place of the game's file at the same relative path.
# Every file is linked, not copied, so a test content folder holds only the files it fixes (its
# levels, say) and follows the game's content in the rest. Adding or removing a file on either side
# re-runs the configuration.
function(trailbus_test_content name folder)
  set(shipped_root ${PROJECT_SOURCE_DIR}/content)
  set(root ${PROJECT_BINARY_DIR}/test_content/${name})
  file(REMOVE_RECURSE ${root})
  file(GLOB_RECURSE shipped CONFIGURE_DEPENDS RELATIVE ${shipped_root} ${shipped_root}/*)
  file(GLOB_RECURSE own CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*)
  set(files ${shipped} ${own})
  list(REMOVE_DUPLICATES files)
  foreach(file IN LISTS files)
    if(EXISTS ${folder}/${file})
      set(source ${folder}/${file})
    else()
      set(source ${shipped_root}/${file})
    endif()
    cmake_path(GET file PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${source} ${root}/${file} SYMBOLIC)
  endforeach()
endfunction()
