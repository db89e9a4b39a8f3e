#pragma once

/// Gives the process a private runtime folder (XDG_RUNTIME_DIR) where the session has none, as
/// a login over ssh or a service has not: one of the user's own in the temporary folder, mode
/// 0700. Call it before the QApplication is made. Leaves everything as it is where the folder
/// cannot be made safely, or on a system without such folders.
void EnsureRuntimeFolder();
