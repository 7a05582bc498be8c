# Run by the build (cmake -P) once the browser edition's folder is complete:
#   -DSITE=folder -DFILES="a;b;..." (the files the page needs, relative to SITE) -DWORKER_TEMPLATE=file
#   -DGZIP=program -DBROTLI=program (empty where the machine has none)
# Writes the precompressed copies of the program (hoshikuzu.wasm.gz and .br) for servers that send
# them, and the service worker, stamped with the list of files and a version made from their contents:
# any change to any of them makes a new worker, which replaces the browser's kept copy.
cmake_minimum_required(VERSION 3.20)

set(program "${SITE}/hoshikuzu.wasm")
# Written beside and renamed, so that a failed run never leaves a half-written copy to be served.
execute_process(COMMAND "${GZIP}" -9 --no-name --stdout "${program}" OUTPUT_FILE "${program}.gz.part"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress ${program}")
endif()
file(RENAME "${program}.gz.part" "${program}.gz")
if(BROTLI)
  # Quality 9: within 2 % of the smallest (11), in an eighth of the time.
  execute_process(COMMAND "${BROTLI}" --quality=9 --stdout "${program}" OUTPUT_FILE "${program}.br.part"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "brotli could not compress ${program}")
  endif()
  file(RENAME "${program}.br.part" "${program}.br")
else()
  file(REMOVE "${program}.br")  # an older build's copy would be sent for the new program
endif()

set(hashes "")
set(names "")
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "${SITE}/${file} is missing from the site")
  endif()
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND names "\"${file}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
list(JOIN names ", " SITE_FILES)
set(SITE_FILES "[${SITE_FILES}]")
configure_file("${WORKER_TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
