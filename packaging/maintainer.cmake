# The packages' maintainer, "Name <address>", taken as Debian's own tools
# (dch, debchange) take it when none is configured:
#   name:    DEBFULLNAME, else NAME, else the full name of the user's
#            account (its first comma field), else the login name;
#   address: DEBEMAIL, else EMAIL (either may be "Name <address>", whose
#            name then stands in for a missing DEBFULLNAME), else
#            login@mailname (/etc/mailname), else login@host name
#            (hostname --fqdn).
#
# kessamin_maintainer(<variable>) sets <variable> in the caller's scope.
# The facts of the machine can be given instead of read (for the test):
# KESSAMIN_MAINTAINER_LOGIN, _GECOS, _MAILNAME_FILE and _HOST.
#
# Run as a script (cmake -P maintainer.cmake) it prints the maintainer.

# Sets <out> to the value of the first of the environment variables named
# after it that is set (set but empty counts), else to "".
function(kessamin_first_environment_value out)
  set(value "")
  foreach(variable IN LISTS ARGN)
    if(DEFINED ENV{${variable}})
      set(value "$ENV{${variable}}")
      break()
    endif()
  endforeach()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(kessamin_maintainer out)
  if(DEFINED KESSAMIN_MAINTAINER_LOGIN)
    set(login "${KESSAMIN_MAINTAINER_LOGIN}")
  else()
    execute_process(COMMAND id -un OUTPUT_VARIABLE login
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(DEFINED KESSAMIN_MAINTAINER_GECOS)
    set(gecos "${KESSAMIN_MAINTAINER_GECOS}")
  else()
    execute_process(COMMAND getent passwd "${login}" OUTPUT_VARIABLE account
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(gecos "")
    if(account MATCHES "^[^:]*:[^:]*:[^:]*:[^:]*:([^:]*)")
      set(gecos "${CMAKE_MATCH_1}")
    endif()
  endif()
  string(REGEX REPLACE ",.*" "" gecos "${gecos}")

  kessamin_first_environment_value(name DEBFULLNAME NAME)
  kessamin_first_environment_value(address DEBEMAIL EMAIL)
  if(address MATCHES "^(.*[^ \t])[ \t]+<(.*)>$")
    set(address "${CMAKE_MATCH_2}")
    if(NOT DEFINED ENV{DEBFULLNAME})
      set(name "${CMAKE_MATCH_1}")
    endif()
  endif()

  if(name STREQUAL "")
    set(name "${gecos}")
  endif()
  if(name STREQUAL "")
    set(name "${login}")
  endif()

  if(address STREQUAL "")
    if(DEFINED KESSAMIN_MAINTAINER_MAILNAME_FILE)
      set(mailname_file "${KESSAMIN_MAINTAINER_MAILNAME_FILE}")
    else()
      set(mailname_file /etc/mailname)
    endif()
    set(host "")
    if(EXISTS "${mailname_file}")
      file(STRINGS "${mailname_file}" host LIMIT_COUNT 1)
      string(STRIP "${host}" host)
    endif()
    if(host STREQUAL "")
      if(DEFINED KESSAMIN_MAINTAINER_HOST)
        set(host "${KESSAMIN_MAINTAINER_HOST}")
      else()
        execute_process(COMMAND hostname --fqdn OUTPUT_VARIABLE host
          OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      endif()
    endif()
    if(NOT host STREQUAL "" AND NOT login STREQUAL "")
      set(address "${login}@${host}")
    endif()
  endif()

  if(address STREQUAL "")
    set(${out} "${name}" PARENT_SCOPE)
  else()
    set(${out} "${name} <${address}>" PARENT_SCOPE)
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kessamin_maintainer(maintainer)
  message("${maintainer}")
endif()
