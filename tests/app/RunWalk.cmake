# One walk of the real program from an empty data folder, its bot acting through one kind of input
# (INPUT): the screens it reports must come in the order given (SCREENS, a list), and the results
# must be on disk afterwards. Run as: cmake -DSPATIUM=... -DDATA_DIR=... -DINPUT=... -DGAMES=...
#   [-DGAME=dart|pinata|shell|submarine|ufo|campaign] [-DWINDOW=...] [-DRESULT=...] -DSCREENS=a;b;c -P RunWalk.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
# GAME: the game the bot plays from the practice view (dart when not given).
if(NOT DEFINED GAME)
  set(GAME dart)
endif()
execute_process(
  COMMAND "${SPATIUM}" --headless --fixed-dt 0.0333 --autoplay --autoplay-input ${INPUT} --autoplay-game ${GAME} --frames 40000
          --data-dir "${DATA_DIR}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the ${INPUT} walk ended with ${rc}: ${err}")
endif()
set(rest "${out}")
foreach(screen IN LISTS SCREENS)
  string(FIND "${rest}" "autoplay: screen ${screen}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${INPUT} walk never reached '${screen}' (in this order: ${SCREENS})")
  endif()
  string(LENGTH "autoplay: screen ${screen}\n" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
if(GAME STREQUAL "campaign")
  # Campaign levels are played without adaptivity: what must be saved is the completed level.
  file(GLOB profiles "${DATA_DIR}/profile_*.psop")
  list(GET profiles 0 profile)
  file(STRINGS "${profile}" content REGEX "completedLevels")
  if(NOT content MATCHES "\"completedLevels\":\\[[0-9,]*10[],]")
    message(FATAL_ERROR "level 10 is not among the completed levels of ${profile}")
  endif()
else()
  include(${CMAKE_CURRENT_LIST_DIR}/CheckWalkSaves.cmake)
endif()
