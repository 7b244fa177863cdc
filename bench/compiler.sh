# Sourced by the benchmark scripts that compile a program against the engine
# library of a build directory: prints the compiler that built that library,
# so that the program links with the same compiler and OpenMP runtime.
bench_compiler() {
  sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$1/CMakeCache.txt"
}
