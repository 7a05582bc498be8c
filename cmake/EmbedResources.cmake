# Builds the files named in res/resources.list into the program, so that nothing is read from disk at run time.
# The bytes go in through the assembler's .incbin (fast even for the 20 MB backgrounds); a generated table
# gives each file's type, id and bounds to the resource lookup of the platform layer.

function(embed_resources target list_file)
  get_filename_component(res_dir "${list_file}" DIRECTORY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
  file(STRINGS "${list_file}" lines)

  set(asm "# Generated from ${list_file}; do not edit.\n")
  if(WIN32)
    # Read-only data, in the name Windows programs give it.
    string(APPEND asm ".section .rdata,\"dr\"\n")
  elseif(NOT EMSCRIPTEN)
    string(APPEND asm ".section .rodata\n")
  endif()
  set(decls "")
  set(rows "")
  set(files "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 6)
      message(FATAL_ERROR "${list_file}: expected 'id type file format key loop', got '${line}'")
    endif()
    list(GET fields 0 id)
    list(GET fields 1 type)
    list(GET fields 2 name)
    # Only the bytes are built in; the other columns are read by the tests, but a slip is caught here.
    list(GET fields 3 format)
    list(GET fields 4 key)
    list(GET fields 5 loop)
    if(NOT format MATCHES "^(A8R8G8B8|A1R5G5B5|-)$" OR NOT key MATCHES "^(black|none|-)$"
       OR NOT loop MATCHES "^(loop|once|-)$")
      message(FATAL_ERROR "${list_file}: ${name}: format must be A8R8G8B8, A1R5G5B5 or -, key black, none "
                          "or -, loop loop, once or -; got '${format} ${key} ${loop}'")
    endif()
    set(path "${res_dir}/${name}")
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "${list_file}: ${name} is listed but ${path} does not exist")
    endif()
    set(sym "hoshikuzu_res_${type}_${id}")
    if(EMSCRIPTEN)
      # WebAssembly objects keep each block of data in a section of its own and need the symbols' sizes.
      file(SIZE "${path}" size)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
      string(APPEND asm ".section .rodata.${sym},\"\",@\n.p2align 4\n.global ${sym}\n.global ${sym}_end\n"
             "${sym}:\n.incbin \"${path}\"\n${sym}_end:\n.size ${sym}, ${size}\n.size ${sym}_end, 0\n")
    else()
      string(APPEND asm ".balign 16\n.global ${sym}\n.global ${sym}_end\n${sym}:\n.incbin \"${path}\"\n${sym}_end:\n")
    endif()
    string(APPEND decls "extern \"C\" const unsigned char ${sym}[];\nextern \"C\" const unsigned char ${sym}_end[];\n")
    string(APPEND rows "    {\"${type}\", ${id}, \"${name}\", ${sym}, ${sym}_end},\n")
    list(APPEND files "${path}")
  endforeach()
  # An ELF program's stack is kept from running only if every object says it needs no running stack.
  if(NOT EMSCRIPTEN AND NOT WIN32)
    string(APPEND asm ".section .note.GNU-stack,\"\",@progbits\n")
  endif()

  set(gen "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  file(CONFIGURE OUTPUT "${gen}/resources_data.S" CONTENT "${asm}")
  file(CONFIGURE OUTPUT "${gen}/resources_table.cpp" CONTENT
"// Generated from ${list_file}; do not edit.
#include \"platform/resources.h\"

${decls}
const EmbeddedResource kEmbeddedResources[] = {
${rows}};
const int kEmbeddedResourceCount = sizeof(kEmbeddedResources) / sizeof(kEmbeddedResources[0]);
")
  set_source_files_properties("${gen}/resources_data.S" PROPERTIES OBJECT_DEPENDS "${files}")
  add_library(${target} OBJECT "${gen}/resources_data.S" "${gen}/resources_table.cpp")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()
