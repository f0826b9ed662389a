# Sourced by ./run and ./test: installs the Debian packages the build needs, only when one is missing.
SOLITAIRE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev zlib1g-dev libssl-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libutf8proc-dev fonts-wqy-microhei
  nginx-light
  clang-format python3 git
  libcpp-httplib-dev
  # clang compiles the sanitized builds; llvm's symbolizer puts files and lines in their reports.
  clang libclang-rt-dev lld llvm
  openjdk-17-jdk-headless
)

solitaire_install_deps() {
  local missing=()
  local pkg
  for pkg in "${SOLITAIRE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
