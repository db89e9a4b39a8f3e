# frmLogin and the first-password dialog, driven with QTest on the offscreen platform, on the
# login fixture of the users' tests.
companion_add_test(login_gui_tests LABEL gui
    SOURCES ${CMAKE_SOURCE_DIR}/tests/users/LoginFixture.h LoginWindowTest.cpp
    LIBS ui_login test_fakes test_support Qt6::Test)
target_include_directories(login_gui_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/users)

companion_add_test(login_languages_gui_tests LABEL gui
    SOURCES ${CMAKE_SOURCE_DIR}/tests/users/LoginFixture.h LoginLanguagesTest.cpp
    LIBS ui_login test_fakes test_support test_language Qt6::Test)
target_include_directories(login_languages_gui_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/users)
