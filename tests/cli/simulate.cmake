# The balance simulator through the real executable.
set(work ${CMAKE_CURRENT_BINARY_DIR}/cli_simulate)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

include(${CMAKE_CURRENT_LIST_DIR}/Embervale.cmake)

# Three battles on two processes: a row each and the three charts.
embervale(out err rc simulate --battles 3 --seed 3 --limit 40 --jobs 2 --out ${work}/run)
if(NOT rc STREQUAL "0" OR NOT out MATCHES "3 battles in [0-9.]+ s wall-clock on 2 jobs")
  message(FATAL_ERROR "simulate should run three battles (status ${rc}): ${out}${err}")
endif()
file(STRINGS ${work}/run/battles.csv rows)
list(LENGTH rows count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "battles.csv should hold a header and three rows: ${rows}")
endif()
foreach(png survival score-by-level heroes-bought)
  file(READ ${work}/run/${png}.png head LIMIT 4 HEX)
  if(NOT head STREQUAL "89504e47")
    message(FATAL_ERROR "${png}.png should be a PNG")
  endif()
endforeach()

# A battle of the simulator is the battle --autoplay plays with that seed.
embervale(out err rc --headless --seed 3 --autoplay --limit 40)
string(REGEX MATCH "\"level\":([0-9]+)" m "${out}")
set(level ${CMAKE_MATCH_1})
string(REGEX MATCH "\"score\":([0-9]+)" m "${out}")
set(score ${CMAKE_MATCH_1})
list(GET rows 1 first)
if(NOT first MATCHES "^0,3,[0-9.]+,${level},${score},")
  message(FATAL_ERROR "seed 3 should reach level ${level} with score ${score} in both: ${first}")
endif()

# Refusals: a clear message and status 2, no battle run.
file(MAKE_DIRECTORY ${work}/tables)
file(WRITE ${work}/tables/CardData.csv "not,a,table\n")
file(WRITE ${work}/afile "x")
set(cases
  "a faulty tables folder|--battles 2 --tables ${work}/tables --out ${work}/t|not replaced"
  "no battles|--out ${work}/t|--battles N is needed"
  "a bad count|--battles many|--battles wants"
  "an output that is a file|--battles 1 --out ${work}/afile|cannot make the folder")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" f "${c}")
  list(GET f 0 what)
  list(GET f 1 args)
  list(GET f 2 message)
  separate_arguments(args)
  embervale(out err rc simulate ${args})
  if(NOT rc STREQUAL "2" OR NOT err MATCHES "${message}")
    message(FATAL_ERROR "${what}: expected status 2 and '${message}', got ${rc}: ${out}${err}")
  endif()
endforeach()
