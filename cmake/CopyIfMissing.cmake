# Copies a delivered file into the program folder only when the folder has none of that
# name, so that a rebuild never puts back what the program has since saved there
# ("保存" writes comm.set).
#   cmake -DSOURCE=<delivered file> -DDESTINATION=<file in the program folder> -P CopyIfMissing.cmake
if(NOT DEFINED SOURCE OR NOT DEFINED DESTINATION)
    message(FATAL_ERROR "CopyIfMissing.cmake needs -DSOURCE=... and -DDESTINATION=...")
endif()
if(NOT EXISTS "${DESTINATION}")
    get_filename_component(folder "${DESTINATION}" DIRECTORY)
    get_filename_component(name "${DESTINATION}" NAME)
    file(MAKE_DIRECTORY "${folder}")
    # Copied under a temporary name and renamed, so a stopped build leaves no half file.
    file(COPY_FILE "${SOURCE}" "${DESTINATION}.part")
    file(RENAME "${DESTINATION}.part" "${DESTINATION}")
endif()
