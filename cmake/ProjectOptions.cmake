# One interface target with the warnings and the sanitizer switches that every
# target of the project links.
add_library(cfq_options INTERFACE)
target_compile_options(cfq_options INTERFACE
  -Wall -Wextra -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wunused -Wnull-dereference -Wdouble-promotion -Wformat=2)
# A program records only the shared libraries whose code it uses, so a
# library of the core that a program leaves out is not loaded at its start.
target_link_options(cfq_options INTERFACE -Wl,--as-needed)
if(CFQ_FUZZ)
  # Coverage for libFuzzer in every target, with the sanitizers that turn a
  # fault into a crash the fuzzer reports.
  target_compile_options(cfq_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(cfq_options INTERFACE -fsanitize=address,undefined)
endif()
if(CFQ_SANITIZE)
  target_compile_options(cfq_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cfq_options INTERFACE -fsanitize=address,undefined)
endif()
