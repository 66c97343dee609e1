# Flags and defines every target of the project shares.
add_library(kavrin_options INTERFACE)
target_compile_options(kavrin_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wformat=2)
if(KAVRIN_WERROR)
  target_compile_options(kavrin_options INTERFACE -Werror)
endif()
target_compile_definitions(kavrin_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
  QT_DISABLE_DEPRECATED_BEFORE=0x060400 QT_NO_KEYWORDS)
if(KAVRIN_SANITIZE)
  target_compile_options(kavrin_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(kavrin_options INTERFACE -fsanitize=address,undefined)
endif()

# kavrin_add_folders(a b c): adds each listed folder that has a CMakeLists.txt,
# in the order given, so the layer order stays in one place.
function(kavrin_add_folders)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
