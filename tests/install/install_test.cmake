# cmake -DBUILD_DIR=... -DPREFIX=... -P install_test.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
file(REAL_PATH ${PREFIX} PREFIX)

foreach(f bin/quizroom bin/quizroom-author bin/quizroom-sync
    share/quizroom/Resources/InternalGameData.json share/quizroom/fonts/Andika-Regular.ttf
    share/applications/org.quizroom.Quizroom.desktop share/metainfo/org.quizroom.Quizroom.metainfo.xml
    share/icons/hicolor/scalable/apps/org.quizroom.Quizroom.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

set(run ${CMAKE_COMMAND} -E env QUIZROOM_DATA_DIR=${PREFIX}/data SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
execute_process(COMMAND ${run} ${PREFIX}/bin/quizroom --version WORKING_DIRECTORY ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc OR NOT out MATCHES "assets: ${PREFIX}/share/quizroom\n")
  message(FATAL_ERROR "the installed game does not use its installed assets (${rc}):\n${out}${err}")
endif()

execute_process(COMMAND ${run} ${PREFIX}/bin/quizroom --headless --frames 5 --screenshot ${PREFIX}/data/frame.png
  WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc OR NOT EXISTS ${PREFIX}/data/frame.png)
  message(FATAL_ERROR "the installed game did not run 5 frames (${rc}):\n${out}${err}")
endif()
