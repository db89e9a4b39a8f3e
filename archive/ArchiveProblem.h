#pragma once

#include "SecretFile.h"

#include <QString>
#include <QtGlobal>

#include <vector>

/// Why a password file was not taken.
/// Why the password file of a server was not used.
using PasswordFault = SecretFault;

/// One problem of the archive's settings file, naming its key.
struct SettingsFault {
    enum class What {
        NotJson,     ///< `line` and `offset` say where, `detail` how
        NotObject,   ///< the file or the key is not an object {…}
        UnknownKey,  ///< `known` lists the keys there are
        NotText,
        NotWhole,  ///< not a whole number from `min` to `max`
        Missing,
        BothEngines,  ///< "sqlite" and "postgresql" together
        TooLarge,
        Repeated,  ///< the key is given twice, and the reader would keep only one of them
    };
    What what = What::NotJson;
    QString key;
    QString known;
    int min = 0;
    int max = 0;
    int line = 0;
    qint64 offset = 0;
    QString detail;
};

/// Why the archive could not do what it was asked, as a kind with its numbers; Describe()
/// puts it into words. Every problem names the file or the server (`where`).
struct ArchiveProblem {
    enum class Kind {
        None,
        NoDriver,           ///< the Qt SQL driver `name` is not installed
        CannotOpen,         ///< the file or its folder cannot be opened or made
        NotADatabase,       ///< the file is no SQLite database (another file, or a damaged head)
        Damaged,            ///< SQLite found the file damaged
        ForeignDatabase,    ///< a database whose tables are not an archive's
        NewerSchema,        ///< schema `found` is newer than the `known` one of this program
        BrokenSchema,       ///< the schema's version cannot be read
        ServerUnreachable,  ///< nothing answers at the server's address
        LoginRefused,       ///< the server answers but refuses user `name` (or the database)
        ConnectionLost,     ///< the server went away
        DiskFull,
        ReadOnly,
        Busy,             ///< another program held the archive for `found` seconds
        PasswordFile,     ///< the password file `name`: see `password`
        Settings,         ///< the settings file: see `settings`
        UnknownRecorder,  ///< no recorder named `name`
        NoName,           ///< a recorder needs a name to be archived under
        RecordMissing,    ///< record `found` came where record `known` was due
        RecordDiffers,    ///< record `found` differs from the one the archive holds
        Stopped,          ///< stopped before its end; nothing was written
        Failed,           ///< anything else; `detail` has the engine's own words
    };
    Kind kind = Kind::None;
    QString where;
    QString name;
    qint64 found = 0;
    qint64 known = 0;
    QString detail;
    PasswordFault password = PasswordFault::None;
    uint mode = 0;
    std::vector<SettingsFault> settings;

    explicit operator bool() const { return kind != Kind::None; }
};

/// The problem in words, for a message box, the command line or a log.
QString Describe(const ArchiveProblem& problem);
/// One fault of the settings file in words, naming its key.
QString Describe(const SettingsFault& fault);
