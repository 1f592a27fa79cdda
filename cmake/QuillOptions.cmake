option(QUILL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUILL_FUZZ "Build the libFuzzer targets; needs clang" OFF)

add_compile_options(-Wall -Wextra -Wpedantic)

if(QUILL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Every test runs headless and at scale 1, whatever the developer's session has.
set(QUILL_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1")

# quill_add_test(name sources... LIBS libs...): a GoogleTest executable whose
# cases are registered one by one with CTest.
function(quill_add_test name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        PROPERTIES ENVIRONMENT "${QUILL_TEST_ENVIRONMENT}"
        DISCOVERY_TIMEOUT 60)
endfunction()
