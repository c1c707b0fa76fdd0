# Instrumented builds.
#   FOLGO_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on the whole
#   program and its tests; the first report stops the process.
#   FOLGO_FUZZ: libFuzzer coverage on top of the same sanitizers (needs clang);
#   only the targets under fuzz/ get the fuzzer's own main().
option(FOLGO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(FOLGO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(FOLGO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FOLGO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(FOLGO_SANITIZE OR FOLGO_FUZZ)
    if(MSVC)
        message(FATAL_ERROR "Sanitizer builds are set up for GCC and clang only")
    endif()
    set(FOLGO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    if(FOLGO_FUZZ)
        list(APPEND FOLGO_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
    endif()
    add_compile_options(${FOLGO_SANITIZER_FLAGS})
    add_link_options(-fsanitize=address,undefined)

endif()
