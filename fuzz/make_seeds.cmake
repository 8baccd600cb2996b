# Writes the demo BBS and picks each harness's seeds from it.
set(demo ${SEEDS}/demo-bbs)
execute_process(COMMAND ${MAKE_DEMO_BBS} ${demo} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_demo_bbs failed")
endif()

function(seed harness)
  file(MAKE_DIRECTORY ${SEEDS}/${harness})
  foreach(source ${ARGN})
    if(EXISTS ${source})
      get_filename_component(name ${source} NAME)
      file(COPY_FILE ${source} ${SEEDS}/${harness}/${name})
    endif()
  endforeach()
endfunction()

seed(main_config ${demo}/KORVANTA.DAT)
seed(users ${demo}/DATA/USERS.DAT)
seed(utility_config ${demo}/VOSKET.CFG)
file(MAKE_DIRECTORY ${SEEDS}/dos_path)
file(WRITE ${SEEDS}/dos_path/absolute "C:\\BBS\\DATA\\USERS.DAT")
file(WRITE ${SEEDS}/dos_path/relative "text\\bullet1.asc")
file(WRITE ${SEEDS}/dos_path/padded "\\ABC     .ZIP")
file(WRITE ${SEEDS}/dos_path/wildcard "C:\\BBS\\DATA\\*.D?T")
seed(history ${demo}/DATA/HISTORY.DAT)
seed(nums_cfg ${demo}/NUMS.CFG)
file(MAKE_DIRECTORY ${SEEDS}/volume_label)
file(WRITE ${SEEDS}/volume_label/mountinfo
     "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
     "36 22 11:0 / /media/cdrom ro,relatime shared:20 - iso9660 /dev/sr0 ro\n"
     "37 22 7:0 / /media/my\\040disc ro - vfat /dev/loop0 ro\n")
seed(file_base ${demo}/DATA/FBASES.DAT ${demo}/DATA/UTILS.DIR ${demo}/DATA/MODS.DIR
     ${demo}/DATA/EXTENDED.DAT)
file(MAKE_DIRECTORY ${SEEDS}/bulletins)
# The first byte picks the kind (its low two bits: 0 .ANS, 1 .ASC, 2 .LST,
# 3 .RIP) and the size of the pieces (the rest).
string(ASCII 27 esc)
file(WRITE ${SEEDS}/bulletins/ansi
     " ${esc}[40m${esc}[2J${esc}[0;1;37;44m Top ${esc}[5;31mX${esc}[3C${esc}[2D${esc}[s${esc}[u${esc}[?7h\r\n%PA\r\n")
file(WRITE ${SEEDS}/bulletins/pipes "%          |16|11+==+ |14Name|07 12 Posts|23|04\r\n%PA\r\n")
file(WRITE ${SEEDS}/bulletins/list "&User List\r\n---\r\nSysop\r\n")
file(WRITE ${SEEDS}/bulletins/rip
     "#!|*\r\n!|e\r\n!|c08\r\n!|S0708\r\n!|R320KBE6V\r\n!|F330L08\r\n!|Y03000100\r\n!|c1Q\r\n!|@3Z09Top 15\r\n!|1B150N0207PI030E00090801010U0F08000000\r\n!|1UC95100002900<> Q <>Q\r\n!|G0012\r\n!|#\r\n")

# seed_joined(HARNESS NAME FILES...): one seed of the files one after the other.
function(seed_joined harness name)
  file(MAKE_DIRECTORY ${SEEDS}/${harness})
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${ARGN} OUTPUT_FILE ${SEEDS}/${harness}/${name}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot join ${ARGN}")
  endif()
endfunction()

# The last caller, the mailer's record and a phone of the form the BBS keeps.
file(WRITE ${SEEDS}/phone.txt "503-555-0142")
seed_joined(last_call demo ${demo}/DATA/LASTON.DAT ${demo}/FD/LASTCALL.FD ${SEEDS}/phone.txt)
seed_joined(last_call no-phone ${demo}/DATA/LASTON.DAT ${demo}/FD/LASTCALL.FD)
file(REMOVE ${SEEDS}/phone.txt)
seed(mailer_activity ${demo}/FD/FD.LOG)
file(MAKE_DIRECTORY ${SEEDS}/mailer_text)
file(WRITE ${SEEDS}/mailer_text/zone "EST05EDT")
file(WRITE ${SEEDS}/mailer_text/evening "07:25p")
file(WRITE ${SEEDS}/mailer_text/noon "12:05a")
file(WRITE ${SEEDS}/mailer_text/phone "503-555-0142")

# The whole demo board as one input: the BBS name's field of KORVANTA.DAT,
# then each data file, in the harness's order, between separators.
set(board ${SEEDS}/board)
file(MAKE_DIRECTORY ${board})
execute_process(COMMAND tail -c +370 ${demo}/KORVANTA.DAT COMMAND head -c 41
                OUTPUT_FILE ${board}/KORVANTA.DAT RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot cut the BBS name from KORVANTA.DAT")
endif()
file(WRITE ${board}/separator "::FILE::")
set(parts ${board}/KORVANTA.DAT)
foreach(file VOSKET.CFG DATA/USERS.DAT DATA/HISTORY.DAT DATA/LASTON.DAT FD/LASTCALL.FD FD/FD.LOG
             NUMS.CFG SM.TXT DATA/SHORTMSG.DAT CDCFG.VSK TEXT/PHOTOS.ANS TEXT/PHOTOS.ASC
             DATA/FBASES.DAT DATA/UTILS.DIR DATA/MODS.DIR DATA/GAMES.DIR DATA/SYSOP.DIR
             DATA/EXTENDED.DAT)
  list(APPEND parts ${board}/separator ${demo}/${file})
endforeach()
# The harness puts the listing into TEXT\ itself.
file(READ ${demo}/ALLFILE.CFG listConfig)
string(REPLACE "TEXT\\" "" listConfig "${listConfig}")
file(WRITE ${board}/ALLFILE.CFG "${listConfig}")
list(APPEND parts ${board}/separator ${board}/ALLFILE.CFG)
foreach(file FILES/MODS/techno.mod FILES/MODS/ambient.mod)
  list(APPEND parts ${board}/separator ${demo}/${file})
endforeach()
# MOD's questions answered: replace, enter one's own, keep.
file(WRITE ${board}/answers "R\nE\nDeep techno\nN\n")
list(APPEND parts ${board}/separator ${board}/answers)
seed_joined(whole_program demo ${parts})
# The same board with its first six users only (1567 bytes each): smaller
# inputs, run faster.
execute_process(COMMAND head -c 9402 ${demo}/DATA/USERS.DAT OUTPUT_FILE ${board}/USERS.DAT
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot cut USERS.DAT")
endif()
list(TRANSFORM parts REPLACE "^${demo}/DATA/USERS.DAT$" "${board}/USERS.DAT")
seed_joined(whole_program six-users ${parts})
file(REMOVE_RECURSE ${board})

# A stored short message, then the SysOp's SM.TXT.
seed_joined(short_message demo ${demo}/DATA/SHORTMSG.DAT ${demo}/SM.TXT)

# File-list configurations from their third line on, naming the harness's lists.
file(MAKE_DIRECTORY ${SEEDS}/file_list_config)
file(WRITE ${SEEDS}/file_list_config/areas "|09Utilities\r\nUTILS\r\nNothing Yet\r\nEMPTY\r\nGone\r\nGONE\r\n")
file(WRITE ${SEEDS}/file_list_config/dangling "Lost\r\nDANGLING\r\n")
file(WRITE ${SEEDS}/file_list_config/partial "Half\nPARTIAL\nUtilities\nutils")
