# Compiler flags shared by every target of ours.
#
# The rules (core, catalog, battle, run) must compute bit-identical results on
# every platform, so floating-point contraction into fused multiply-adds is
# switched off everywhere and fast-math is never used.

function(velkor_target_defaults target)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra -ffp-contract=off -fno-fast-math>
    $<$<CXX_COMPILER_ID:MSVC>:/W4 /fp:precise /utf-8>)
  if(VELKOR_WERROR)
    target_compile_options(${target} PRIVATE
      $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Werror>
      $<$<CXX_COMPILER_ID:MSVC>:/WX>)
  endif()
endfunction()

if(VELKOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds a library of ours from every .cpp of its folder.
function(velkor_module target)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  velkor_target_defaults(${target})
endfunction()
