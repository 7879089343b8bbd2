# tolbek_score_tables(TARGET FILE...): expands each score-table data file with scoregen into a source and a
# header in the build folder (gen/<name>.cpp, gen/<name>.h) and adds them to the target.
function(tolbek_score_tables target)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/gen)
  file(MAKE_DIRECTORY ${out_dir})
  foreach(data IN LISTS ARGN)
    get_filename_component(name ${data} NAME_WE)
    set(source ${out_dir}/${name}.cpp)
    set(header ${out_dir}/${name}.h)
    add_custom_command(
      OUTPUT ${source} ${header}
      COMMAND scoregen ${CMAKE_CURRENT_SOURCE_DIR}/${data} ${source} ${header}
      DEPENDS scoregen ${CMAKE_CURRENT_SOURCE_DIR}/${data}
      COMMENT "Generating score tables from ${data}"
      VERBATIM)
    target_sources(${target} PRIVATE ${source} ${header})
  endforeach()
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
