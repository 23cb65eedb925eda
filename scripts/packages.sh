# The Debian packages each command needs, and installing the missing ones.
# Sourced by the scripts of this folder; says nothing when everything is
# there.

# Building and running the program (lrelease of qt6-l10n-tools compiles its
# English texts; without a Japanese font every character is a box).
kessamin_packages=(
  cmake g++ make pkg-config zlib1g-dev
  qt6-base-dev libgl-dev qt6-l10n-tools qt6-translations-l10n
  fonts-ipafont-gothic
)
# For scripts/package: dpkg-shlibdeps finds the libraries the .deb depends
# on, and cpack needs file to tell programs from other files.
kessamin_package_packages=(dpkg-dev file)
# For scripts/test: the tests and benchmarks; a virtual X server and keys
# from outside (the installed program is run and typed into); the checks of
# the install and the packages.
kessamin_test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xdotool
  desktop-file-utils appstream lintian "${kessamin_package_packages[@]}"
)
# For scripts/check-format: the clang-format whose layout .clang-format
# describes.
kessamin_format_packages=(clang-format-14)
# For scripts/fuzz: clang with libFuzzer and the sanitizer runtimes.
kessamin_fuzz_packages=(clang libclang-rt-14-dev)
# For scripts/screen-reader: a virtual X server, keys and the clipboard from
# outside, the accessibility bus with its Python client, and Orca.
kessamin_screen_reader_packages=(
  xvfb xauth xdotool xclip at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11 orca
)

# Installs what building and running need, and the packages named, when any
# is missing. Not root and without sudo, it names the command for root to
# run and fails.
ensure_packages() {
  local missing=() pkg
  for pkg in "${kessamin_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local install=(apt-get install -y --no-install-recommends "${missing[@]}")
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      cat >&2 <<MSG
These Debian packages are missing: ${missing[*]}
Install them once as root (su -), then run this again:

  ${install[*]}
MSG
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing the missing Debian packages: ${missing[*]}"
  # Another apt (an update running in the background) may hold the lock for
  # a while: wait for it rather than fail.
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${install[@]}" -o DPkg::Lock::Timeout=600
}

# Builds in folder $1 (any further arguments go to `cmake --build`), saying
# nothing unless the compiler warns (those lines are shown) or the build
# fails (its whole log is shown). With KESSAMIN_WARNINGS_FAIL=1 a warning
# fails the build too.
build_quietly() {
  local dir=$1; shift
  if ! cmake --build "$dir" -j"$(nproc)" "$@" >"$dir/build.log" 2>&1; then
    cat "$dir/build.log" >&2
    echo "The build failed; its log is $dir/build.log" >&2
    return 1
  fi
  if grep -A4 'warning:' "$dir/build.log" >&2; then
    if [ "${KESSAMIN_WARNINGS_FAIL:-0}" = 1 ]; then
      echo "The build warned (above); its log is $dir/build.log" >&2
      return 1
    fi
  fi
  return 0
}
