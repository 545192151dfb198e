# One interface target with the warnings and the sanitizer switches that every
# target of the project links.
add_library(cfq_options INTERFACE)
target_compile_options(cfq_options INTERFACE
  -Wall -Wextra -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wunused -Wnull-dereference -Wdouble-promotion -Wformat=2)
# The test command builds with warnings as errors; a user's build with another
# compiler, which may warn about new things, does not.
option(CFQ_WERROR "Treat compiler warnings as errors" OFF)
if(CFQ_WERROR)
  target_compile_options(cfq_options INTERFACE -Werror)
endif()
# Qt without its implicit conversions between QString and 8-bit strings (each
# text says its encoding) and without what Qt 6.4 and earlier deprecated. The
# defines mean nothing to a file that includes no Qt header, so the core may
# carry them too.
if(CFQ_WITH_QT)
  target_compile_definitions(cfq_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                                   QT_DISABLE_DEPRECATED_BEFORE=0x060400)
endif()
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
