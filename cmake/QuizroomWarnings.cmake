# Every target of ours gets the same warnings; CI turns them into errors.
add_library(quizroom_options INTERFACE)
target_compile_options(quizroom_options INTERFACE -Wall -Wextra -Wpedantic
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor
  $<$<BOOL:${QUIZROOM_WERROR}>:-Werror>)
target_compile_definitions(quizroom_options INTERFACE
  QUIZROOM_ASSETS_DIR="${QUIZROOM_ASSETS_DIR}"
  QUIZROOM_SERVER_URL="${QUIZROOM_SERVER_URL}"
  $<$<BOOL:${QUIZROOM_DEV_BUILD}>:QUIZROOM_DEV_BUILD=1>)
if(QUIZROOM_FUZZ)
  # Every library is instrumented for the fuzzer's coverage; clang 14's function sanitizer trips
  # over the coroutine frames, so it is left out.
  target_compile_options(quizroom_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize=function -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quizroom_options INTERFACE -fsanitize=address,undefined)
elseif(QUIZROOM_SANITIZE)
  target_compile_options(quizroom_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(quizroom_options INTERFACE -fsanitize=address,undefined)
endif()

# quizroom_library(NAME folder SOURCES ... LINKS ...): one static library per layer folder.
function(quizroom_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC quizroom_options ${ARG_LINKS})
endfunction()
