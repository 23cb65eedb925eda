# Installs the Debian packages the build, the tests and the program need,
# when any is missing. Sourced by scripts/run and scripts/test; says nothing
# when everything is there.

kessamin_packages=(
  cmake g++ make pkg-config zlib1g-dev
  qt6-base-dev libgl-dev qt6-translations-l10n
  libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic
  qt6-l10n-tools
  # the crash test of a new collection file types S and W into the program
  xvfb xdotool
)
# For scripts/fuzz: clang with libFuzzer and the sanitizer runtimes.
kessamin_fuzz_packages=(clang libclang-rt-14-dev)
# For scripts/screen-reader: a virtual X server, keys and the clipboard from
# outside, the accessibility bus with its Python client, and Orca.
kessamin_screen_reader_packages=(
  xvfb xauth xdotool xclip at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11 orca
)

ensure_packages() {
  local missing=() pkg
  for pkg in "${kessamin_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
}

# Builds in folder $1 (any further arguments go to `cmake --build`), saying
# nothing unless the compiler warns (those lines are shown) or the build
# fails (its whole log is shown).
build_quietly() {
  local dir=$1; shift
  if ! cmake --build "$dir" -j"$(nproc)" "$@" >"$dir/build.log" 2>&1; then
    cat "$dir/build.log" >&2
    echo "The build failed; its log is $dir/build.log" >&2
    return 1
  fi
  grep -A4 'warning:' "$dir/build.log" >&2 || true
}
