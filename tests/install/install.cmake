# The installed program: installed into a temporary prefix, and (where dpkg is) packaged as a
# Debian package and unpacked into a temporary root; the programs are started from there.
add_test(NAME install_prefix
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/install/install_prefix.cmake)
set_tests_properties(install_prefix PROPERTIES LABELS install TIMEOUT 300)
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_DEB AND DPKG_SHLIBDEPS)
    add_test(NAME install_debian_package
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check_package.sh ${CMAKE_BINARY_DIR}
                     ${CMAKE_SOURCE_DIR})
    set_tests_properties(install_debian_package PROPERTIES LABELS "install;package" TIMEOUT 600)
endif()
