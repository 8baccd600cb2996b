# The Windows release archive, vosket-VERSION-windows-x86_64.zip: vosket.exe
# with the README (and the licence, once the project has one), side by side
# at the top of the archive. They form a component of their own, so that the
# archive leaves out what cmake --install puts under bin/ and share/.
install(TARGETS vosket RUNTIME DESTINATION . COMPONENT windows_release)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . COMPONENT windows_release)
foreach(licence LICENSE LICENSE.txt LICENSE.md COPYING)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${licence})
    install(FILES ${PROJECT_SOURCE_DIR}/${licence} DESTINATION . COMPONENT windows_release)
  endif()
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL windows_release)
set(CPACK_ARCHIVE_WINDOWS_RELEASE_FILE_NAME vosket-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
