# How every test program of the project is compiled: its own code for a quick build rather than for
# speed (the code it tests keeps the build's optimisation), with the test framework's headers parsed
# once. Together they halve the time spent compiling tests, in the normal build and the sanitizer build.
function(quick_test_program target)
  target_compile_options(${target} PRIVATE -Og)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <algorithm> <string> <vector>)
endfunction()
