# libzip through pkg-config: Debian's CMake package of libzip names tool
# programs (zipcmp, ...) that only its tools package installs.
if(NOT TARGET PkgConfig::LIBZIP)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
endif()
