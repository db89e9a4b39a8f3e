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

# The login window frmLogin, the dialog that chooses the first password, the program icon.
add_library(ui_login STATIC
    FirstPasswordDialog.cpp FirstPasswordDialog.h
    LoginWindow.cpp LoginWindow.h
    ProgramIcon.cpp ProgramIcon.h)
target_link_libraries(ui_login PUBLIC ui_users link_widgets Qt6::Widgets)
