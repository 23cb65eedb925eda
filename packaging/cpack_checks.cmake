# Read by cpack before it makes each package. A .deb whose library
# dependencies were not found would install a program that cannot start:
# without dpkg-shlibdeps (dpkg-dev) or file, no .deb is made at all.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool dpkg-shlibdeps file)
    find_program(kessamin_${tool} ${tool})
    if(NOT kessamin_${tool})
      message(FATAL_ERROR "${tool} is missing: without it the .deb would not depend on the "
        "libraries the program needs. Install dpkg-dev and file (scripts/package does).")
    endif()
  endforeach()
endif()
