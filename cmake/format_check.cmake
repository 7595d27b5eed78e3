# Runs clang-format in dry-run mode over every C++ file of the project and fails on a difference.
file(GLOB_RECURSE files ${SRC}/include/*.h ${SRC}/src/*.cpp ${SRC}/src/*.h ${SRC}/tests/*.cpp
     ${SRC}/tests/*.h ${SRC}/bench/*.cpp ${SRC}/tools/*.cpp
     ${SRC}/fuzz/*.cpp ${SRC}/fuzz/*.h)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang-format finds unformatted files; run: clang-format -i on them")
endif()
