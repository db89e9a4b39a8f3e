# The program icon, drawn in code; the package's icon files are drawn from it.
add_library(ui_icon STATIC ProgramIcon.cpp ProgramIcon.h)
target_include_directories(ui_icon PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ui_icon PUBLIC Qt6::Gui)

# The login window frmLogin and the dialog that chooses the first password.
add_library(ui_login STATIC
    FirstPasswordDialog.cpp FirstPasswordDialog.h
    LoginWindow.cpp LoginWindow.h)
target_link_libraries(ui_login PUBLIC users ui_icon widget_kit Qt6::Widgets)
