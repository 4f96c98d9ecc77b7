# embed_files(<var> <root> <files>): generates one C++ source that holds every file's bytes,
# keyed by its path relative to <root>, and sets <var>_SOURCE to it. engine/core/Embedded.h reads it.
function(embed_files var root files)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${var}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DOUT=${out} "-DFILES=${files}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedGen.cmake
    DEPENDS ${files} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedGen.cmake
    COMMENT "Embedding designer data" VERBATIM)
  set(${var}_SOURCE ${out} PARENT_SCOPE)
endfunction()
