# Debian packages the game needs to build, test and run; sourced by ./test.sh and ./play.sh.
DUNEDIG_PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-mixer-dev libpugixml-dev libbox2d-dev nlohmann-json3-dev libfreetype-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  libpng-dev libjpeg-dev libspng-dev libstb-dev libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev llvm-14
)

# Installs whatever of DUNEDIG_PACKAGES is missing (apt-get update first, as a fresh machine needs).
install_missing_packages() {
  local missing=()
  local package
  for package in "${DUNEDIG_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
