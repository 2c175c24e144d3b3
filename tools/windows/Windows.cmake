# The Windows build (make windows): the emulator that runs its programs under Wine on the build
# machine, and the folder that runs as it is on Windows (dist: the program, its DLLs and plugins,
# the resources), zipped and packed into an installer.

# Wine runs the tests, the script runner and the program where CMake or CTest start them.
find_program(VOVEVIR_WINE NAMES wine wine64)
get_filename_component(qtPrefix "${Qt6_DIR}/../../.." ABSOLUTE)
set(VOVEVIR_QT_PREFIX ${qtPrefix} CACHE INTERNAL "")
set(VOVEVIR_MINGW_RUNTIME /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
if(VOVEVIR_WINE)
    set(VOVEVIR_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(winePath "")
    foreach(dir ${VOVEVIR_QT_PREFIX}/bin ${VOVEVIR_MINGW_RUNTIME})
        string(REPLACE "/" "\\" dir "Z:${dir}")
        list(APPEND winePath ${dir})
    endforeach()
    list(JOIN winePath ";" VOVEVIR_WINEPATH)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

# The program's icon as Windows wants it, from the PNGs makeicon draws, in vovevir.exe and the
# installer.
find_program(VOVEVIR_CONVERT convert REQUIRED)
set(VOVEVIR_ICO ${CMAKE_BINARY_DIR}/icons/vovevir.ico)
set(icoSources)
foreach(size 16 32 48 64 128 256)
    list(APPEND icoSources ${CMAKE_BINARY_DIR}/icons/vovevir-${size}.png)
endforeach()
add_custom_command(OUTPUT ${VOVEVIR_ICO}
    COMMAND ${VOVEVIR_CONVERT} ${icoSources} ${VOVEVIR_ICO}
    DEPENDS vovevir_icons ${icoSources}
    COMMENT "Making vovevir.ico"
    VERBATIM)
add_custom_target(vovevir_ico DEPENDS ${VOVEVIR_ICO})
set(VOVEVIR_WINDOWS_RC ${CMAKE_BINARY_DIR}/vovevir.rc)
file(CONFIGURE OUTPUT ${VOVEVIR_WINDOWS_RC} CONTENT "1 ICON \"${VOVEVIR_ICO}\"\n" @ONLY)
set_source_files_properties(${VOVEVIR_WINDOWS_RC} PROPERTIES OBJECT_DEPENDS ${VOVEVIR_ICO})

# build-windows/dist: vovevir.exe with everything it loads, as it runs from any folder. Qt 6.4's base
# has no deployment tool, so the DLLs are listed here (objdump -p on the program names them).
set(VOVEVIR_DIST ${CMAKE_BINARY_DIR}/dist)
set(distQt ${VOVEVIR_QT_PREFIX}/bin/Qt6Core.dll ${VOVEVIR_QT_PREFIX}/bin/Qt6Gui.dll
           ${VOVEVIR_QT_PREFIX}/bin/Qt6Widgets.dll)
set(distRuntime /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll
                /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll
                /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
# The modules the program loads when a feature first needs them, beside vovevir.exe.
set(distModules vovevir_sound)
if(LibArchive_FOUND)
    list(APPEND distModules vovevir_archive)
endif()
set(distModuleFiles "")
foreach(module ${distModules})
    list(APPEND distModuleFiles $<TARGET_FILE:${module}>)
endforeach()
set(VOVEVIR_ZIP ${CMAKE_BINARY_DIR}/vovevir-${PROJECT_VERSION}-windows.zip)
set(VOVEVIR_INSTALLER ${CMAKE_BINARY_DIR}/vovevir-setup-${PROJECT_VERSION}.exe)
add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${VOVEVIR_DIST}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VOVEVIR_DIST}/platforms ${VOVEVIR_DIST}/styles
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:vovevir> ${distModuleFiles} ${distQt} ${distRuntime}
            ${VOVEVIR_DIST}
    COMMAND ${CMAKE_COMMAND} -E copy ${VOVEVIR_QT_PREFIX}/plugins/platforms/qwindows.dll ${VOVEVIR_DIST}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy ${VOVEVIR_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll ${VOVEVIR_DIST}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/resources ${VOVEVIR_DIST}/resources
    COMMAND sh -c "${CMAKE_STRIP} --strip-unneeded \"$0\"/*.exe \"$0\"/*.dll \"$0\"/*/*.dll" ${VOVEVIR_DIST}
    # The zip unpacks into a folder of its own, from which the program asks for the simulator.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip ${VOVEVIR_ZIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/zip
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VOVEVIR_DIST} "${CMAKE_BINARY_DIR}/zip/Rezudede Vovevir"
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
            ${CMAKE_COMMAND} -E tar cf ${VOVEVIR_ZIP} --format=zip "Rezudede Vovevir"
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
    DEPENDS vovevir ${distModules} vovevir_resources vovevir_maps
    COMMENT "Laying out dist and zipping it"
    VERBATIM)

add_custom_target(installer
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/make-installer.sh ${VOVEVIR_DIST} ${PROJECT_VERSION} ${VOVEVIR_ICO}
            ${VOVEVIR_INSTALLER}
    DEPENDS dist vovevir_ico
    COMMENT "Making vovevir-setup-${PROJECT_VERSION}.exe"
    VERBATIM)
