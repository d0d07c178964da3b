# Every #include of src/, protocol/, platform/ and tests/support points down the layer map;
# a wrong-way include in a small scratch tree is reported, so the check itself is honest.
# Run with: cmake -DSOURCE_ROOT=<project> -DWORK_DIR=<scratch> -DLAYER_TABLE=<table> -P ...
cmake_minimum_required(VERSION 3.20)
include(${SOURCE_ROOT}/cmake/include_layers.cmake)
include(${LAYER_TABLE})

set(root ${WORK_DIR}/include_directions_tree)
file(REMOVE_RECURSE ${root})
file(WRITE ${root}/src/app/net/fine.cpp "#include \"src/app/game.h\"\n#include <vector>\n")
file(WRITE ${root}/src/app/wrong.cpp "#include \"src/app/const.h\"\n  #include \"src/app/net/net_client.h\"\n")
find_wrong_way_includes(scratch ${root} "src")
file(REMOVE_RECURSE ${root})
if(NOT scratch STREQUAL "src/app/wrong.cpp: includes src/app/net/net_client.h (app_core -> app_net)")
  message(FATAL_ERROR "expected only the core-to-network include to be reported, got: ${scratch}")
endif()

find_wrong_way_includes(wrong ${SOURCE_ROOT} "src;protocol;platform;tests/support")
if(wrong)
  string(REPLACE ";" "\n  " listing "${wrong}")
  message(FATAL_ERROR "Includes against the layer map (docs/architecture.md):\n  ${listing}")
endif()
