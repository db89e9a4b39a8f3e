#pragma once

#include <QString>

#include <optional>

/// Where the program keeps its files, for the window and recorder-cli alike.
struct ProgramFolder {
    /// The settings and user files: comm.set, ModSet.set, ports.set, login.set, ...
    QString folder;
    /// The folder that holds data/ (the workbooks) and txt/ (the text export's start).
    QString exportFolder;
    /// True when the folder is the executable's own (a build tree).
    bool besideExecutable = true;
};

namespace ProgramFolders {

/// The user's own program folder: $XDG_CONFIG_HOME/recorder-companion.
QString UserConfigFolder();
/// Where the exports of an installed program go: <documents>/recorder-companion, the
/// user's documents folder as xdg-user-dirs names it (usually ~/Documents).
QString UserExportFolder();
/// Where an installed executable in executableFolder finds the delivered comm.set and
/// ModSet.set: <prefix>/share/recorder-companion beside its <prefix>/bin.
QString DefaultsFolder(const QString& executableFolder);
/// True when the executable is installed: its folder cannot be written, or the installed
/// defaults lie beside it (root could write /usr/bin, but must not).
bool IsInstalled(const QString& executableFolder);

/// Which folder: explicitFolder when given (a service account's own, --folder); else the
/// executable's folder in a build tree; else the user's own.
ProgramFolder Choose(const QString& executableFolder, const QString& explicitFolder = {});

/// The folder chosen and ready: created where missing (readable by the user alone, as it
/// holds the accounts and the key of the remembered login) and given the delivered comm.set
/// and ModSet.set where it has none, each written whole; a build tree's executable gives
/// the ones beside it. A folder of a build tree is used as it is. Nothing, with why in
/// words, when it cannot be made ready.
std::optional<ProgramFolder> Open(const QString& executableFolder, QString* why,
                                  const QString& explicitFolder = {});

/// " — 程序目录 <folder>" for the window's title when the folder is not the executable's
/// own; empty in a build tree.
QString TitleNote(const ProgramFolder& folder);

}  // namespace ProgramFolders
