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
