# The user files and the login check, without widgets: login.set, startlogin.set,
# install.set, the password hash and the remembered password.
add_library(ui_users STATIC
    InstallSettings.cpp InstallSettings.h
    LoginSession.cpp LoginSession.h
    PasswordHash.cpp PasswordHash.h
    RememberedPassword.cpp RememberedPassword.h
    Sodium.cpp Sodium.h
    UserFiles.cpp UserFiles.h)
target_include_directories(ui_users PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ui_users PUBLIC app_core Qt6::Core PRIVATE PkgConfig::SODIUM)

# The program icon, drawn in code; the package's icon files are drawn from it.
add_library(ui_icon STATIC ProgramIcon.cpp ProgramIcon.h)
target_include_directories(ui_icon PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ui_icon PUBLIC Qt6::Gui)

# The login window frmLogin and the dialog that chooses the first password.
add_library(ui_login STATIC
    FirstPasswordDialog.cpp FirstPasswordDialog.h
    LoginWindow.cpp LoginWindow.h)
target_link_libraries(ui_login PUBLIC ui_users ui_icon link_widgets Qt6::Widgets)
