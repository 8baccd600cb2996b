# The layers of src/, checked on the sources: each folder (with its
# sub-folders) includes only its own headers and those of the folders below
# it, and only src/platform includes an operating-system header. The unit
# tests beside the code may also include tests/support and the operating
# system's headers.
#
# Of src/platform, the rest of the program includes only the public headers
# listed below (the tests also those for tests alone); a public header
# includes only public ones, and every other header of src/platform says at
# its top that it is internal. The same holds for tests/, bench/ and fuzz/.
#   cmake -DSOURCE_DIR=<the project> -P check_layers.cmake
cmake_minimum_required(VERSION 3.20)
set(below_text "")
set(below_platform text)
set(below_bbsdata platform text)
set(below_output bbsdata platform text)
set(below_words output bbsdata platform text)
set(families ranked graphs userlists filebase mailer shortmsg cdswap boardcheck)
foreach(family IN LISTS families)
  set(below_${family} words output bbsdata platform text)
endforeach()
set(below_driver ${families} words output bbsdata platform text)
# The bulletin preview is a program of its own beside vosket.
set(below_preview bbsdata platform text)

set(platform_public
  console/console.h
  console/standard_output.h
  files/commit_taker.h
  files/file_descriptor.h
  files/files.h
  files/text_reader.h
  paths/current_directory.h
  paths/dos_path.h
  paths/host_directory.h
  paths/path_inspection.h
  paths/same_file.h
  paths/volume_label.h
  process/annotated_mutex.h
  process/clock.h
  process/command_line.h
  process/environment.h
  process/parallel_work.h
  process/random.h
  process/run_error.h
  process/run_signals.h
  process/threads.h
)
# The seam that fails a chosen file operation, what is read and listed, and
# the escapes a console writes: for tests alone.
set(platform_for_tests
  console/terminal_codes.h
  files/fault_seam.h
  files/io_watch.h
)

set(system_headers "windows\\.h|unistd\\.h|sys/|fcntl\\.h|dirent\\.h|io\\.h|pty\\.h|signal\\.h")
set(faults "")

# A file outside src/platform: which of the platform's headers it includes.
function(check_platform_includes where name line test_file)
  if(line MATCHES "^#include \"platform/([a-z0-9_/]+\\.h)\"")
    set(header ${CMAKE_MATCH_1})
    if(header IN_LIST platform_public)
      return()
    endif()
    if(test_file AND header IN_LIST platform_for_tests)
      return()
    endif()
    set(faults ${faults} "${where}/${name}: ${line} is internal to src/platform" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${folder})
    continue()
  endif()
  if(NOT DEFINED below_${folder})
    list(APPEND faults "src/${folder} has no place in the layers (cmake/check_layers.cmake)")
    continue()
  endif()
  set(allowed ${folder} ${below_${folder}})
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src/${folder} ${SOURCE_DIR}/src/${folder}/*.cc
       ${SOURCE_DIR}/src/${folder}/*.h)
  foreach(name IN LISTS sources)
    set(source ${SOURCE_DIR}/src/${folder}/${name})
    set(test_file FALSE)
    if(name MATCHES "_test\\.cc$")
      set(test_file TRUE)
    endif()
    file(STRINGS ${source} includes REGEX "^#include ")
    foreach(line IN LISTS includes)
      if(line MATCHES "^#include \"([a-z0-9_]+)/")
        set(target ${CMAKE_MATCH_1})
        if(target STREQUAL "support" AND test_file)
          continue()
        endif()
        if(NOT target IN_LIST allowed)
          list(APPEND faults "src/${folder}/${name}: ${line} reaches up or across, to src/${target}")
        elseif(NOT folder STREQUAL "platform")
          check_platform_includes(src/${folder} ${name} "${line}" ${test_file})
        elseif(name IN_LIST platform_public AND line MATCHES "^#include \"platform/([a-z0-9_/]+\\.h)\"")
          if(NOT CMAKE_MATCH_1 IN_LIST platform_public)
            list(APPEND faults "src/platform/${name}: a public header, includes ${CMAKE_MATCH_1}, an internal one")
          endif()
        endif()
      elseif(line MATCHES "^#include <(${system_headers})" AND NOT folder STREQUAL "platform"
             AND NOT test_file)
        list(APPEND faults "src/${folder}/${name}: ${line} is the operating system's, for src/platform only")
      endif()
    endforeach()
    if(folder STREQUAL "platform" AND name MATCHES "\\.h$" AND NOT name IN_LIST platform_public
       AND NOT name IN_LIST platform_for_tests)
      file(STRINGS ${source} first_line LIMIT_COUNT 1)
      if(NOT first_line MATCHES "^// Internal to src/platform")
        list(APPEND faults "src/platform/${name}: not a public header, and it does not say it is internal")
      endif()
    endif()
  endforeach()
endforeach()
foreach(name IN LISTS platform_public platform_for_tests)
  if(NOT EXISTS ${SOURCE_DIR}/src/platform/${name})
    list(APPEND faults "src/platform/${name}: a public header that is not there")
  endif()
endforeach()

# The tests, benchmarks and fuzzing harnesses beside src/ take the platform
# through its public headers too; tests and harnesses those for tests as well.
foreach(place tests bench fuzz)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/${place} ${SOURCE_DIR}/${place}/*.cc
       ${SOURCE_DIR}/${place}/*.h)
  foreach(name IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${place}/${name} includes REGEX "^#include \"platform/")
    foreach(line IN LISTS includes)
      check_platform_includes(${place} ${name} "${line}" TRUE)
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" report)
  message(FATAL_ERROR "${report}")
endif()
