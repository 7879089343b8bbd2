# Warning flags shared by every target of the project.
add_library(tolbek_warnings INTERFACE)
target_compile_options(tolbek_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
