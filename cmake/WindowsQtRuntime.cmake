# What a Windows program built against the DLLs of Qt needs beside itself to
# start: the Qt DLLs, the MinGW thread library they import, the platform and
# style plugins, qt.conf, the fonts the offscreen platform draws with (the
# report program and the window tests) and Qt's own translations of its
# dialogs, which Debian ships for every system alike. It is copied into the folder of the
# programs at configure time, so the build tree runs under Wine as it is, and
# scripts/package-windows.sh takes the same list into the installer.
#
# CFQ_MINGW_QT is the Qt prefix of scripts/mingw-qt.sh.

set(CFQ_WINDOWS_QT_DLLS Qt6Core Qt6Gui Qt6Widgets Qt6Network Qt6Test)
set(CFQ_WINDOWS_QT_PLUGINS platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle)

set(cfq_runtime_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
foreach(dll IN LISTS CFQ_WINDOWS_QT_DLLS)
  file(COPY ${CFQ_MINGW_QT}/bin/${dll}.dll DESTINATION ${cfq_runtime_dir})
endforeach()
foreach(plugin IN LISTS CFQ_WINDOWS_QT_PLUGINS)
  get_filename_component(kind ${plugin} DIRECTORY)
  file(COPY ${CFQ_MINGW_QT}/plugins/${plugin}.dll DESTINATION ${cfq_runtime_dir}/plugins/${kind})
endforeach()
# The Qt DLLs link the C++ runtime statically but share the sysroot's threads.
file(COPY ${CFQ_MINGW_SYSROOT}/lib/libwinpthread-1.dll DESTINATION ${cfq_runtime_dir})
# Qt reads qt.conf beside the program: plugins in plugins/, and the
# "libraries" folder, whose fonts/ the offscreen platform reads, is the
# program's own.
file(WRITE ${cfq_runtime_dir}/qt.conf
  "[Paths]\nPrefix = .\nPlugins = plugins\nLibraries = .\nTranslations = translations\n")
file(COPY ${CFQ_MINGW_QT}/lib/fonts DESTINATION ${cfq_runtime_dir})
file(GLOB cfq_qt_translations /usr/share/qt6/translations/qtbase_*.qm)
file(COPY ${cfq_qt_translations} DESTINATION ${cfq_runtime_dir}/translations)
