# cmake -DBUILD_DIR=... -DWORK=... -DCPACK=... -P deb_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
# gzip rather than xz: the same package, made faster.
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK} -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip
  WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB deb ${WORK}/quizroom_*.deb)
if(rc OR NOT deb)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}):\n${out}${err}")
endif()

execute_process(COMMAND dpkg-deb -f ${deb} Package Depends Section OUTPUT_VARIABLE fields)
foreach(dependency libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libcurl4 libsqlite3-0 libsndfile1)
  if(NOT fields MATCHES "${dependency}")
    message(FATAL_ERROR "the package does not depend on ${dependency}:\n${fields}")
  endif()
endforeach()

execute_process(COMMAND dpkg -x ${deb} ${WORK}/root RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "dpkg -x failed: ${err}")
endif()
file(REAL_PATH ${WORK}/root root)
set(run ${CMAKE_COMMAND} -E env QUIZROOM_DATA_DIR=${root}/data SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
execute_process(COMMAND ${run} ${root}/usr/bin/quizroom --version OUTPUT_VARIABLE out)
if(NOT out MATCHES "assets: ${root}/usr/share/quizroom\n")
  message(FATAL_ERROR "the unpacked game does not use its packaged assets:\n${out}")
endif()
execute_process(COMMAND ${run} ${root}/usr/bin/quizroom --headless --frames 5
  WORKING_DIRECTORY ${root} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "the unpacked game did not run 5 frames (${rc}):\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
