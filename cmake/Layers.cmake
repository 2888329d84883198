# The layers' boundaries. No target has src/ on its include path: each layer gets two folders
# in the build tree that link back into its source folder.
#   own:    the whole layer, for its own sources (and <target>_internals, for tests of them)
#   public: only the headers its CMakeLists name with mf_public_headers()
# A layer sees another only through the public folder of a layer it links, so an include
# across layers that the design forbids finds no file and fails the build.
#
# mf_layer(<target> [PREFIX <folder>] [ALL_PUBLIC])
#   PREFIX: the folder its headers are included under ("engine" for "engine/core/Scene.h");
#           without one they are included by their path inside the layer ("gameplay/X.h").
#   ALL_PUBLIC: every header is public (an interface layer).
function(mf_layer target)
  cmake_parse_arguments(ARG "ALL_PUBLIC" "PREFIX" "" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${root})
  set(own ${root}/own)
  set(public ${root}/public)
  if(ARG_PREFIX)
    file(MAKE_DIRECTORY ${own} ${public})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${own}/${ARG_PREFIX} SYMBOLIC)
    set(public_root ${public}/${ARG_PREFIX})
  else()
    set(own ${CMAKE_CURRENT_SOURCE_DIR})
    set(public_root ${public})
  endif()
  if(ARG_ALL_PUBLIC)
    set(public ${own})
  else()
    file(MAKE_DIRECTORY ${public_root})
  endif()
  set_target_properties(${target} PROPERTIES MF_LAYER_SOURCE ${CMAKE_CURRENT_SOURCE_DIR} MF_LAYER_PUBLIC ${public_root})
  target_include_directories(${target} PRIVATE ${own} INTERFACE ${public})
  add_library(${target}_internals INTERFACE)
  target_link_libraries(${target}_internals INTERFACE ${target})
  target_include_directories(${target}_internals INTERFACE ${own})
endfunction()

# mf_public_headers(<target> <header>...): headers of the current folder that other layers
# may include. A public header may include only public headers of its own layer.
function(mf_public_headers target)
  get_target_property(source ${target} MF_LAYER_SOURCE)
  get_target_property(public ${target} MF_LAYER_PUBLIC)
  file(RELATIVE_PATH folder ${source} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(header ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${target}: no public header ${CMAKE_CURRENT_SOURCE_DIR}/${header}")
    endif()
    set(link ${public}/${folder}/${header})
    get_filename_component(dir ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${link} SYMBOLIC)
  endforeach()
endfunction()
