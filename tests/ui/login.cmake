# The user files, the password hash, the remembered password and the login check, on real
# files in temporary folders.
companion_add_test(login_unit_tests LABEL unit
    SOURCES LoginFixture.h LoginSessionTest.cpp LoginStartTest.cpp PasswordHashTest.cpp
            RememberedPasswordTest.cpp UserFilesTest.cpp
    LIBS ui_users test_fakes test_support PkgConfig::SODIUM)

# frmLogin and the first-password dialog, driven with QTest on the offscreen platform.
companion_add_test(login_gui_tests LABEL gui
    SOURCES LoginFixture.h LoginWindowTest.cpp
    LIBS ui_login test_fakes test_support Qt6::Test)
