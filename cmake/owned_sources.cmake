# Every source file must belong to a target. Targets declare the folders they own; at the
# end of configuration every .cpp under the source roots is checked against them, so a
# file in a new folder fails configuration instead of being silently left out.

# Folders whose .cpp files (recursively, or only the folder itself) belong to a target,
# and single-file globs (relative to the source root).
function(own_sources)
  cmake_parse_arguments(ARG "" "" "RECURSIVE;FLAT;GLOBS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY OWNED_RECURSIVE ${ARG_RECURSIVE})
  set_property(GLOBAL APPEND PROPERTY OWNED_FLAT ${ARG_FLAT})
  set_property(GLOBAL APPEND PROPERTY OWNED_GLOBS ${ARG_GLOBS})
endfunction()

# Sets `out` to the .cpp files under `root`/`scan_dirs` that no owned folder or glob covers.
function(find_unowned_sources out root scan_dirs recursive flat globs)
  set(owned)
  foreach(dir ${recursive})
    file(GLOB_RECURSE found ${root}/${dir}/*.cpp)
    list(APPEND owned ${found})
  endforeach()
  foreach(dir ${flat})
    file(GLOB found ${root}/${dir}/*.cpp)
    list(APPEND owned ${found})
  endforeach()
  foreach(g ${globs})
    file(GLOB_RECURSE found ${root}/${g})
    list(APPEND owned ${found})
  endforeach()
  set(all)
  foreach(dir ${scan_dirs})
    file(GLOB_RECURSE found ${root}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  if(owned)
    list(REMOVE_ITEM all ${owned})
  endif()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Fails configuration naming every source file that belongs to no target.
function(check_owned_sources)
  get_property(recursive GLOBAL PROPERTY OWNED_RECURSIVE)
  get_property(flat GLOBAL PROPERTY OWNED_FLAT)
  get_property(globs GLOBAL PROPERTY OWNED_GLOBS)
  find_unowned_sources(unowned ${CMAKE_SOURCE_DIR} "src;platform;protocol;tests;tools;fuzz;bench"
                       "${recursive}" "${flat}" "${globs}")
  if(unowned)
    string(REPLACE ";" "\n  " listing "${unowned}")
    message(FATAL_ERROR "These source files belong to no target (add their folder to a "
                        "library in CMakeLists.txt, see docs/architecture.md):\n  ${listing}")
  endif()
endfunction()
