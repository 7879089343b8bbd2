# Everything the layers link against, found once for the whole tree.
find_package(Qt6 6.2 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network)
find_package(PkgConfig REQUIRED)

# libgcrypt (the cipher pack) ships a pkg-config file on Debian.
pkg_check_modules(GCRYPT REQUIRED IMPORTED_TARGET libgcrypt)

# The Firebird client: header firebird/Interface.h and libfbclient.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient REQUIRED)
add_library(Firebird::Client UNKNOWN IMPORTED)
set_target_properties(Firebird::Client PROPERTIES
  IMPORTED_LOCATION "${FIREBIRD_CLIENT_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${FIREBIRD_INCLUDE_DIR}")

find_package(JPEG REQUIRED)

if(TOLBEK_BUILD_TESTS)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  find_package(GTest REQUIRED)
  find_package(benchmark QUIET)
endif()
