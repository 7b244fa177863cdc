# Sourced by the benchmark scripts that compile a program against the engine
# library of a build directory: prints the compiler that built that library
# (as CMake recorded it when it configured the directory), so that the program
# links with the same compiler and OpenMP runtime.
bench_compiler() {
  sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$1"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n 1
}
