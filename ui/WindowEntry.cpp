// The entry of the main window's library, the one name it exports.
#include "ProgramWindow.h"
#include "WorkingWindow.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT ProgramWindow* recorder_companion_program_window_1(
    const ProgramFolder& folder, ProgramValues& values, MessageBoxes& messages) {
    // The same shape as the program expects; a change of shape changes the name.
    static_assert(
        std::is_same_v<decltype(&recorder_companion_program_window_1), MakeProgramWindow>);
    return new WorkingWindow(folder, values, messages);
}
