# Build feature tags: CMake options that become compile definitions, read at run
# time through Features::has("tag").

set(VELKOR_FEATURE_TAGS
  velkor_host velkor_mobile velkor_lab velkor_beta velkor_gc_test
  velkor_zorna_main velkor_zornamart android editor)

foreach(tag IN LISTS VELKOR_FEATURE_TAGS)
  string(TOUPPER "${tag}" _upper)
  option(VELKOR_FEATURE_${_upper} "Feature tag ${tag}" OFF)
endforeach()

# A small library holding the table of tags that are on for one executable, so
# that the other libraries are built once and each executable links its own
# table: velkor_feature_library(host EXTRA velkor_host) -> velkor_features_host.
function(velkor_feature_library name)
  cmake_parse_arguments(ARG "" "" "EXTRA" ${ARGN})
  set(_entries "")
  foreach(tag IN LISTS VELKOR_FEATURE_TAGS)
    string(TOUPPER "${tag}" _upper)
    if(VELKOR_FEATURE_${_upper} OR tag IN_LIST ARG_EXTRA)
      string(APPEND _entries "      \"${tag}\",\n")
    endif()
  endforeach()
  set(VELKOR_FEATURE_ENTRIES "${_entries}")
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/features_${name}.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/features_table.cpp.in ${_out} @ONLY)
  add_library(velkor_features_${name} STATIC ${_out})
  target_link_libraries(velkor_features_${name} PUBLIC velkor_base)
  velkor_target_defaults(velkor_features_${name})
endfunction()
