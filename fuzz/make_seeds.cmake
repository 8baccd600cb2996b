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
