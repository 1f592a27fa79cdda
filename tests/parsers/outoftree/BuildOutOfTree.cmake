# Installs the parser SDK of a Quill build, builds the example plug-in
# against it both with the CMake function and with the documented compile
# line, and has the line store load both results.
#   -DQUILL_BUILD=<Quill build dir> -DWORK=<scratch dir> -DSOURCE=<this dir> -DCHECK=<check program>
file(REMOVE_RECURSE ${WORK})

function(run)
    execute_process(COMMAND ${ARGV} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGV}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install ${QUILL_BUILD} --component parser_sdk --prefix ${WORK}/sdk)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/cmake-build -DQUILL_PREFIX=${WORK}/sdk)
run(${CMAKE_COMMAND} --build ${WORK}/cmake-build)
run(${CHECK} ${WORK}/cmake-build/digits.dll)

run(c++ -std=c++20 -O2 -fPIC -shared -fvisibility=hidden -fvisibility-inlines-hidden -fno-gnu-unique
    -I${WORK}/sdk/include/quill ${SOURCE}/digits.cpp -o ${WORK}/digits-by-hand.dll)
run(${CHECK} ${WORK}/digits-by-hand.dll)
