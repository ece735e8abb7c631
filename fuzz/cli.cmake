# cli_fuzz: resolvente-cli's option and batch parsing. The tool's library
# and the core under it are compiled with coverage and sanitizers too, so the
# fuzzer sees (and checks) the parsing code itself, not only this harness.
#   build/fuzz/fuzz/cli_fuzz -max_total_time=60 fuzz/corpus/cli
foreach(instrumented resolvente_cli resolvente_core resolvente_runtime)
  if(TARGET ${instrumented})
    target_compile_options(${instrumented} PRIVATE
      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
    target_link_options(${instrumented} INTERFACE -fsanitize=address,undefined)
  endif()
endforeach()
add_executable(cli_fuzz cli_fuzz.cpp)
target_link_libraries(cli_fuzz PRIVATE resolvente_cli resolvente_core resolvente_warnings)
target_compile_options(cli_fuzz PRIVATE -fsanitize=fuzzer,address,undefined
  -fno-sanitize-recover=undefined)
target_link_options(cli_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
