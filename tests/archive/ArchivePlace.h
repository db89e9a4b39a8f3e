#pragma once

#include "Archive.h"
#include "PostgresServer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

/// Where an archive test keeps its archive: a fresh SQLite file in a folder of its own, or
/// a fresh database on the PostgreSQL server the test program started.
class ArchivePlace {
public:
    enum class Engine { SQLite, PostgreSQL };

    explicit ArchivePlace(Engine engine);

    /// False when the server could not start; whyNot() says why, for GTEST_SKIP.
    bool ready() const { return whyNot_.isEmpty(); }
    const QString& whyNot() const { return whyNot_; }

    ArchiveSettings settings() const { return settings_; }
    /// The archive opened; fails the test where it does not open.
    std::unique_ptr<Archive> open(const QString& program = QStringLiteral("archive-tests")) const;
    /// The server, for PostgreSQL.
    PostgresServer* server() const;
    /// A folder of the test's own.
    QString folder() const { return dir_.path(); }

    static const char* Name(Engine engine);

private:
    Engine engine_;
    QTemporaryDir dir_;
    ArchiveSettings settings_;
    QString whyNot_;
};

/// The names of the parameterised suites' engines, for the tests' names.
struct EngineName {
    std::string operator()(const testing::TestParamInfo<ArchivePlace::Engine>& info) const {
        return ArchivePlace::Name(info.param);
    }
};
